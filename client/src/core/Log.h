#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The game's one diagnostic log. Every diagnostic line goes through here: it is
// echoed to standard error and kept in a capture that tests and scenarios read.
class Log {
public:
    static void write(const QString& line);
    static QStringList lines();
    static void clear();
    // Standard-error echo; on by default, tests may silence it.
    static void setEcho(bool on);
};

}  // namespace platform
