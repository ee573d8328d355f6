#pragma once

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include "engine/Widgets.h"

// What the files of the main menu (MainMenu*.cpp) share.
namespace mainmenu {

// The head of the log line of a request that failed.
inline const QString kError = QStringLiteral("Ошибка");

inline void setShownAll(const QList<QPointer<QQuickItem>>& group, bool on) {
    for (const auto& w : group)
        platform::ui::setShown(w, on);
}

inline void setEnabledAll(const QList<QPointer<QQuickItem>>& group, bool on) {
    for (const auto& w : group)
        platform::ui::setEnabled(w, on);
}

}  // namespace mainmenu
