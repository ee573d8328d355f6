/*
 * Plays one more chat user for the tests: HTTP posts to the vault process set up the account, and
 * a chat client, which has this object as its listener, carries the conversation. The Id and key
 * go into the posts and the connect alike, so switching accounts belongs before either. The
 * client's callbacks fill the public messages, whispers and joined channels, and the query methods
 * read those records rather than asking the service.
 */
#include "ChatPeer.h"

#include "../sync/VaultProcess.h"
#include "controllers/chat/ChatManager.h"
#include "services/chat/QtChatClient.h"
#include "model/SaveData.h"

#include <QRandomGenerator>

// The game's own client, with the raw send within reach.
class ChatPeer::Client : public platform::QtChatClient {
public:
    using QtChatClient::QtChatClient;
    using QtChatClient::sendText;
};

namespace {

// The generator overwrites all 32 bytes before they are read, so they can start uninitialized; in
// hex they make a key of 64 characters.
QString madeUpKey() {
    QByteArray raw(32, Qt::Uninitialized);
    QRandomGenerator::global()->generate(raw.begin(), raw.end());
    return QString::fromLatin1(raw.toHex());
}

}  // namespace

// The Id is built from the member name_, as the parameter has been moved from by then; this relies
// on name_ being declared before account_. "bob" gives "PHONE-BOB".
ChatPeer::ChatPeer(QString name)
    : client_(std::make_unique<Client>(this)),
      name_(std::move(name)),
      // The peer's own account, named after the player but never the name
      // itself: the backend never lets a device's identifier be a name.
      account_(QStringLiteral("PHONE-") + name_.toUpper()),
      key_(madeUpKey()) {}

// Defined here because unique_ptr needs the complete Client to delete it, and the header only
// declares that class.
ChatPeer::~ChatPeer() = default;

// Leaves name_ alone, so connectTo() still asks for the name given at construction.
void ChatPeer::useAccount(const QString& id, const QString& key) {
    account_ = id;
    key_ = key;
}

bool ChatPeer::registerNameless(VaultProcess& vault) {
    const platform::FormFields fields = {{QStringLiteral("Id"), account_}, {QStringLiteral("Key"), key_}};
    const platform::HttpResult r = vault.post(QStringLiteral("/vault/regcase2.php"), fields);
    return r.ok && r.text == QLatin1String("registered");
}

bool ChatPeer::registerOn(VaultProcess& vault) {
    // The save is posted under the same Id and key, so it comes only after the registration
    // succeeded.
    if (!registerNameless(vault))
        return false;
    SaveData d;
    // For "bob" the save carries "phone-bob" as name and "bob" as name2, the name the player goes
    // by.
    d.name = account_.toLower();
    d.name2 = name_;
    const platform::FormFields fields = {{QStringLiteral("Id"), account_},
                                         {QStringLiteral("SaveFile"), d.toJson()},
                                         {QStringLiteral("LastSeen"), QString()},
                                         {QStringLiteral("Coins"), QStringLiteral("0")},
                                         {QStringLiteral("DonateTime"), QStringLiteral("91")},
                                         {QStringLiteral("Key"), key_}};
    const platform::HttpResult r = vault.post(QStringLiteral("/vault/getdata3.php"), fields);
    return r.ok && r.text == QLatin1String("saved");
}

QString ChatPeer::takeName(VaultProcess& vault, const QString& name) {
    const platform::FormFields fields = {
        {QStringLiteral("Id"), account_}, {QStringLiteral("Key"), key_}, {QStringLiteral("Name"), name}};
    // Returns the body whatever the result's ok flag says, so a refusal can be compared as text.
    // name_ does not change.
    return vault.post(QStringLiteral("/vault/name.php"), fields).text.trimmed();
}

QString ChatPeer::spokenName() const {
    return client_->name();
}

bool ChatPeer::connectTo(const QUrl& backend) {
    client_->setServer(platform::QtChatClient::chatUrl(backend));
    return client_->connectAs({ChatManager::kAppId, ChatManager::kAppVersion, name_, account_, key_});
}

bool ChatPeer::subscribe(const QStringList& channels, int history) {
    return client_->subscribe(channels, history);
}

void ChatPeer::say(const QString& text, const QString& channel) {
    client_->publishMessage(channel, text);
}

void ChatPeer::whisper(const QString& target, const QString& text) {
    client_->sendPrivateMessage(target, text);
}

void ChatPeer::sendRaw(const QByteArray& frame) {
    client_->sendText(frame);
}

void ChatPeer::leave() {
    client_->disconnectFromServer();
}

void ChatPeer::service() {
    client_->service();
}

bool ChatPeer::connected() const {
    return client_->canChat();
}

QStringList ChatPeer::lines(const QString& channel) const {
    QStringList out;
    for (const Heard& h : heard) {
        if (h.channel == channel)
            out.append(h.sender + QStringLiteral(": ") + h.text);
    }
    return out;
}

void ChatPeer::OnGetMessages(const QString& channelName, const QStringList& senders,
                             const QVariantList& messages) {
    // The senders set the count; if messages is shorter, value() yields an invalid variant and the
    // text is empty.
    for (qsizetype i = 0; i < senders.size(); ++i)
        heard.append({channelName, senders[i], messages.value(i).toString()});
}

void ChatPeer::OnPrivateMessage(const QString& sender, const QVariant& message, const QString& channelName) {
    whispers.append({channelName, sender, message.toString()});
}

void ChatPeer::OnSubscribed(const QStringList& channels, const QList<bool>& results) {
    for (qsizetype i = 0; i < channels.size(); ++i) {
        // A channel with no matching result counts as refused, since value() then gives false.
        if (results.value(i))
            joined_.insert(channels[i]);
    }
}

void ChatPeer::OnUnsubscribed(const QStringList& channels) {
    for (const QString& c : channels)
        joined_.remove(c);
}
