#pragma once

#include "ChatListener.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// Who a chat connection speaks as, and the backend account that vouches for it.
struct ChatCredentials {
    QString appId;       // the game's chat application id (a build setting)
    QString appVersion;  // the game's chat application version (a build setting)
    QString userId;      // the name the other players see as the sender
    QString accountId;   // the backend account Id
    QString key;         // the account's device key: sent to the service, never logged
};

// The client of the game's chat service: one connection that subscribes to
// public channels (with some of their history), publishes to them, sends
// private messages and sets the player's status.
//
// Nothing reaches the listener on its own: what arrives from the service
// waits until the game's per-frame service() call, which makes every listener
// call, on the main thread, in order. The operations return false and do
// nothing while the service has not taken the connection: in particular a
// subscribe asked for before then is refused, so the game subscribes once,
// from OnConnected.
//
// This class speaks the service's protocol (text frames of one JSON object);
// a subclass carries the frames (a WebSocket in the game, a fake in tests).
class ChatClient : public QObject {
    Q_OBJECT
public:
    // The own status values.
    static constexpr int kOffline = 0;
    static constexpr int kInvisible = 1;
    static constexpr int kOnline = 2;

    // The longest name the service gives a connection, in UTF-16 units (names are at most 32 characters).
    static constexpr int kMaxName = 64;
    // Public messages the client keeps per channel, the newest ones.
    static constexpr int kStoredMessages = 100;
    // How long the service may take to take a connection, in milliseconds.
    static constexpr int kConnectTimeoutMs = 15000;
    void setConnectTimeoutMs(int ms) { connectDeadline_.setInterval(ms); }

    explicit ChatClient(ChatListener* listener, QObject* parent = nullptr);
    ~ChatClient() override;

    // Starts connecting as that user. False when a connection is open or on
    // its way, or when there is no service to connect to.
    bool connectAs(const ChatCredentials& credentials);
    // Makes every listener call waiting, in order. Once per frame.
    void service();

    bool subscribe(const QStringList& channels, int history);
    bool unsubscribe(const QStringList& channels);
    bool publishMessage(const QString& channel, const QString& message);
    bool sendPrivateMessage(const QString& target, const QString& message);
    bool setOnlineStatus(int status, const QVariant& message = QVariant());
    // Forgets the messages kept for a public channel; false when it keeps none.
    bool clearMessages(const QString& channel);
    // Leaves the service (the game's own decision) and closes the connection.
    void disconnectFromServer();

    ChatState state() const { return state_; }
    bool canChat() const { return state_ == ChatState::ConnectedToServer; }
    QString userId() const { return credentials_.userId; }
    // The name this connection speaks under: the service decides it (the name the account holds, or its
    // tag) and says so when it takes the connection; until then, and from a service that does not say,
    // the user id asked for.
    QString name() const { return name_.isEmpty() ? credentials_.userId : name_; }

    // The public messages kept for a channel, oldest first.
    struct Stored {
        QStringList senders;
        QVariantList messages;
    };
    Stored storedMessages(const QString& channel) const { return stored_.value(channel); }
    // The channels the service confirmed.
    QStringList publicChannels() const;

    // The client the game makes for a listener; a test installs its own
    // factory (an empty one brings back the standard client).
    using Factory = std::function<std::unique_ptr<ChatClient>(ChatListener*)>;
    static std::unique_ptr<ChatClient> create(ChatListener* listener);
    static void setFactory(Factory factory);

protected:
    // The transport. openTransport starts opening (false, with why, when it
    // cannot even try); sendText sends one text frame; closeTransport closes
    // (or stops opening). What happens is reported through the calls below.
    virtual bool openTransport(QString* why) = 0;
    virtual void sendText(const QByteArray& frame) = 0;
    virtual void closeTransport() = 0;

    void transportOpened();
    void textReceived(const QByteArray& frame);
    void transportClosed(const QString& why);

private:
    void handle(const QJsonObject& frame);
    void handleMessages(const QJsonObject& frame);
    bool send(const char* operation, QJsonObject frame);
    void setState(ChatState state);
    void post(std::function<void(ChatListener&)> call);
    void note(ChatDebugLevel level, const QString& message);
    void keep(const QString& channel, const QStringList& senders, const QVariantList& messages);

    ChatListener* listener_;
    ChatState state_ = ChatState::Uninitialized;
    ChatCredentials credentials_;
    QString name_;  // as the service acknowledged it
    std::vector<std::function<void(ChatListener&)>> waiting_;
    QHash<QString, Stored> stored_;
    QSet<QString> channels_;
    QTimer connectDeadline_;
};

}  // namespace platform
