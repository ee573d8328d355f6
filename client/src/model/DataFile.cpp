/*
 * Reads JSON files and checks their values without throwing for bad content: each failure becomes
 * a message in the caller's list and an empty result. Text goes from readText() through parse(),
 * and parseObject() adds a check of the top level. The field readers share member() for the lookup
 * and then test the kind themselves. Messages are appended and the list is never cleared, so a
 * caller can go on after a failure and collect several.
 */
#include "DataFile.h"

#include <QFile>
#include <QFileInfo>
#include <limits>

std::optional<QByteArray> DataFile::readText(const QString& path, QStringList& errors) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        errors.append(QString("%1: cannot be read (%2)").arg(path, f.errorString()));
        return std::nullopt;
    }
    return f.readAll();
}

std::optional<nlohmann::json> DataFile::parse(const QByteArray& text, const QString& source,
                                              QStringList& errors) {
    // parse_error is derived from json::exception, so it has to be caught first; otherwise the
    // general handler would take it and the line number would be lost.
    try {
        return nlohmann::json::parse(text.constBegin(), text.constEnd());
    } catch (const nlohmann::json::parse_error& e) {
        // The parser counts bytes; a line number is what a person editing the file needs.
        const qsizetype at = std::min<qsizetype>(static_cast<qsizetype>(e.byte), text.size());
        const qsizetype line = text.left(at).count('\n') + 1;
        errors.append(QString("%1: not valid JSON at line %2 (%3)")
                          .arg(source)
                          .arg(line)
                          .arg(QString::fromUtf8(e.what())));
        return std::nullopt;
    } catch (const nlohmann::json::exception& e) {
        // Well-formed but not readable: a number too large for a double.
        errors.append(QString("%1: not valid JSON (%2)").arg(source).arg(QString::fromUtf8(e.what())));
        return std::nullopt;
    }
}

std::optional<nlohmann::json> DataFile::read(const QString& path, QStringList& errors) {
    auto text = readText(path, errors);
    if (!text)
        return std::nullopt;
    // Messages from parsing carry only the file name, while those from readText() carry the whole
    // path.
    return parse(*text, QFileInfo(path).fileName(), errors);
}

std::optional<nlohmann::json> DataFile::parseObject(const QByteArray& text, const QString& source,
                                                    const QString& what, QStringList& errors) {
    auto json = parse(text, source, errors);
    // A failed parse has already left its message, so only text that parsed is tested here; a list
    // at the top level, for instance, is refused.
    if (json && !json->is_object()) {
        errors.append(QString("%1: must be %2").arg(source, what));
        return std::nullopt;
    }
    return json;
}

// Keeps messages short: up to 40 bytes of JSON are shown whole, and anything longer becomes its
// first 37 bytes plus three dots.
QString DataFile::describe(const nlohmann::json& value) {
    std::string s = value.dump();
    if (s.size() > 40)
        s = s.substr(0, 37) + "...";
    return QString::fromStdString(s);
}

namespace {
// The pointer leads into object itself, so it is valid only while object lives unchanged. A key
// whose value is null counts as present and is refused later as the wrong kind. On a value that is
// not an object, find() gives end(), so the key is reported missing.
const nlohmann::json* member(const nlohmann::json& object, const char* key, const QString& where,
                             QStringList& errors) {
    auto it = object.find(key);
    if (it == object.end()) {
        errors.append(QString("%1: \"%2\" is missing").arg(where, key));
        return nullptr;
    }
    return &*it;
}
}  // namespace

std::optional<int> DataFile::intField(const nlohmann::json& object, const char* key, const QString& where,
                                      QStringList& errors) {
    const nlohmann::json* v = member(object, key, where, errors);
    if (!v)
        return std::nullopt;
    // The kind is tested, not the value: 5 passes but 5.0 is refused. A whole number beyond the
    // range of int, such as 2147483648, also falls through to the message below.
    if (v->is_number_integer()) {
        const auto n = v->get<long long>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return static_cast<int>(n);
    }
    errors.append(QString("%1: \"%2\" must be a whole number, not %3").arg(where, key, describe(*v)));
    return std::nullopt;
}

std::optional<bool> DataFile::boolField(const nlohmann::json& object, const char* key, const QString& where,
                                        QStringList& errors) {
    const nlohmann::json* v = member(object, key, where, errors);
    if (!v)
        return std::nullopt;
    if (v->is_boolean())
        return v->get<bool>();
    errors.append(QString("%1: \"%2\" must be true or false, not %3").arg(where, key, describe(*v)));
    return std::nullopt;
}

std::optional<QString> DataFile::stringField(const nlohmann::json& object, const char* key,
                                             const QString& where, QStringList& errors) {
    const nlohmann::json* v = member(object, key, where, errors);
    if (!v)
        return std::nullopt;
    if (v->is_string())
        return QString::fromStdString(v->get<std::string>());
    errors.append(QString("%1: \"%2\" must be a text, not %3").arg(where, key, describe(*v)));
    return std::nullopt;
}

std::optional<QStringList> DataFile::stringList(const nlohmann::json& value, const QString& where,
                                                QStringList& errors) {
    if (!value.is_array()) {
        errors.append(QString("%1: must be a list of picture names, not %2").arg(where, describe(value)));
        return std::nullopt;
    }
    QStringList out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The first entry that is not a text ends the reading, and the entries gathered so far are
        // dropped, so a caller never gets part of a list. The index in the message counts from 0.
        if (!value[i].is_string()) {
            errors.append(
                QString("%1[%2]: must be a picture name, not %3").arg(where).arg(i).arg(describe(value[i])));
            return std::nullopt;
        }
        out.append(QString::fromStdString(value[i].get<std::string>()));
    }
    return out;
}
