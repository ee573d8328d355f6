#include "CaseTestSupport.h"

#include "controllers/menu/MainMenu.h"
#include "model/SaveData.h"
#include "controllers/state/SaveLoad.h"

namespace ui = platform::ui;

namespace {

class CaseScreenTest : public CaseFixture {
protected:
    // The previews are built after the first frame, a case a frame: lets the game finish them.
    void finishPreviews() {
        ASSERT_TRUE(runUntil([] { return casechoose::Casechoose->previewsBuilt(); }, 2))
            << "the previews were never all built";
    }
};

// The open-case button of the detail view shown now.
QString openButtonOf(int caseNumber) { return QStringLiteral("caseview%1/opencasesbut").arg(caseNumber); }
// The alpha case's preview panel.
QQuickItem* alphaPreview() {
    QQuickItem* alpha = nullptr;
    for (const auto& p : casechoose::Casechoose->Parents) {
        if (ui::name(p) == "alpha") alpha = p;
    }
    return alpha;
}

// A paid opening opens only with coins enough for its price, and the charge
// is saved at once: the snapshot holds the coins left before the strip stops,
// so a player who quits mid-spin does not get them back.
TEST_F(CaseScreenTest, PriceIsTestedWhenTheDialogOpensAndTheChargeIsSavedAtOnce) {
    struct Case {
        int caseNumber;
        int coins;
        bool opens;
        int left;  // the coins after the charge
    };
    const Case cases[] = {{16, 42, false, 42}, {16, 43, true, 0}, {19, 6499, false, 6499},
                          {19, 6500, true, 0}, {6, 70, true, 0},  {12, 1000, true, 900}};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("case %1 with %2 coins").arg(c.caseNumber).arg(c.coins).toStdString());
        prefs.setInt("Coins", c.coins);
        const int opened = prefs.getInt("CaseCount");
        const QString before = prefs.getString("SaveData");
        casechoose::Casechoose->opencase(c.caseNumber);
        frame();
        click(openButtonOf(c.caseNumber));
        EXPECT_EQ(shown("podtvwin"), c.opens);
        if (!c.opens) {
            EXPECT_EQ(text("notetxt"), "You have not enough coins!");
            EXPECT_TRUE(shown("Note"));
            EXPECT_EQ(prefs.getInt("Coins"), c.left);
            EXPECT_EQ(prefs.getString("SaveData"), before) << "nothing charged, nothing saved";
            // The player can try again without leaving the case, once the coins are there.
            ASSERT_TRUE(visible(openButtonOf(c.caseNumber))) << "the open button is back after a refusal";
            prefs.setInt("Coins", casechoose::priceOf(c.caseNumber));
            click(openButtonOf(c.caseNumber));
            EXPECT_TRUE(shown("podtvwin")) << "the second try opens the confirmation";
            click("podtvNo");
            click("cross");
            frame();
            continue;
        }
        Forced f;
        if (c.caseNumber == 19) f.hidden = {0, 0, 0, 0, 0, 0};
        force(c.caseNumber, f);
        click("podtvYes");
        EXPECT_FALSE(shown("podtvwin"));
        EXPECT_TRUE(CaseScript::cs->opencase);
        EXPECT_EQ(prefs.getInt("Coins"), c.left);
        EXPECT_EQ(prefs.getInt("CaseCount"), opened + 1);
        frames(10);
        ASSERT_EQ(CaseScript::cs->temp, 0) << "the strip is still running";
        const std::optional<SaveData> saved = SaveData::fromJson(prefs.getString("SaveData"));
        ASSERT_TRUE(saved) << "the charge was saved";
        EXPECT_EQ(saved->money, c.left);
        ASSERT_TRUE(runUntil([] { return CaseScript::cs->temp == 1; }, 20));
        click("sellbttn");
        frame();
    }
}

// The confirmation names the case the player asked for and its price.
TEST_F(CaseScreenTest, TheConfirmationNamesTheCaseAndItsPrice) {
    prefs.setInt("Coins", 100000);
    for (int n : {16, 19, 6, 24}) {
        SCOPED_TRACE(n);
        casechoose::Casechoose->opencase(n);
        frame();
        click(openButtonOf(n));
        ASSERT_TRUE(visible("podtvwin"));
        EXPECT_EQ(text("podtvname"), CaseScript::cs->cases.find(n)->name);
        EXPECT_EQ(text("podtvprice"), QString::number(casechoose::priceOf(n)));
        click("podtvNo");
        click("cross");
        frame();
    }
}

// Names of one or two lines, the prices of the case list line up on every page.
TEST_F(CaseScreenTest, ThePricesOfTheCaseListLineUp) {
    QQuickItem* canvas = platform::Scene::current().canvas();
    for (int page = 1; page <= 4; ++page) {
        SCOPED_TRACE(page);
        QMap<int, QSet<int>> priceTopsByRow;  // card row (its top) -> the tops of its prices
        for (QQuickItem* card : ui::children(widget("contentCase"))) {
            if (!ui::activeInHierarchy(card))
                continue;
            QQuickItem* price = ui::find(card, "casecardprice");
            ASSERT_TRUE(price);
            if (!ui::activeInHierarchy(price))
                continue;  // a free case
            priceTopsByRow[int(card->mapToItem(canvas, QPointF()).y())].insert(
                int(std::lround(price->mapToItem(canvas, QPointF()).y())));
        }
        for (auto it = priceTopsByRow.cbegin(); it != priceTopsByRow.cend(); ++it)
            EXPECT_EQ(it.value().size(), 1) << "row at " << it.key();
        if (page < 4)
            click("caseslist/rightb");
        frame();
    }
}

// A contents preview longer than its place shows a scroll bar and, until its end, a fade with an arrow.
TEST_F(CaseScreenTest, APreviewThatScrollsShowsItDoes) {
    casechoose::Casechoose->opencase(19);  // every knife of the tier pools
    frame();
    ASSERT_TRUE(visible("caseview19/previewscroll"));
    EXPECT_TRUE(visible("caseview19/previewmore"));
    QQuickItem* flick = widget("caseview19/previewscroll")->parentItem()->childItems().first();
    ASSERT_TRUE(flick->inherits("QQuickFlickable"));
    flick->setProperty("contentY", flick->property("contentHeight").toReal() - flick->height());
    frame();
    EXPECT_FALSE(visible("caseview19/previewmore")) << "at the end there is no more";
    click("cross");
    frame();
    casechoose::Casechoose->opencase(7);  // two rows: it fits
    frame();
    EXPECT_FALSE(visible("caseview7/previewscroll"));
    EXPECT_FALSE(visible("caseview7/previewmore"));
}

// A free opening charges nothing and saves nothing until its drop is kept or sold.
TEST_F(CaseScreenTest, FreeOpeningSavesNothingWhileTheStripRuns) {
    prefs.setInt("Coins", 500);
    SaveLoad::saveload->Saving(false);
    const QString before = prefs.getString("SaveData");
    Forced f;
    openFree(12, f);
    frames(10);
    ASSERT_EQ(CaseScript::cs->temp, 0);
    EXPECT_EQ(prefs.getInt("Coins"), 500);
    EXPECT_EQ(prefs.getString("SaveData"), before);
}

TEST_F(CaseScreenTest, DecliningChargesNothing) {
    prefs.setInt("Coins", 1000);
    casechoose::Casechoose->opencase(12);
    frame();
    click(openButtonOf(12));
    ASSERT_TRUE(shown("podtvwin"));
    click("podtvNo");
    EXPECT_FALSE(shown("podtvwin"));
    EXPECT_TRUE(visible(openButtonOf(12)));
    EXPECT_EQ(prefs.getInt("Coins"), 1000);
    EXPECT_FALSE(CaseScript::cs->opencase);
}

TEST_F(CaseScreenTest, NothingPressedTwiceBreaksAnOpening) {
    prefs.setInt("Coins", 1000);
    casechoose::Casechoose->opencase(6);
    frame();
    click(openButtonOf(6));
    Forced f;
    force(6, f);
    click("podtvYes");
    ASSERT_TRUE(CaseScript::cs->opencase);
    // The confirmation is gone, so a second press has nothing to land on; an
    // opening asked for while the strip runs changes nothing.
    EXPECT_FALSE(visible("podtvYes"));
    CaseScript::cs->caseBttn(7);
    CaseScript::cs->caseBttnRew(8);
    EXPECT_EQ(prefs.getInt("Coins"), 930);
    EXPECT_EQ(CaseScript::cs->currentCase, 6);
    EXPECT_EQ(stripSlots().size(), CaseScript::kSlots);
    frame();
    // While it runs the opened case covers the tabs and the blocker covers the
    // case screen's own controls: a press lands on neither.
    EXPECT_TRUE(visible("leftpanblock"));
    EXPECT_FALSE(visible("cross"));
    EXPECT_FALSE(visible(openButtonOf(6)));
    ASSERT_TRUE(runUntil([] { return CaseScript::cs->temp == 1; }, 20));
    EXPECT_TRUE(visible("cross"));
}

TEST_F(CaseScreenTest, PreviewsShowTheCaseContentsOnce) {
    finishPreviews();
    // The alpha case's panel takes the alpha pictures numbered below its count
    // (13), in the order of the picture set.
    QQuickItem* alpha = alphaPreview();
    ASSERT_TRUE(alpha);
    QStringList names;
    for (QQuickItem* c : ui::children(alpha)) names << ui::picture(c).name;
    QStringList expected;
    for (const platform::Picture& p : MainMenu::mainMenu->shopSprite) {
        const QString n = p.name;
        if (n.startsWith("alpha_") && n.mid(6).toInt() < 13) expected << n;
    }
    EXPECT_EQ(names, expected);
    EXPECT_EQ(names.size(), 12) << "alpha holds 12 items, all of them shown";
    // Every case with a detail view has something to preview.
    for (const auto& p : casechoose::Casechoose->Parents) {
        EXPECT_FALSE(ui::children(p).isEmpty()) << ui::name(p).toStdString();
    }
}

// The previews of every case are built at start, hidden. They must not load
// their pictures until shown: hundreds of hidden pictures would otherwise
// queue ahead of the case list's art, which the player sees first.
TEST_F(CaseScreenTest, HiddenPreviewsLoadNoPictures) {
    auto loadedPictures = [](QQuickItem* panel) {
        int n = 0;
        for (QQuickItem* tile : ui::children(panel)) {
            for (QQuickItem* image : ui::children(tile)) {
                if (!image->property("source").toUrl().isEmpty()) ++n;
            }
        }
        return n;
    };
    finishPreviews();
    for (const auto& p : casechoose::Casechoose->Parents) {
        EXPECT_EQ(loadedPictures(p), 0) << ui::name(p).toStdString();
    }
    QQuickItem* alpha = alphaPreview();
    ASSERT_TRUE(alpha);
    casechoose::Casechoose->opencase(6);
    frame();
    ASSERT_TRUE(alpha->isVisible());
    EXPECT_EQ(loadedPictures(alpha), 12) << "the alpha case's twelve pictures load when its view is shown";
    click("cross");
    frame();
}

// The pictures of every preview panel, by panel.
QList<QStringList> previewPictures() {
    QList<QStringList> out;
    for (const auto& p : casechoose::Casechoose->Parents) {
        QStringList names;
        for (QQuickItem* c : ui::children(p))
            names << ui::picture(c).name;
        out << names;
    }
    return out;
}

// A case opened before its preview was built in the background has it built in the same call, with the same
// pictures in the same order; so has one opened for a free opening.
TEST_F(CaseScreenTest, APreviewBuiltWhenItsCaseOpensIsTheOneBuiltInTheBackground) {
    finishPreviews();
    const QList<QStringList> background = previewPictures();
    const int number = casechoose::Casechoose->number;
    QList<int> viewed;
    for (const QVariant& v : casechoose::Casechoose->viewedCases())
        viewed << v.toMap().value("number").toInt();
    ASSERT_EQ(viewed.size(), background.size());

    launch();  // no frame: nothing is built in the background
    casechoose* choose = casechoose::Casechoose;
    EXPECT_FALSE(choose->previewsBuilt());
    EXPECT_EQ(choose->number, number) << "the count the last panel left";
    for (int i = 0; i < viewed.size(); ++i) {
        SCOPED_TRACE(viewed[i]);
        EXPECT_TRUE(ui::children(choose->Parents[i]).isEmpty()) << "not built before its case opens";
        if (i % 2)
            choose->opencase(viewed[i]);
        else
            menu()->RewardVideo(viewed[i]);
        ASSERT_TRUE(choose->b.value(viewed[i]));
        EXPECT_TRUE(ui::shown(choose->b[viewed[i]]));
        EXPECT_TRUE(choose->b[viewed[i]]->isAncestorOf(choose->Parents[i]));
        EXPECT_EQ(previewPictures().value(i), background[i]);
    }
    EXPECT_TRUE(choose->previewsBuilt());
    EXPECT_EQ(previewPictures(), background);
}

// The art of each card of the case list, in list order ("" while it loads none).
QStringList listArt() {
    QStringList out;
    for (QQuickItem* card : ui::children(platform::Scene::current().find("contentCase")))
        out << card->childItems().value(0)->property("source").toUrl().toString();
    return out;
}

// The case list is hidden at start: its art is not loaded before the first frame, and is from the frame
// after; a list shown before then loads the art of the cards on view at once.
TEST_F(CaseScreenTest, TheCaseListArtLoadsAfterTheFirstFrameOrWhenShown) {
    QStringList art;
    for (const QVariant& v : casechoose::Casechoose->listedCases())
        art << v.toMap().value("art").toString();
    frame();
    ASSERT_EQ(listArt(), art) << "the tab open, from the second frame";

    launch();
    const QStringList none(art.size(), QString());
    EXPECT_EQ(listArt(), none) << "at start";
    frame();
    EXPECT_EQ(listArt(), none) << "in the first frame";
    frame();
    EXPECT_EQ(listArt(), art) << "from the frame after";

    launch();
    MainMenu::mainMenu->caseandshop();
    const QList<QQuickItem*> cards = ui::children(platform::Scene::current().find("contentCase"));
    ASSERT_EQ(cards.size(), art.size());
    int onView = 0;
    for (int i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(i);
        onView += cards[i]->isVisible();
        EXPECT_EQ(listArt()[i], cards[i]->isVisible() ? art[i] : QString());
    }
    EXPECT_GT(onView, 0);
    EXPECT_LT(onView, cards.size()) << "the list has more than one page";
}

}  // namespace
