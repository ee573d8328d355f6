#include "DeviceKey.h"

#include "core/Log.h"
#include "core/PrivateFile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRandomGenerator>

namespace {

constexpr int kKeyBytes = 32;
constexpr int kKeyChars = 2 * kKeyBytes;

QString freshKey() {
    QByteArray raw(kKeyBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    return QString::fromLatin1(raw.toHex());
}

// The key read last, for the file it was read from as it was then (the
// folder only changes when a test gives the game another one; the file, when
// something outside the game damages it).
struct Cached {
    QString path;
    QString key;
    QDateTime modified;
    qint64 size = -1;
};
Cached& cached() {
    static Cached c;
    return c;
}

}  // namespace

QString DeviceKey::fileName() {
    return QStringLiteral("device-key");
}

bool DeviceKey::everMade() {
    const PrivateFile file(fileName());
    return file.exists() || QFileInfo::exists(file.path() + QStringLiteral(".damaged"));
}

bool DeviceKey::wellFormed(const QString& key) {
    if (key.size() != kKeyChars)
        return false;
    for (QChar c : key) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    }
    return true;
}

QString DeviceKey::value(QString* problem) {
    const PrivateFile file(fileName());
    Cached& c = cached();
    const QFileInfo now(file.path());
    if (c.path == file.path() && !c.key.isEmpty() && now.exists() && now.size() == c.size &&
        now.lastModified() == c.modified)
        return c.key;
    c = Cached{file.path(), QString(), QDateTime(), -1};
    // Remembers the file as it is once it holds the key.
    auto keep = [&c](const QString& key) {
        const QFileInfo kept(c.path);
        c.key = key;
        c.modified = kept.lastModified();
        c.size = kept.size();
        return key;
    };

    QString why;
    // Twice at most: when another run of the game creates the file between our
    // look and our create, the second pass reads its key.
    for (int pass = 0; pass < 2; ++pass) {
        if (const auto bytes = file.read(4 * kKeyChars, &why)) {
            const QString key = QString::fromLatin1(*bytes).trimmed();
            if (wellFormed(key))
                return keep(key);
            // A damaged key proves nothing any more; a new one takes its place.
            // The damaged one is never deleted: whatever is left of it stays
            // aside for support. The new key is not bound to the account the
            // old one was (the backend refuses it for that account), so the
            // player learns at sign-in how to get the account back.
            platform::Log::write(QStringLiteral("The device key file was damaged; a new key replaces it"));
            QString aside;
            if (const auto kept = file.keepAside(&aside)) {
                platform::Log::write(QStringLiteral("The damaged device key is kept as ") + *kept);
            } else {
                // Not even moved: left where it is, and no new key either.
                platform::Log::write(QStringLiteral("The damaged device key stays: ") + aside);
                why = aside;
                break;
            }
        } else if (!why.isEmpty()) {
            // There but unreadable: left alone, since replacing it would lock
            // the player out of the account it is bound to.
            break;
        }
        const QString key = freshKey();
        const PrivateFile::Create made = file.create(key.toLatin1(), &why);
        if (made == PrivateFile::Create::Created)
            return keep(key);
        if (made == PrivateFile::Create::Failed)
            break;
    }
    if (problem)
        *problem = why.isEmpty() ? QStringLiteral("the key file cannot be made") : why;
    return QString();
}
