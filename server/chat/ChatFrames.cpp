/*
 * Builds the JSON text sent to clients and converts a ChatMessage to and from the short-keyed form
 * that encode and decode share. Outgoing frames go through one serialiser and end as immutable
 * shared strings, so many connections can hold the same text without copying. Both parsing
 * functions report bad input as an empty optional instead of throwing.
 */
#include "ChatFrames.h"

#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

// Compact JSON text; a byte that is not UTF-8 becomes U+FFFD rather than an error.
std::string text(const json& j) {
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

ChatFrames::Frame frame(const json& j) {
    return std::make_shared<const std::string>(text(j));
}

}  // namespace

ChatFrames::Frame ChatFrames::connected(const std::string& name) {
    return frame({{"op", "connected"}, {"name", name}});
}

ChatFrames::Frame ChatFrames::refused(const std::string& reason, const std::string& message) {
    return frame({{"op", "refused"}, {"reason", reason}, {"message", message}});
}

ChatFrames::Frame ChatFrames::subscribed(const std::vector<std::string>& channels,
                                         const std::vector<bool>& results) {
    return frame({{"op", "subscribed"}, {"channels", channels}, {"results", results}});
}

ChatFrames::Frame ChatFrames::unsubscribed(const std::vector<std::string>& channels) {
    return frame({{"op", "unsubscribed"}, {"channels", channels}});
}

ChatFrames::Frame ChatFrames::messages(const std::string& channel, const std::vector<ChatMessage>& list) {
    // Both start as explicit arrays so that an empty list is sent as [] and not as null; entry i
    // of each belongs to the same message.
    json senders = json::array();
    json texts = json::array();
    for (const ChatMessage& m : list) {
        senders.push_back(m.sender);
        texts.push_back(m.text);
    }
    return frame({{"op", "messages"}, {"channel", channel}, {"senders", senders}, {"messages", texts}});
}

ChatFrames::Frame ChatFrames::privateMessage(const ChatMessage& m) {
    // For sender ann and target name bob the channel reads ann:bob.
    return frame({{"op", "private"},
                  {"sender", m.sender},
                  {"message", m.text},
                  {"channel", m.sender + ":" + m.targetName}});
}

std::optional<json> ChatFrames::request(std::string_view text) {
    // With exceptions off, malformed text yields a discarded value; valid JSON such as [1] or 7
    // parses but is turned away as well.
    json frame = json::parse(text, nullptr, false);
    if (frame.is_discarded() || !frame.is_object()) {
        return std::nullopt;
    }
    return frame;
}

std::string ChatFrames::encode(const ChatMessage& m) {
    return text({{"id", m.id},
                 {"c", m.channel},
                 {"t", m.target},
                 {"n", m.targetName},
                 {"s", m.sender},
                 {"o", m.origin},
                 {"m", m.text}});
}

std::optional<ChatMessage> ChatFrames::decode(const std::string& text) {
    const json j = json::parse(text, nullptr, false);
    // A failed parse is not an object either, so this one test covers both cases.
    if (!j.is_object()) {
        return std::nullopt;
    }
    ChatMessage m;
    const std::pair<const char*, std::string*> fields[] = {{"id", &m.id},    {"c", &m.channel},
                                                           {"t", &m.target}, {"s", &m.sender},
                                                           {"o", &m.origin}, {"m", &m.text}};
    // One missing or non-string field rejects the whole message; unknown keys are ignored.
    for (const auto& [key, out] : fields) {
        const auto it = j.find(key);
        if (it == j.end() || !it->is_string()) {
            return std::nullopt;
        }
        *out = it->get<std::string>();
    }
    // Kept out of the table because it may be absent: the target then doubles as the name.
    const auto name = j.find("n");
    m.targetName = name != j.end() && name->is_string() ? name->get<std::string>() : m.target;
    return m;
}
