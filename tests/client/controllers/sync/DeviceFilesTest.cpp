#include "core/Log.h"
#include "services/vault/DeviceKey.h"
#include "core/PrivateFile.h"
#include "model/UnsentSnapshot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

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
    void moveTo(const QString& sub) { qputenv("XDG_DATA_HOME", root_.filePath(sub).toUtf8()); }

    static QString keyPath() { return PrivateFile(DeviceKey::fileName()).path(); }
    static mode_t mode(const QString& path) {
        struct stat st {};
        EXPECT_EQ(stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
        return st.st_mode & 0777;
    }
    static void writeRaw(const QString& path, const QByteArray& bytes, QFileDevice::Permissions perms) {
        ASSERT_TRUE(QDir().mkpath(PrivateFile::folder()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        f.setPermissions(perms);
    }

    QTemporaryDir root_;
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
    for (const QString& line : platform::Log::lines())
        EXPECT_FALSE(line.contains(key));
}

TEST_F(DeviceFilesTest, DamagedKeyIsReplacedAndALooseFileNarrowed) {
    for (const QByteArray& damaged :
         {QByteArray(), QByteArray("short"), QByteArray(64, 'Z'), QByteArray("\xff\xfe")}) {
        SCOPED_TRACE(damaged.toStdString());
        moveTo(QString::fromLatin1(damaged.toHex() + "-damaged"));
        writeRaw(keyPath(), damaged, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        platform::Log::clear();
        const QString key = DeviceKey::value();
        EXPECT_TRUE(DeviceKey::wellFormed(key));
        EXPECT_EQ(mode(keyPath()), mode_t(0600));
        EXPECT_TRUE(platform::Log::lines().contains(
            QStringLiteral("The device key file was damaged; a new key replaces it")));
    }

    moveTo(QStringLiteral("loose"));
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
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    moveTo(QStringLiteral("blocked"));
    QString problem;
    EXPECT_TRUE(DeviceKey::value(&problem).isEmpty());
    EXPECT_FALSE(problem.isEmpty());
    EXPECT_FALSE(UnsentSnapshot::keep(SnapshotUpload{"ID", "{}", "", "0"}, &problem));
}

TEST_F(DeviceFilesTest, UnsentSaveIsTheNewestUntilThatOneIsAcknowledged) {
    EXPECT_FALSE(UnsentSnapshot::load());
    const SnapshotUpload older{"DEV", R"({"money":1})", "2026-01-01 00:00:00", "1"};
    const SnapshotUpload newer{"DEV", R"({"money":2,"name2":"Ёж \"x\""})", "", "2"};
    ASSERT_TRUE(UnsentSnapshot::keep(older));
    EXPECT_EQ(UnsentSnapshot::load(), older);
    EXPECT_EQ(mode(PrivateFile(UnsentSnapshot::fileName()).path()), mode_t(0600));
    ASSERT_TRUE(UnsentSnapshot::keep(newer));
    UnsentSnapshot::acknowledged(older);  // the older one's reply comes in: the newer stays
    EXPECT_EQ(UnsentSnapshot::load(), newer);
    UnsentSnapshot::acknowledged(newer);
    EXPECT_FALSE(UnsentSnapshot::load());
}

TEST_F(DeviceFilesTest, AnUnsentFileThatHoldsNoSaveGivesNothing) {
    const QString path = PrivateFile(UnsentSnapshot::fileName()).path();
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
