/*
 * Reads the game's outside links from JSON, keeps those of an accepted kind and collects a message
 * for what goes wrong. loadDefault() supplies the path, load() reads and logs, and fromJson()
 * parses and has acceptedLink() judge each address. A failure still returns an object, with the
 * affected links empty.
 */
#include "OutsideLinks.h"

#include "model/DataFile.h"
#include "core/Log.h"
#include "core/Resources.h"

namespace {

// A link the game may hand to the phone: https, or the store app's own scheme.
QUrl acceptedLink(const QString& text, const QString& where, QStringList& problems) {
    // Strict mode makes a malformed address invalid instead of repairing it. QUrl gives the scheme
    // in lower case, so "HTTPS" passes as well.
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("market")) ||
        (scheme == QLatin1String("https") && url.host().isEmpty())) {
        problems.append(where + QStringLiteral(": \"") + text.left(120) +
                        QStringLiteral("\" is not an https:// or market: link"));
        return QUrl();
    }
    return url;
}

}  // namespace

OutsideLinks OutsideLinks::fromJson(const QByteArray& text, const QString& source) {
    OutsideLinks links;
    const auto json =
        DataFile::parseObject(text, source, QStringLiteral("the outside links"), links.problems);
    if (!json)
        return links;
    // Each key is paired with the member it fills, so a new link needs a row here.
    const std::pair<const char*, QUrl OutsideLinks::*> fields[] = {
        {"store", &OutsideLinks::store},
        {"otherGame", &OutsideLinks::otherGame},
        {"social", &OutsideLinks::social},
    };
    for (const auto& [key, member] : fields) {
        const QString where = source + QStringLiteral(" ") + QString::fromLatin1(key);
        if (const auto value = DataFile::stringField(*json, key, source, links.problems))
            links.*member = acceptedLink(*value, where, links.problems);
    }
    return links;
}

OutsideLinks OutsideLinks::load(const QString& path) {
    QStringList errors;
    const auto text = DataFile::readText(path, errors);
    OutsideLinks links = text ? fromJson(*text, path) : OutsideLinks();
    // Read errors go first, ahead of what parsing reported.
    links.problems = errors + links.problems;
    for (const QString& p : links.problems)
        platform::Log::write(QStringLiteral("Outside links: ") + p);
    return links;
}

OutsideLinks OutsideLinks::loadDefault() {
    return load(platform::Resources::dataFile(QStringLiteral("links.json")));
}
