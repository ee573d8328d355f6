#pragma once

#include <QString>
#include <ostream>

// Readable failures: gtest prints texts as text. It finds this by argument-dependent lookup, so it
// lives in the global namespace, QString's own.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
