#include "SyncFixture.h"

#include <QRegularExpression>

namespace {

const QString kRegister = QStringLiteral("/vault/regcase2.php");
const QString kFetch = QStringLiteral("/vault/lognew2.php");
const QString kSave = QStringLiteral("/vault/getdata3.php");
const QString kTime = QStringLiteral("/vault/time.php");

const QByteArray kPage =
    "<html><head><title>502 Bad Gateway</title></head><body><h1>Bad Gateway</h1></body></html>";

// What a broken network or server can answer, and whether it is a snapshot
// the sign-in may restore (none of them acknowledges a save).
struct BadReply {
    const char* name;
    FakeBackend::Reply reply;
    bool restorable;
};

const BadReply kReplies[] = {
    {"Empty", FakeBackend::text(""), true},
    {"Deleted", FakeBackend::text("Delete"), true},
    {"HtmlErrorPage", FakeBackend::html(kPage, 502), false},
    {"HtmlPageWithStatus200", FakeBackend::html(kPage, 200), false},
    {"NotAnObject", FakeBackend::text("[1,2,3]"), false},
    {"ConnectionReset", FakeBackend::reset(), false},
    {"Stalled", FakeBackend::stall(), false},
};

class BadReplyTest : public FakeFixture, public ::testing::WithParamInterface<BadReply> {};

TEST_P(BadReplyTest, AtSignInOnlyASnapshotIsRestoredAndTheConnectControlComesBack) {
    const BadReply& bad = GetParam();
    backend.answer(kFetch, bad.reply);
    const bool signedIn = signIn();
    EXPECT_EQ(signedIn, bad.restorable);
    EXPECT_EQ(SaveWeapon::saveWeapon->count(), 0);
    EXPECT_EQ(prefs.getInt("Coins"), 0);
    EXPECT_FALSE(shown("errorpan"));
    if (signedIn) {
        EXPECT_EQ(snapshot(), QString::fromUtf8(bad.reply.body));
        EXPECT_EQ(prefs.getInt("GoToTimer"), 1);
        return;
    }
    // Nothing of the reply is kept; the player presses connect again once the
    // backend answers properly, and gets the real snapshot.
    EXPECT_TRUE(shown("autpan"));
    EXPECT_TRUE(visible("podklbut"));
    EXPECT_FALSE(shown("autpan/progressbar"));
    EXPECT_EQ(snapshot(), "");
    EXPECT_EQ(prefs.getInt("GoToTimer"), 0);
    EXPECT_TRUE(loggedStartingWith("Ошибка") ||
                logged("Login1: the reply is no snapshot; nothing is restored"));
    const SaveData d = threeItems();
    backend.answer(kFetch, FakeBackend::text(d.toJson().toUtf8()));
    ASSERT_TRUE(signIn());
    EXPECT_EQ(inventoryPictures(), pictures(d));
    EXPECT_EQ(prefs.getInt("Coins"), 777);
}

TEST_P(BadReplyTest, AnUnacknowledgedUploadShowsTheErrorPanelAndKeepsTheSave) {
    const SaveData d = threeItems();
    backend.answer(kFetch, FakeBackend::text(d.toJson().toUtf8()));
    ASSERT_TRUE(signIn());
    backend.answer(kSave, GetParam().reply);
    ASSERT_NO_FATAL_FAILURE(saveThatFails(900));
    const QString local = snapshot();
    EXPECT_EQ(SaveWeapon::saveWeapon->count(), 3);

    // The backend heals; reconnect delivers the kept save before it fetches.
    backend.answer(kSave, FakeBackend::text("saved"));
    DBManager::dBManager->Reconnect();
    ASSERT_TRUE(runUntil([] { return countLogged("Login1 Сервер ответил: ") == 2; }, 30));
    EXPECT_FALSE(shown("errorpan"));
    EXPECT_FALSE(UnsentSnapshot::load());
    EXPECT_EQ(backend.requests(kSave).last().field("SaveFile"), local);
    EXPECT_EQ(prefs.getInt("Coins"), 900);
    EXPECT_EQ(SaveWeapon::saveWeapon->count(), 3);
}

INSTANTIATE_TEST_SUITE_P(Replies, BadReplyTest, ::testing::ValuesIn(kReplies),
                         [](const auto& info) { return std::string(info.param.name); });

using RequestTest = FakeFixture;

TEST_F(RequestTest, EveryRequestOfTheAccountCarriesTheDeviceKey) {
    ASSERT_TRUE(signIn());
    prefs.setInt("Coins", 12);
    save();
    ASSERT_TRUE(settle());

    const QString key = deviceKey();
    ASSERT_TRUE(DeviceKey::wellFormed(key));
    for (const QString& path : {kRegister, kFetch, kSave}) {
        SCOPED_TRACE(path.toStdString());
        ASSERT_EQ(backend.count(path), 1);
        const FakeBackend::Request r = backend.requests(path).first();
        EXPECT_EQ(r.field("Id"), "TEST-DEVICE-1");
        EXPECT_EQ(r.field("Key"), key);
    }
    const FakeBackend::Request up = backend.requests(kSave).first();
    QStringList names;
    for (const auto& [name, value] : up.form.queryItems())
        names.append(name);
    EXPECT_EQ(names, QStringList({"Id", "SaveFile", "LastSeen", "Coins", "DonateTime", "Key"}));
    EXPECT_EQ(up.field("SaveFile"), snapshot());
    EXPECT_EQ(up.field("Coins"), "12");
    EXPECT_EQ(up.field("DonateTime"), "91");
    EXPECT_EQ(up.field("LastSeen"), "2026-01-02 03:04:05");
    for (const QString& line : platform::Log::lines())
        EXPECT_FALSE(line.contains(key));
}

TEST_F(RequestTest, LastSeenIsAskedAtSignInAndEveryTenMinutes) {
    EXPECT_EQ(backend.count(kTime), 0);
    ASSERT_TRUE(signIn());
    EXPECT_EQ(backend.count(kTime), 1);
    EXPECT_EQ(prefs.getString("LastSeen"), "2026-01-02 03:04:05");

    backend.answer(kTime, FakeBackend::text("2026-01-02 03:14:06"));
    frames(int(DBManager::kLastSeenRefresh / 5) - 2, 5.0);
    EXPECT_EQ(backend.count(kTime), 1);
    frames(3, 5.0);
    EXPECT_EQ(backend.count(kTime), 2);
    EXPECT_EQ(prefs.getString("LastSeen"), "2026-01-02 03:14:06");

    // A reply that is no time leaves the last good one.
    backend.answer(kTime, FakeBackend::html(kPage, 200));
    frames(int(DBManager::kLastSeenRefresh / 5) + 1, 5.0);
    EXPECT_EQ(backend.count(kTime), 3);
    EXPECT_EQ(prefs.getString("LastSeen"), "2026-01-02 03:14:06");
    EXPECT_TRUE(loggedStartingWith("LastSeen: the time reply is no date: "));
}

}  // namespace
