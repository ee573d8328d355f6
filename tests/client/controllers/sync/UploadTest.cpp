#include "SyncFixture.h"

#include "controllers/cases/CaseScript.h"
#include "controllers/cases/casechoose.h"
#include "controllers/menu/MainMenu.h"
#include "engine/Audio.h"

#include <QRegularExpression>

namespace {

using UploadTest = VaultFixture;

TEST_F(UploadTest, ASaveWithTheServerDownShowsTheErrorPanelAndReconnectDeliversIt) {
    const SaveData d = threeItems();
    put(kAccount, d);
    ASSERT_TRUE(signIn());
    vault.stop();

    ASSERT_NO_FATAL_FAILURE(saveThatFails(2000));
    EXPECT_TRUE(loggedStartingWith("Ошибка"));
    const QString local = snapshot();

    // Reconnect with no network: a notice, nothing sent, the panel stays.
    device.setOnline(false);
    platform::AudioSource::clearPlayed();
    DBManager::dBManager->Reconnect();
    frame();
    EXPECT_EQ(text("notetxt"), "No connection to Google Play Services");
    EXPECT_TRUE(shown("Note"));
    EXPECT_TRUE(platform::AudioSource::played().contains("error"));
    EXPECT_TRUE(shown("errorpan"));
    EXPECT_EQ(snapshot(), local);

    // Network and server back: the inventory is rebuilt from the local snapshot,
    // the sign-in runs again and the save waiting on the device goes first.
    device.setOnline(true);
    ASSERT_NO_FATAL_FAILURE(bringVaultBack());
    DBManager::dBManager->Reconnect();
    ASSERT_TRUE(runUntil([] { return countLogged("Login1 Сервер ответил: ") == 2; }, 30));
    frame();
    EXPECT_FALSE(shown("errorpan"));
    EXPECT_EQ(inventoryPictures(), pictures(d));
    EXPECT_EQ(SaveWeapon::saveWeapon->count(), 3);
    EXPECT_EQ(prefs.getInt("Coins"), 2000);
    EXPECT_FALSE(UnsentSnapshot::load());
    EXPECT_EQ(storedSnapshot(kAccount)->money, 2000);
}

TEST_F(UploadTest, WhenSignedInToGameServicesReconnectSavesAgain) {
    ASSERT_TRUE(signIn());
    vault.stop();
    ASSERT_NO_FATAL_FAILURE(saveThatFails(31));
    ASSERT_NO_FATAL_FAILURE(bringVaultBack());
    services.setAuthenticated(true);
    DBManager::dBManager->Reconnect();
    EXPECT_FALSE(shown("errorpan"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(countLogged("Login1 Сервер ответил: "), 1);  // no second sign-in
    EXPECT_FALSE(shown("errorpan"));
    EXPECT_FALSE(UnsentSnapshot::load());
    EXPECT_EQ(storedSnapshot(kAccount)->money, 31);
}

TEST_F(UploadTest, SeveralSavesInOneFrameEndWithTheLastOnTheServer) {
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(runUntil([] { return platform::http().inFlight() == 0; }, 10));
    platform::Log::clear();  // the new account's first save went up with the sign-in
    for (int coins = 1; coins <= 5; ++coins) {
        prefs.setInt("Coins", coins);
        save();
        EXPECT_EQ(platform::http().inFlight(), 1) << "after save " << coins;
    }
    ASSERT_TRUE(settle());
    // The first went at once; the last replaced the three that waited behind it.
    EXPECT_EQ(countLogged("SAVE Сервер ответил: saved"), 2);
    EXPECT_EQ(storedSnapshot(kAccount)->money, 5);
    EXPECT_FALSE(UnsentSnapshot::load());
    EXPECT_FALSE(shown("errorpan"));
}

TEST_F(UploadTest, AnUnsentSaveSurvivesARestartAndTheNextSignInFetchesIt) {
    ASSERT_TRUE(signIn());
    vault.stop();
    ASSERT_NO_FATAL_FAILURE(saveThatFails(4242));

    // The player gives up and closes the game; the next start finds the server still down.
    restartGame();
    EXPECT_EQ(prefs.getInt("Coins"), 0);
    EXPECT_FALSE(signIn());
    EXPECT_TRUE(visible("podklbut"));
    EXPECT_FALSE(shown("errorpan"));
    ASSERT_TRUE(UnsentSnapshot::load());
    EXPECT_EQ(SaveData::fromJson(UnsentSnapshot::load()->SaveFile)->money, 4242);

    // The server is back: connect sends the kept save, then fetches it.
    ASSERT_NO_FATAL_FAILURE(bringVaultBack());
    platform::Log::clear();
    ASSERT_TRUE(signIn());
    EXPECT_EQ(prefs.getInt("Coins"), 4242);
    EXPECT_FALSE(UnsentSnapshot::load());
    EXPECT_EQ(storedSnapshot(kAccount)->money, 4242);
    const QStringList lines = platform::Log::lines();
    EXPECT_LT(lines.indexOf("SAVE Сервер ответил: saved"),
              lines.indexOf(QRegularExpression("Login1 Сервер ответил: .*")));
}

// A player who quits while the strip still runs has paid for the opening: the
// charge reached the backend at once, and the next run starts from the coins
// left after it.
TEST_F(UploadTest, APaidOpeningIsChargedOnTheBackendBeforeTheStripStops) {
    put(kAccount, threeItems());  // 777 coins
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(settle());
    MainMenu::mainMenu->caseandshop();
    casechoose::Casechoose->opencase(12);  // the shadow case: 100 coins
    frame();
    click("caseview12/opencasesbut");
    click("podtvYes");
    ASSERT_TRUE(settle());
    ASSERT_TRUE(CaseScript::cs->opencase && CaseScript::cs->temp == 0) << "the strip is still running";
    EXPECT_EQ(storedSnapshot(kAccount)->money, 677);

    restartGame();  // quit mid-spin
    ASSERT_TRUE(signIn());
    EXPECT_EQ(prefs.getInt("Coins"), 677);
    EXPECT_EQ(SaveWeapon::saveWeapon->count(), 3) << "nothing was kept from the opening";
}

TEST_F(UploadTest, SavesBeforeSignInAreNotUploaded) {
    put(kAccount, threeItems());
    prefs.setInt("Coins", 5);
    save();
    frame();
    EXPECT_TRUE(logged("SAVE: not signed in yet; the save is not uploaded"));
    EXPECT_FALSE(shown("errorpan"));
    EXPECT_FALSE(UnsentSnapshot::load());
    EXPECT_EQ(storedSnapshot(kAccount)->money, 777);

    ASSERT_TRUE(signIn());
    EXPECT_EQ(prefs.getInt("Coins"), 777);
}

}  // namespace

namespace {

// Saves as they cross the wire: a snapshot of a few items goes as it is, one of many items goes
// compressed (a small part of its size on the wire), and the backend keeps either exactly as the game
// wrote it.
TEST_F(UploadTest, LargeSavesGoCompressedSmallOnesPlainAndTheBackendKeepsEachWhole) {
    const struct {
        const char* name;
        int items;
        bool compressed;
    } cases[] = {{"three items", 3, false}, {"1,500 items", 1500, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useDevice(QString::fromLatin1(c.name));
        device.setUniqueId(QStringLiteral("upload-") + QString::number(c.items));
        restartGame();
        const QList<Knifes>& list = Knifeshop::knifeshop->knifelist;
        SaveData d = threeItems();
        d.shopList.clear();
        for (int i = 0; i < c.items; ++i) {
            const Knifes& e = list[(i * 7) % list.size()];
            d.shopList.append(InvWeapon(e.SpriteName, i, e.type, e.weapName, e.knifePrice, i % 3 == 0, e.model));
        }
        d.weaps = c.items;
        ASSERT_TRUE(signIn());
        ASSERT_TRUE(settle());
        ASSERT_TRUE(runUntil([] { return platform::http().inFlight() == 0; }, 10));
        put(id(), d);
        // The inventory as the backend has it, then one more coin and a save.
        SaveWeapon::saveWeapon->clearLists();
        SaveWeapon::saveWeapon->Destroychild();
        prefs.setString(QStringLiteral("SaveData"), d.toJson());
        SaveLoad::saveload->Loading();
        frame();
        ASSERT_EQ(SaveWeapon::saveWeapon->count(), c.items);
        prefs.setInt(QStringLiteral("Coins"), 4321);
        platform::Log::clear();
        const qint64 before = transport().bodyBytesSent();
        save();
        ASSERT_TRUE(settle());
        const qint64 sent = transport().bodyBytesSent() - before;
        const qint64 snapshotBytes = snapshot().toUtf8().size();
        EXPECT_TRUE(logged("SAVE Сервер ответил: saved"));
        if (c.compressed)
            EXPECT_LT(sent * 5, snapshotBytes) << "sent " << sent << " bytes for a snapshot of " << snapshotBytes;
        else
            EXPECT_GT(sent, snapshotBytes) << "the form as it is: more than the snapshot itself";
        const platform::HttpResult r = stored(id());
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.text, snapshot());
        EXPECT_EQ(SaveData::fromJson(r.text)->money, 4321);
        EXPECT_EQ(int(SaveData::fromJson(r.text)->shopList.size()), c.items);
    }
}

}  // namespace
