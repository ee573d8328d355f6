#pragma once

#include "../sync/SyncFixture.h"
#include "ChatPeer.h"
#include "../../services/chat/FakeChatClient.h"

#include "controllers/chat/ChatManager.h"
#include "controllers/menu/MainMenu.h"

#include <QJsonArray>
#include <QThread>
#include <memory>
#include <vector>

// A signed-in game with its chat tab, and other players of the chat: what the fixtures of this folder
// share. Base is the sync fixture that gives the backend (the real server, or the tiny responder).
template <class Base>
class ChatFixture : public Base {
protected:
    static ChatManager* chat() { return ChatManager::chatManager; }
    using Base::menu;

    QString history() const { return this->text(QStringLiteral("_chatText")); }
    // The history's lines, without their CR LF.
    QStringList lines() const {
        QStringList out = history().split(QStringLiteral("\r\n"));
        if (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }
    QString input() const { return this->text(QStringLiteral("_input")); }

    void openChat() {
        this->click(QStringLiteral("tabchat"));
        this->frame();
    }
    // Types a line and presses send, as the player does.
    void send(const QString& line) {
        platform::ui::setText(this->widget(QStringLiteral("_input")), line);
        this->click(QStringLiteral("chatsend"));
    }
    // Types into the profile's name field as the player does (the field's edited signal runs).
    void typeName(const QString& name) {
        QQuickItem* field = this->widget(QStringLiteral("profilepanel/IF"));
        ASSERT_TRUE(field);
        platform::ui::setText(field, name);
        QMetaObject::invokeMethod(field, "textEdited");
    }
    // Types a name and presses the tick.
    void rename(const QString& name) {
        typeName(name);
        this->click(QStringLiteral("profilepanel/namebut"));
    }
    // The line under the name field, "" while it is hidden.
    QString nameState() const {
        return this->shown(QStringLiteral("profilepanel/namestate"))
                   ? this->text(QStringLiteral("profilepanel/namestate"))
                   : QString();
    }
    // The player's name as the profile shows it: the two name texts and the field, which agree.
    QString profileName() const {
        const QString name = this->text(QStringLiteral("playername"));
        EXPECT_EQ(this->text(QStringLiteral("playername2")), name);
        return name;
    }

    // The chat tab's blocker and spinner (the Canvas's own blocker, not a screen's).
    static bool blocked() { return platform::ui::shown(menu()->blockimage); }
    static bool spinning() { return platform::ui::shown(menu()->loadcirclechat); }
    // The text of the notice on screen, "" when none shows.
    QString notice() const {
        return this->shown(QStringLiteral("Note")) ? this->text(QStringLiteral("notetxt")) : QString();
    }

    ChatPeer& peer(const QString& name) {
        peers_.push_back(std::make_unique<ChatPeer>(name));
        return *peers_.back();
    }
    // Frames (letting real time pass for the server and the peers) until the condition holds or
    // `seconds` of game time have passed.
    template <class F>
    bool until(F done, double seconds = 60) {
        const double end = platform::Engine::instance().time() + seconds;
        while (!done()) {
            if (platform::Engine::instance().time() >= end)
                return false;
            if (realTime_)
                QThread::msleep(2);
            this->frame();
            for (const auto& p : peers_)
                p->service();
        }
        return true;
    }
    // Lets `seconds` of game time pass, servicing everyone.
    void idle(double seconds) {
        until([] { return false; }, seconds);
    }

    std::vector<std::unique_ptr<ChatPeer>> peers_;
    // Whether waiting lets real time pass too (for a server and peers; the fake wire needs none).
    bool realTime_ = true;
};

// The chat over the fake wire, the sign-in against the tiny responder.
class FakeChatFixture : public ChatFixture<FakeFixture> {
protected:
    void SetUp() override {
        realTime_ = false;
        FakeChatClient::install();
        ChatFixture<FakeFixture>::SetUp();
    }
    void TearDown() override {
        ChatFixture<FakeFixture>::TearDown();
        FakeChatClient::uninstall();
    }
    static FakeChatClient& wire() { return *FakeChatClient::live(); }
    // The service takes the connection (and the game hears of it), then answers the subscription.
    void accepted() {
        wire().accepts();
        frame();
    }
    void subscribed(bool ok) {
        wire().says({{"op", "subscribed"}, {"channels", QJsonArray{"general"}}, {"results", QJsonArray{ok}}});
        frame();
    }
    // Opens the chat tab and plays the service through the whole join.
    void join() {
        openChat();
        accepted();
        subscribed(true);
    }
};
