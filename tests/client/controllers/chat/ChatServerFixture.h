#pragma once

#include "ChatFixture.h"

#include <optional>

// The game and other players against the real vault-server's chat.
class ChatServerFixture : public ChatFixture<VaultFixture> {
protected:
    // Another player with an account on that server, connected and in "general" (with that much history).
    ChatPeer& joinedPeer(const QString& name, VaultProcess& server, int history = 0) {
        ChatPeer& p = peer(name);
        EXPECT_TRUE(p.registerOn(server)) << name.toStdString();
        EXPECT_TRUE(p.connectTo(server.url()));
        EXPECT_TRUE(until([&p] { return p.connected(); }, 20)) << name.toStdString() << " never got in";
        p.subscribe({QStringLiteral("general")}, history);
        EXPECT_TRUE(until([&p] { return p.joined(); }, 20)) << name.toStdString() << " never joined";
        return p;
    }

    // Signs in (giving the player a chosen name, when there is one), opens the chat tab and waits until
    // the player's own "joined." is back.
    void joinGame(std::optional<QString> chosenName = std::nullopt) {
        ASSERT_TRUE(signIn());
        if (chosenName) {
            // As a restored snapshot would: the save claims the name for the account, nobody holding it.
            prefs.setString(QStringLiteral("AnotherName"), *chosenName);
            save();
            ASSERT_TRUE(settle());
        }
        openChat();
        ASSERT_TRUE(until([this] {
            return chat()->_connected && lines().contains(chat()->_name + ": joined.");
        })) << history().toStdString();
    }

    bool gameShows(const QString& line) {
        return until([&] { return lines().contains(line); }, 30);
    }
    bool hears(const ChatPeer& p, const QString& line) {
        return until([&] { return p.lines().contains(line); }, 30);
    }
};
