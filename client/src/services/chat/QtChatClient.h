#pragma once

#include "services/ChatClient.h"

#include <QPointer>
#include <QUrl>
#include <optional>

class QWebSocket;

namespace platform {

// The chat client over Qt WebSockets. The service lives on the backend's own
// host, at /chat: ws:// next to an http:// backend (this machine only), wss://
// next to an https:// one.
class QtChatClient : public ChatClient {
    Q_OBJECT
public:
    explicit QtChatClient(ChatListener* listener, QObject* parent = nullptr);
    ~QtChatClient() override;

    // The chat address of a backend host; empty for one the game may not use.
    static QUrl chatUrl(const QUrl& backend);
    // Talks to this address instead of the backend's (an empty one brings the backend's back).
    void setServer(const QUrl& url) { server_ = url; }
    QUrl server() const;

protected:
    bool openTransport(QString* why) override;
    void sendText(const QByteArray& frame) override;
    void closeTransport() override;

private:
    void dropSocket();

    QPointer<QWebSocket> socket_;
    QUrl server_;
};

}  // namespace platform
