#include "PlayerName.h"

#include "core/PlayerKeys.h"
#include "core/PlayerPrefs.h"

#include <QCryptographicHash>
#include <QRegularExpression>

using platform::prefs;
namespace keys = platform::keys;

QString PlayerName::tagOf(const QString& accountId) {
    const QByteArray hash = QCryptographicHash::hash(
        QByteArrayLiteral("casesim player tag:") + accountId.toUtf8(), QCryptographicHash::Sha256);
    return kPlayer + QStringLiteral(" #") + QString::fromLatin1(hash.toHex().left(4).toUpper());
}

namespace {

// Whether the text is one of this device's identifiers, whatever its letter case.
bool isOwnId(const QString& plain) {
    for (const QString& key : {keys::kUsername, keys::kGoogleId}) {
        const QString id = prefs().getString(key);
        if (!id.isEmpty() && plain.compare(id, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

}  // namespace

bool PlayerName::leavesNameless(const QString& name) {
    const QString plain = name.simplified();
    // The backend keeps the bare "Player" and the tags for nameless players and lets nobody hold them.
    static const QRegularExpression reserved(QStringLiteral("^player( ?#[0-9a-f]{4})?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    return plain.isEmpty() || reserved.match(plain).hasMatch() || isOwnId(plain);
}

bool PlayerName::releases(const QString& typed) {
    const QString plain = typed.simplified();
    if (plain.isEmpty() || isOwnId(plain))
        return true;
    // What the profile shows a nameless player as: the tag, or "Player" before the sign-in.
    const QString account = prefs().getString(keys::kGoogleId);
    return plain.compare(account.isEmpty() ? kPlayer : tagOf(account), Qt::CaseInsensitive) == 0;
}

QString PlayerName::chosen() {
    const QString name = prefs().getString(keys::kAnotherName);
    return leavesNameless(name) ? QString() : name;
}

QString PlayerName::shown() {
    const QString name = chosen();
    if (!name.isEmpty())
        return name;
    const QString account = prefs().getString(keys::kGoogleId);
    return account.isEmpty() ? kPlayer : tagOf(account);
}
