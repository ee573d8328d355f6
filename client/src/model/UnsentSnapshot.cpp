#include "UnsentSnapshot.h"

#include "core/PrivateFile.h"
#include "model/SaveData.h"

#include <array>
#include <nlohmann/json.hpp>

namespace {

// Far above any inventory a player can collect; a larger file is not ours.
constexpr qint64 kMaxBytes = 64 * 1024 * 1024;

// The file is a JSON object of the request's values under their field names.
constexpr std::array<const char*, 4> kNames = {"Id", "SaveFile", "LastSeen", "Coins"};

template <class Save>
auto values(Save& s) {
    return std::array{&s.Id, &s.SaveFile, &s.LastSeen, &s.Coins};
}

}  // namespace

QString UnsentSnapshot::fileName() {
    return QStringLiteral("unsent-save.json");
}

bool UnsentSnapshot::keep(const SnapshotUpload& save, QString* problem) {
    if (save.Id.isEmpty() || !SaveData::isComplete(save.SaveFile)) {
        if (problem)
            *problem = QStringLiteral("it is no whole snapshot of an account");
        return false;
    }
    // The object of the values under their names, as the JSON dump writes it, without a document
    // in between: the snapshot of a large inventory is megabytes of text, kept at every save.
    const auto v = values(save);
    std::string text;
    qsizetype size = 0;
    for (const QString* value : v)
        size += value->size();
    text.reserve(std::size_t(size) + std::size_t(size) / 8 + 64);
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        text += i ? ",\"" : "{\"";
        text += kNames[i];
        text += "\":";
        SaveData::appendJsonString(text, *v[i]);
    }
    text += '}';
    return PrivateFile(fileName()).write(QByteArray::fromStdString(text), problem);
}

std::optional<SnapshotUpload> UnsentSnapshot::load(QString* problem) {
    const PrivateFile file(fileName());
    const auto bytes = file.read(kMaxBytes, problem);
    if (!bytes)
        return std::nullopt;
    const auto j = nlohmann::json::parse(bytes->toStdString(), nullptr, false);
    SnapshotUpload save;
    const auto v = values(save);
    bool complete = j.is_object();
    for (std::size_t i = 0; complete && i < kNames.size(); ++i) {
        const auto it = j.find(kNames[i]);
        complete = it != j.end() && it->is_string();
        if (complete)
            *v[i] = QString::fromStdString(it->get<std::string>());
    }
    if (!complete || save.Id.isEmpty()) {
        if (problem)
            *problem = file.path() + QStringLiteral(" holds no save");
        return std::nullopt;
    }
    // Whatever wrote it, only a whole snapshot ever goes to the backend.
    if (!SaveData::isComplete(save.SaveFile)) {
        if (problem)
            *problem = file.path() + QStringLiteral(" holds no whole snapshot");
        return std::nullopt;
    }
    return save;
}

void UnsentSnapshot::acknowledged(const SnapshotUpload& save) {
    if (load() == save)
        PrivateFile(fileName()).remove();
}
