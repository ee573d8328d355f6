#pragma once

#include "model/LanguageChoice.h"

#include <QString>

// What the name tests share.
namespace names {

// The tag of the test device's account, TEST-DEVICE-1.
inline const QString kTag = QStringLiteral("Player #D8B5");

inline QString english(const localisation::Messages& m) {
    return m[int(localisation::Language::English)];
}

}  // namespace names
