#pragma once

#include <QHash>
#include <QString>
#include <variant>

#include "Installable.h"

namespace platform {

// The player state store: 32-bit integers and strings under exact,
// case-sensitive keys. A missing key reads as 0 or "". Nothing is kept between
// runs: the game clears the store at every start and the save snapshot is the
// lasting copy.
class PlayerPrefs : public Installable<PlayerPrefs> {
public:
    int getInt(const QString& key) const;
    QString getString(const QString& key) const;
    bool hasKey(const QString& key) const;
    void setInt(const QString& key, int value);
    void setString(const QString& key, const QString& value);
    void deleteAll();

    // The store the game uses; tests may install their own.

private:
    // A key holds the kind it was last written with; reading the other kind
    // gives that kind's default, as for a missing key.
    QHash<QString, std::variant<int, QString>> values_;
};

inline PlayerPrefs& prefs() { return PlayerPrefs::current(); }

}  // namespace platform
