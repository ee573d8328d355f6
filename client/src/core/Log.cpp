/*
 * Keeps each written line in memory until clear() and, while echo is on, also prints it to stderr
 * as UTF-8.
 */
#include "Log.h"

#include <cstdio>

namespace platform {
namespace {
// Built on first call, so static initialisers elsewhere can already log.
QStringList& capture() {
    static QStringList lines;
    return lines;
}
bool& echo() {
    static bool on = true;
    return on;
}
}  // namespace

void Log::write(const QString& line) {
    capture().append(line);
    if (echo()) {
        const QByteArray utf8 = line.toUtf8();
        std::fprintf(stderr, "%s\n", utf8.constData());
        std::fflush(stderr);
    }
}

QStringList Log::lines() { return capture(); }
void Log::clear() { capture().clear(); }
void Log::setEcho(bool on) { echo() = on; }

}  // namespace platform
