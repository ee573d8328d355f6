// The game's readers of its catalogue files (data/catalogue.json and
// data/logos.json): anything is read into entries or messages, never a crash.
// The input is the two files' texts, split at the first NUL byte.
#include "ItemCatalogue.h"
#include "Log.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    platform::Log::setEcho(false);
    const char* text = reinterpret_cast<const char*>(data);
    const void* nul = std::memchr(text, 0, size);
    const std::size_t split = nul ? static_cast<const char*>(nul) - text : size;
    const QByteArray catalogue(text, static_cast<qsizetype>(split));
    const QByteArray logos = split < size
                                 ? QByteArray(text + split + 1, static_cast<qsizetype>(size - split - 1))
                                 : QByteArray("[]");
    const ItemCatalogue c = ItemCatalogue::fromJson(catalogue, logos);
    (void)c.ok();
    platform::Log::clear();  // the messages are kept for tests: not across a million runs
    return 0;
}
