#include "CaseTestSupport.h"

#include "../ModelFraming.h"
#include "../NoticePlaces.h"
#include "controllers/localisation/LokalizationManager.h"
#include "controllers/menu/MainMenu.h"
#include "controllers/presentation/CamD.h"

namespace ui = platform::ui;

namespace {

class DropTest : public CaseFixture {
protected:
    void SetUp() override {
        CaseFixture::SetUp();
        prefs.setInt("Sound", 1);
        prefs.setInt("Exp", 0);
        prefs.setInt("Rank", 1);
    }
    const HolderItem* onlyCard() const {
        const auto& cards = SaveWeapon::saveWeapon->itemHolderList;
        return cards.size() == 1 ? HolderItem::of(cards.first()) : nullptr;
    }
};

// What an item drop shows and gives, then keeping it. The figures are the
// catalogue's: an ordinary drop sells for 70 % of its price, halves to even
// (35 -> 24.5 -> 24), a StatTrack one for its price, and a kept StatTrack item
// is worth twice its price.
TEST_F(DropTest, ItemDropShowsItsEntryAndKeepingRecordsIt) {
    struct Case {
        const char* what;
        int roll;
        bool stattrack;
        const char* picture;  // case 7's pool picture at index 1
        const char* nameLine;
        const char* caption;
        const char* quality;  // the drop display's quality tag
        int sells;            // the sale price on the drop display
        int kept;             // the price on the kept item's card
        int exp;
    };
    const Case cases[] = {
        {"ordinary blue", 50, false, "dragon_1", "TESK | Billet Oath", "Basic quality", "blue", 14, 20, 50},
        {"StatTrack purple", 150, true, "dragon_4", "KORSA | Prism Warden", "Professional quality", "purple",
         35, 70, 70},
        {"ordinary purple", 300, false, "dragon_4", "KORSA | Prism Warden", "Professional quality", "purple",
         24, 35, 70},
        {"ordinary pink", 700, false, "dragon_12", "LYRN | Rippled Lullaby", "Legendary quality", "pink", 55,
         79, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();  // a fresh game, at rank 1 without experience
        prefs.setInt("Coins", 500);
        Forced f;
        f.roll = c.roll;
        f.pick = 1;
        openAndRest(7, f);
        EXPECT_EQ(CaseScript::cs->sellcost, c.sells);
        EXPECT_EQ(text("dropPan/costtxt"), QString::number(c.sells));
        EXPECT_EQ(text("dropPan/namedrop"), c.nameLine);
        EXPECT_EQ(text("dropPan/collectiondrop"), c.caption);
        EXPECT_EQ(shown("afterstat"), c.stattrack);
        EXPECT_EQ(ui::tag(widget("dropPan")), c.quality) << "the display wears the drop's quality";
        EXPECT_TRUE(shown("savebttn") && shown("sellbttn") && shown("dropPan"));
        EXPECT_EQ(prefs.getInt("Exp"), c.exp);
        EXPECT_TRUE(platform::AudioSource::played().contains("drop"));

        click("savebttn");
        frame();
        EXPECT_EQ(prefs.getInt("Coins"), 500) << "keeping pays nothing";
        const HolderItem* card = onlyCard();
        ASSERT_TRUE(card);
        EXPECT_EQ(card->SpriteName, c.picture);
        EXPECT_EQ(ui::text(card->itemPrice), QString::number(c.kept));
        EXPECT_EQ(ui::text(card->itemStat), c.stattrack ? "FireStat" : "");
        EXPECT_EQ(ui::text(card->itemStat2), c.stattrack ? "FireStat" : "");
        EXPECT_EQ(prefs.getInt("WeapCount"), 1);
        EXPECT_FALSE(shown("dropPan"));
        EXPECT_FALSE(CaseScript::cs->opencase);
        EXPECT_TRUE(stripSlots().isEmpty()) << "the strip is cleared";
        EXPECT_TRUE(prefs.getString("SaveData").contains(QString::fromLatin1(c.picture)));
    }
}

TEST_F(DropTest, SellingPaysTheShownPriceWithANotice) {
    prefs.setInt("Coins", 100);
    Forced f;
    f.roll = 150;  // StatTrack purple: alpha_3, priced 25, sold at the full price
    openAndRest(6, f);
    click("sellbttn");
    frame();
    EXPECT_EQ(prefs.getInt("Coins"), 125);
    EXPECT_EQ(text("notetxt"), "Rank Ghost has sold for 25");
    EXPECT_TRUE(shown("Note"));
    EXPECT_TRUE(SaveWeapon::saveWeapon->itemHolderList.isEmpty());
    EXPECT_FALSE(shown("dropPan"));
    EXPECT_TRUE(platform::Scene::current().findObject("objprimer")->children().isEmpty() ||
                platform::Engine::instance().isPendingDestroy(
                    platform::Scene::current().findObject("objprimer")->children().first()));
}

// Whatever the drop (a pistol, a rifle, a knife from a "red" slot), the drop display shows its model
// whole, in the middle, filling most of the viewer.
TEST_F(DropTest, DropDisplayFramesEveryDropWhole) {
    struct Case {
        int roll, pick, family;
    };
    QList<Case> cases;
    for (int pick = 0; pick < 3; ++pick)
        cases.append({50, pick, 0});  // blue
    for (int pick = 0; pick < 8; ++pick)
        cases.append({300, pick, 0});  // purple
    for (int pick = 0; pick < 4; ++pick)
        cases.append({700, pick, 0});  // pink
    for (int family = 0; family < 10; ++family)
        cases.append({996, 0, family});  // the knives
    QSet<QString> models;
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QString("roll %1 pick %2 family %3").arg(c.roll).arg(c.pick).arg(c.family).toStdString());
        Forced f;
        f.roll = c.roll;
        f.pick = c.pick;
        f.hidden = {c.family, 0};
        openAndRest(7, f);
        frame();
        QObject* model = CaseScript::cs->cam ? CamD::camD->Target.data() : nullptr;
        ASSERT_TRUE(model && ui::shown(CaseScript::cs->cam));
        models.insert(CaseScript::cs->nametext);
        const auto seen = modelInPicture(CamD::cameraFor(model), model,
                                         float(CaseScript::cs->cam->width() / CaseScript::cs->cam->height()));
        ASSERT_TRUE(seen);
        EXPECT_TRUE(seen->whole()) << CaseScript::cs->nametext.toStdString() << ": " << seen->left << " "
                                   << seen->right << " " << seen->bottom << " " << seen->top;
        EXPECT_GE(seen->filled(), 0.8f) << CaseScript::cs->nametext.toStdString();
        EXPECT_LT(seen->offCentre(), 0.05f);
        click("sellbttn");
        frame();
    }
    EXPECT_GE(models.size(), 12) << "pistols, rifles and knives alike";
}

// The notices leave the opened case's name, price and open button uncovered, then the drop's name,
// quality and its keep and sell buttons.
TEST_F(DropTest, NoticesCoverNeitherTheCaseNorTheDrop) {
    prefs.setInt("Coins", 10);
    casechoose::Casechoose->opencase(7);
    frame();
    click("caseview7/opencasesbut");  // too few coins: a notice
    showEveryNotice();
    frame();
    EXPECT_EQ(coveredByNotices({"caseview7/casename", "caseview7/opencasesbut", "cross", "thisguncase"}),
              QStringList());
    frames(11 * 60);
    Forced f;
    f.roll = 700;
    openAndRest(7, f);
    showEveryNotice();
    frame();
    ASSERT_TRUE(visible("dropPan/namedrop"));
    EXPECT_EQ(coveredByNotices({"dropPan/namedrop", "dropPan/collectiondrop", "savebttn", "sellbttn"}),
              QStringList());
}

// One word for the StatTrack mark on every screen: the strip's slots, the drop display, the card kept.
TEST_F(DropTest, TheStatTrackMarkIsOneWordEverywhere) {
    Forced f;
    f.roll = 150;  // StatTrack "purple"
    openFree(7, f);
    frame();
    QStringList marks;
    int overlays = 0;
    for (QQuickItem* slot : stripSlots()) {
        for (QQuickItem* c : ui::children(slot)) {
            if (ui::name(c) != "stattrack(Clone)")
                continue;
            ++overlays;
            for (QQuickItem* t : ui::children(c))
                marks << ui::text(t);
        }
    }
    ASSERT_EQ(overlays, CaseScript::kSlots);
    ASSERT_TRUE(runUntil([] { return CaseScript::cs->temp == 1; }, 20));
    frame();
    marks << text("afterstat");
    click("savebttn");
    frame();
    ASSERT_TRUE(onlyCard());
    marks << ui::text(onlyCard()->itemStat);
    marks.removeDuplicates();
    EXPECT_EQ(marks, QStringList{"FireStat"});
}

// The moment of the drop: the slot the strip stopped on, and only it, is marked; a pink drop or a knife
// gets the reveal sound (with sound on) and the light of its own, a blue drop neither.
TEST_F(DropTest, TheWinningSlotIsMarkedAndRareDropsAreRevealed) {
    const struct {
        const char* what;
        int caseNumber, roll, sound;
        bool rare;
    } cases[] = {
        {"blue", 7, 50, 1, false},  {"purple", 7, 300, 1, false},     {"pink", 7, 700, 1, true},
        {"knife", 7, 996, 1, true}, {"knife case", 19, 300, 1, true}, {"pink, sound off", 7, 700, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prefs.setInt("Sound", c.sound);
        platform::AudioSource::clearPlayed();
        Forced f;
        f.roll = c.roll;
        if (c.caseNumber == 19)
            f.hidden = {0, 0, 0, 0, 0, 0};
        openAndRest(c.caseNumber, f);
        QQuickItem* hit = CaseScript::cs->hit2.object.data();
        ASSERT_TRUE(hit);
        int marked = 0;
        for (QQuickItem* slot : stripSlots())
            marked += slot->property("won").toBool();
        EXPECT_EQ(marked, 1);
        EXPECT_TRUE(hit->property("won").toBool()) << "the slot under the marker";
        EXPECT_EQ(widget("dropPan")->property("rare").toBool(), c.rare);
        EXPECT_EQ(platform::AudioSource::played().contains("reveal"), c.rare && c.sound == 1)
            << platform::AudioSource::played().join(",").toStdString();
        EXPECT_EQ(platform::AudioSource::played().contains("drop"), c.sound == 1);
        click("sellbttn");
        frame();
    }
}

TEST_F(DropTest, RedSlotGivesTheHiddenKnife) {
    Forced f;
    f.roll = 996;
    f.hidden = {3, 1};  // the second knife of family 3
    openAndRest(9, f);
    // Family 3 is the daggers; its second knife, daggers_1, is priced 1240 and sells for 868.
    EXPECT_EQ(CaseScript::cs->tn, "daggers_1");
    EXPECT_EQ(text("dropPan/collectiondrop"), "Secret quality");
    // The caption follows a language chosen while the drop is shown, and back.
    LokalizationManager::lokalizationManager->Korean();
    EXPECT_EQ(text("dropPan/collectiondrop"), QString::fromUtf8("비밀 품질"));
    LokalizationManager::lokalizationManager->English();
    EXPECT_EQ(text("dropPan/collectiondrop"), "Secret quality");
    EXPECT_EQ(ui::tag(widget("dropPan")), "red");
    EXPECT_EQ(ui::picture(widget("dropPan/collectImage")).name, "secret");
    EXPECT_EQ(CaseScript::cs->sellcost, 868);
    EXPECT_EQ(text("dropPan/costtxt"), "868");
    EXPECT_FALSE(shown("afterstat"));
    EXPECT_EQ(prefs.getInt("Exp"), 250);
    click("savebttn");
    frame();
    const HolderItem* card = onlyCard();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->SpriteName, "daggers_1") << "the knife, not the picture shown on the slot";
    EXPECT_EQ(ui::text(card->itemPrice), "1240");
}

TEST_F(DropTest, KnifeCaseGivesTheKnifeOfTheSlotsTier) {
    Forced f;
    f.roll = 300;                   // "aqua": the lowmiddle pool
    f.hidden = {0, 2, 0, 0, 0, 0};  // lowc, lowmid, mid, upmid, lowexp, exp
    openAndRest(19, f);
    // The third knife of the lowmiddle pool: combat_5, priced 2810, sells for 1967.
    EXPECT_EQ(CaseScript::cs->tn, "combat_5");
    EXPECT_EQ(CaseScript::cs->lowmid, 2);
    EXPECT_EQ(prefs.getInt("Exp"), 250);
    EXPECT_EQ(text("dropPan/collectiondrop"), "Secret quality");
    EXPECT_EQ(CaseScript::cs->sellcost, 1967);
    click("savebttn");
    frame();
    const HolderItem* card = onlyCard();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->SpriteName, "combat_5");
    EXPECT_EQ(ui::text(card->itemPrice), "2810");
}

TEST_F(DropTest, CoinCasePaysAtOnceAndCloses) {
    struct Case {
        int roll;
        int coins;
    };
    for (const Case& c : {Case{901, 100}, Case{995, 200}, Case{10, 10}}) {
        SCOPED_TRACE(c.roll);
        prefs.setInt("Coins", 5);
        platform::AudioSource::clearPlayed();
        Forced f;
        f.roll = c.roll;
        openFree(2, f);
        ASSERT_TRUE(runUntil([] { return !CaseScript::cs->opencase; }, 20));
        EXPECT_EQ(prefs.getInt("Coins"), 5 + c.coins);
        EXPECT_EQ(text("notetxt"), "You have got " + QString::number(c.coins));
        EXPECT_TRUE(platform::AudioSource::played().contains("error"))
            << "the alert sound of the coin notice";
        EXPECT_FALSE(shown("dropPan"));
        EXPECT_TRUE(SaveWeapon::saveWeapon->itemHolderList.isEmpty());
        EXPECT_EQ(prefs.getInt("Exp"), 0) << "no experience for coins";
        frame();
    }
}

}  // namespace
