/*
 * Carries chat frames over one WebSocket at a time, at an address derived from the backend's base
 * URL unless one was set. openTransport() wires the socket's signals to the base class, which
 * hears of opening, text and closing through transportOpened(), textReceived() and
 * transportClosed(). dropSocket() detaches a socket before another replaces it or the client goes
 * away.
 */
#include "QtChatClient.h"

#include "services/Http.h"

#include "VaultProtocol.h"

#include <QTimer>
#include <QWebSocket>

namespace platform {

namespace {

// Far more than the newest 100 messages of a channel take.
constexpr quint64 kMaxIncoming = 4 * 1024 * 1024;
constexpr int kCloseTimeoutMs = 3000;

}  // namespace

QtChatClient::QtChatClient(ChatListener* listener, QObject* parent) : ChatClient(listener, parent) {}

QtChatClient::~QtChatClient() {
    dropSocket();
}

QUrl QtChatClient::chatUrl(const QUrl& backend) {
    if (!QtHttpClient::isAllowedBase(backend))
        return QUrl();
    QUrl url = backend;
    url.setScheme(backend.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
                      ? QStringLiteral("wss")
                      : QStringLiteral("ws"));
    QString path = backend.path();
    if (path.endsWith(u'/'))
        path.chop(1);
    url.setPath(path + QLatin1String(protocol::path::kChat));
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

QUrl QtChatClient::server() const {
    if (!server_.isEmpty())
        return server_;
    // The backend host the game's HTTP client talks to, whatever it is at this moment.
    if (const auto* http = qobject_cast<const QtHttpClient*>(&HttpClient::current()))
        return chatUrl(http->baseUrl());
    return QUrl();
}

bool QtChatClient::openTransport(QString* why) {
    const QUrl url = server();
    if (!url.isValid() || url.isEmpty()) {
        *why = QStringLiteral("there is no chat service: the game has no backend host");
        return false;
    }
    // The earlier socket must be detached first, or its late signals would be taken for those of
    // the new connection.
    dropSocket();
    auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    socket->setMaxAllowedIncomingMessageSize(kMaxIncoming);
    socket_ = socket;
    connect(socket, &QWebSocket::connected, this, [this] { transportOpened(); });
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this](const QString& text) { textReceived(text.toUtf8()); });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        const QString reason = socket->closeReason();
        transportClosed(reason.isEmpty() ? socket->errorString() : reason);
    });
    // The cast picks the signal, since QWebSocket::error also names a getter. Errors on a socket
    // that is not yet unconnected are left to the disconnected handler.
    connect(socket, static_cast<void (QWebSocket::*)(QAbstractSocket::SocketError)>(&QWebSocket::error), this,
            [this, socket](QAbstractSocket::SocketError) {
                // A connection that never opened ends here, without a disconnected signal.
                if (socket->state() == QAbstractSocket::UnconnectedState)
                    transportClosed(socket->errorString());
            });
    socket->open(url);
    return true;
}

void QtChatClient::sendText(const QByteArray& frame) {
    if (socket_)
        socket_->sendTextMessage(QString::fromUtf8(frame));
}

void QtChatClient::closeTransport() {
    if (!socket_)
        return;
    if (socket_->state() == QAbstractSocket::ConnectedState) {
        QWebSocket* socket = socket_;
        socket->close(QWebSocketProtocol::CloseCodeNormal, QStringLiteral("bye"));
        // Pushes the close frame out now. The timer below has the socket as its context, so it
        // lapses if the socket is deleted first.
        socket->flush();
        // A service that never answers the close does not keep the connection.
        QTimer::singleShot(kCloseTimeoutMs, socket, [socket] { socket->abort(); });
        return;
    }
    socket_->abort();
    transportClosed(QStringLiteral("closed before it opened"));
}

void QtChatClient::dropSocket() {
    if (!socket_)
        return;
    QWebSocket* socket = socket_;
    socket_ = nullptr;
    // Cuts only the connections to this client; the socket itself lives until the event loop runs
    // its deferred deletion, so dropping it from one of its own signals is possible.
    socket->disconnect(this);
    // What was written (a last disconnect frame and the close) still goes out.
    socket->flush();
    socket->deleteLater();
}

}  // namespace platform
