#include "DeviceIdentity.h"

#include "core/Device.h"
#include "core/Log.h"
#include "services/vault/DeviceKey.h"
#include "core/PrivateFile.h"
#include "model/UnsentSnapshot.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

using platform::Log;

namespace {

// Far above any identifier: a larger file is not ours.
constexpr qint64 kMaxBytes = 4096;
constexpr int kMadeBytes = 16;
constexpr int kMaxIdChars = 128;

QByteArray digest(const QString& id) {
    return QCryptographicHash::hash(id.toLatin1(), QCryptographicHash::Sha256).toHex();
}

QByteArray copyBytes(const QString& id) {
    return id.toLatin1() + '\n' + digest(id) + '\n';
}

// One of the two files as found.
struct Found {
    bool there = false;  // present, readable or not
    QString id;          // what it holds, when that is an identifier (and, for the copy, its digest matches)
};

// What is left of an identifier the game made, cut short (or run long): lower-
// case hexadecimal of another length. An account moved here is never one (its
// Id is upper case).
bool cutGameId(const QString& id) {
    bool letter = false;
    for (const QChar c : id) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
        letter = letter || c >= u'a';
    }
    return letter && !DeviceIdentity::madeByTheGame(id);
}

Found readPrimary() {
    QString why;
    const auto bytes = PrivateFile(DeviceIdentity::fileName()).read(kMaxBytes, &why);
    Found f;
    f.there = bytes.has_value() || !why.isEmpty();
    if (bytes) {
        const QString id = QString::fromLatin1(*bytes).trimmed();
        if (DeviceIdentity::usable(id) && !cutGameId(id))
            f.id = id;
    }
    return f;
}

Found readCopy() {
    QString why;
    const auto bytes = PrivateFile(DeviceIdentity::copyName()).read(kMaxBytes, &why);
    Found f;
    f.there = bytes.has_value() || !why.isEmpty();
    if (bytes) {
        const QList<QByteArray> lines = bytes->split('\n');
        const QString id = QString::fromLatin1(lines.value(0));
        if (lines.size() >= 2 && DeviceIdentity::usable(id) && lines.value(1) == digest(id))
            f.id = id;
    }
    return f;
}

// The identifier behind an account Id: the game's own identifiers are lower case.
QString fromAccount(const QString& account) {
    const QString lower = account.toLower();
    return DeviceIdentity::madeByTheGame(lower) ? lower : account;
}

// Writes both files (the copy first: it is the one that decides when the two
// disagree, so a crash between the two writes leaves the new identifier in
// force) and reads them back.
bool writeBoth(const QString& id, QString* problem) {
    if (!PrivateFile(DeviceIdentity::copyName()).write(copyBytes(id), problem) ||
        !PrivateFile(DeviceIdentity::fileName()).write(id.toLatin1(), problem)) {
        return false;
    }
    if (readPrimary().id != id || readCopy().id != id) {
        if (problem)
            *problem = QStringLiteral("the device id files do not read back as written");
        return false;
    }
    return true;
}

// Moves what is there of a file out of the way before it is written again.
void setAside(const QString& name, bool there, const QString& suffix = QStringLiteral(".damaged")) {
    if (!there)
        return;
    QString why;
    if (const auto kept = PrivateFile(name).keepAside(&why, suffix)) {
        Log::write(QStringLiteral("Device id: ") + name + QStringLiteral(" is kept as ") + *kept);
    } else {
        Log::write(QStringLiteral("Device id: ") + why);
    }
}

DeviceIdentity::Result made(const Found& primary, const Found& copy) {
    setAside(DeviceIdentity::fileName(), primary.there);
    setAside(DeviceIdentity::copyName(), copy.there);
    QByteArray raw(kMadeBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    DeviceIdentity::Result r{QString::fromLatin1(raw.toHex()), DeviceIdentity::State::Made, QString()};
    if (!writeBoth(r.id, &r.problem))
        Log::write(QStringLiteral("Device id: the new id could not be kept: ") + r.problem);
    return r;
}

}  // namespace

QString DeviceIdentity::fileName() {
    return QStringLiteral("device-id");
}

QString DeviceIdentity::copyName() {
    return QStringLiteral("device-id.copy");
}

bool DeviceIdentity::madeByTheGame(const QString& id) {
    if (id.size() != 2 * kMadeBytes)
        return false;
    for (const QChar c : id) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    }
    return true;
}

bool DeviceIdentity::usable(const QString& id) {
    if (id.isEmpty() || id.size() > kMaxIdChars)
        return false;
    for (const QChar c : id) {
        if (c.unicode() <= 0x20 || c.unicode() >= 0x7f)
            return false;
    }
    return true;
}

DeviceIdentity::Result DeviceIdentity::current(const QString& signedInThisRun) {
    const QString given = platform::device().uniqueId();
    if (!given.isEmpty())
        return Result{given, State::Given, QString()};

    const Found primary = readPrimary();
    const Found copy = readCopy();
    QString outbox;
    if (const auto unsent = UnsentSnapshot::load())
        outbox = unsent->Id;

    // What can be trusted, best first: the copy that matches its digest; the
    // plain file when its identifier is one the game makes (every file an
    // earlier version wrote is) or is the account of the waiting save; the
    // identifier this run has signed in with; the account of the waiting save.
    QString id;
    bool fromElsewhere = false;
    if (!copy.id.isEmpty()) {
        id = copy.id;
    } else if (usable(signedInThisRun)) {
        id = signedInThisRun;
        fromElsewhere = primary.id != id;
    } else if (!primary.id.isEmpty() &&
               (madeByTheGame(primary.id) || (!outbox.isEmpty() && primary.id.toUpper() == outbox))) {
        id = primary.id;
    } else if (usable(outbox)) {
        id = fromAccount(outbox);
        fromElsewhere = true;
    }

    if (id.isEmpty() && !primary.id.isEmpty()) {
        // The plain file holds an identifier, but not one the game makes, and
        // no copy confirms it: an account moved here whose copy was damaged,
        // or a damaged file that still reads as text. Without a key there
        // was never an account, and it is as good as any new one.
        if (DeviceKey::everMade())
            return Result{primary.id, State::Unchecked,
                          QStringLiteral("only the plain device id file names the account")};
        id = primary.id;
    }

    if (id.isEmpty()) {
        if (DeviceKey::everMade()) {
            // This device had an account and nothing says which: a new one
            // would look like the player's progress was gone. Nothing is
            // touched; the player is told and chooses.
            const QString problem =
                primary.there || copy.there
                    ? QStringLiteral("the device id files are damaged and nothing else names the account")
                    : QStringLiteral("the device id files are gone although the device key is there");
            Log::write(QStringLiteral("Device id: ") + problem);
            return Result{QString(), State::Lost, problem};
        }
        // No key, so no account was ever made with any identifier here.
        if (primary.there || copy.there)
            Log::write(QStringLiteral("Device id: damaged files and no account yet; a new id is made"));
        return made(primary, copy);
    }

    if (primary.id == id && copy.id == id)
        return Result{id, State::Kept, QString()};
    // A copy that is simply missing is a file an earlier version never made.
    const bool damaged = fromElsewhere || (primary.there && primary.id != id) || copy.there;
    // The plain file cut short (what a crash mid-write leaves) is damaged;
    // another whole identifier in it is one the copy has since replaced.
    if (primary.id != id)
        setAside(fileName(), primary.there,
                 primary.id.isEmpty() || id.startsWith(primary.id) ? QStringLiteral(".damaged")
                                                                   : QStringLiteral(".replaced"));
    if (copy.id != id)
        setAside(copyName(), copy.there);
    Result r{id, damaged ? State::Repaired : State::Kept, QString()};
    if (damaged)
        Log::write(QStringLiteral("Device id: a damaged file was written again from ") +
                   (!copy.id.isEmpty()       ? QStringLiteral("its copy")
                    : id == primary.id        ? QStringLiteral("the plain file")
                    : id == signedInThisRun   ? QStringLiteral("this run's sign-in")
                                              : QStringLiteral("the waiting save")));
    if (!writeBoth(id, &r.problem))
        Log::write(QStringLiteral("Device id: the files could not be written again: ") + r.problem);
    return r;
}

bool DeviceIdentity::adopt(const QString& accountId, QString* problem) {
    if (!usable(accountId)) {
        if (problem)
            *problem = QStringLiteral("the account id is not one the backend gives");
        return false;
    }
    const QString id = fromAccount(accountId);
    if (!platform::device().uniqueId().isEmpty()) {
        // The system's identifier cannot be rewritten: this run signs in with the account.
        platform::device().setUniqueId(id);
        return true;
    }
    // The identifier this device had is kept: its account stays bound to this
    // device's key, and support can reach it by that name.
    const Found primary = readPrimary();
    if (primary.id != id)
        setAside(fileName(), primary.there, QStringLiteral(".replaced"));
    QString why;
    if (!writeBoth(id, &why)) {
        Log::write(QStringLiteral("Device id: the moved account could not be kept: ") + why);
        platform::device().setUniqueId(id);
        if (problem)
            *problem = why;
        return false;
    }
    return true;
}

bool DeviceIdentity::confirm(const QString& id, QString* problem) {
    if (readPrimary().id == id && readCopy().id == id)
        return true;
    Log::write(QStringLiteral("Device id: the backend knows the account; its files are written again"));
    setAside(copyName(), readCopy().there);
    return writeBoth(id, problem);
}

DeviceIdentity::Result DeviceIdentity::startAfresh() {
    Log::write(QStringLiteral("Device id: a new id, by the player's choice"));
    return made(readPrimary(), readCopy());
}
