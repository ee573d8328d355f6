#pragma once

#include "platform/Engine.h"

// The global chat. For now only what the chat tab needs: joining (which does nothing yet) and whether
// the channel has been joined (never yet).
class ChatManager : public platform::Behaviour {
    Q_OBJECT
    Q_PROPERTY(bool _connected MEMBER _connected)
public:
    ChatManager();
    ~ChatManager() override;
    static ChatManager* chatManager;

    // Connects and joins the channel; called each time the chat tab opens.
    Q_INVOKABLE void Chatst();
    // The send button.
    Q_INVOKABLE void SendMessage2();

    bool _connected = false;
};
