#pragma once

#include "services/ChatClient.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// The chat client with a wire of the test's own: every frame the game sends is recorded, and the test
// plays the service's part (it accepts the connection, says frames, drops the line). The protocol code
// is the game's own; only the WebSocket is missing.
class FakeChatClient : public platform::ChatClient {
public:
    // What the fakes saw since install(); it outlives them, so a test can look after the game is gone.
    struct Wire {
        QList<QJsonObject> sent;
        int opened = 0;           // transports opened
        int closed = 0;           // transports the client closed
        bool refuseOpen = false;  // openTransport fails, as with no service to go to
        FakeChatClient* live = nullptr;
    };
    static Wire& wire();
    // Every chat client made from now on is a fake; the wire starts empty.
    static void install();
    static void uninstall();
    static FakeChatClient* live() { return wire().live; }
    // The frames of one op sent so far.
    static QList<QJsonObject> sent(const QString& op);

    explicit FakeChatClient(platform::ChatListener* listener);
    ~FakeChatClient() override;

    // The service's side.
    void opens();    // the transport is open (the client now sends its connect frame)
    void accepts();  // opens, and the service takes the connection
    void says(const QJsonObject& frame);
    void saysRaw(const QByteArray& text) { textReceived(text); }
    void drops(const QString& why = QStringLiteral("the network went away"));
    // {"op":"messages","channel":C,"senders":[...],"messages":[...]}
    void relays(const QString& channel, const QStringList& senders, const QStringList& messages);

protected:
    bool openTransport(QString* why) override;
    void sendText(const QByteArray& frame) override;
    void closeTransport() override;
};
