/*
 * Takes the starting language from the system locale and opens links through the desktop services.
 */
#include "Device.h"

#include "Log.h"

#include <QDesktopServices>
#include <QLocale>
#include <QSysInfo>

namespace platform {

Device::Device() : language_(systemLanguage()) {}

void Device::openLink(const QUrl& link) {
    // Recorded before the attempt, so a link that fails to open is listed too.
    opened_.append(link);
    if (opensLinks_ && !QDesktopServices::openUrl(link)) {
        Log::write("Cannot open link: " + link.toString());
    }
}

QString Device::systemLanguage() { return QLocale::languageToString(QLocale::system().language()); }

}  // namespace platform
