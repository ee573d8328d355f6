#pragma once

#include "model/LanguageChoice.h"
#include "services/ChatClient.h"
#include "services/ChatListener.h"
#include "engine/Engine.h"

#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <memory>
#include <optional>
#include <utility>

#include "GameVersion.h"
#include "VaultProtocol.h"

// The global chat: one public channel, "general", shown as one text of "sender: text" lines, oldest at
// the top. Opening the chat tab joins it (Chatst). What the player types goes to the channel, or
// privately to one player when it holds exactly one hyphen ("bob-hi" is "hi" for bob); "/clear"
// empties the history.
//
// The chat speaks for the player's backend account, so it connects only once the sign-in has fetched
// the save: a chat tab opened before that keeps its blocker and spinner and joins as soon as the
// sign-in is through. The service names the player (the name the account holds, else "Player #TAG");
// a rename on its way when the tab opens is waited for. Private messages name a player; the service
// delivers them to the one account of that name. A connection lost while the tab is open is joined
// again by itself; one the service refuses for good (the name, the account, too many devices) says why
// in a notice.
class ChatManager : public platform::Behaviour, public platform::ChatListener {
    Q_OBJECT
    Q_PROPERTY(QString _name MEMBER _name)
    Q_PROPERTY(bool _connected MEMBER _connected)
public:
    ChatManager();
    ~ChatManager() override;
    static ChatManager* chatManager;

    static inline const QString kChannel = QStringLiteral("general");
    static constexpr int kHistory = 10;  // messages of history asked for when joining
    // What the game introduces itself with: the application id the server expects and the game's
    // version (a build setting: the project version).
    static inline const QString kAppId = QLatin1String(protocol::kChatAppId);
    static inline const QString kAppVersion = QLatin1String(protocol::kAppVersion);
    // Lines the history keeps; older ones leave at the top.
    static constexpr int kMaxLines = 500;
    // Seconds before joining again after the connection was lost with the chat tab open: the first
    // wait, doubling up to the last.
    static constexpr double kFirstRetry = 2;
    static constexpr double kLastRetry = 30;
    // How often a chat tab opened before the sign-in looks whether it is through, in seconds.
    static constexpr double kSignInPoll = 0.5;

    void Awake() override;
    // Component start: creates the chat client.
    void Start() override;
    // Every frame: the client's service call (every listener call comes from inside it).
    void Update() override;

    // Connects and joins the channel; called each time the chat tab opens.
    Q_INVOKABLE void Chatst();
    // The send button.
    Q_INVOKABLE void SendMessage2();
    Q_INVOKABLE void SendMessage3(const QString& message);
    Q_INVOKABLE void ParseCommand(const QString& command);

    // What the chat client calls.
    Q_INVOKABLE void DebugReturn(platform::ChatDebugLevel level, const QString& message) override;
    Q_INVOKABLE void OnChatStateChange(platform::ChatState state) override;
    Q_INVOKABLE void OnConnected() override;
    Q_INVOKABLE void OnDisconnected() override;
    Q_INVOKABLE void OnGetMessages(const QString& channelName, const QStringList& senders,
                                   const QVariantList& messages) override;
    Q_INVOKABLE void OnPrivateMessage(const QString& sender, const QVariant& message,
                                      const QString& channelName) override;
    Q_INVOKABLE void OnSubscribed(const QStringList& channels, const QList<bool>& results) override;
    Q_INVOKABLE void OnUnsubscribed(const QStringList& channels) override;
    Q_INVOKABLE void OnStatusUpdate(const QString& user, int status, bool gotMessage,
                                    const QVariant& message) override;
    Q_INVOKABLE void OnUserSubscribed(const QString& channel, const QString& user) override;
    Q_INVOKABLE void OnUserUnsubscribed(const QString& channel, const QString& user) override;
    Q_INVOKABLE void OnRefused(const QString& reason, const QString& message) override;

    // The name the chat is asked for: the name the player has chosen, else the player's tag. The
    // service decides in the end (the name the account holds, else its tag) and says which.
    static QString chatName();
    // The backend gave the player a new name: the chat speaks under it from now on.
    void renamed();
    // The two parts of a private message: the text split at its hyphens gives exactly two.
    static std::optional<std::pair<QString, QString>> privateParts(const QString& message);
    // One line of the history, ending in CR LF. Control characters (a line break among them) become
    // spaces and direction overrides go, so no message can draw a line that looks like another sender's.
    static QString historyLine(const QString& sender, const QVariant& message);
    // How many of `lines` (from the first) already end the shown history, whole lines only.
    static qsizetype shownOverlap(const QString& shown, const QStringList& lines);

    std::unique_ptr<platform::ChatClient> chatClient;
    QString _name;
    QPointer<QQuickItem> _chatText;
    QPointer<QQuickItem> _input;
    bool _connected = false;

private slots:
    // The chat panel is made the first time it shows: its history and input line are taken from it
    // then, and the input's hint is written in the player's language.
    void panelMade();

private:
    // Connects (or asks for the channel again) unless that is already on its way.
    void join();
    bool signedIn() const;
    bool chatTabOpen() const;
    // The chat tab's blocker, with or without its spinner; hidden both.
    void showWaiting(bool spinner);
    void hideWaiting();
    void rejoinIn(double seconds);
    // Joins again after the current retry delay, and doubles the delay for the next time (up to kLastRetry).
    void rejoinLater();
    void append(const QString& lines);
    void notice(const localisation::Messages& text);
    // The player's own line came back from the service.
    void answered(const QString& sender, const QString& text);

    std::optional<double> rejoinAt_;
    double retryDelay_ = kFirstRetry;
    bool waitingForSignIn_ = false;
    bool waitingForName_ = false;
    bool renamedWhileConnecting_ = false;
    bool authRetried_ = false;
    bool toldUnavailable_ = false;
    bool awaitingHistory_ = false;
    bool subscribing_ = false;  // a subscribe has gone out and its answer has not come
    // Why the service refused the connection that is about to close.
    QString connectRefusal_;
    // The line the player sent last, as typed and as the service brings it back, until it does.
    struct Unanswered {
        QString typed;
        QString text;
    };
    std::optional<Unanswered> unanswered_;
};
