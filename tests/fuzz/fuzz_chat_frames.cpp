// What reaches the chat from outside: a client's frame (one JSON object, or
// refused), and a message relayed between servers, which decodes to what
// encodes back to the same message.
#include "ChatFrames.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto frame = ChatFrames::request(text)) {
        if (!frame->is_object()) {
            std::abort();
        }
        // What the connection reads of it: the op and the fields beside it.
        for (const char* key : {"op", "channel", "message", "target", "userId", "id", "key"}) {
            const auto it = frame->find(key);
            if (it != frame->end() && it->is_string()) {
                (void)it->get_ref<const std::string&>().size();
            }
        }
    }
    if (const auto m = ChatFrames::decode(text)) {
        const auto again = ChatFrames::decode(ChatFrames::encode(*m));
        if (!again) {
            std::abort();
        }
        // Texts that are not UTF-8 are carried with U+FFFD in their place:
        // once through, a message is stable.
        const auto third = ChatFrames::decode(ChatFrames::encode(*again));
        if (!third || third->id != again->id || third->text != again->text ||
            third->sender != again->sender || third->channel != again->channel ||
            third->target != again->target || third->targetName != again->targetName ||
            third->origin != again->origin) {
            std::abort();
        }
        (void)ChatFrames::messages(again->channel, {*again});
        (void)ChatFrames::privateMessage(*again);
    }
    return 0;
}
