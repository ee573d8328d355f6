#include "Device.h"

#include "Log.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QSysInfo>

namespace platform {

Device::Device() : uniqueId_(systemUniqueId()), language_(systemLanguage()) {}

void Device::openLink(const QUrl& link) {
    opened_.append(link);
    if (opensLinks_ && !QDesktopServices::openUrl(link)) {
        Log::write("Cannot open link: " + link.toString());
    }
}


QString Device::systemUniqueId() {
    // The machine id is shared by every user of the machine; the game wants one
    // identity per player profile, so it keeps a random one of its own.
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString file = dir + "/device-id";
    QFile f(file);
    if (f.open(QIODevice::ReadOnly)) {
        const QString id = QString::fromLatin1(f.readAll()).trimmed();
        if (!id.isEmpty()) return id;
    }
    QByteArray raw(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    const QString id = QString::fromLatin1(raw.toHex());
    QDir().mkpath(dir);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(id.toLatin1());
    return id;
}

QString Device::systemLanguage() { return QLocale::languageToString(QLocale::system().language()); }

}  // namespace platform
