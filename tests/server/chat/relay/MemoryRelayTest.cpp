// One server's chat history in memory: bounded per channel, in channels and
// in bytes, the channels written to longest ago giving way first.

#include "ChatHub.h"
#include "MemoryRelay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

ChatMessage message(const std::string& channel, int n, std::size_t length = 500) {
    ChatMessage m;
    m.id = "m" + std::to_string(n);
    m.channel = channel;
    m.sender = "Player #" + std::to_string(1000 + n % 7);
    m.origin = "conn-" + std::to_string(n);
    std::string text = std::to_string(n) + ":";
    m.text = text + std::string(length - text.size(), 'z');
    return m;
}

std::vector<ChatMessage> historyOf(MemoryRelay& relay, const std::string& channel, std::size_t count = 100) {
    std::vector<ChatMessage> got;
    relay.history(channel, count, [&](std::vector<ChatMessage> list) { got = std::move(list); });
    return got;
}

TEST(MemoryRelayTest, HistoryIsBoundedPerChannelInChannelsAndInBytes) {
    ChatHub hub;
    constexpr std::size_t kBytes = 64 * 1024;
    MemoryRelay relay(hub, 100, 5, kBytes);
    hub.setRelay(&relay);
    bool delivered = false;
    int n = 0;
    // 150 messages into one channel: the 100 latest stay, oldest first.
    for (; n < 150; ++n) {
        relay.publish(message("general", n, 20), [&](bool ok) { delivered = ok; });
    }
    EXPECT_TRUE(delivered);
    std::vector<ChatMessage> kept = historyOf(relay, "general");
    ASSERT_EQ(kept.size(), 100u);
    EXPECT_EQ(kept.front().id, "m50");
    EXPECT_EQ(kept.back().id, "m149");
    EXPECT_EQ(kept.back().channel, "general");
    EXPECT_EQ(kept.back().sender, message("general", 149).sender);
    EXPECT_EQ(historyOf(relay, "general", 3).front().id, "m147");

    // Long messages into five channels: never more than the bytes; the
    // channel written to longest ago ("general") gave way first.
    for (int round = 0; round < 40; ++round) {
        for (const char* channel : {"a", "b", "c", "d", "e"}) {
            relay.publish(message(channel, n++), [](bool) {});
            EXPECT_LE(relay.bytes(), kBytes);
        }
    }
    EXPECT_TRUE(historyOf(relay, "general").empty());
    EXPECT_GT(relay.bytes(), kBytes / 2) << "the history gave up far more than it had to";
    EXPECT_GE(historyOf(relay, "a").size(), 10u);
    // Two more channels: the two written to longest ago are forgotten.
    relay.publish(message("f", n++), [](bool) {});
    relay.publish(message("g", n++), [](bool) {});
    EXPECT_EQ(relay.channels(), 5u);
    EXPECT_TRUE(historyOf(relay, "a").empty());
    EXPECT_TRUE(historyOf(relay, "b").empty());
    EXPECT_FALSE(historyOf(relay, "c").empty());
    // The latest channel keeps its latest message; nothing but what the history shows is kept.
    kept = historyOf(relay, "g");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.back().id, "m" + std::to_string(n - 1));
    EXPECT_EQ(kept.back().text, message("g", n - 1).text);
    EXPECT_EQ(kept.back().origin, "");
    // 500-character messages are counted at what they hold, not kilobytes each.
    EXPECT_LT(MemoryRelay::cost(kept.back()), 1000u);
    hub.setRelay(nullptr);
}

}  // namespace
