// The game's reader of a snapshot the backend sends back: read tolerantly
// without a crash; a text read as a snapshot writes one that reads back the
// same, and isComplete() never calls a text complete that does not read.
// The reader of the game's own written form gives, for every text it takes,
// what the full JSON parse gives.
#include "SaveData.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const std::optional<SaveData> written = SaveData::fromWrittenForm(text)) {
        const std::optional<SaveData> parsed = SaveData::fromParse(text);
        if (!parsed || !(*parsed == *written)) {
            std::abort();
        }
    }
    const std::optional<SaveData> read = SaveData::fromJson(text);
    const bool complete = SaveData::isComplete(text);
    if (complete && !read) {
        std::abort();
    }
    if (read) {
        const QString written = read->toJson();
        const std::optional<SaveData> again = SaveData::fromJson(written);
        if (!again || !(*again == *read) || !SaveData::isComplete(written)) {
            std::abort();
        }
    }
    return 0;
}
