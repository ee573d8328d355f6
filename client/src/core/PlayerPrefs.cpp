/*
 * Stores integers and strings in one hash of variants: a write replaces whatever kind the key held
 * before, and a read checks the kind before it returns the value.
 */
#include "PlayerPrefs.h"

namespace platform {

int PlayerPrefs::getInt(const QString& key) const {
    auto it = values_.constFind(key);
    if (it == values_.cend()) return 0;
    if (const int* v = std::get_if<int>(&it.value())) return *v;
    return 0;
}

QString PlayerPrefs::getString(const QString& key) const {
    auto it = values_.constFind(key);
    if (it == values_.cend()) return QString();
    if (const QString* v = std::get_if<QString>(&it.value())) return *v;
    return QString();
}

bool PlayerPrefs::hasKey(const QString& key) const { return values_.contains(key); }
// operator[] adds a missing key first, so hasKey is true even after 0 was written.
void PlayerPrefs::setInt(const QString& key, int value) { values_[key].emplace<int>(value); }
void PlayerPrefs::setString(const QString& key, const QString& value) { values_[key].emplace<QString>(value); }
void PlayerPrefs::deleteAll() { values_.clear(); }

}  // namespace platform
