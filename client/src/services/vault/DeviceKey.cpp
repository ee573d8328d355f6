#include "DeviceKey.h"

#include "core/Log.h"
#include "core/PrivateFile.h"

#include <QRandomGenerator>

namespace {

constexpr int kKeyBytes = 32;
constexpr int kKeyChars = 2 * kKeyBytes;

QString freshKey() {
    QByteArray raw(kKeyBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    return QString::fromLatin1(raw.toHex());
}

// The key read last, for the folder it was read from (the folder only changes
// when a test gives the game another one).
struct Cached {
    QString path;
    QString key;
};
Cached& cached() {
    static Cached c;
    return c;
}

}  // namespace

QString DeviceKey::fileName() {
    return QStringLiteral("device-key");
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
    if (c.path == file.path() && !c.key.isEmpty())
        return c.key;
    c = Cached{file.path(), QString()};

    QString why;
    // Twice at most: when another run of the game creates the file between our
    // look and our create, the second pass reads its key.
    for (int pass = 0; pass < 2; ++pass) {
        if (const auto bytes = file.read(4 * kKeyChars, &why)) {
            const QString key = QString::fromLatin1(*bytes).trimmed();
            if (wellFormed(key))
                return c.key = key;
            // A damaged key proves nothing any more; a new one takes its place.
            platform::Log::write(QStringLiteral("The device key file was damaged; a new key replaces it"));
            file.remove();
        } else if (!why.isEmpty()) {
            // There but unreadable: left alone, since replacing it would lock
            // the player out of the account it is bound to.
            break;
        }
        const QString key = freshKey();
        const PrivateFile::Create made = file.create(key.toLatin1(), &why);
        if (made == PrivateFile::Create::Created)
            return c.key = key;
        if (made == PrivateFile::Create::Failed)
            break;
    }
    if (problem)
        *problem = why.isEmpty() ? QStringLiteral("the key file cannot be made") : why;
    return QString();
}
