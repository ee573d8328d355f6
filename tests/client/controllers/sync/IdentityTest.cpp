#include "SyncFixture.h"

#include "controllers/localisation/LokalizationManager.h"

#include <QSet>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace ui = platform::ui;

// A phone that keeps its own identity (no identifier from the system), against
// the real backend, with every request it makes on record.
class IdentityFixture : public ProxiedVaultFixture {
protected:
    void SetUp() override {
        ProxiedVaultFixture::SetUp();
        keepOwnIdentity();
    }
    // Every account the phone has asked the backend about.
    QSet<QString> accountsAsked() const {
        QSet<QString> ids;
        for (const QString& path : {kRegister, kFetch, kSave}) {
            for (const FakeBackend::Request& r : proxy.requests(path))
                ids.insert(r.field("Id"));
        }
        return ids;
    }
    // The first run: a new account with some progress on the server.
    void firstRun(int coins) {
        ASSERT_TRUE(signIn());
        account_ = id();
        ASSERT_TRUE(DeviceIdentity::madeByTheGame(account_.toLower())) << account_.toStdString();
        prefs.setInt("Coins", coins);
        save();
        ASSERT_TRUE(settle());
        ASSERT_EQ(storedSnapshot(account_)->money, coins);
        ASSERT_FALSE(UnsentSnapshot::load());
    }
    static QString idPath() { return PrivateFile(DeviceIdentity::fileName()).path(); }
    static QString copyPath() { return PrivateFile(DeviceIdentity::copyName()).path(); }

    QString account_;
};

enum class Damage { None, Empty, Truncated, Garbage, Unreadable };

void damage(const QString& path, Damage how) {
    QFile f(path);
    const QByteArray was = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    f.close();
    QByteArray now;
    switch (how) {
        case Damage::None:
            return;
        case Damage::Empty:
            break;
        case Damage::Truncated:
            now = was.left(was.size() / 2);
            break;
        case Damage::Garbage:
            now = QByteArray("\x13\xff garbage \x00\x01", 14);
            break;
        case Damage::Unreadable:
            now = was;
            break;
    }
    if (how == Damage::Unreadable && ::geteuid() == 0) {
        // Root reads every file, whatever its mode: a folder in its place cannot be read as one.
        ASSERT_TRUE(f.remove());
        ASSERT_TRUE(QDir().mkdir(path));
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(now);
    f.close();
    if (how == Damage::Unreadable) {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0), 0);
    }
}

struct IdDamage {
    const char* name;
    Damage plain, copy;
    bool unsentSave;  // a save of the account is still waiting on the phone
};
// gtest names a failing case by it.
void PrintTo(const IdDamage& c, std::ostream* os) {
    *os << c.name;
}

const IdDamage kIdDamages[] = {
    {"PlainFileEmpty", Damage::Empty, Damage::None, false},
    {"PlainFileTruncated", Damage::Truncated, Damage::None, false},
    {"PlainFileGarbage", Damage::Garbage, Damage::None, false},
    {"PlainFileUnreadable", Damage::Unreadable, Damage::None, false},
    {"CopyTruncated", Damage::None, Damage::Truncated, false},
    {"CopyGarbage", Damage::None, Damage::Garbage, false},
    {"BothDamagedTheWaitingSaveNamesTheAccount", Damage::Truncated, Damage::Garbage, true},
    {"BothEmptyTheWaitingSaveNamesTheAccount", Damage::Empty, Damage::Empty, true},
};

class DamagedIdTest : public IdentityFixture, public ::testing::WithParamInterface<IdDamage> {};

// Whatever happens to the id files, the next start signs in to the same
// account with its progress, and no other account is ever asked for.
TEST_P(DamagedIdTest, TheNextStartSignsInToTheSameAccount) {
    const IdDamage& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(firstRun(4321));
    int coins = 4321;
    if (c.unsentSave) {
        vault.stop();
        ASSERT_NO_FATAL_FAILURE(saveThatFails(5555));
        coins = 5555;
        ASSERT_NO_FATAL_FAILURE(bringVaultBack());
    }
    ASSERT_NO_FATAL_FAILURE(damage(idPath(), c.plain));
    ASSERT_NO_FATAL_FAILURE(damage(copyPath(), c.copy));

    restartGame();
    ASSERT_TRUE(signIn()) << signInNote().toStdString();
    EXPECT_EQ(id(), account_);
    EXPECT_EQ(prefs.getInt("Coins"), coins);
    EXPECT_EQ(storedSnapshot(account_)->money, coins);
    EXPECT_EQ(accountsAsked(), QSet<QString>{account_});
    EXPECT_TRUE(loggedStartingWith("Device id: a damaged file was written again from "));
    // Whole again for the start after.
    EXPECT_EQ(int(DeviceIdentity::current().state), int(DeviceIdentity::State::Kept));
    EXPECT_EQ(DeviceIdentity::current().id.toUpper(), account_);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedIdTest, ::testing::ValuesIn(kIdDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// Damaged while the game runs: the next sign-in of the run (a reconnect) goes
// on with the account it signed in to, and writes the files again.
TEST_F(IdentityFixture, ADamageDuringARunIsRepairedFromThatRunsSignIn) {
    ASSERT_NO_FATAL_FAILURE(firstRun(4321));
    ASSERT_NO_FATAL_FAILURE(damage(idPath(), Damage::Truncated));
    ASSERT_NO_FATAL_FAILURE(damage(copyPath(), Damage::Garbage));
    DBManager::dBManager->Reconnect();
    ASSERT_TRUE(runUntil([] { return countLogged("Login1 Сервер ответил: ") == 2; }, 30));
    EXPECT_FALSE(shown("autpan"));
    EXPECT_FALSE(shown("errorpan"));
    EXPECT_EQ(id(), account_);
    EXPECT_EQ(prefs.getInt("Coins"), 4321);
    EXPECT_TRUE(logged("Device id: a damaged file was written again from this run's sign-in"));
    EXPECT_EQ(accountsAsked(), QSet<QString>{account_});
    EXPECT_EQ(DeviceIdentity::current().id.toUpper(), account_);
    EXPECT_EQ(int(DeviceIdentity::current().state), int(DeviceIdentity::State::Kept));
}

// Nothing names the account any more: the player is told, nothing is
// registered under another name, and the account waits on the server. Only
// the player's own choice starts a new one.
TEST_F(IdentityFixture, WithNothingLeftToTrustThePlayerIsToldAndChooses) {
    ASSERT_NO_FATAL_FAILURE(firstRun(4321));
    const QString before = stored(account_).text;
    ASSERT_NO_FATAL_FAILURE(damage(idPath(), Damage::Truncated));
    ASSERT_NO_FATAL_FAILURE(damage(copyPath(), Damage::Garbage));
    const QByteArray damagedId = readDeviceFile(DeviceIdentity::fileName());

    restartGame();
    proxy.clearRequests();
    EXPECT_FALSE(signIn());
    EXPECT_EQ(signInNote(), english(InterfaceTexts::accountLost()));
    EXPECT_TRUE(visible("newgamebut"));
    EXPECT_TRUE(visible("codeopen"));
    EXPECT_EQ(id(), "");
    EXPECT_TRUE(accountsAsked().isEmpty());
    EXPECT_EQ(readDeviceFile(DeviceIdentity::fileName()), damagedId) << "left as it was";
    // Pressing connect again tells the same.
    EXPECT_FALSE(signIn());
    EXPECT_TRUE(accountsAsked().isEmpty());
    // The message follows the language.
    LokalizationManager::lokalizationManager->German();
    frame();
    EXPECT_EQ(text("signinnote"), localisation::LanguageChoice::text(InterfaceTexts::accountLost(),
                                                                     localisation::Language::German));

    // The player starts afresh on purpose: a new account, and the old one untouched.
    click("newgamebut");
    ASSERT_TRUE(runUntil([this] { return !shown("autpan") || shown("podklbut"); }, 30));
    EXPECT_FALSE(shown("autpan"));
    EXPECT_NE(id(), account_);
    EXPECT_FALSE(accountsAsked().contains(account_));
    EXPECT_EQ(stored(account_).text, before);
    EXPECT_EQ(readDeviceFile(DeviceIdentity::fileName() + ".damaged"), damagedId);
}

// An account moved here (its Id is no identifier the game makes) whose copy
// was damaged: only the backend can say whether the plain file still names
// it, and it is asked without registering anything.
TEST_F(IdentityFixture, AnIdOnlyThePlainFileNamesIsCheckedWithTheBackendFirst) {
    const QString moved = QStringLiteral("MOVED-PHONE-1");
    ASSERT_NO_FATAL_FAILURE(put(moved, threeItems()));  // bound to this phone's key, as a transfer leaves it
    ASSERT_TRUE(DeviceIdentity::adopt(moved));
    ASSERT_NO_FATAL_FAILURE(damage(copyPath(), Damage::Garbage));
    restartGame();
    ASSERT_TRUE(signIn()) << signInNote().toStdString();
    EXPECT_EQ(id(), moved);
    EXPECT_EQ(prefs.getInt("Coins"), 777);
    EXPECT_EQ(proxy.requests(kFetch).first().field("Id"), moved);
    EXPECT_EQ(accountsAsked(), QSet<QString>{moved});
    EXPECT_EQ(int(DeviceIdentity::current().state), int(DeviceIdentity::State::Kept));

    // The same with a plain file that names nothing of this phone's.
    ASSERT_TRUE(DeviceIdentity::adopt(QStringLiteral("NOBODY-1")));
    ASSERT_NO_FATAL_FAILURE(damage(copyPath(), Damage::Garbage));
    restartGame();
    proxy.clearRequests();
    EXPECT_FALSE(signIn());
    EXPECT_EQ(signInNote(), english(InterfaceTexts::accountLost()));
    EXPECT_EQ(proxy.count(kRegister), 0) << "nothing is made under a name nothing confirms";
    EXPECT_EQ(proxy.count(kSave), 0);
}

struct KeyDamage {
    const char* name;
    QByteArray bytes;
};
// gtest names a failing case by it.
void PrintTo(const KeyDamage& c, std::ostream* os) {
    *os << c.name;
}

const KeyDamage kKeyDamages[] = {
    {"Empty", QByteArray()},
    {"Truncated", QByteArray(20, 'a')},
    {"Garbage", QByteArray("\xff\xfe not a key at all")},
};

class DamagedKeyTest : public IdentityFixture, public ::testing::WithParamInterface<KeyDamage> {};

// A damaged key is kept aside and a new one made; the backend refuses the new
// key for the account (it is never bound to it), so the account is neither
// taken over nor lost: its progress waits on the server, and the player is
// told how to get it back.
TEST_P(DamagedKeyTest, TheAccountIsNeitherLostNorTakenAndThePlayerIsTold) {
    ASSERT_NO_FATAL_FAILURE(firstRun(4321));
    const QString oldKey = deviceKey();
    const QString before = stored(account_).text;
    ASSERT_NO_FATAL_FAILURE(writeDeviceFile(DeviceKey::fileName(), GetParam().bytes));

    restartGame();
    proxy.clearRequests();
    EXPECT_FALSE(signIn());
    EXPECT_TRUE(visible("podklbut"));
    EXPECT_EQ(signInNote(), english(InterfaceTexts::keyMismatch(), {account_}));
    EXPECT_EQ(readDeviceFile(DeviceKey::fileName() + ".damaged"), GetParam().bytes);
    EXPECT_NE(deviceKey(), oldKey);
    EXPECT_EQ(accountsAsked(), QSet<QString>{account_});
    EXPECT_EQ(proxy.count(kFetch), 0);
    EXPECT_EQ(proxy.count(kSave), 0);
    save();
    ASSERT_TRUE(settle());
    EXPECT_EQ(proxy.count(kSave), 0);

    // The account is still the old key's, with its progress.
    const platform::FormFields fields = {{QStringLiteral("Id"), account_},
                                         {QStringLiteral("SaveFile"), QString()},
                                         {QStringLiteral("Key"), oldKey}};
    EXPECT_EQ(vault.post(kFetch, fields).text, before);
    for (const QString& line : platform::Log::lines()) {
        EXPECT_FALSE(line.contains(oldKey));
        EXPECT_FALSE(line.contains(deviceKey()));
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, DamagedKeyTest, ::testing::ValuesIn(kKeyDamages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
