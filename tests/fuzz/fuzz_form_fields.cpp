// A form body from a client: parsed, or refused with a reason; what parses
// encodes back to a body that parses to the same fields.
#include "FormFields.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<FormFields> form = FormFields::parse(body, error);
    if (!form) {
        if (error.empty()) {
            std::abort();  // refused without a reason
        }
        return 0;
    }
    std::vector<std::pair<std::string, std::string>> fields;
    for (const char* name : {"Id", "Key", "SaveFile", "LastSeen", "Coins", "DonateTime", "Promo", "Name"}) {
        if (const std::string* v = form->find(name)) {
            fields.emplace_back(name, *v);
        }
    }
    const std::optional<FormFields> again = FormFields::parse(FormFields::encode(fields), error);
    if (!again || again->size() != fields.size()) {
        std::abort();
    }
    for (const auto& [name, value] : fields) {
        const std::string* v = again->find(name);
        if (v == nullptr || *v != value) {
            std::abort();
        }
    }
    return 0;
}
