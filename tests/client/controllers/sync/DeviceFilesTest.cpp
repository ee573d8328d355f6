/*
 * Checks what the game keeps on the device: the device key, the save waiting for the backend, and
 * the identifier with its second copy. The tests plant raw bytes in a temporary data folder, call
 * the game's own readers, then compare the value returned, the bytes left on disk, the file modes
 * and the names under which damaged files are kept aside. A table of cases drives the identifier's
 * repair, where the plain file, the copy, the key file and the waiting save together decide the
 * outcome. The last test settles which snapshot texts count as whole, which is also the condition
 * for keeping a save at all.
 */
#include "core/Log.h"
#include "controllers/state/DeviceIdentity.h"
#include "services/vault/DeviceKey.h"
#include "core/PrivateFile.h"
#include "model/SaveData.h"
#include "model/UnsentSnapshot.h"

#include "core/Device.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <nlohmann/json.hpp>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The game's data folder is a fresh one for each test.
class DeviceFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        moveTo(QStringLiteral("a"));
        platform::Log::clear();
    }
    void TearDown() override { qputenv("XDG_DATA_HOME", outside_); }
    // The tests count on the data folder being looked up again after this call: a new name acts as
    // another device, and going back to an earlier name finds that device's files again.
    void moveTo(const QString& sub) { qputenv("XDG_DATA_HOME", root_.filePath(sub).toUtf8()); }

    static QString keyPath() { return PrivateFile(DeviceKey::fileName()).path(); }
    // The mask drops the file type bits that stat() puts in the same field, so a result can be
    // compared with 0600 directly.
    static mode_t mode(const QString& path) {
        struct stat st {};
        EXPECT_EQ(stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        return st.st_mode & 0777;
    }
    // Writes past the game's own file code, so that a test can plant contents and modes the game
    // would not write. The permissions come last because a file without write permission could not
    // be opened to fill it.
    static void writeRaw(const QString& path, const QByteArray& bytes, QFileDevice::Permissions perms) {
        ASSERT_TRUE(QDir().mkpath(PrivateFile::folder()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        f.setPermissions(perms);
    }

    // The marker keeps a file that cannot be opened apart from an empty one; a test that expects
    // empty contents would otherwise pass on a missing file.
    static QByteArray readRaw(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }

    QTemporaryDir root_;
    // Read when the fixture is constructed, which is before SetUp points the variable at the
    // temporary folder.
    QByteArray outside_ = qgetenv("XDG_DATA_HOME");
};

TEST_F(DeviceFilesTest, KeyIsMadeOnceReadableByTheUserOnlyAndReadBack) {
    const QString key = DeviceKey::value();
    EXPECT_TRUE(DeviceKey::wellFormed(key)) << key.toStdString();
    EXPECT_EQ(mode(keyPath()), mode_t(0600));
    EXPECT_EQ(DeviceKey::value(), key);

    // Another device gets its own key; back on the first, its file gives the same key again.
    moveTo(QStringLiteral("b"));
    const QString other = DeviceKey::value();
    EXPECT_TRUE(DeviceKey::wellFormed(other));
    EXPECT_NE(other, key);
    moveTo(QStringLiteral("a"));
    EXPECT_EQ(DeviceKey::value(), key);
    // SetUp emptied the log, so these lines cover the making of the key and the later readings of
    // it.
    for (const QString& line : platform::Log::lines())
        EXPECT_FALSE(line.contains(key));
}

TEST_F(DeviceFilesTest, DamagedKeyIsReplacedAndALooseFileNarrowed) {
    // Empty, too short, the right length with characters a key may not have (64 times 'a' is
    // accepted further down), and bytes that are not text.
    for (const QByteArray& damaged :
         {QByteArray(), QByteArray("short"), QByteArray(64, 'Z'), QByteArray("\xff\xfe")}) {
        SCOPED_TRACE(damaged.toStdString());
        // The bytes are spelt in hex because some of them cannot stand in a folder name. A folder
        // for each case also keeps the name ".damaged" free for it.
        moveTo(QString::fromLatin1(damaged.toHex() + "-damaged"));
        writeRaw(keyPath(), damaged, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        platform::Log::clear();
        const QString key = DeviceKey::value();
        EXPECT_TRUE(DeviceKey::wellFormed(key));
        EXPECT_EQ(mode(keyPath()), mode_t(0600));
        EXPECT_TRUE(platform::Log::lines().contains(
            QStringLiteral("The device key file was damaged; a new key replaces it")));
        // Never deleted: what was left of it is kept aside, as it was, for this user only.
        EXPECT_EQ(readRaw(keyPath() + ".damaged"), damaged);
        EXPECT_EQ(mode(keyPath() + ".damaged"), mode_t(0600));
        EXPECT_TRUE(DeviceKey::everMade());
    }
    // A second damaged key does not take the place of the first one kept.
    moveTo(QStringLiteral("twice"));
    // The first damaged key is set aside by the call below, which puts a new key in its place; the
    // second write then damages that new key.
    writeRaw(keyPath(), "first", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    DeviceKey::value();
    writeRaw(keyPath(), "second", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Without this detour the last call could answer with the key it already holds and not look at
    // the planted bytes.
    moveTo(QStringLiteral("elsewhere"));
    DeviceKey::value();  // the key read last is another folder's now
    moveTo(QStringLiteral("twice"));
    DeviceKey::value();
    EXPECT_EQ(readRaw(keyPath() + ".damaged"), "first");
    EXPECT_EQ(readRaw(keyPath() + ".damaged-2"), "second");

    moveTo(QStringLiteral("loose"));
    // The line break at the end is no damage: the same key must come back without it, and only the
    // mode of the file changes.
    const QByteArray good(64, 'a');
    writeRaw(
        keyPath(), good + "\n",
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    EXPECT_EQ(DeviceKey::value(), QString::fromLatin1(good));
    EXPECT_EQ(mode(keyPath()), mode_t(0600));
}

TEST_F(DeviceFilesTest, AFolderThatCannotBeMadeGivesNoKeyAndSaysWhy) {
    // A file where the data folder should be.
    QFile blocker(root_.filePath(QStringLiteral("blocked")));
    // The data folder's path now names a plain file, so no folder can be made below it.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    moveTo(QStringLiteral("blocked"));
    QString problem;
    EXPECT_TRUE(DeviceKey::value(&problem).isEmpty());
    EXPECT_FALSE(problem.isEmpty());
    // The snapshot is a whole one, so the refusal can only come from the folder; the message has
    // to name the path that failed.
    EXPECT_FALSE(UnsentSnapshot::keep(SnapshotUpload{"ID", SaveData().toJson(), "", "0"}, &problem));
    EXPECT_TRUE(problem.contains(QStringLiteral("blocked"))) << problem.toStdString();
}

TEST_F(DeviceFilesTest, UnsentSaveIsTheNewestUntilThatOneIsAcknowledged) {
    EXPECT_FALSE(UnsentSnapshot::load());
    SaveData one, two;
    one.money = 1;
    two.money = 2;
    // Letters outside ASCII and quotes, so that the text read back equals the one kept only if
    // both survive the file.
    two.name2 = QStringLiteral("Ёж \"x\"");
    const SnapshotUpload older{"DEV", one.toJson(), "2026-01-01 00:00:00", "1"};
    const SnapshotUpload newer{"DEV", two.toJson(), "", "2"};
    ASSERT_TRUE(UnsentSnapshot::keep(older));
    EXPECT_EQ(UnsentSnapshot::load(), older);
    EXPECT_EQ(mode(PrivateFile(UnsentSnapshot::fileName()).path()), mode_t(0600));
    ASSERT_TRUE(UnsentSnapshot::keep(newer));
    UnsentSnapshot::acknowledged(older);  // the older one's reply comes in: the newer stays
    // An acknowledgement has to be matched against the save that is kept. If any reply cleared the
    // file, the newer save would be lost before the backend had it.
    EXPECT_EQ(UnsentSnapshot::load(), newer);
    UnsentSnapshot::acknowledged(newer);
    EXPECT_FALSE(UnsentSnapshot::load());
}

// The kept file is the JSON object of the request's values under their names, as the JSON dump of
// that document writes it, character for character, whatever the texts hold; it reads back as kept.
TEST_F(DeviceFilesTest, TheUnsentFileIsTheDumpOfItsValues) {
    const QString odd = QStringLiteral("a\"b\\c/d\b\f\n\r\t\x01\x1f\x7f é 🔪 龍");
    SaveData d;
    d.name2 = odd;
    for (int i = 0; i < 3; ++i)
        d.shopList.append(InvWeapon(odd, i, QStringLiteral("blue"), odd, i, i == 1, odd));
    // The second save puts the odd text into the request's own values as well, and the third
    // leaves LastSeen and Coins empty; both are still saves to keep.
    const SnapshotUpload saves[] = {{"DEV-1", d.toJson(), "2026-01-01 00:00:00", "12"},
                                    {odd, SaveData().toJson(), odd, "-3"},
                                    {"DEV", d.toJson(), "", ""}};
    for (const SnapshotUpload& save : saves) {
        ASSERT_TRUE(UnsentSnapshot::keep(save));
        // The ordered kind keeps the keys as they are inserted. The plain json type would sort
        // them and put Coins first, and the comparison of the bytes would fail.
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        j["Id"] = save.Id.toStdString();
        // The snapshot goes in as a string and not as an object, so its quotes and backslashes are
        // escaped a second time.
        j["SaveFile"] = save.SaveFile.toStdString();
        j["LastSeen"] = save.LastSeen.toStdString();
        j["Coins"] = save.Coins.toStdString();
        QFile file(PrivateFile(UnsentSnapshot::fileName()).path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll().toStdString(), j.dump());
        EXPECT_EQ(UnsentSnapshot::load(), save);
    }
}

TEST_F(DeviceFilesTest, AnUnsentFileThatHoldsNoSaveGivesNothing) {
    const QString path = PrivateFile(UnsentSnapshot::fileName()).path();
    // In turn: no JSON at all, an object without LastSeen and Coins, one with the four keys but a
    // blank account and snapshot, and one whose Id is a number.
    for (const QByteArray& text : {QByteArray("<html>"), QByteArray(R"({"Id":"DEV","SaveFile":"{}"})"),
                                   QByteArray(R"({"Id":"","SaveFile":"","LastSeen":"","Coins":"0"})"),
                                   QByteArray(R"({"Id":5,"SaveFile":"","LastSeen":"","Coins":"0"})")}) {
        SCOPED_TRACE(text.toStdString());
        writeRaw(path, text, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QString problem;
        EXPECT_FALSE(UnsentSnapshot::load(&problem));
        EXPECT_FALSE(problem.isEmpty());
    }
}

}  // namespace

namespace {

// The copy's format is the identifier, a line break, the SHA-256 of the identifier in 64 hex
// digits, and a line break. For kMade that is 32 + 1 + 64 + 1 = 98 bytes. The digest is what lets
// a reader tell a whole copy from a cut or altered one.
QByteArray copyOf(const QByteArray& id) {
    return id + '\n' + QCryptographicHash::hash(id, QCryptographicHash::Sha256).toHex() + '\n';
}

// A file of the table: missing, these bytes, or these bytes no one may read.
struct File {
    enum Kind { Missing, Bytes, Unreadable };
    Kind kind = Missing;
    QByteArray bytes;
};
File missing() {
    return {};
}
File bytes(QByteArray b) {
    return {File::Bytes, std::move(b)};
}
File unreadable(QByteArray b) {
    return {File::Unreadable, std::move(b)};
}

const QByteArray kMade = "0123456789abcdef0123456789abcdef";  // an identifier the game makes
const QByteArray kMoved = "TEST-DEVICE-9";                    // an account moved to this device

// The two files, the key and the waiting save are what the device starts with; state and id are
// what the first look at the identifier must give.
struct IdentityCase {
    const char* name;
    File primary, copy;
    bool hadKey;     // the device key file exists: this device has had an account
    QString outbox;  // the account of the save waiting for the backend, if any
    DeviceIdentity::State state;
    QString id;  // empty: a new one the game makes
};
// gtest names a failing case by it.
void PrintTo(const IdentityCase& c, std::ostream* os) {
    *os << c.name;
}

using State = DeviceIdentity::State;

// A copy whose digest fits wins over a plain file that differs. With a bad copy, a plain file in
// the game's own form is enough, but a moved account has no such form: it stays Unchecked unless
// the waiting save names it. The key file decides between Made and Lost when nothing usable is
// left. In CopyTruncated, 40 bytes hold the whole identifier, its line break and only 7 digits of
// the digest; in CopyWithAWrongDigest, BEST-DEVICE-9 stands above the digest of TEST-DEVICE-9.
const IdentityCase kIdentities[] = {
    {"FirstStart", missing(), missing(), false, {}, State::Made, {}},
    {"BothAgree", bytes(kMade), bytes(copyOf(kMade)), true, {}, State::Kept, kMade},
    {"AnEarlierVersionsFileWithoutCopy", bytes(kMade), missing(), true, {}, State::Kept, kMade},
    {"PlainFileEmpty", bytes(""), bytes(copyOf(kMade)), true, {}, State::Repaired, kMade},
    {"PlainFileTruncated", bytes(kMade.left(20)), bytes(copyOf(kMade)), true, {}, State::Repaired, kMade},
    {"PlainFileGarbage",
     bytes("\xff\xfe\x01garbage"),
     bytes(copyOf(kMade)),
     true,
     {},
     State::Repaired,
     kMade},
    {"PlainFileUnreadable", unreadable(kMade), bytes(copyOf(kMade)), true, {}, State::Repaired, kMade},
    {"PlainFileGone", missing(), bytes(copyOf(kMade)), true, {}, State::Repaired, kMade},
    {"CopyTruncated", bytes(kMade), bytes(copyOf(kMade).left(40)), true, {}, State::Repaired, kMade},
    {"CopyGarbage", bytes(kMade), bytes("zz"), true, {}, State::Repaired, kMade},
    {"CopyWithAWrongDigest",
     bytes(kMade),
     bytes(copyOf(kMoved).replace("TEST", "BEST")),
     true,
     {},
     State::Repaired,
     kMade},
    // A move cut short between its two writes: the copy, written first, holds the account moved here.
    {"MoveCutShort", bytes(kMade), bytes(copyOf(kMoved)), true, {}, State::Repaired, kMoved},
    {"MovedAccountPlainFileTruncated",
     bytes(kMoved.left(6)),
     bytes(copyOf(kMoved)),
     true,
     {},
     State::Repaired,
     kMoved},
    {"MovedAccountCopyDamagedWaitingSaveNamesIt", bytes(kMoved), bytes("zz"), true, kMoved, State::Repaired,
     kMoved},
    {"MovedAccountCopyDamagedNothingElse", bytes(kMoved), bytes("zz"), true, {}, State::Unchecked, kMoved},
    {"BothDamagedWaitingSaveNamesIt", bytes(""), bytes("zz"), true, kMade.toUpper(), State::Repaired, kMade},
    {"BothGoneWaitingSaveNamesIt", missing(), missing(), true, kMoved, State::Repaired, kMoved},
    {"BothDamagedNothingElse", bytes(kMade.left(20)), bytes("zz"), true, {}, State::Lost, {}},
    {"BothUnreadableNothingElse", unreadable(kMade), unreadable(copyOf(kMade)), true, {}, State::Lost, {}},
    {"BothGoneButTheKeyIsThere", missing(), missing(), true, {}, State::Lost, {}},
    {"DamagedBeforeAnyAccount", bytes("\xff"), missing(), false, {}, State::Made, {}},
};

class DeviceIdentityTest : public DeviceFilesTest, public ::testing::WithParamInterface<IdentityCase> {
protected:
    static QString path(const QString& name) { return PrivateFile(name).path(); }
    // A missing file is simply not written. An unreadable one gets its bytes and then no
    // permissions at all, so that it exists but cannot be opened.
    void put(const QString& name, const File& f) {
        if (f.kind == File::Missing)
            return;
        if (f.kind == File::Unreadable && ::geteuid() == 0) {
            // Root reads every file, whatever its mode: a folder in its place cannot be read as one.
            ASSERT_TRUE(QDir().mkdir(path(name)));
            return;
        }
        writeRaw(path(name), f.bytes,
                 f.kind == File::Unreadable ? QFileDevice::Permissions()
                                            : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // Folders are listed too, since put() may make one in place of a file. The fixed order by name
    // lets two listings be compared as they are.
    static QStringList folder() {
        return QDir(PrivateFile::folder())
            .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
};

// Each case ends in one of two ways. Lost and Unchecked must leave the folder untouched; the other
// states must leave both files whole, so that the next start has nothing to repair.
TEST_P(DeviceIdentityTest, ADamagedIdIsRepairedFromWhatCanBeTrustedAndNeverQuietlyReplaced) {
    const IdentityCase& c = GetParam();
    platform::Device device;
    platform::Device::install(&device);  // a device whose system gives no identifier
    // Needed before put(), whose mkdir() makes only the last folder of a path.
    ASSERT_TRUE(QDir().mkpath(PrivateFile::folder()));
    ASSERT_NO_FATAL_FAILURE(put(DeviceIdentity::fileName(), c.primary));
    ASSERT_NO_FATAL_FAILURE(put(DeviceIdentity::copyName(), c.copy));
    if (c.hadKey)
        writeRaw(keyPath(), QByteArray(64, 'a'), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The snapshot must be a whole one, as keep() refuses any other and the case would then start
    // without its waiting save.
    if (!c.outbox.isEmpty()) {
        SaveData d;
        d.money = 9;
        ASSERT_TRUE(UnsentSnapshot::keep(SnapshotUpload{c.outbox, d.toJson(), "", "9"}));
    }
    // Taken once everything is planted, so that a difference later can only come from current().
    const QStringList before = folder();

    const DeviceIdentity::Result r = DeviceIdentity::current();
    // The installed device is a local of this test, so it is taken out before the early return
    // below.
    platform::Device::install(nullptr);
    EXPECT_EQ(int(r.state), int(c.state));
    if (c.state == State::Lost || c.state == State::Unchecked) {
        EXPECT_EQ(r.id, c.id);
        // Nothing is touched until the player (or the backend) decides.
        EXPECT_EQ(folder(), before);
        // Only a file planted with readable bytes can be compared; a missing or unreadable one is
        // covered by the listing above.
        if (c.primary.kind == File::Bytes) {
            EXPECT_EQ(readRaw(path(DeviceIdentity::fileName())), c.primary.bytes);
        }
        return;
    }
    if (c.id.isEmpty()) {
        // A new identifier cannot be known beforehand, so only its form is checked.
        EXPECT_TRUE(DeviceIdentity::madeByTheGame(r.id)) << r.id.toStdString();
    } else {
        EXPECT_EQ(r.id, c.id);
    }
    // Both files hold it now, and read back.
    EXPECT_EQ(readRaw(path(DeviceIdentity::fileName())), r.id.toLatin1());
    EXPECT_EQ(readRaw(path(DeviceIdentity::copyName())), copyOf(r.id.toLatin1()));
    EXPECT_EQ(mode(path(DeviceIdentity::fileName())), mode_t(0600));
    EXPECT_EQ(mode(path(DeviceIdentity::copyName())), mode_t(0600));
    // What was damaged is kept aside as it was.
    if (c.state == State::Repaired && c.primary.kind == File::Bytes && c.primary.bytes != r.id.toLatin1()) {
        // Either name will do here; which of the two belongs to which damage is settled by the
        // test on plain files cut short.
        EXPECT_TRUE(folder().contains(DeviceIdentity::fileName() + ".damaged") ||
                    folder().contains(DeviceIdentity::fileName() + ".replaced"))
            << folder().join(' ').toStdString();
    }
    // And the next start finds them whole.
    platform::Device::install(&device);
    // If the repair had not reached both files, this second look would report Repaired again and
    // not Kept.
    EXPECT_EQ(int(DeviceIdentity::current().state), int(State::Kept));
    EXPECT_EQ(DeviceIdentity::current().id, r.id);
    platform::Device::install(nullptr);
}

// The case names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Files, DeviceIdentityTest, ::testing::ValuesIn(kIdentities),
                         [](const auto& info) { return std::string(info.param.name); });

// Support tells a write cut short from an identifier the copy replaced by the
// name the plain file is kept under, whatever the cut left of it (digits only
// are as likely as not to stay hexadecimal-looking).
TEST_F(DeviceFilesTest, APlainFileCutShortIsKeptAsDamagedAndAnotherWholeIdAsReplaced) {
    // In each case the copy holds kMade with a fitting digest, so the identifier returned is the
    // same throughout and only the name of the file set aside differs.
    const struct {
        QByteArray plain;
        const char* keptAs;
    } cases[] = {{kMade.left(10), ".damaged"},  // "0123456789": no letter left
                 {kMade.left(20), ".damaged"},
                 {"fedcba9876543210fedcba9876543210", ".replaced"},
                 {kMoved, ".replaced"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain.toStdString());
        moveTo(QString::fromLatin1(c.plain + "-aside"));
        platform::Device device;
        platform::Device::install(&device);
        ASSERT_TRUE(QDir().mkpath(PrivateFile::folder()));
        const QString plain = PrivateFile(DeviceIdentity::fileName()).path();
        writeRaw(plain, c.plain, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        writeRaw(PrivateFile(DeviceIdentity::copyName()).path(), copyOf(kMade),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // With the key file there, the device counts as one that has had an account.
        writeRaw(keyPath(), QByteArray(64, 'a'), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const DeviceIdentity::Result r = DeviceIdentity::current();
        platform::Device::install(nullptr);
        EXPECT_EQ(int(r.state), int(State::Repaired));
        EXPECT_EQ(r.id, QString::fromLatin1(kMade));
        EXPECT_EQ(readRaw(plain + QLatin1String(c.keptAs)), c.plain);
    }
}

TEST_F(DeviceFilesTest, AMovedAccountIsAdoptedAndTheIdItReplacesIsKeptAside) {
    platform::Device device;
    platform::Device::install(&device);
    const QString before = DeviceIdentity::current().id;
    ASSERT_TRUE(DeviceIdentity::madeByTheGame(before));
    // The game's own identifiers come back in lower case, as the old device had them.
    ASSERT_TRUE(DeviceIdentity::adopt(QString::fromLatin1(kMade).toUpper()));
    EXPECT_EQ(DeviceIdentity::current().id, QString::fromLatin1(kMade));
    // The identifier set aside is the one the game made at the start of this test.
    EXPECT_EQ(readRaw(PrivateFile(DeviceIdentity::fileName()).path() + ".replaced"), before.toLatin1());
    ASSERT_TRUE(DeviceIdentity::adopt(QString::fromLatin1(kMoved)));
    EXPECT_EQ(DeviceIdentity::current().id, QString::fromLatin1(kMoved));
    EXPECT_EQ(int(DeviceIdentity::current().state), int(State::Kept));
    // Empty, with a space in it, 200 characters long, and outside ASCII. A refusal must also leave
    // the account in use as it was, which the check after the loop shows.
    for (const QString& refused :
         {QString(), QStringLiteral("two words"), QString(200, u'A'), QStringLiteral("Ёж")})
        EXPECT_FALSE(DeviceIdentity::adopt(refused)) << refused.toStdString();
    EXPECT_EQ(DeviceIdentity::current().id, QString::fromLatin1(kMoved));
    platform::Device::install(nullptr);

    // A device whose system reports an identifier keeps no file: the account lasts for the run.
    device.setUniqueId(QStringLiteral("system-id"));
    platform::Device::install(&device);
    EXPECT_EQ(int(DeviceIdentity::current().state), int(State::Given));
    ASSERT_TRUE(DeviceIdentity::adopt(QStringLiteral("ELSEWHERE-1")));
    // The adopted account goes before the identifier the system still reports.
    EXPECT_EQ(DeviceIdentity::current().id, QStringLiteral("ELSEWHERE-1"));
    platform::Device::install(nullptr);
}

TEST(SnapshotTest, OnlyAWholeSnapshotIsComplete) {
    SaveData d;
    // One item and one code are needed so that the keys inside them are there to be removed below.
    d.shopList.append(InvWeapon("karambit_3", 0, "red", "Karambit", 4000, true, "karambit-2"));
    d.promo.append(promolist("WINTER", 1));
    d.money = 5;
    const QString whole = d.toJson();
    EXPECT_TRUE(SaveData::isComplete(whole));
    EXPECT_TRUE(SaveData::isComplete(SaveData().toJson()));
    // Keys the game does not write are no reason to refuse a snapshot.
    QString extra = whole;
    // Position 1 is just after the opening brace, so the new key and its comma come before the
    // first one.
    extra.insert(1, R"("future":[1,2],)");
    EXPECT_TRUE(SaveData::isComplete(extra));

    QStringList broken = {"",
                          "Delete",
                          "{}",
                          "[]",
                          "null",
                          R"({"error":"rate limited"})",
                          whole.chopped(1),
                          whole.left(whole.size() / 2),
                          "<html></html>"};
    // Every key the game writes, left out in turn, or of another kind.
    for (const char* key :
         {"shopList", "promo",     "rank", "exp",      "money",   "weaps",      "cases",
          "dailyrew", "today",     "name", "name2",    "knifeID", "SpriteName", "knifePrice",
          "bought",   "stattrack", "type", "weapName", "model",   "boolean"}) {
        QJsonObject o = QJsonDocument::fromJson(whole.toUtf8()).object();
        // item and code are copies, not views into o. A change made in one of them does not show
        // in o and has to be put back further down.
        QJsonObject item = o["shopList"].toArray()[0].toObject();
        QJsonObject code = o["promo"].toArray()[0].toObject();
        // The outermost object that has the key is the one changed, so a key found on two levels
        // is tried only on the outer one.
        QJsonObject* holder = o.contains(key) ? &o : item.contains(key) ? &item : &code;
        ASSERT_TRUE(holder->contains(key)) << key;
        const QJsonValue kept = (*holder)[key];
        // Undefined stands for leaving the key out. For the wrong kind, a string becomes the
        // number 7 and anything else, lists included, becomes the string "7".
        for (const QJsonValue& other :
             {QJsonValue(QJsonValue::Undefined), kept.isString() ? QJsonValue(7) : QJsonValue("7")}) {
            if (other.isUndefined()) {
                holder->remove(key);
            } else {
                (*holder)[key] = other;
            }
            QJsonObject changed = o;
            // A change at the top level is already in the copy of o. For a nested one both lists
            // are rebuilt, the untouched one with its old contents.
            if (holder != &o) {
                changed["shopList"] = QJsonArray{item};
                changed["promo"] = QJsonArray{code};
            }
            broken.append(QString::fromUtf8(QJsonDocument(changed).toJson(QJsonDocument::Compact)));
            (*holder)[key] = kept;
        }
    }
    // A fraction, then 2^32, which does not fit a 32-bit int and would be cut to 0, then a number
    // among the items. If a replacement found nothing to replace, the text would stay whole and
    // the loop below would fail.
    broken.append(QString(whole).replace(R"("money":5)", R"("money":5.5)"));
    broken.append(QString(whole).replace(R"("money":5)", R"("money":4294967296)"));
    broken.append(QString(whole).replace(R"("shopList":[)", R"("shopList":[7,)"));
    for (const QString& text : broken)
        EXPECT_FALSE(SaveData::isComplete(text)) << text.toStdString();
    // 9 texts written out, 20 keys spoilt in two ways each and 3 edited numbers make 52, so a case
    // that drops out of the loops is noticed.
    EXPECT_EQ(broken.size(), 9 + 20 * 2 + 3);

    // The outbox applies the same rule, so a text that is no snapshot cannot be kept for sending
    // later.
    for (const QString& text : broken)
        EXPECT_FALSE(UnsentSnapshot::keep(SnapshotUpload{"DEV", text, "", "0"}))
            << text.left(120).toStdString();
    // The snapshot is whole here; the blank account alone is reason enough to refuse it.
    EXPECT_FALSE(UnsentSnapshot::keep(SnapshotUpload{"", whole, "", "0"}));
}

}  // namespace
