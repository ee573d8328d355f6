#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <optional>

// Reading the layout data files of data/: JSON text, with a message that names the file and the place
// for everything that is wrong, so a designer can fix the file from the message alone.
class DataFile {
public:
    // The file's text, or nothing with a message in errors.
    static std::optional<QByteArray> readText(const QString& path, QStringList& errors);
    // The parsed JSON of text read from source (a file name used in messages), or nothing with a message.
    static std::optional<nlohmann::json> parse(const QByteArray& text, const QString& source,
                                               QStringList& errors);
    static std::optional<nlohmann::json> read(const QString& path, QStringList& errors);
    // The same, when the text must hold a JSON object: what describes the expected content for the message.
    static std::optional<nlohmann::json> parseObject(const QByteArray& text, const QString& source,
                                                     const QString& what, QStringList& errors);

    // Field readers for an object: each gives nothing and adds "<where>: "<key>" ..." to errors when the
    // key is missing or of another kind.
    static std::optional<int> intField(const nlohmann::json& object, const char* key, const QString& where,
                                       QStringList& errors);
    static std::optional<bool> boolField(const nlohmann::json& object, const char* key, const QString& where,
                                         QStringList& errors);
    static std::optional<QString> stringField(const nlohmann::json& object, const char* key,
                                              const QString& where, QStringList& errors);
    // A list of texts (picture names).
    static std::optional<QStringList> stringList(const nlohmann::json& value, const QString& where,
                                                 QStringList& errors);

    static QString describe(const nlohmann::json& value);
};
