/*
 * Reads, replaces, creates and sets aside one small file in the game's data folder. Replacing and
 * creating both make the folder first, while reading, removing and checking leave a missing folder
 * as it is. Failures come back as return values, with the reason put in the caller's optional text
 * by one helper.
 */
#include "PrivateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                             QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                             QFileDevice::WriteOther | QFileDevice::ExeOther;

// Returns false whether or not the caller passed a place for the reason, so a bool method can
// report and return in one statement.
bool fail(QString* problem, const QString& what) {
    if (problem)
        *problem = what;
    return false;
}

bool makeFolder(QString* problem) {
    const QString dir = PrivateFile::folder();
    if (dir.isEmpty())
        return fail(problem, QStringLiteral("this system gives the game no data folder"));
    if (!QDir().mkpath(dir))
        return fail(problem, QStringLiteral("cannot create the folder ") + dir);
    return true;
}

// The rename that replaced a file lasts only once its folder is on disk too.
void syncFolder() {
    const int dir = ::open(QFile::encodeName(PrivateFile::folder()).constData(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace

QString PrivateFile::folder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString PrivateFile::path() const {
    return folder() + u'/' + name_;
}

// A missing file gives nothing and leaves `problem` untouched. An empty file gives an empty array
// instead, so callers can tell the two apart.
std::optional<QByteArray> PrivateFile::read(qint64 maxBytes, QString* problem) const {
    QFile f(path());
    if (!f.exists())
        return std::nullopt;
    if (f.permissions() & kOthers)
        f.setPermissions(kOwnerOnly);
    if (!f.open(QIODevice::ReadOnly)) {
        fail(problem, f.fileName() + QStringLiteral(": ") + f.errorString());
        return std::nullopt;
    }
    // The limit is inclusive: with maxBytes 4096 a file of 4096 bytes is read and one of 4097 is
    // refused whole, never cut short.
    if (f.size() > maxBytes) {
        fail(problem, f.fileName() + QStringLiteral(" is larger than it can be"));
        return std::nullopt;
    }
    return f.read(maxBytes);
}

bool PrivateFile::write(const QByteArray& bytes, QString* problem) const {
    if (!makeFolder(problem))
        return false;
    QSaveFile f(path());
    // The temporary file is narrowed before a byte is written; the commit
    // syncs it to disk and moves it over the old one.
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(kOwnerOnly) || f.write(bytes) != bytes.size() ||
        !f.commit()) {
        const QString why = f.errorString();
        f.cancelWriting();
        return fail(problem, path() + QStringLiteral(": ") + why);
    }
    syncFolder();
    return true;
}

PrivateFile::Create PrivateFile::create(const QByteArray& bytes, QString* problem) const {
    if (!makeFolder(problem))
        return Create::Failed;
    QFile f(path());
    // NewOnly makes the check and the creation one step in the file system, and the permissions
    // are given at creation, so the file is not open to others in between.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly)) {
        if (f.exists())
            return Create::Exists;
        fail(problem, f.fileName() + QStringLiteral(": ") + f.errorString());
        return Create::Failed;
    }
    // The order matters: flush hands Qt's own buffer to the system, and only then can fsync put
    // those bytes on disk.
    const bool written = f.write(bytes) == bytes.size() && f.flush() && ::fsync(f.handle()) == 0;
    f.close();
    if (!written) {
        fail(problem, f.fileName() + QStringLiteral(": ") + f.errorString());
        // A partial file left here would make the next create report Exists, and its bytes would
        // pass for a finished file.
        f.remove();
        return Create::Failed;
    }
    return Create::Created;
}

// A file that is already gone counts as removed.
bool PrivateFile::remove() const {
    QFile f(path());
    return !f.exists() || f.remove();
}

bool PrivateFile::exists() const {
    return QFileInfo::exists(path());
}

std::optional<QString> PrivateFile::keepAside(QString* problem, const QString& suffix) const {
    const QString from = path();
    // Tries 999 names at most: the suffix alone, then "-2" up to "-999".
    for (int n = 1; n < 1000; ++n) {
        const QString to = from + suffix + (n == 1 ? QString() : QStringLiteral("-%1").arg(n));
        // exists() follows links and so calls a dangling link missing; the second test keeps such
        // a name from being taken over as well.
        if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
            continue;
        // rename(2) keeps the bytes and the permissions; a name taken meanwhile is tried again.
        if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
            return to;
        if (errno != EEXIST && errno != ENOTEMPTY) {
            fail(problem,
                 from + QStringLiteral(" cannot be moved aside: ") + QString::fromLocal8Bit(strerror(errno)));
            return std::nullopt;
        }
    }
    fail(problem, from + QStringLiteral(" cannot be moved aside: too many kept already"));
    return std::nullopt;
}
