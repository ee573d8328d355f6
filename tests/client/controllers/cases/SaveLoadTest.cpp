#include "CaseTestSupport.h"

#include "controllers/menu/MainMenu.h"
#include "model/SaveData.h"
#include "controllers/state/SaveLoad.h"

namespace ui = platform::ui;

namespace {

TEST(SaveDataTest, JsonTextIsExactAndRoundTrips) {
    SaveData d;
    d.shopList.append(InvWeapon("alpha_3", 0, "purple", "Ember \"Veil\"", 240, true, "rusk"));
    d.shopList.append(InvWeapon("karambit_2", 1, "red", "Ночь", 5000, false, "karambit"));
    d.promo.append(promolist("WINTER2026", 1));
    d.rank = 3;
    d.exp = 1500;
    d.money = 42;
    d.weaps = 2;
    d.cases = 9;
    d.name = "dev-1";
    d.name2 = "Bob";
    const QString expected = QStringLiteral(
        R"({"shopList":[{"knifeID":0,"SpriteName":"alpha_3","knifePrice":240,"bought":false,"stattrack":true,)"
        R"("type":"purple","weapName":"Ember \"Veil\"","model":"rusk"},{"knifeID":1,"SpriteName":"karambit_2",)"
        R"("knifePrice":5000,"bought":false,"stattrack":false,"type":"red","weapName":"Ночь","model":"karambit"}],)"
        R"("promo":[{"boolean":1,"name":"WINTER2026"}],"rank":3,"exp":1500,"money":42,"weaps":2,"cases":9,)"
        R"("dailyrew":0,"today":0,"name":"dev-1","name2":"Bob"})");
    EXPECT_EQ(d.toJson(), expected);
    EXPECT_EQ(SaveData::fromJson(expected), d);
    EXPECT_EQ(SaveData().toJson(),
              R"({"shopList":[],"promo":[],"rank":0,"exp":0,"money":0,"weaps":0,"cases":0,"dailyrew":0,"today":0,"name":"","name2":""})");
}

TEST(SaveDataTest, ReadsTolerantlyAndRefusesWhatIsNoSnapshot) {
    // Unknown keys are ignored, missing and mistyped ones keep their defaults.
    const auto d = SaveData::fromJson(R"({"rank":"x","exp":7,"extra":[1,2],"shopList":[{"SpriteName":"a_1","bogus":1},5]})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->rank, 0);
    EXPECT_EQ(d->exp, 7);
    ASSERT_EQ(d->shopList.size(), 1);
    EXPECT_EQ(d->shopList[0].SpriteName, "a_1");
    EXPECT_FALSE(d->shopList[0].bought);
    for (const char* text : {"Delete", "", "{broken", "[1,2]", "42", "null", "<html>502</html>"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(SaveData::fromJson(QString::fromUtf8(text)));
    }
}

// A number the 32-bit counters cannot hold keeps the default instead of
// wrapping around (2^32 + 1 coins must not come back as one); the limits
// themselves are read.
TEST(SaveDataTest, NumbersBeyondThirtyTwoBitsKeepTheirDefaults) {
    const auto d = SaveData::fromJson(
        R"({"money":2147483648,"exp":2147483647,"cases":-2147483649,"weaps":-2147483648,"rank":4294967297})");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->money, 0);
    EXPECT_EQ(d->exp, 2147483647);
    EXPECT_EQ(d->cases, 0);
    EXPECT_EQ(d->weaps, -2147483647 - 1);
    EXPECT_EQ(d->rank, 0);
}

class SaveLoadTest : public CaseFixture {
protected:
    // A snapshot of three items of the catalogue (its first, a StatTrack one, a knife).
    QString threeItems(QStringList* pictures) {
        const auto& list = Knifeshop::knifeshop->knifelist;
        SaveData d;
        const Knifes* picks[] = {&list[0], &list[40], &list[150]};
        for (int i = 0; i < 3; ++i) {
            const Knifes* e = picks[i];
            d.shopList.append(InvWeapon(e->SpriteName, 7 + i, e->type, e->weapName, e->knifePrice * (i == 1 ? 2 : 1), i == 1, e->model));
            pictures->append(e->SpriteName);
        }
        d.rank = 2;
        d.exp = 300;
        d.money = 777;
        d.cases = 5;
        d.weaps = 3;
        d.name2 = "Bob";
        d.promo.append(promolist("CODE1", 1));
        return d.toJson();
    }
};

TEST_F(SaveLoadTest, RestoreBuildsCardsInSnapshotOrder) {
    QStringList pictures;
    prefs.setString("SaveData", threeItems(&pictures));
    SaveLoad::saveload->Loading();
    frame();
    SaveWeapon* inv = SaveWeapon::saveWeapon;
    ASSERT_EQ(inv->itemHolderList.size(), 3);
    ASSERT_EQ(inv->invitems.size(), 3);
    for (int i = 0; i < 3; ++i) {
        HolderItem* h = HolderItem::of(inv->itemHolderList[i]);
        ASSERT_TRUE(h);
        EXPECT_EQ(h->SpriteName, pictures[i]);
        EXPECT_EQ(h->itemID, i) << "renumbered";
        EXPECT_EQ(inv->invitems[i].knifeID, i);
        EXPECT_FALSE(inv->invitems[i].bought);
        EXPECT_EQ(ui::tag(inv->itemHolderList[i]), inv->invitems[i].type);
        EXPECT_EQ(ui::picture(h->itemImage).name, pictures[i]);
        EXPECT_EQ(ui::text(h->itemStat), i == 1 ? "FireStat" : "");
    }
    EXPECT_EQ(prefs.getInt("WeapCount"), 3);
    EXPECT_EQ(prefs.getInt("Coins"), 777);
    EXPECT_EQ(prefs.getInt("Rank"), 2);
    EXPECT_EQ(prefs.getString("AnotherName"), "Bob");
    EXPECT_EQ(prefs.getInt("GoToTimer"), 1);
    EXPECT_EQ(MainMenu::mainMenu->promo.size(), 1);
    EXPECT_EQ(text("playername"), "Bob");
    EXPECT_TRUE(logged("LOADED"));

    // A second restore over a filled list changes nothing but the profile.
    prefs.setInt("Coins", 1);
    SaveLoad::saveload->Loading();
    EXPECT_TRUE(logged("COUNT NOT NULL"));
    EXPECT_EQ(inv->itemHolderList.size(), 3);
    EXPECT_EQ(prefs.getInt("Coins"), 1);

    // Saving writes the same items back (ids now positions).
    SaveLoad::saveload->Saving(false);
    const auto saved = SaveData::fromJson(prefs.getString("SaveData"));
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->shopList.size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(saved->shopList[i].SpriteName, pictures[i]);
    EXPECT_EQ(saved->shopList[2].knifeID, 2);
    EXPECT_TRUE(logged("Saved"));
}

TEST_F(SaveLoadTest, TextThatIsNoSnapshotRestoresNothing) {
    for (const char* text : {"Delete", "{\"shopList\": [", "<html>oops</html>", ""}) {
        SCOPED_TRACE(text);
        prefs.setInt("GoToTimer", 0);
        prefs.setString("SaveData", QString::fromUtf8(text));
        ui::show(widget("autpan"));
        SaveLoad::saveload->Loading();
        EXPECT_TRUE(SaveWeapon::saveWeapon->itemHolderList.isEmpty());
        EXPECT_EQ(prefs.getInt("Coins"), 0);
        EXPECT_EQ(prefs.getInt("GoToTimer"), 1) << "the free-opening timer is released";
        EXPECT_FALSE(shown("autpan")) << "the sign-in panel is hidden";
    }
}

TEST_F(SaveLoadTest, UnknownPictureIsDroppedAndLeavesTheNextSnapshot) {
    SaveData d;
    d.shopList.append(InvWeapon("nosuch_1", 0, "blue", "Gone", 10, false, "rusk"));
    const Knifes& real = Knifeshop::knifeshop->knifelist[5];
    d.shopList.append(InvWeapon(real.SpriteName, 1, real.type, real.weapName, real.knifePrice, false, real.model));
    prefs.setString("SaveData", d.toJson());
    SaveLoad::saveload->Loading();
    ASSERT_EQ(SaveWeapon::saveWeapon->itemHolderList.size(), 1);
    SaveLoad::saveload->Saving(false);
    const auto saved = SaveData::fromJson(prefs.getString("SaveData"));
    ASSERT_EQ(saved->shopList.size(), 1);
    EXPECT_EQ(saved->shopList[0].SpriteName, real.SpriteName);
    EXPECT_EQ(prefs.getInt("WeapCount"), 1);
}

// A restore gives each item of the snapshot a card and a record for every picture of its name (none
// for an unknown name, two for a name two pictures share), records not consumed, renumbered in list
// order; the next save writes what the list then holds. The same whether the records can be the
// snapshot's own (every item one card, none consumed) or not, and wherever the odd item stands.
TEST_F(SaveLoadTest, RestoredRecordsAreOnePerCardOfEachItem) {
    const auto& list = Knifeshop::knifeshop->knifelist;
    const Knifes& doubled = list[12];
    // A second picture of one name, as a set of art that reuses a name would have it.
    QList<platform::Picture>& shown = MainMenu::mainMenu->shopSprite;
    const platform::PictureList before = shown;
    const auto first = std::find_if(shown.cbegin(), shown.cend(),
                                    [&](const platform::Picture& p) { return p.name == doubled.SpriteName; });
    ASSERT_NE(first, shown.cend());
    shown.append(*first);
    SaveWeapon::saveWeapon->Start();
    enum Odd { None, Unknown, Consumed, TwoPictures };
    const struct {
        const char* what;
        Odd odd;
        int at;  // where the odd item stands among five
    } cases[] = {
        {"every item one card", None, 0},       {"an unknown item first", Unknown, 0},
        {"an unknown item inside", Unknown, 2}, {"an unknown item last", Unknown, 4},
        {"a consumed item first", Consumed, 0}, {"a consumed item inside", Consumed, 3},
        {"two pictures first", TwoPictures, 0}, {"two pictures last", TwoPictures, 4},
    };
    // The stored text in the very form the game writes (read as it stands and taken by the writer as
    // its own), or in another (a space more: read by the parse).
    for (const bool writtenForm : {true, false})
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(writtenForm ? "in the written form" : "in another form");
            for (const auto& card : SaveWeapon::saveWeapon->itemHolderList)
                ui::destroy(card);
            SaveWeapon::saveWeapon->clearLists();
            frame();
            SaveData d;
            QList<InvWeapon> expected;
            for (int i = 0; i < 5; ++i) {
                const Knifes& e = i == c.at && c.odd == TwoPictures ? doubled : list[30 + i];
                InvWeapon w(e.SpriteName, 40 + i, e.type, e.weapName, e.knifePrice, i % 2 == 1, e.model);
                if (i == c.at && c.odd == Unknown)
                    w.SpriteName = QStringLiteral("nosuch_%1").arg(i);
                w.bought = i == c.at && c.odd == Consumed;
                d.shopList.append(w);
                if (w.SpriteName.startsWith(QLatin1String("nosuch")))
                    continue;
                w.bought = false;
                for (int n = 0; n < (i == c.at && c.odd == TwoPictures ? 2 : 1); ++n)
                    expected.append(w);
            }
            for (qsizetype i = 0; i < expected.size(); ++i)
                expected[i].knifeID = int(i);
            prefs.setString("SaveData", writtenForm ? d.toJson() : "{ " + d.toJson().mid(1));
            SaveLoad::saveload->Loading();
            SaveWeapon* inv = SaveWeapon::saveWeapon;
            EXPECT_EQ(inv->invitems, expected);
            ASSERT_EQ(inv->itemHolderList.size(), expected.size());
            for (qsizetype i = 0; i < expected.size(); ++i) {
                HolderItem* h = HolderItem::of(inv->itemHolderList[i]);
                ASSERT_TRUE(h);
                EXPECT_EQ(h->SpriteName, expected[i].SpriteName);
                EXPECT_EQ(h->itemID, int(i));
            }
            SaveLoad::saveload->Saving(false);
            const auto written = SaveData::fromJson(prefs.getString("SaveData"));
            ASSERT_TRUE(written);
            EXPECT_EQ(written->shopList, expected);
            EXPECT_EQ(prefs.getString("SaveData"), written->toJson()) << "the whole snapshot's text";
            // A keep after it leaves the snapshot just written as it was.
            const QString text = prefs.getString("SaveData");
            inv->invitems.append(expected.first());
            EXPECT_EQ(SaveData::fromJson(text)->shopList, expected);
        }
    shown = before;
    SaveWeapon::saveWeapon->Start();
}

TEST_F(SaveLoadTest, SavingLeavesOutItemsConsumedByAContract) {
    QStringList pictures;
    prefs.setString("SaveData", threeItems(&pictures));
    SaveLoad::saveload->Loading();
    SaveWeapon::saveWeapon->invitems[1].bought = true;
    SaveLoad::saveload->Saving(false);
    const auto saved = SaveData::fromJson(prefs.getString("SaveData"));
    ASSERT_EQ(saved->shopList.size(), 2);
    EXPECT_EQ(saved->shopList[1].SpriteName, pictures[2]);
    EXPECT_EQ(prefs.getInt("WeapCount"), 2);
    EXPECT_EQ(SaveWeapon::saveWeapon->invitems.size(), 3) << "the record stays until the list is rebuilt";
}

TEST_F(SaveLoadTest, DeleteForgetsRankAndExperience) {
    prefs.setInt("Rank", 7);
    prefs.setInt("Exp", 900);
    prefs.setInt("Coins", 55);
    SaveLoad::saveload->delete_();
    EXPECT_EQ(prefs.getInt("Rank"), 0);
    EXPECT_EQ(prefs.getInt("Exp"), 0);
    EXPECT_EQ(prefs.getInt("Coins"), 55);
}

}  // namespace
