/*
 * Runs the chat protocol, JSON frames with an "op" field, over a transport that a subclass
 * supplies. connectAs() opens the transport, transportOpened() sends the credentials, and a
 * "connected" frame completes the sign-in; after that the operations go out through send() and the
 * answers come in through textReceived() and handle(). Events for the listener are queued by
 * post() and delivered when service() is called, so the owner has to call it regularly. state_
 * decides which calls and frames are accepted at a given moment.
 */
#include "ChatClient.h"

#include "services/chat/QtChatClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <optional>
#include <utility>

namespace platform {

namespace {

// A static inside the function exists from its first use on, so a factory can be installed at any
// point of the start-up.
ChatClient::Factory& installedFactory() {
    static ChatClient::Factory f;
    return f;
}

// The texts of a JSON array, or nothing when it is missing or holds anything else.
std::optional<QStringList> texts(const QJsonValue& value) {
    if (!value.isArray())
        return std::nullopt;
    QStringList out;
    for (const QJsonValue& v : value.toArray()) {
        if (!v.isString())
            return std::nullopt;
        out.append(v.toString());
    }
    return out;
}

}  // namespace

ChatClient::ChatClient(ChatListener* listener, QObject* parent) : QObject(parent), listener_(listener) {
    // One deadline covers both opening the transport and signing in: connectAs() starts it and
    // only the "connected" frame, a disconnect or a close stops it.
    connectDeadline_.setSingleShot(true);
    connectDeadline_.setInterval(kConnectTimeoutMs);
    QObject::connect(&connectDeadline_, &QTimer::timeout, this, [this] {
        if (state_ != ChatState::ConnectingToServer && state_ != ChatState::Authenticating)
            return;
        note(ChatDebugLevel::Error, QStringLiteral("the chat service did not take the connection in time"));
        closeTransport();
        // Called here so that the end is reported even if closeTransport() does not report it. If
        // it already did, the state is Disconnected and this call returns at once.
        transportClosed(QStringLiteral("timed out"));
    });
}

ChatClient::~ChatClient() = default;

std::unique_ptr<ChatClient> ChatClient::create(ChatListener* listener) {
    // An empty factory counts as none, so setFactory({}) brings the Qt client back. A change
    // affects only clients created afterwards.
    if (const Factory& f = installedFactory())
        return f(listener);
    return std::make_unique<QtChatClient>(listener);
}

void ChatClient::setFactory(Factory factory) {
    installedFactory() = std::move(factory);
}

// True means only that the attempt is under way; success arrives later as OnConnected. It is
// refused unless the client is unused or fully disconnected, so after disconnectFromServer() the
// close must arrive first.
bool ChatClient::connectAs(const ChatCredentials& credentials) {
    switch (state_) {
        case ChatState::ConnectingToServer:
        case ChatState::Authenticating:
        case ChatState::ConnectedToServer:
        case ChatState::Disconnecting:
            note(ChatDebugLevel::Info, QStringLiteral("connect: a connection is open or on its way"));
            return false;
        case ChatState::Uninitialized:
        case ChatState::Disconnected:
            break;
    }
    credentials_ = credentials;
    // The name belongs to one connection, so the old one must not show while the new sign-in runs.
    name_.clear();
    setState(ChatState::ConnectingToServer);
    QString why;
    if (!openTransport(&why)) {
        note(ChatDebugLevel::Error, QStringLiteral("connect: ") + why);
        // An attempt that never opened reports the state change and the note, but no
        // OnDisconnected.
        setState(ChatState::Disconnected);
        return false;
    }
    connectDeadline_.start();
    return true;
}

void ChatClient::service() {
    // Calls made while delivering (a refused operation's note) wait for the next service.
    std::vector<std::function<void(ChatListener&)>> now;
    // Swapping also keeps the loop valid: a listener that calls back into the client appends to
    // waiting_, not to the list being walked.
    now.swap(waiting_);
    for (const auto& call : now)
        call(*listener_);
}

// The result says whether the request was passed on. Whether each channel was joined comes with
// the "subscribed" frame, and only then does channels_ change.
bool ChatClient::subscribe(const QStringList& channels, int history) {
    return send("subscribe", {{QStringLiteral("channels"), QJsonArray::fromStringList(channels)},
                              {QStringLiteral("history"), history}});
}

bool ChatClient::unsubscribe(const QStringList& channels) {
    return send("unsubscribe", {{QStringLiteral("channels"), QJsonArray::fromStringList(channels)}});
}

bool ChatClient::publishMessage(const QString& channel, const QString& message) {
    return send("publish", {{QStringLiteral("channel"), channel}, {QStringLiteral("message"), message}});
}

bool ChatClient::sendPrivateMessage(const QString& target, const QString& message) {
    return send("private", {{QStringLiteral("target"), target}, {QStringLiteral("message"), message}});
}

bool ChatClient::setOnlineStatus(int status, const QVariant& message) {
    return send("status", {{QStringLiteral("status"), status},
                           {QStringLiteral("message"), QJsonValue::fromVariant(message)}});
}

// Empties the record but leaves it in place, so a second call for the same channel is true again.
// False means nothing is kept under that name.
bool ChatClient::clearMessages(const QString& channel) {
    const auto it = stored_.find(channel);
    if (it == stored_.end())
        return false;
    *it = Stored{};
    return true;
}

// Does nothing when no connection is open or opening. The client stays in Disconnecting until
// transportClosed() runs.
void ChatClient::disconnectFromServer() {
    switch (state_) {
        case ChatState::ConnectedToServer:
            // Only a signed-in connection says goodbye; the other two states go straight to the
            // closing steps.
            sendText(QByteArrayLiteral("{\"op\":\"disconnect\"}"));
            [[fallthrough]];
        case ChatState::ConnectingToServer:
        case ChatState::Authenticating:
            connectDeadline_.stop();
            // Set before closing, because transportClosed() reads this state to tell a requested
            // close from a lost connection.
            setState(ChatState::Disconnecting);
            closeTransport();
            break;
        case ChatState::Uninitialized:
        case ChatState::Disconnecting:
        case ChatState::Disconnected:
            break;
    }
}

QStringList ChatClient::publicChannels() const {
    QStringList out(channels_.begin(), channels_.end());
    out.sort();
    return out;
}

void ChatClient::transportOpened() {
    // A late opening, after a timeout or a disconnect, must not start a sign-in.
    if (state_ != ChatState::ConnectingToServer)
        return;
    setState(ChatState::Authenticating);
    const QJsonObject hello{{QStringLiteral("op"), QStringLiteral("connect")},
                            {QStringLiteral("appId"), credentials_.appId},
                            {QStringLiteral("appVersion"), credentials_.appVersion},
                            {QStringLiteral("userId"), credentials_.userId},
                            {QStringLiteral("id"), credentials_.accountId},
                            {QStringLiteral("key"), credentials_.key}};
    sendText(QJsonDocument(hello).toJson(QJsonDocument::Compact));
}

void ChatClient::textReceived(const QByteArray& frame) {
    // Frames still arriving during or after a disconnect are dropped, so they cannot change the
    // channels or reach the listener.
    if (state_ != ChatState::Authenticating && state_ != ChatState::ConnectedToServer)
        return;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(frame, &error);
    if (!doc.isObject()) {
        note(ChatDebugLevel::Error, QStringLiteral("the chat service sent a frame that is no JSON object"));
        return;
    }
    handle(doc.object());
}

void ChatClient::transportClosed(const QString& why) {
    // Makes a repeated close harmless: the listener gets one OnDisconnected for each connection
    // that ends here.
    if (state_ == ChatState::Uninitialized || state_ == ChatState::Disconnected)
        return;
    const bool asked = state_ == ChatState::Disconnecting;
    connectDeadline_.stop();
    // The joined channels end with the connection, but stored_ is left alone. Its messages stay
    // until the channel is joined anew, left or cleared.
    channels_.clear();
    setState(ChatState::Disconnected);
    note(asked ? ChatDebugLevel::Info : ChatDebugLevel::Warning,
         QStringLiteral("the connection closed") + (why.isEmpty() ? QString() : QStringLiteral(": ") + why));
    post([](ChatListener& l) { l.OnDisconnected(); });
}

void ChatClient::handle(const QJsonObject& frame) {
    const QString op = frame.value(QStringLiteral("op")).toString();
    if (op == QLatin1String("messages")) {
        handleMessages(frame);
    } else if (op == QLatin1String("private")) {
        const QString sender = frame.value(QStringLiteral("sender")).toString();
        const QString channel = frame.value(QStringLiteral("channel")).toString();
        const QVariant message = frame.value(QStringLiteral("message")).toVariant();
        post([sender, message, channel](ChatListener& l) { l.OnPrivateMessage(sender, message, channel); });
    } else if (op == QLatin1String("subscribed")) {
        const std::optional<QStringList> channels = texts(frame.value(QStringLiteral("channels")));
        const QJsonArray flags = frame.value(QStringLiteral("results")).toArray();
        if (!channels) {
            note(ChatDebugLevel::Error, QStringLiteral("a subscription answer without its channels"));
            return;
        }
        QList<bool> results;
        for (qsizetype i = 0; i < channels->size(); ++i) {
            const QString& channel = channels->at(i);
            // The answers pair with the channels by position, and a missing one counts as refused:
            // two channels with the results [true] give true, false.
            const bool ok = i < flags.size() && flags[i].toBool();
            results.append(ok);
            // A channel that is already joined keeps its stored messages when it is confirmed
            // again.
            if (ok && !channels_.contains(channel)) {
                // Joined anew: what it keeps starts from the history that comes next.
                channels_.insert(channel);
                stored_.remove(channel);
            }
        }
        post([channels = *channels, results](ChatListener& l) { l.OnSubscribed(channels, results); });
    } else if (op == QLatin1String("unsubscribed")) {
        const std::optional<QStringList> channels = texts(frame.value(QStringLiteral("channels")));
        if (!channels) {
            note(ChatDebugLevel::Error, QStringLiteral("an unsubscription answer without its channels"));
            return;
        }
        for (const QString& c : *channels) {
            channels_.remove(c);
            stored_.remove(c);
        }
        post([channels = *channels](ChatListener& l) { l.OnUnsubscribed(channels); });
    } else if (op == QLatin1String("connected")) {
        // A second "connected" frame is ignored, so name and state are set once per connection.
        if (state_ != ChatState::Authenticating)
            return;
        connectDeadline_.stop();
        // The name the connection speaks under, shown to the others as its sender: one line of text.
        const QJsonValue name = frame.value(QStringLiteral("name"));
        // A usable name is kept as sent, without trimming. A frame without a name passes silently
        // and leaves name_ empty; any other value is left out with a warning.
        if (name.isString() && !name.toString().trimmed().isEmpty() && name.toString().size() <= kMaxName)
            name_ = name.toString();
        else if (!name.isUndefined())
            note(ChatDebugLevel::Warning, QStringLiteral("the chat service named the connection oddly"));
        setState(ChatState::ConnectedToServer);
        post([](ChatListener& l) { l.OnConnected(); });
    } else if (op == QLatin1String("refused")) {
        const QString reason = frame.value(QStringLiteral("reason")).toString();
        const QString message = frame.value(QStringLiteral("message")).toString();
        post([reason, message](ChatListener& l) { l.OnRefused(reason, message); });
    } else {
        // Only the first 40 characters are quoted, so a long value cannot fill the log.
        note(ChatDebugLevel::Warning,
             QStringLiteral("the chat service sent an unknown frame: ") + op.left(40));
    }
}

// Checks the whole frame before using it, so a bad one neither changes the stored messages nor
// reaches the listener.
void ChatClient::handleMessages(const QJsonObject& frame) {
    const QString channel = frame.value(QStringLiteral("channel")).toString();
    const std::optional<QStringList> senders = texts(frame.value(QStringLiteral("senders")));
    const QJsonValue list = frame.value(QStringLiteral("messages"));
    if (channel.isEmpty() || !senders || !list.isArray()) {
        note(ChatDebugLevel::Error,
             QStringLiteral("a messages frame without its channel, senders or messages"));
        return;
    }
    QVariantList messages = list.toArray().toVariantList();
    // Senders and messages are matched by index here and in the store, so unequal lengths would
    // credit messages to the wrong sender.
    if (messages.size() != senders->size()) {
        note(ChatDebugLevel::Error,
             QStringLiteral("a messages frame whose senders and messages do not pair up"));
        return;
    }
    keep(channel, *senders, messages);
    post([channel, senders = *senders, messages = std::move(messages)](ChatListener& l) {
        l.OnGetMessages(channel, senders, messages);
    });
}

// The one way out for the chat operations: it refuses with a note unless canChat() holds, then
// adds the "op" field. True means the frame was given to the transport, not that the service
// accepted it.
bool ChatClient::send(const char* operation, QJsonObject frame) {
    if (!canChat()) {
        note(ChatDebugLevel::Info, QString::fromLatin1(operation) + QStringLiteral(": not connected"));
        return false;
    }
    frame.insert(QStringLiteral("op"), QString::fromLatin1(operation));
    sendText(QJsonDocument(frame).toJson(QJsonDocument::Compact));
    return true;
}

void ChatClient::setState(ChatState state) {
    // Setting the same state again is no change, so the listener hears of each change once.
    if (state_ == state)
        return;
    state_ = state;
    post([state](ChatListener& l) { l.OnChatStateChange(state); });
}

// Without a listener nothing is queued, so waiting_ does not grow and service() has nothing to
// call.
void ChatClient::post(std::function<void(ChatListener&)> call) {
    if (listener_)
        waiting_.push_back(std::move(call));
}

// Notes use the same queue as the events, so the listener gets them in the order they happened.
void ChatClient::note(ChatDebugLevel level, const QString& message) {
    post([level, message](ChatListener& l) { l.DebugReturn(level, message); });
}

// Adds to the channel's record, creating it on first use, and keeps the newest kStoredMessages
// entries.
void ChatClient::keep(const QString& channel, const QStringList& senders, const QVariantList& messages) {
    Stored& s = stored_[channel];
    s.senders += senders;
    s.messages += messages;
    const qsizetype over = s.senders.size() - kStoredMessages;
    if (over > 0) {
        // Both lists lose the same number from the front, the oldest entries, so index i still
        // names one message and its sender. Three over the limit means the first three go from
        // each.
        s.senders.remove(0, over);
        s.messages.remove(0, over);
    }
}

}  // namespace platform
