#include "SyncFixture.h"

#include <QRegularExpression>

namespace {

const QByteArray kPage =
    "<html><head><title>502 Bad Gateway</title></head><body><h1>Bad Gateway</h1></body></html>";

// A whole snapshot that needs no catalogue (the table is made before any game).
QByteArray snapshotText(const QString& name2 = QStringLiteral("Bob")) {
    SaveData d;
    d.shopList.append(InvWeapon(QStringLiteral("karambit_3"), 0, QStringLiteral("red"),
                                QStringLiteral("Karambit"), 4000, true, QStringLiteral("karambit-2")));
    d.money = 321;
    d.name = QStringLiteral("test-device-1");
    d.name2 = name2;
    return d.toJson().toUtf8();
}

// What a broken network or server can answer. None of them is a snapshot, and
// none acknowledges a save. `noSnapshot`: the backend's own word for an
// account without one, which starts a new player only on the account this
// very sign-in has just registered.
struct BadReply {
    const char* name;
    FakeBackend::Reply reply;
    bool noSnapshot;
};
// gtest names a failing case by it.
void PrintTo(const BadReply& c, std::ostream* os) {
    *os << c.name;
}

const BadReply kReplies[] = {
    {"Empty", FakeBackend::text(""), true},
    {"Deleted", FakeBackend::text("Delete"), true},
    {"EmptyObject", FakeBackend::text("{}"), false},
    {"RateLimited", FakeBackend::text(R"({"error":"rate limited"})", 429), false},
    {"RateLimitedWithStatus200", FakeBackend::text(R"({"error":"rate limited"})"), false},
    {"HtmlErrorPage", FakeBackend::html(kPage, 502), false},
    {"HtmlPageWithStatus200", FakeBackend::html(kPage, 200), false},
    {"NotAnObject", FakeBackend::text("[1,2,3]"), false},
    {"TruncatedSnapshot", FakeBackend::text(snapshotText().chopped(7)), false},
    {"SnapshotMissingAKey", FakeBackend::text(snapshotText().replace(",\"today\":0", "")), false},
    {"ItemWithAKeyOfTheWrongKind",
     FakeBackend::text(snapshotText().replace("\"knifePrice\":4000", "\"knifePrice\":\"4000\"")), false},
    // Whole snapshots in themselves, but past the size cap or never done arriving.
    {"OverTheSizeCap", FakeBackend::text(snapshotText(QString(platform::QtHttpClient::kMaxReplyBytes, u'x'))),
     false},
    {"Trickling", FakeBackend::trickle(snapshotText(), 100), false},
    {"ConnectionReset", FakeBackend::reset(), false},
    {"Stalled", FakeBackend::stall(), false},
};

class BadReplyTest : public FakeFixture, public ::testing::WithParamInterface<BadReply> {
protected:
    // Every save the backend was sent is a whole snapshot; the texts sent.
    QStringList savesSent() const {
        QStringList out;
        for (const FakeBackend::Request& r : backend.requests(kSave)) {
            EXPECT_TRUE(SaveData::isComplete(r.field("SaveFile")))
                << r.field("SaveFile").left(80).toStdString();
            out.append(r.field("SaveFile"));
        }
        return out;
    }
    static QString freshSnapshot() {
        SaveData fresh;
        fresh.name = QStringLiteral("test-device-1");
        return fresh.toJson();
    }
};

// The register answered "registered": the account is new, and its first save
// goes up before the fetch. Only the backend's "no snapshot" then starts the
// new player; anything else is a failed sign-in.
TEST_P(BadReplyTest, AtSignInOnlyASnapshotIsRestoredAndTheConnectControlComesBack) {
    const BadReply& bad = GetParam();
    backend.answer(kFetch, bad.reply);
    const bool signedIn = signIn();
    EXPECT_EQ(signedIn, bad.noSnapshot);
    EXPECT_EQ(SaveWeapon::saveWeapon->count(), 0);
    EXPECT_EQ(prefs.getInt("Coins"), 0);
    EXPECT_FALSE(shown("errorpan"));
    EXPECT_EQ(savesSent(), QStringList{freshSnapshot()}) << "the new account's first save, and nothing else";
    if (signedIn) {
        EXPECT_EQ(snapshot(), freshSnapshot());
        EXPECT_EQ(prefs.getInt("GoToTimer"), 1);
        EXPECT_EQ(signInNote(), "");
        return;
    }
    // Nothing of the reply is kept; the player is told their progress is safe,
    // presses connect again once the backend answers properly, and gets the
    // real snapshot.
    EXPECT_TRUE(shown("autpan"));
    EXPECT_TRUE(visible("podklbut"));
    EXPECT_FALSE(shown("autpan/progressbar"));
    EXPECT_EQ(snapshot(), "");
    EXPECT_EQ(prefs.getInt("GoToTimer"), 0);
    EXPECT_EQ(signInNote(), english(InterfaceTexts::signInUnreachable()));
    EXPECT_TRUE(loggedStartingWith("Ошибка") ||
                logged("Login1: the reply is no snapshot; nothing is restored"));
    const SaveData d = threeItems();
    backend.answer(kFetch, FakeBackend::text(d.toJson().toUtf8()));
    ASSERT_TRUE(signIn());
    EXPECT_EQ(inventoryPictures(), pictures(d));
    EXPECT_EQ(prefs.getInt("Coins"), 777);
    EXPECT_EQ(signInNote(), "");
}

// The register answered "exists": whatever the fetch brings that is not a
// whole snapshot, the sign-in fails, nothing is sent, and a save made
// afterwards goes nowhere (not even into the outbox).
TEST_P(BadReplyTest, ForAnAccountThatExistsNothingButASnapshotSignsIn) {
    backend.answer(kRegister, FakeBackend::text("exists"));
    backend.answer(kFetch, GetParam().reply);
    EXPECT_FALSE(signIn());
    EXPECT_TRUE(visible("podklbut"));
    EXPECT_EQ(signInNote(), english(InterfaceTexts::signInUnreachable()));
    EXPECT_EQ(snapshot(), "");
    prefs.setInt("Coins", 5);
    save();
    ASSERT_TRUE(settle());
    EXPECT_EQ(backend.count(kSave), 0);
    EXPECT_FALSE(UnsentSnapshot::load());
    EXPECT_FALSE(shown("errorpan"));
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

// The same replies from the network between the game and the real backend,
// for an account with progress on it: the backend's copy stays byte for byte
// as it was, the player is told, and once the network heals the progress
// comes back.
class ThroughTheNetworkTest : public ProxiedVaultFixture, public ::testing::WithParamInterface<BadReply> {};

TEST_P(ThroughTheNetworkTest, AReplyThatIsNoSnapshotLeavesTheServerCopyAsItWas) {
    const SaveData d = threeItems();
    put(kAccount, d);
    const QString before = stored(kAccount).text;
    ASSERT_EQ(before, d.toJson());

    proxy.answer(kFetch, GetParam().reply);
    EXPECT_FALSE(signIn());
    EXPECT_TRUE(logged("Rigester Сервер ответил: exists"));
    EXPECT_TRUE(visible("podklbut"));
    EXPECT_EQ(signInNote(), english(InterfaceTexts::signInUnreachable()));
    EXPECT_EQ(SaveWeapon::saveWeapon->count(), 0);
    // Play goes on offline (as a script could make it): no save leaves the device.
    prefs.setInt("Coins", 1);
    save();
    ASSERT_TRUE(settle());
    EXPECT_EQ(proxy.count(kSave), 0);
    EXPECT_FALSE(UnsentSnapshot::load());
    EXPECT_EQ(stored(kAccount).text, before);

    proxy.forget(kFetch);
    ASSERT_TRUE(signIn());
    EXPECT_EQ(inventoryPictures(), pictures(d));
    EXPECT_EQ(prefs.getInt("Coins"), 777);
    EXPECT_EQ(proxy.count(kSave), 0);
    EXPECT_EQ(stored(kAccount).text, before);
}

INSTANTIATE_TEST_SUITE_P(Replies, ThroughTheNetworkTest, ::testing::ValuesIn(kReplies),
                         [](const auto& info) { return std::string(info.param.name); });

// A save left waiting on the device that is no snapshot (an older game's, a
// damaged file's) is never sent: the sign-in fetches the real one.
using OutboxTest = ProxiedVaultFixture;

TEST_F(OutboxTest, AWaitingSaveThatIsNoSnapshotIsNeverSent) {
    const SaveData d = threeItems();
    put(kAccount, d);
    const QString before = stored(kAccount).text;
    const QString whole = d.toJson();
    const QString kept[] = {QString(),
                            QStringLiteral("{}"),
                            QStringLiteral("Delete"),
                            QString::fromLatin1(kPage),
                            whole.chopped(3),
                            QStringLiteral(R"({"error":"rate limited"})")};
    for (const QString& saveFile : kept) {
        SCOPED_TRACE(saveFile.left(40).toStdString());
        ASSERT_NO_FATAL_FAILURE(leaveUnsent(kAccount, saveFile));
        ASSERT_FALSE(UnsentSnapshot::load());
        restartGame();
        ASSERT_TRUE(signIn());
        EXPECT_EQ(inventoryPictures(), pictures(d));
        EXPECT_EQ(proxy.count(kSave), 0);
        EXPECT_EQ(stored(kAccount).text, before);
    }
}

using RequestTest = FakeFixture;

TEST_F(RequestTest, EveryRequestOfTheAccountCarriesTheDeviceKey) {
    // An account the backend has: the sign-in itself sends no save.
    backend.answer(kRegister, FakeBackend::text("exists"));
    backend.answer(kFetch, FakeBackend::text(threeItems().toJson().toUtf8()));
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
