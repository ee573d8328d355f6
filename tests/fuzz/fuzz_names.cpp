// A name a player asks for or chats under: checked, folded and shown without
// a crash; folding is stable, and a name that may be held folds to a key
// that is not reserved.
#include "NameFold.h"
#include "Utf8.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    (void)utf8::valid(name);
    (void)utf8::hasControl(name);
    if (!utf8::valid(name)) {
        return 0;  // the routes refuse it before it gets here
    }
    (void)utf8::length(name);
    (void)utf8::prefix(name, 32);
    const NameFold::Verdict verdict = NameFold::check(name);
    const std::string key = NameFold::key(name);
    const std::string shown = NameFold::display(name);
    if (NameFold::key(key) != key) {
        std::abort();  // folding a folded key changes nothing
    }
    if (verdict == NameFold::Verdict::Holdable && NameFold::reserved(key)) {
        std::abort();
    }
    (void)NameFold::tag(key);
    (void)shown;
    return 0;
}
