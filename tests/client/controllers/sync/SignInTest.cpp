#include "SyncFixture.h"

#include "controllers/cases/CaseScript.h"
#include "controllers/cases/casechoose.h"
#include "controllers/menu/MainMenu.h"

#include <QDateTime>

namespace {

namespace ui = platform::ui;


using SignInTest = VaultFixture;

TEST_F(SignInTest, FirstSignInWithNoSnapshotStartsFromNothing) {
    EXPECT_TRUE(services.initialised());
    EXPECT_TRUE(shown("autpan"));
    EXPECT_FALSE(shown("autpan/progressbar"));
    EXPECT_EQ(text("playername"), "Player");
    click("podklbut");
    // Until the fetch answers: the busy indicator, and the device's name as the player's.
    EXPECT_FALSE(shown("podklbut"));
    EXPECT_TRUE(shown("autpan/progressbar"));
    EXPECT_EQ(text("playername"), "test-device-1");
    ASSERT_TRUE(runUntil([this] { return !shown("autpan"); }, 30));

    EXPECT_EQ(prefs.getString("username"), "test-device-1");
    EXPECT_EQ(id(), kAccount);
    EXPECT_EQ(prefs.getInt("whatlog"), 3);
    EXPECT_TRUE(prefs.hasKey("SaveData"));
    EXPECT_EQ(snapshot(), "");
    for (const char* counter : {"Coins", "CaseCount", "WeapCount", "Exp"})
        EXPECT_EQ(prefs.getInt(counter), 0) << counter;
    EXPECT_EQ(SaveWeapon::saveWeapon->count(), 0);
    EXPECT_EQ(prefs.getInt("GoToTimer"), 1);
    EXPECT_FALSE(shown("errorpan"));
    EXPECT_TRUE(logged("Rigester Сервер ответил: registered"));
    EXPECT_TRUE(logged("Login1 Сервер ответил: "));
    EXPECT_TRUE(QDateTime::fromString(prefs.getString("LastSeen"), "yyyy-MM-dd HH:mm:ss").isValid())
        << prefs.getString("LastSeen").toStdString();

    // The account is now this device's: its key reads it, the key is nowhere in the log.
    const platform::HttpResult r = stored(kAccount);
    EXPECT_TRUE(r.ok && r.text.isEmpty()) << r.error.toStdString();
    for (const QString& line : platform::Log::lines())
        EXPECT_FALSE(line.contains(deviceKey()));
}

TEST_F(SignInTest, RestoresASnapshotWithItems) {
    const SaveData d = threeItems();
    put(kAccount, d);
    ASSERT_TRUE(signIn());

    EXPECT_EQ(snapshot(), d.toJson());  // as the backend stored it
    EXPECT_EQ(inventoryPictures(), pictures(d));
    EXPECT_EQ(SaveWeapon::saveWeapon->count(), 3);
    EXPECT_EQ(prefs.getInt("Coins"), 777);
    EXPECT_EQ(prefs.getInt("Rank"), 2);
    EXPECT_EQ(prefs.getInt("Exp"), 300);
    EXPECT_EQ(prefs.getInt("CaseCount"), 5);
    EXPECT_EQ(prefs.getString("AnotherName"), "Bob");
    EXPECT_EQ(text("playername"), "Bob");
    ASSERT_EQ(MainMenu::mainMenu->promo.size(), 1);
    EXPECT_EQ(MainMenu::mainMenu->promo[0].name, "WINTER");
}

// Play, quit, start again, press connect: everything is back.
TEST_F(SignInTest, TwoRunsOfTheGameBringEverythingBack) {
    ASSERT_TRUE(signIn());
    MainMenu::mainMenu->caseandshop();
    CaseScript* cs = CaseScript::cs;
    for (const int caseNumber : {6, 9, 12}) {
        casechoose::Casechoose->opencase(caseNumber);  // the case's view, as the player opens it
        cs->caseBttnRew(caseNumber);
        ASSERT_TRUE(runUntil([cs] { return cs->temp == 1; }, 30))
            << "case " << caseNumber << " never stopped";
        frame();
        if (caseNumber == 9) {
            cs->Sellknife();
        } else {
            cs->SaveKnife();
        }
        frame();
    }
    ui::setText(widget("IF"), QStringLiteral("Alice"));
    MainMenu::mainMenu->ChangeName();
    ASSERT_TRUE(settle());
    ASSERT_GE(SaveWeapon::saveWeapon->count(), 1) << "nothing was kept, so nothing could come back";
    const std::optional<SaveData> atQuit = SaveData::fromJson(snapshot());
    ASSERT_TRUE(atQuit);
    const int coins = prefs.getInt("Coins");
    const QStringList items = inventoryPictures();
    EXPECT_EQ(pictures(*atQuit), items);
    EXPECT_FALSE(shown("errorpan"));

    restartGame();
    EXPECT_EQ(prefs.getInt("Coins"), 0);
    EXPECT_EQ(SaveWeapon::saveWeapon->count(), 0);
    ASSERT_TRUE(signIn());

    EXPECT_EQ(inventoryPictures(), items);
    EXPECT_EQ(prefs.getInt("Coins"), coins);
    EXPECT_EQ(prefs.getInt("CaseCount"), atQuit->cases);
    EXPECT_EQ(prefs.getInt("CaseCount"), 3);
    EXPECT_EQ(prefs.getInt("Rank"), atQuit->rank);
    EXPECT_EQ(prefs.getInt("Exp"), atQuit->exp);
    EXPECT_EQ(text("playername"), "Alice");
    EXPECT_EQ(snapshot(), atQuit->toJson());
}

TEST_F(SignInTest, AnotherDeviceKeyForTheSameIdIsRefusedAndOverwritesNothing) {
    const SaveData d = threeItems();
    put(kAccount, d);
    const QString ownersKey = deviceKey();

    // The same identifier on a phone with another key (a copied Id).
    useDevice(QStringLiteral("intruder"));
    restartGame();
    ASSERT_NE(deviceKey(), ownersKey);
    EXPECT_FALSE(signIn());
    EXPECT_TRUE(shown("autpan"));
    EXPECT_TRUE(visible("podklbut"));
    EXPECT_FALSE(shown("errorpan"));
    EXPECT_EQ(countLogged("ОшибкаHTTP 403"), 2);  // register and fetch
    EXPECT_NE(snapshot(), d.toJson());
    EXPECT_EQ(SaveWeapon::saveWeapon->count(), 0);

    prefs.setInt("Coins", 1);
    save();
    frame();
    EXPECT_TRUE(logged("SAVE: not signed in yet; the save is not uploaded"));
    const platform::HttpResult refused = postSave(kAccount, "{}", "1");
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.status, 403);

    useDevice(QStringLiteral("phone"));
    EXPECT_EQ(storedSnapshot(kAccount), d);
}

TEST_F(SignInTest, ADeletedAccountSignsInAsEmpty) {
    put(kAccount, threeItems());
    prefs.setString("googleid2", kAccount);
    DBManager::dBManager->SetCoin(true);
    ASSERT_TRUE(runUntil([] { return platform::Log::lines().contains("SAVE Сервер ответил: deleted"); }, 10));
    EXPECT_EQ(stored(kAccount).text, "Delete");

    ASSERT_TRUE(signIn());
    EXPECT_EQ(snapshot(), "Delete");
    EXPECT_EQ(SaveWeapon::saveWeapon->count(), 0);
    EXPECT_EQ(prefs.getInt("Coins"), 0);
    EXPECT_EQ(prefs.getInt("GoToTimer"), 1);
}

}  // namespace
