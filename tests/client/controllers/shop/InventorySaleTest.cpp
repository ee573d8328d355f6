/*
 * Checks the large view opened from an inventory card, the sale made in it, and the list around
 * it: paging, quality filters, search, hints and notices. Tests fill the inventory with own(),
 * open a card through openView(), press "sellitem" or "closeitem", and let a frame run before they
 * read the result. A sale must show up alike in the widgets, the inventory's records, the
 * preferences and the snapshot. Sale prices and page counts run as parameter tables on fixtures
 * derived from the common one; the last tests measure notice overlap, caption contrast and model
 * framing.
 */
#include "ShopTestSupport.h"

#include "../ModelFraming.h"
#include "../NoticePlaces.h"
#include "controllers/presentation/CamD.h"

#include <cmath>

namespace ui = platform::ui;

namespace {

// Base of the plain and the parameterised tests here, so that a view ended by closing, selling or
// a rebuild is judged by the same viewIsGone().
class InventorySaleTest : public ShopFixture {
protected:
    // Taps card i and opens its large view.
    void openView(int i) {
        // A failed ASSERT leaves only this helper, not the test that called it; here it keeps the
        // next line from using a missing holder.
        ASSERT_TRUE(holder(i));
        holder(i)->ViewBuy();
        frame();
        // Exactly one: a view left over from an earlier card fails here just as one that did not
        // open.
        ASSERT_EQ(canvasChildrenNamed("Sell"), 1) << "the large view lies over the canvas";
    }
    bool viewIsGone() const {
        // The view's pieces live in different places, so each is asked for; a single one left
        // behind makes the answer false.
        return canvasChildrenNamed("Sell") == 0 && canvasChildrenNamed("blockimage(Clone)") == 0 &&
               !shown("MainMenu/leftblock") && !shown("MainMenu/upblock") &&
               !ui::shown(MainMenu::mainMenu->cam) && !widget("sellitem");
    }
};

struct SaleCase {
    int price;
    const char* type;
    int coins;  // what the sale credits: 70 % of the price, halves to even
    // Goes with the type rather than rising with the price: in the table below red at 25 gives 30,
    // purple at 1234 only 20.
    int exp;
};

class SalePriceTest : public InventorySaleTest, public ::testing::WithParamInterface<SaleCase> {};

TEST_P(SalePriceTest, SellingCreditsTheReducedPriceAndTheQualitysExperience) {
    const SaleCase c = GetParam();
    // The 50 coins held beforehand tell adding from overwriting: the pink row has to end at 120,
    // not at 70.
    own({Owned{"alpha_3", c.type, c.price, false, "Rank Ghost", "tesk"}}, 50);
    // Read after own(), so the test depends on the gain alone and not on the starting experience.
    const int expBefore = prefs.getInt("Exp");
    openView(0);
    // The view has to quote what the sale will pay, not the item's full price.
    EXPECT_EQ(text("sellprice"), QString::number(c.coins));

    click("sellitem");
    frame();
    EXPECT_EQ(prefs.getInt("Coins"), 50 + c.coins);
    EXPECT_EQ(prefs.getInt("Exp"), expBefore + c.exp);
    EXPECT_EQ(text("notetxt"), "Rank Ghost has sold for " + QString::number(c.coins));
    EXPECT_TRUE(shown("Note"));
    // The item is gone from the records, the cards and the snapshot.
    EXPECT_EQ(inventory()->count(), 0);
    EXPECT_TRUE(inventory()->invitems.isEmpty());
    // The test never calls Saving() itself, so the sale must have brought the snapshot up to date,
    // both its list and its money.
    ASSERT_TRUE(snapshot());
    EXPECT_TRUE(snapshot()->shopList.isEmpty());
    EXPECT_EQ(snapshot()->money, 50 + c.coins);
    EXPECT_EQ(prefs.getInt("WeapCount"), 0);
    EXPECT_TRUE(viewIsGone());
    // A sale leaves "error" as the last sound played, while closing without a sale leaves "click",
    // as the next test checks.
    EXPECT_EQ(platform::AudioSource::played().value(platform::AudioSource::played().size() - 1), "error");
}

// The rows 5, 15 and 25 land on halves and fix the rounding: 3.5 becomes 4, 10.5 becomes 10 and
// 17.5 becomes 18, where rounding halves up would give 11 for the second. The others round to the
// nearest: 0.7 to 1 and 863.8 to 864.
INSTANTIATE_TEST_SUITE_P(Prices, SalePriceTest,
                         ::testing::Values(SaleCase{100, "pink", 70, 25}, SaleCase{5, "simple", 4, 5},
                                           SaleCase{15, "blue", 10, 15}, SaleCase{1, "aqua", 1, 10},
                                           SaleCase{25, "red", 18, 30}, SaleCase{1234, "purple", 864, 20}));

TEST_F(InventorySaleTest, LargeViewShowsTheItemAndClosesWithoutTrace) {
    // The two items differ in every field, so a text taken from the wrong card cannot pass
    // unnoticed.
    own({Owned{"alpha_0", "blue", 11, false, "Arrow Bite", "rusk"},
         Owned{"bayonet_8", "pink", 6270, true, "Afterglow Spirit", "bayonet"}});
    openView(1);
    HolderItem* h = holder(1);
    // The name line is the model in capitals, a bar, and the weapon name as stored.
    EXPECT_EQ(ui::text(h->namedrop()), "BAYONET | Afterglow Spirit");
    EXPECT_EQ(ui::text(h->qualitydrop()), "Legendary quality");
    EXPECT_EQ(ui::picture(h->collectimage()).name, "bayonet");
    // 70 % of 6270 is exactly 4389, so no rounding is involved here.
    EXPECT_EQ(ui::text(h->cost()), "4389");
    EXPECT_EQ(ui::text(h->TempText1()), "Sell");
    EXPECT_EQ(ui::text(h->TempText2()), "Close");
    EXPECT_EQ(ui::picture(h->viewImage()).name, "bayonet_8");
    EXPECT_TRUE(visible("sellitem"));
    EXPECT_TRUE(shown("MainMenu/leftblock"));
    EXPECT_TRUE(shown("MainMenu/upblock"));
    EXPECT_EQ(canvasChildrenNamed("blockimage(Clone)"), 1);

    // Values other than zero go in first, so that the zeros expected after closing prove a reset.
    CamD::camD->x = 40;
    CamD::camD->y = 12;
    click("closeitem");
    frame();
    EXPECT_TRUE(viewIsGone());
    // Closing has to put the view back under its own card and hide it there; the same card can
    // then open it again.
    EXPECT_EQ(ui::parentOf(h->sellbutton()), card(1)) << "the view went back into its card";
    EXPECT_FALSE(ui::shown(h->sellbutton()));
    EXPECT_EQ(CamD::camD->x, 0);
    EXPECT_EQ(CamD::camD->y, 0);
    EXPECT_EQ(inventory()->count(), 2) << "closing sells nothing";
    EXPECT_EQ(platform::AudioSource::played().last(), "click");

    // A second look at the other card shows its own texts.
    openView(0);
    EXPECT_EQ(ui::text(holder(0)->namedrop()), "RUSK | Arrow Bite");
    EXPECT_EQ(ui::text(holder(0)->qualitydrop()), "Basic quality");
    // The picture follows the sprite name up to the underscore, "alpha_0", and not the model
    // "rusk"; the bayonet card could not show this, since both its names begin alike.
    EXPECT_EQ(ui::picture(holder(0)->collectimage()).name, "alpha");
}

TEST_F(InventorySaleTest, LargeViewShowsTheModelOnTheOrbitCamera) {
    QObject* models = platform::Scene::current().findObject("exampleobj");
    ASSERT_TRUE(models) << "the scene has the inventory's model viewer (its holder \"exampleobj\")";
    own({Owned{"bayonet_8", "pink", 6270, true, "Afterglow Spirit", "bayonet"}});
    openView(0);
    // One child only: a model left from an earlier view would make it two.
    ASSERT_EQ(models->children().size(), 1);
    EXPECT_EQ(CamD::camD->Target, models->children().first());
    EXPECT_TRUE(ui::shown(MainMenu::mainMenu->cam));
    click("closeitem");
    frame();
    EXPECT_TRUE(models->children().isEmpty());
    EXPECT_FALSE(ui::shown(MainMenu::mainMenu->cam));
    // Selling removes the model too.
    openView(0);
    click("sellitem");
    frame();
    EXPECT_TRUE(models->children().isEmpty());
    EXPECT_FALSE(ui::shown(MainMenu::mainMenu->cam));
}

TEST_F(InventorySaleTest, RebuildUnderAnOpenViewTakesTheViewAlong) {
    // The list is rebuilt from the snapshot while a card's view is open (as a reconnect does).
    own({Owned{"bayonet_8", "pink", 6270, true, "Afterglow Spirit", "bayonet"}});
    openView(0);
    // Saving comes before the lists are cleared, so the snapshot still holds the item that the
    // rebuilt list needs.
    SaveLoad::saveload->Saving(false);
    inventory()->clearLists();
    inventory()->Destroychild();
    frames(2);
    EXPECT_TRUE(viewIsGone());
    ASSERT_EQ(inventory()->count(), 1);
    // Opening and closing once more shows that the rebuilt card has a working view of its own.
    openView(0);
    click("closeitem");
    frame();
    EXPECT_TRUE(viewIsGone());
}

// The number of items is the one before the sale; the button is judged with one item fewer.
struct PageCase {
    int items;
    bool rightShownAfter;
};

class SalePagingTest : public InventorySaleTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(SalePagingTest, SaleReturnsToThePageOneWithTheRightButtonOnlyForMoreThanFifteen) {
    own(several(GetParam().items, "blue", false));
    MainMenu::mainMenu->invent();
    // Leaves page one first, otherwise the return to it after the sale would prove nothing.
    InventoryManager::inventoryManager->GoRight();
    frame();
    // The last item lies on the second page: with 16 items it is index 15, the only card there.
    openView(GetParam().items - 1);
    click("sellitem");
    frame();
    EXPECT_EQ(inventory()->count(), GetParam().items - 1);
    EXPECT_EQ(InventoryManager::inventoryManager->s, 1);
    EXPECT_FALSE(ui::shown(InventoryManager::inventoryManager->leftb));
    EXPECT_EQ(ui::shown(InventoryManager::inventoryManager->rightb), GetParam().rightShownAfter);
    EXPECT_TRUE(ui::shown(card(14)));
    // With 16 items the sale leaves indexes 0 to 14, so card 15 may be asked for only in the
    // larger case.
    if (GetParam().items - 1 > 15) {
        EXPECT_FALSE(ui::shown(card(15))) << "the second page is hidden";
    }
}

// The two sides of the limit: 16 items leave 15, which fill page one exactly, and 17 leave 16,
// which still need a second page.
INSTANTIATE_TEST_SUITE_P(Counts, SalePagingTest, ::testing::Values(PageCase{16, false}, PageCase{17, true}));

TEST_F(InventorySaleTest, GermanLabelsAndSaleNotice) {
    prefs.setString("Language", "German");
    own({Owned{"alpha_5", "purple", 100, false, "Ambush Howl", "muldo"}});
    openView(0);
    EXPECT_EQ(ui::text(holder(0)->TempText1()), "Verkaufen");
    EXPECT_EQ(ui::text(holder(0)->TempText2()), "Schließen");
    EXPECT_EQ(ui::text(holder(0)->qualitydrop()), QString::fromUtf8("Profiqualität"));
    click("sellitem");
    frame();
    EXPECT_EQ(text("notetxt"), "Ambush Howl verkauft für 70");
}

// The large view's controls say what they do in every language: sell, and close (not "shut up").
TEST_F(InventorySaleTest, TheLargeViewsLabelsNameTheirActions) {
    const struct {
        const char* language;
        const char* sell;
        const char* close;
    } rows[] = {
        {"Russian", "Продать", "Закрыть"},    {"English", "Sell", "Close"},
        {"Chinese", "出售", "关闭"},          {"Korean", "판매하기", "닫기"},
        {"Japanese", "売る", "閉じる"},       {"Spanish", "Vender", "Cerrar"},
        {"Portuguese", "Vender", "Fechar"},   {"French", "Vendre", "Fermer"},
        {"German", "Verkaufen", "Schließen"},
    };
    own({Owned{"alpha_5", "purple", 100, false, "Ambush Howl", "muldo"}});
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        // Only the preference changes between rounds; the card stays the same, so its labels have
        // to be chosen anew whenever the view opens.
        prefs.setString("Language", row.language);
        openView(0);
        EXPECT_EQ(ui::text(holder(0)->TempText1()), QString::fromUtf8(row.sell));
        EXPECT_EQ(ui::text(holder(0)->TempText2()), QString::fromUtf8(row.close));
        EXPECT_EQ(text("closeitem"), QString::fromUtf8(row.close)) << "the control shows its label";
        // Closed before the next round, because openView() accepts exactly one view on the canvas.
        click("closeitem");
        frame();
    }
}

TEST_F(InventorySaleTest, SellingOneOfTwoLikeItemsKeepsTheOther) {
    // Two identical items: the sale takes the tapped one's record only (ids are positions).
    own({Owned{"alpha_3", "purple", 40, false, "Rank Ghost", "tesk"},
         Owned{"alpha_3", "purple", 80, true, "Rank Ghost", "tesk"}});
    // Taps the second item. A sale that looked the item up by name or sprite could take the first
    // one instead.
    openView(1);
    click("sellitem");
    frame();
    ASSERT_EQ(inventory()->invitems.size(), 1);
    // Price and stattrack are the only fields in which the two items differ, so they tell which
    // one stayed. The balance confirms it: 70 % of 80 is 56, whereas selling the other would pay
    // 28.
    EXPECT_EQ(inventory()->invitems[0].knifePrice, 40);
    EXPECT_FALSE(inventory()->invitems[0].stattrack);
    EXPECT_EQ(prefs.getInt("Coins"), 56);
}

TEST_F(InventorySaleTest, EmptyInventorySaysHowToFillItInThePlayersLanguage) {
    prefs.setString("Language", "German");
    own({Owned{"alpha_5", "purple", 100, false, "Ambush Howl", "muldo"}});
    click("tabinventory");
    frame();
    EXPECT_FALSE(visible("emptyinventory")) << "one item: no hint";
    openView(0);
    click("sellitem");
    frame();
    frame();
    ASSERT_TRUE(visible("emptyinventory")) << "the last item sold: the hint shows";
    QStringList texts;
    // The sentence sits in a child of the hint, not in the hint itself, so the children's texts
    // are gathered; joined, they also serve as the failure message.
    for (QQuickItem* c : ui::children(widget("emptyinventory")))
        texts << ui::text(c);
    EXPECT_TRUE(texts.contains("Noch nichts da. Öffne eine Kiste, und was du behältst, erscheint hier."))
        << texts.join('|').toStdString();
}

// The quality caption names what the list shows: a sale under a filter keeps the filter, a search
// (which looks through every quality) says so, and clearing it brings the filter back.
TEST_F(InventorySaleTest, TheQualityCaptionNamesWhatIsShown) {
    QList<Owned> items = several(3, "red", false, 100);
    items += several(2, "blue", false, 10, 3);
    own(items);
    click("tabinventory");
    frame();
    // Gives the tags of the shown cards in list order, so one comparison checks which cards are
    // visible and how many.
    auto shownTags = [&] {
        QStringList tags;
        for (const auto& c : inventory()->itemHolderList) {
            if (ui::shown(c))
                tags << ui::tag(c);
        }
        return tags;
    };
    inventory()->ViewRed();
    ASSERT_EQ(shownTags(), QStringList({"red", "red", "red"}));
    openView(0);
    click("sellitem");
    frame();
    EXPECT_EQ(text("dropdlabel1"), "Secret");
    EXPECT_EQ(shownTags(), QStringList({"red", "red"})) << "the filter still picks the cards";
    EXPECT_FALSE(shown("inventorypan/leftb"));
    EXPECT_FALSE(shown("inventorypan/rightb"));

    // The test's own list is untouched by the sale, so index 3 is still the first blue item.
    // Finding a blue card while the red filter is set proves that the search looks past the
    // filter.
    ui::setText(widget("inventorypan/IF"), items[3].weapName.left(4));
    inventory()->SearchWeap();
    EXPECT_TRUE(shownTags().contains("blue"));
    EXPECT_EQ(text("dropdlabel1"), text("showall1")) << "a search looks through every quality";
    // Emptying the search must bring back the red filter chosen earlier, without another call to
    // ViewRed().
    ui::setText(widget("inventorypan/IF"), QString());
    inventory()->SearchWeap();
    EXPECT_EQ(text("dropdlabel1"), "Secret");
    EXPECT_EQ(shownTags(), QStringList({"red", "red"}));

    inventory()->ViewAll();
    openView(0);
    click("sellitem");
    frame();
    EXPECT_EQ(text("dropdlabel1"), text("showall1"));
    // Five items less the two sold leave three: one red and two blue.
    EXPECT_EQ(shownTags().size(), 3) << "every quality, as the caption says";
}

// The search reads the whole name line a card shows, model and weapon name, in any letter case; a search
// or a filter that finds nothing says so, quoting the search.
TEST_F(InventorySaleTest, SearchMatchesTheWholeNameLineAndSaysWhenNothingMatches) {
    own({Owned{"bayonet_8", "red", 6270, false, "Afterglow Spirit", "bayonet"},
         Owned{"karambit_2", "red", 5000, false, "Night Fang", "karambit"},
         Owned{"alpha_0", "blue", 11, false, "Arrow Bite", "rusk"}});
    click("tabinventory");
    frame();
    // The names are listed in the order given to own(), as the loop collects them by position. The
    // row that finds nothing must stay last, because the check after the loop reads the hint this
    // search leaves behind.
    const struct {
        const char* search;
        QStringList found;  // the weapon names shown
    } cases[] = {
        {"karambit", {"Night Fang"}},
        {"BAYONET | ", {"Afterglow Spirit"}},
        {"bayonet | after", {"Afterglow Spirit"}},
        {"arrow bite", {"Arrow Bite"}},
        {"rusk", {"Arrow Bite"}},
        {"i", {"Afterglow Spirit", "Night Fang", "Arrow Bite"}},
        {"<b>zzz</b>", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        ui::setText(widget("inventorypan/IF"), c.search);
        inventory()->SearchWeap();
        frame();
        QStringList shownNames;
        for (int i = 0; i < inventory()->count(); ++i) {
            if (ui::shown(card(i)))
                shownNames << holder(i)->weapName;
        }
        EXPECT_EQ(shownNames, c.found);
        EXPECT_EQ(visible("nomatch1"), c.found.isEmpty());
    }
    QStringList said;
    for (QQuickItem* c : ui::children(widget("nomatch1")))
        said << ui::text(c);
    // The typed tags must come back as plain characters in the quoted search.
    EXPECT_TRUE(said.contains("Nothing matches “<b>zzz</b>”.")) << said.join('|').toStdString();
    // The search is cleared before the filter is set, so the second wording can come only from the
    // empty quality.
    ui::setText(widget("inventorypan/IF"), QString());
    inventory()->SearchWeap();
    frame();
    EXPECT_FALSE(visible("nomatch1"));
    inventory()->ViewPink();
    frame();
    ASSERT_TRUE(visible("nomatch1")) << "no pink item";
    // Without this the texts of the search hint would still be in the list.
    said.clear();
    for (QQuickItem* c : ui::children(widget("nomatch1")))
        said << ui::text(c);
    EXPECT_TRUE(said.contains("No items of this quality yet.")) << said.join('|').toStdString();
    inventory()->ViewAll();
    frame();
    EXPECT_FALSE(visible("nomatch1"));
}

// The notices leave uncovered what the player needs on every screen: the profile's name, the list's
// tools and cards, the buy panel's title, the large view's title, and the coin balance.
TEST_F(InventorySaleTest, NoticesCoverNothingThePlayerNeeds) {
    own(several(15, "blue", false));
    // The rows run in order within one scene and build on each other: the buy panel's row taps a
    // card in the shop that the row before it opened.
    const struct {
        const char* what;
        std::function<void()> open;
        QStringList uncovered;
    } screens[] = {
        {"profile", [&] { click("tabprofile"); }, {"playername", "rank", "profilepanel/IF", "MoneyCount"}},
        {"inventory",
         [&] { openInventorySubTab("invbut"); },
         {"inventorypan/IF", "dropdlabel1", "Content2", "MoneyFrame"}},
        {"large view", [&] { openView(0); }, {"viewtitle", "sellitem", "closeitem"}},
        {"shop",
         [&] { openInventorySubTab("shopbut"); },
         {"Shop/IF", "dropdlabel2", "Shop/Content", "MoneyFrame"}},
        {"buy panel", [&] { tapShopCard(shopCard(20)); }, {"buytitle", "buyknife", "quantity", "MoneyFrame"}},
    };
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.what);
        screen.open();
        frame();
        showEveryNotice();
        frame();
        // All three notices, and below them the widgets, must be on screen first; otherwise an
        // empty result would only mean that there was nothing to overlap.
        ASSERT_TRUE(visible("Note") && visible("Notelvl") && visible("noteVideo"));
        for (const QString& w : screen.uncovered)
            ASSERT_TRUE(visible(w)) << w.toStdString() << " is on screen";
        // Compared with an empty list instead of testing for emptiness, so a failure prints the
        // names of the covered widgets.
        EXPECT_EQ(coveredByNotices(screen.uncovered), QStringList());
        frames(int(10.5 * 60));  // every notice is gone again
    }
}

// WCAG's contrast ratio of two colours.
double contrastRatio(const QColor& a, const QColor& b) {
    auto luminance = [](const QColor& c) {
        // Undoes the screen's gamma curve, so that brightness is summed as light: a channel at 0.5
        // counts as about 0.21.
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // Taking the larger luminance first makes the order of the arguments irrelevant. Equal colours
    // give 1, black on white gives 1.05 / 0.05 = 21, and a grey of 0.5 on white gives about 4, too
    // little for the limit used below.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every quality caption keeps its colour and reads on its face (at least 4.5 : 1), and the show-all
// words are on screen once, in the caption.
TEST_F(InventorySaleTest, QualityCaptionsStayReadable) {
    own(several(3, "blue", false));
    openInventorySubTab("invbut");
    using View = void (FilteredCardList::*)();
    // ViewAll stays last, because the count after the loop needs the caption to hold the show-all
    // words.
    for (View view : {&FilteredCardList::ViewAqua, &FilteredCardList::ViewBlue, &FilteredCardList::ViewPurple,
                      &FilteredCardList::ViewPink, &FilteredCardList::ViewRed, &FilteredCardList::ViewAll}) {
        (inventory()->*view)();
        frame();
        SCOPED_TRACE(text("dropdlabel1").toStdString());
        const QColor caption = ui::color(widget("dropdlabel1"));
        QQuickItem* faceItem = widget("dropdlabel1")->parentItem();  // the caption's face
        ASSERT_TRUE(faceItem);
        const QColor face = faceItem->property("color").value<QColor>();
        // Compared as rgba() values, since QColor's own equality also depends on how a colour is
        // stored.
        EXPECT_EQ(caption.rgba(), FilteredCardList::colourOf(inventory()->v).rgba())
            << "the caption keeps its colour";
        EXPECT_GE(contrastRatio(caption, face), 4.5);
    }
    int shownAll = 0;
    // A std::function and not auto, because the lambda calls itself by name.
    std::function<void(QQuickItem*)> count = [&](QQuickItem* it) {
        // An invisible item hides its children too, so the whole branch can be skipped.
        if (!it->isVisible())
            return;
        // Only real text items count; a control that merely carries the same words in a "text"
        // property would otherwise be counted along with the item that draws them.
        if (it->property("text").toString() == text("showall1") && it->inherits("QQuickText"))
            ++shownAll;
        for (QQuickItem* c : it->childItems())
            count(c);
    };
    count(widget("inventorypan"));
    EXPECT_EQ(shownAll, 1);
}

// Every model of the game, whatever its shape (a tall pistol, a long sniper rifle, a curved knife), shows
// whole in the large view, in the middle, filling most of the stage.
TEST_F(InventorySaleTest, LargeViewFramesEveryModelWhole) {
    // Only names ending in "-2" are taken and lose that ending, so "bayonet-2" would give
    // "bayonet", the form the shop's entries use for their model.
    QStringList modelNames;
    for (const platform::Model3D& m : MainMenu::mainMenu->models) {
        if (m.name.endsWith("-2"))
            modelNames << m.name.chopped(2);
    }
    // Guards the loop below, which would pass without checking anything if no name matched.
    ASSERT_GE(modelNames.size(), 20);
    for (const QString& model : modelNames) {
        SCOPED_TRACE(model.toStdString());
        const Knifes* entry = nullptr;
        for (const Knifes& e : Knifeshop::knifeshop->knifelist) {
            // The first entry of the model wins; later ones differ in their sprite or name but
            // show the same model.
            if (e.model == model && !entry)
                entry = &e;
        }
        ASSERT_TRUE(entry);
        own({Owned{entry->SpriteName, entry->type, entry->knifePrice, false, entry->weapName, model}});
        openView(0);
        frame();
        QQuickItem* viewer = MainMenu::mainMenu->cam;
        ASSERT_TRUE(viewer && ui::shown(viewer));
        // The viewer's width over its height goes in because the same camera frames a model
        // differently on a wide stage than on a narrow one.
        const auto seen = modelInPicture(MainMenu::mainMenu->mycam, CamD::camD->Target,
                                         float(viewer->width() / viewer->height()));
        ASSERT_TRUE(seen);
        EXPECT_TRUE(seen->whole()) << seen->left << " " << seen->right << " " << seen->bottom << " "
                                   << seen->top;
        // A tiny model would also be whole, so it must fill at least 0.8 as well and sit less than
        // 0.05 off the middle.
        EXPECT_GE(seen->filled(), 0.8f);
        EXPECT_LT(seen->offCentre(), 0.05f);
        click("closeitem");
        frame();
    }
}

}  // namespace
