#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace platform {

// How much a note of the chat client matters.
enum class ChatDebugLevel { Error = 1, Warning = 2, Info = 3 };

// Where the chat client's connection stands.
enum class ChatState {
    Uninitialized,       // never connected
    ConnectingToServer,  // the connection is being opened
    Authenticating,      // open; the service checks who we are
    ConnectedToServer,   // the service took us: we may subscribe and send
    Disconnecting,       // we asked to leave
    Disconnected,        // closed, by either side
};

// What the chat client tells the game. Every call comes from inside the
// client's service call, on the main thread, in the order things happened.
class ChatListener {
public:
    virtual ~ChatListener() = default;

    // A note of the client about its own workings (nothing a player needs to read).
    virtual void DebugReturn(platform::ChatDebugLevel level, const QString& message) = 0;
    virtual void OnChatStateChange(platform::ChatState state) = 0;
    // The service took the connection.
    virtual void OnConnected() = 0;
    // The connection is gone (closed by us, by the service or by the network).
    virtual void OnDisconnected() = 0;
    // Messages of a public channel, oldest first: the history asked for when
    // subscribing, and every message published to it afterwards.
    virtual void OnGetMessages(const QString& channelName, const QStringList& senders,
                               const QVariantList& messages) = 0;
    // A private message to this user, or the service's copy of one this
    // connection sent; `channelName` is "SENDER:TARGET".
    virtual void OnPrivateMessage(const QString& sender, const QVariant& message,
                                  const QString& channelName) = 0;
    virtual void OnSubscribed(const QStringList& channels, const QList<bool>& results) = 0;
    virtual void OnUnsubscribed(const QStringList& channels) = 0;
    virtual void OnStatusUpdate(const QString& user, int status, bool gotMessage,
                                const QVariant& message) = 0;
    virtual void OnUserSubscribed(const QString& channel, const QString& user) = 0;
    virtual void OnUserUnsubscribed(const QString& channel, const QString& user) = 0;
    // The service turned something down: the connection ("auth", "name",
    // "limit", "unavailable"; it closes next) or a message ("too long",
    // "rate", "channel", "target", "unavailable"; the connection stays).
    // `message` is the service's own explanation, in English.
    virtual void OnRefused(const QString& reason, const QString& message) = 0;
};

}  // namespace platform
