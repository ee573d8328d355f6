#include "ChatManager.h"

#include "model/ChatTexts.h"
#include "controllers/menu/MainMenu.h"
#include "model/PlayerName.h"
#include "core/Log.h"
#include "core/PlayerKeys.h"
#include "core/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "controllers/state/DBManager.h"
#include "services/vault/DeviceKey.h"

#include <QJsonDocument>
#include <QJsonValue>
#include <algorithm>

namespace ui = platform::ui;
using platform::ChatState;
using platform::Log;
using platform::prefs;
namespace keys = platform::keys;

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

double now() {
    return platform::Engine::instance().unscaledTime();
}

// Text fit for one line of the history.
QString oneLine(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069))
            continue;  // direction embeddings, overrides and isolates
        const bool breaks = c.category() == QChar::Other_Control || u == 0x2028 || u == 0x2029;
        out.append(breaks ? QChar(u' ') : c);
    }
    return out;
}

// The text of a message: messages are texts, anything else the service relays shows as its JSON.
QString messageText(const QVariant& message) {
    const QJsonValue v = QJsonValue::fromVariant(message);
    if (v.isString())
        return v.toString();
    if (v.isObject())
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    if (v.isArray())
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    return message.toString();
}

}  // namespace

ChatManager* ChatManager::chatManager = nullptr;

ChatManager::ChatManager() {
    chatManager = this;
}

ChatManager::~ChatManager() {
    // The game ends: leave the service.
    if (chatClient)
        chatClient->disconnectFromServer();
    chatClient.reset();
    if (chatManager == this)
        chatManager = nullptr;
}

void ChatManager::Awake() {
    chatManager = this;
    auto& scene = platform::Scene::current();
    // The panel may be made already; otherwise its widgets are taken when it is.
    _chatText = scene.findAll(QStringLiteral("_chatText")).value(0);
    _input = scene.findAll(QStringLiteral("_input")).value(0);
    for (QQuickItem* loader : scene.findAll(QStringLiteral("deferred"))) {
        if (ui::name(loader->parentItem()) == QLatin1String("chatpan"))
            connect(loader, SIGNAL(loaded()), this, SLOT(panelMade()));
    }
}

void ChatManager::panelMade() {
    auto* loader = qobject_cast<QQuickItem*>(sender());
    auto* panel = loader ? qvariant_cast<QQuickItem*>(loader->property("item")) : nullptr;
    if (!panel)
        return;
    _chatText = ui::find(panel, QStringLiteral("_chatText"));
    _input = ui::find(panel, QStringLiteral("_input"));
    if (_input)
        _input->setProperty("placeholderText",
                            localisation::LanguageChoice::fullChoice(ChatTexts::inputHint()));
}

void ChatManager::Start() {
    // The frame loop keeps running while the game is in the background, so the chat stays connected
    // there without asking the platform for anything.
    chatClient = platform::ChatClient::create(this);
}

void ChatManager::Update() {
    if (chatClient)
        chatClient->service();
    if (rejoinAt_ && now() >= *rejoinAt_) {
        rejoinAt_.reset();
        if (chatTabOpen())
            join();
    }
}

// ---- joining ----

void ChatManager::Chatst() {
    if (_connected)
        return;
    // Opened anew: whatever the chat gave up on is tried again.
    authRetried_ = false;
    toldUnavailable_ = false;
    retryDelay_ = kFirstRetry;
    if (_input)
        _input->setProperty("placeholderText",
                            localisation::LanguageChoice::fullChoice(ChatTexts::inputHint()));
    join();
}

void ChatManager::join() {
    if (_connected || !chatClient)
        return;
    switch (chatClient->state()) {
        case ChatState::ConnectingToServer:
        case ChatState::Authenticating:
        case ChatState::Disconnecting:
            return;  // its outcome is on the way
        case ChatState::ConnectedToServer:
            // Connected, and the channel not joined: ask again, unless the answer is on its way.
            if (!subscribing_)
                OnConnected();
            return;
        case ChatState::Uninitialized:
        case ChatState::Disconnected:
            break;
    }
    if (!signedIn()) {
        if (!waitingForSignIn_)
            Log::write(QStringLiteral("Chat: waiting for the sign-in"));
        waitingForSignIn_ = true;
        rejoinIn(kSignInPoll);
        return;
    }
    waitingForSignIn_ = false;
    // A new name on its way to the backend: the chat speaks under it once the backend has it.
    if (MainMenu::mainMenu && MainMenu::mainMenu->renaming()) {
        if (!waitingForName_)
            Log::write(QStringLiteral("Chat: waiting for the new name"));
        waitingForName_ = true;
        rejoinIn(kSignInPoll);
        return;
    }
    waitingForName_ = false;

    _name = chatName();
    Log::write(QStringLiteral("Name: ") + _name);
    QString problem;
    const QString key = DeviceKey::value(&problem);
    if (key.isEmpty()) {
        Log::write(QStringLiteral("Chat: this device has no key for the backend: ") + problem);
        return;
    }
    const platform::ChatCredentials credentials{kAppId, kAppVersion, _name,
                                                prefs().getString(keys::kGoogleId), key};
    if (!chatClient->connectAs(credentials)) {
        rejoinLater();
        return;
    }
    renamedWhileConnecting_ = false;
    // At once: the client refuses the subscribe until the service has taken the connection, and
    // the service's own OnConnected subscribes then.
    OnConnected();
}

void ChatManager::OnConnected() {
    if (!chatClient)
        return;
    // The service decides the name the player speaks under; a rename that went through while it was
    // taking the connection is the newer word.
    if (chatClient->canChat() && !std::exchange(renamedWhileConnecting_, false)) {
        const QString given = chatClient->name();
        if (given != _name)
            Log::write(QStringLiteral("Chat: the service names the player ") + given);
        _name = given;
    }
    subscribing_ = chatClient->subscribe({kChannel}, kHistory);
    chatClient->setOnlineStatus(platform::ChatClient::kOnline);
    if (chatClient->canChat()) {
        retryDelay_ = kFirstRetry;
        authRetried_ = false;
    }
}

void ChatManager::OnSubscribed(const QStringList& channels, const QList<bool>& results) {
    subscribing_ = false;
    for (qsizetype i = 0; i < channels.size(); ++i) {
        if (!results.value(i)) {
            Log::write(QStringLiteral("Chat: the channel ") + channels[i] +
                       QStringLiteral(" could not be joined"));
            continue;
        }
        if (chatClient)
            chatClient->publishMessage(channels[i], QStringLiteral("joined."));
        _connected = true;
        awaitingHistory_ = true;
        // The blocker is shared with the case screen: only the chat tab's own is lifted here.
        if (chatTabOpen())
            hideWaiting();
    }
}

void ChatManager::OnUnsubscribed(const QStringList& channels) {
    for (const QString& c : channels) {
        if (chatClient)
            chatClient->publishMessage(c, QStringLiteral("left."));
    }
}

void ChatManager::OnDisconnected() {
    _connected = false;
    subscribing_ = false;
    const QString refusal = std::exchange(connectRefusal_, QString());
    if (!chatTabOpen())
        return;  // the next opening of the tab joins again
    const bool forGood = refusal == QLatin1String("name") || refusal == QLatin1String("limit") ||
                         (refusal == QLatin1String("auth") && authRetried_);
    if (forGood) {
        showWaiting(false);
        notice(ChatTexts::refusal(refusal));
        return;
    }
    showWaiting(true);
    if (refusal == QLatin1String("auth")) {
        // A new account may still be on its way into the backend: one more try shortly.
        authRetried_ = true;
        rejoinIn(kFirstRetry);
        return;
    }
    if (refusal == QLatin1String("unavailable") && !std::exchange(toldUnavailable_, true))
        notice(ChatTexts::unavailable());
    rejoinLater();
}

void ChatManager::OnRefused(const QString& reason, const QString& message) {
    Log::write(QStringLiteral("Chat refused (") + reason + QStringLiteral("): ") + message);
    if (!_connected) {
        connectRefusal_ = reason;  // the connection closes next, and that tells the player
        return;
    }
    // One of the player's lines was turned down: say why and give it back to the input line.
    const std::optional<Unanswered> line = std::exchange(unanswered_, std::nullopt);
    if (!line)
        return;  // a line of the game's own ("joined.")
    notice(ChatTexts::refusal(reason));
    if (ui::text(_input).isEmpty())
        ui::setText(_input, line->typed);
}

// ---- the history ----

void ChatManager::OnGetMessages(const QString& channelName, const QStringList& senders,
                                const QVariantList& messages) {
    if (channelName != kChannel)
        return;
    QStringList lines;
    const qsizetype n = std::min(senders.size(), messages.size());
    for (qsizetype i = 0; i < n; ++i) {
        answered(senders[i], messageText(messages[i]));
        lines.append(historyLine(senders[i], messages[i]));
    }
    // The first messages after joining are the channel's history: after joining again, what of it
    // is still on view is not shown twice.
    if (std::exchange(awaitingHistory_, false))
        lines.remove(0, shownOverlap(ui::text(_chatText), lines));
    append(lines.join(QString()));
}

qsizetype ChatManager::shownOverlap(const QString& shown, const QStringList& lines) {
    for (qsizetype k = lines.size(); k > 0; --k) {
        const QString head = lines.mid(0, k).join(QString());
        const qsizetype before = shown.size() - head.size();  // where the match would begin
        if (before >= 0 && shown.endsWith(head) && (before == 0 || shown.at(before - 1) == u'\n'))
            return k;
    }
    return 0;
}

void ChatManager::OnPrivateMessage(const QString& sender, const QVariant& message,
                                   const QString& channelName) {
    // Shown to both ends as "sender → target: text". The service names the conversation "SENDER:TARGET".
    answered(sender, messageText(message));
    const QString prefix = sender + u':';
    const QString target = channelName.startsWith(prefix) ? channelName.mid(prefix.size()) : QString();
    append(historyLine(target.isEmpty() ? sender : sender + QStringLiteral(" → ") + target, message));
}

QString ChatManager::historyLine(const QString& sender, const QVariant& message) {
    return oneLine(sender) + QStringLiteral(": ") + oneLine(messageText(message)) + kLineEnd;
}

void ChatManager::append(const QString& lines) {
    if (lines.isEmpty())
        return;
    QString text = ui::text(_chatText) + lines;
    qsizetype over = text.count(kLineEnd) - kMaxLines;
    if (over > 0) {
        qsizetype cut = 0;
        for (; over > 0; --over)
            cut = text.indexOf(kLineEnd, cut) + kLineEnd.size();
        text.remove(0, cut);
    }
    ui::setText(_chatText, text);
}

void ChatManager::answered(const QString& sender, const QString& text) {
    if (unanswered_ && sender == _name && text == unanswered_->text)
        unanswered_.reset();
}

// ---- sending ----

void ChatManager::SendMessage2() {
    const QString text = ui::text(_input);
    if (text.trimmed().isEmpty())
        return;  // nothing to say (spaces neither)
    if (!_connected && !text.startsWith(u'/'))
        return;  // the line waits in the input until the chat has joined
    SendMessage3(text);
    ui::setText(_input, QString());
}

void ChatManager::SendMessage3(const QString& message) {
    if (message.startsWith(u'/')) {
        ParseCommand(message);
        return;
    }
    if (!chatClient)
        return;
    const auto parts = privateParts(message);
    unanswered_ = Unanswered{message, parts ? parts->second : message};
    if (parts) {
        chatClient->sendPrivateMessage(parts->first, parts->second);
    } else {
        chatClient->publishMessage(kChannel, message);
    }
}

std::optional<std::pair<QString, QString>> ChatManager::privateParts(const QString& message) {
    const QStringList parts = message.split(u'-');
    if (parts.size() != 2)
        return std::nullopt;
    return std::make_pair(parts[0], parts[1]);
}

void ChatManager::ParseCommand(const QString& command) {
    if (command.mid(1) != QLatin1String("clear"))
        return;  // no other command exists; nothing is sent
    ui::setText(_chatText, QString());
    if (chatClient)
        chatClient->clearMessages(kChannel);
}

// ---- the rest of what the client calls ----

void ChatManager::DebugReturn(platform::ChatDebugLevel level, const QString& message) {
    if (level == platform::ChatDebugLevel::Error || level == platform::ChatDebugLevel::Warning)
        Log::write(QStringLiteral("Chat: ") + message);
}

void ChatManager::OnChatStateChange(platform::ChatState) {}
void ChatManager::OnStatusUpdate(const QString&, int, bool, const QVariant&) {}
void ChatManager::OnUserSubscribed(const QString&, const QString&) {}
void ChatManager::OnUserUnsubscribed(const QString&, const QString&) {}

// ---- the tab, the sign-in and the notices ----

QString ChatManager::chatName() {
    const QString chosen = PlayerName::chosen();
    return chosen.isEmpty() ? PlayerName::tagOf(prefs().getString(keys::kGoogleId)) : chosen;
}

void ChatManager::renamed() {
    if (!chatClient)
        return;
    switch (chatClient->state()) {
        case ChatState::ConnectingToServer:
        case ChatState::Authenticating:
            renamedWhileConnecting_ = true;
            [[fallthrough]];
        case ChatState::ConnectedToServer:
            // The service moves the player's connections to the name the account holds now.
            _name = chatName();
            Log::write(QStringLiteral("Name: ") + _name);
            break;
        case ChatState::Uninitialized:
        case ChatState::Disconnecting:
        case ChatState::Disconnected:
            break;  // the next connection asks for the new name
    }
}

bool ChatManager::signedIn() const {
    const DBManager* sync = DBManager::dBManager;
    const QString account = prefs().getString(keys::kGoogleId);
    return sync && !account.isEmpty() && sync->signedIn() == account;
}

bool ChatManager::chatTabOpen() const {
    const MainMenu* menu = MainMenu::mainMenu;
    return menu && ui::shown(menu->chatpan);
}

void ChatManager::showWaiting(bool spinner) {
    if (MainMenu* menu = MainMenu::mainMenu) {
        ui::show(menu->blockimage);
        ui::setShown(menu->loadcirclechat, spinner);
    }
}

void ChatManager::hideWaiting() {
    if (MainMenu* menu = MainMenu::mainMenu) {
        ui::hide(menu->blockimage);
        ui::hide(menu->loadcirclechat);
    }
}

void ChatManager::rejoinIn(double seconds) {
    rejoinAt_ = now() + seconds;
}

void ChatManager::rejoinLater() {
    rejoinIn(retryDelay_);
    retryDelay_ = std::min(2 * retryDelay_, kLastRetry);
}

void ChatManager::notice(const localisation::Messages& text) {
    if (MainMenu* menu = MainMenu::mainMenu) {
        menu->notice([text] { return localisation::LanguageChoice::fullChoice(text); });
    }
}
