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
    // Until the fetch answers: the busy indicator, and the account's tag as the player's name (never
    // the device's id).
    EXPECT_FALSE(shown("podklbut"));
    EXPECT_TRUE(shown("autpan/progressbar"));
    EXPECT_EQ(text("playername"), "Player #D8B5");
    ASSERT_TRUE(runUntil([this] { return !shown("autpan"); }, 30));

    EXPECT_EQ(prefs.getString("username"), "test-device-1");
    EXPECT_EQ(id(), kAccount);
    EXPECT_EQ(prefs.getInt("whatlog"), 3);
    // The new account's first snapshot: nothing in it but the device's name.
    SaveData fresh;
    fresh.name = QStringLiteral("test-device-1");
    EXPECT_EQ(snapshot(), fresh.toJson());
    for (const char* counter : {"Coins", "CaseCount", "WeapCount", "Exp"})
        EXPECT_EQ(prefs.getInt(counter), 0) << counter;
    EXPECT_EQ(SaveWeapon::saveWeapon->count(), 0);
    EXPECT_EQ(prefs.getInt("GoToTimer"), 1);
    EXPECT_FALSE(shown("errorpan"));
    EXPECT_TRUE(logged("Rigester Сервер ответил: registered"));
    EXPECT_TRUE(loggedStartingWith("Login1 Сервер ответил: "));
    EXPECT_EQ(signInNote(), "");
    EXPECT_TRUE(QDateTime::fromString(prefs.getString("LastSeen"), "yyyy-MM-dd HH:mm:ss").isValid())
        << prefs.getString("LastSeen").toStdString();

    // The account is now this device's, and never without a save: the first
    // snapshot went up with the sign-in. Its key reads it; the key is nowhere in the log.
    const platform::HttpResult r = stored(kAccount);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.text, fresh.toJson());
    EXPECT_FALSE(UnsentSnapshot::load());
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
    // The backend gives the name, then the save with it goes out.
    ASSERT_TRUE(runUntil([this] { return text("playername") == "Alice"; }, 30));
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
    EXPECT_EQ(countLogged("ОшибкаHTTP 403"), 1);  // the register: nothing is fetched after it
    EXPECT_FALSE(loggedStartingWith("Login1"));
    EXPECT_EQ(signInNote(), english(InterfaceTexts::keyMismatch(), {kAccount}));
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

// An account that holds no progress (made by a game that never got to save,
// or deleted) is still a new player's: the backend's register says so, the
// game starts from nothing and its first snapshot goes up at once. Only the
// register's word decides; the fetch's empty or "Delete" reply alone never does.
TEST_F(SignInTest, AnAccountWithoutProgressStartsAsANewPlayer) {
    const struct {
        const char* what;
        bool deleted;
    } cases[] = {{"registered earlier, never saved", false}, {"deleted", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restartGame();
        if (c.deleted) {
            put(kAccount, threeItems());
            prefs.setString("googleid2", kAccount);
            DBManager::dBManager->SetCoin(true);
            ASSERT_TRUE(
                runUntil([] { return platform::Log::lines().contains("SAVE Сервер ответил: deleted"); }, 10));
            ASSERT_EQ(stored(kAccount).text, "Delete");
        } else {
            const platform::FormFields fields = {{QStringLiteral("Id"), kAccount},
                                                 {QStringLiteral("SaveFile"), QString()},
                                                 {QStringLiteral("Key"), deviceKey()}};
            ASSERT_EQ(vault.post(QStringLiteral("/vault/regcase2.php"), fields).text, "registered");
        }
        platform::Log::clear();

        ASSERT_TRUE(signIn());
        EXPECT_TRUE(logged("Rigester Сервер ответил: registered"));
        EXPECT_EQ(signInNote(), "");
        EXPECT_EQ(SaveWeapon::saveWeapon->count(), 0);
        EXPECT_EQ(prefs.getInt("Coins"), 0);
        SaveData fresh;
        fresh.name = QStringLiteral("test-device-1");
        EXPECT_EQ(stored(kAccount).text, fresh.toJson()) << "the first snapshot went up with the sign-in";
    }
}

// A whole inventory comes back, and the log keeps a line's worth of it.
TEST_F(SignInTest, ABigInventoryIsRestoredWithoutFillingTheLog) {
    SaveData d = threeItems();
    while (d.shopList.size() < 3000)
        d.shopList.append(d.shopList[d.shopList.size() % 3]);
    put(kAccount, d);
    ASSERT_TRUE(signIn());
    EXPECT_EQ(SaveWeapon::saveWeapon->count(), 3000);
    const QString json = d.toJson();
    int lines = 0;
    for (const QString& line : platform::Log::lines()) {
        EXPECT_LT(line.size(), 200) << line.left(200).toStdString();
        if (line.startsWith("Login1 Сервер ответил: ")) {
            ++lines;
            EXPECT_TRUE(line.contains(json.left(platform::HttpClient::kLoggedChars)));
            EXPECT_TRUE(line.endsWith(QStringLiteral("(%1 characters)").arg(json.size())))
                << line.toStdString();
        }
    }
    EXPECT_EQ(lines, 1);
}

}  // namespace
