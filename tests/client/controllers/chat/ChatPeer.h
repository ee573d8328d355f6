#pragma once

#include "services/ChatListener.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

class VaultProcess;

namespace platform {
class ChatClient;
}

// Another player of the chat, without a game of its own: an account on a server, one chat connection,
// and a record of everything the service told it.
class ChatPeer : public platform::ChatListener {
public:
    struct Heard {
        QString channel;
        QString sender;
        QString text;
    };

    // A player of that name with an account of its own (Id and key made up here).
    explicit ChatPeer(QString name);
    ~ChatPeer() override;

    // Speaks for another account instead (a second device of a player).
    void useAccount(const QString& id, const QString& key);
    // Speaks for an account of that Id with a key of its own (a player whose name is not its device's).
    void useAccount(const QString& id) { account_ = id; }
    // Registers the account on that server and saves a snapshot that names the player (as a game does
    // when its player picks the name), so that the account holds the name while nobody else does.
    bool registerOn(VaultProcess& vault);
    // Registers the account without a save: a player who never chose a name.
    bool registerNameless(VaultProcess& vault);
    // Asks the server for a name for the account (/vault/name.php): its answer, "ok", "taken", ...
    QString takeName(VaultProcess& vault, const QString& name);
    // The account Id.
    QString account() const { return account_; }
    // The name the service says this connection speaks under.
    QString spokenName() const;
    // Starts connecting to the chat of that server; connected() tells when the service took it.
    bool connectTo(const QUrl& backend);
    bool subscribe(const QStringList& channels, int history = 0);
    void say(const QString& text, const QString& channel = QStringLiteral("general"));
    void whisper(const QString& target, const QString& text);
    // A frame as it stands, for what the game's client never sends.
    void sendRaw(const QByteArray& frame);
    void leave();
    // The per-frame call.
    void service();

    QString name() const { return name_; }
    bool connected() const;
    bool joined(const QString& channel = QStringLiteral("general")) const {
        return joined_.contains(channel);
    }
    // "sender: text" for each public message heard on the channel, oldest first.
    QStringList lines(const QString& channel = QStringLiteral("general")) const;

    QList<Heard> heard;     // public messages
    QList<Heard> whispers;  // private ones (channel "SENDER:TARGET")
    QStringList refusals;   // reasons
    int disconnects = 0;

    // What the client calls.
    void DebugReturn(platform::ChatDebugLevel, const QString&) override {}
    void OnChatStateChange(platform::ChatState) override {}
    void OnConnected() override {}
    void OnDisconnected() override { ++disconnects; }
    void OnGetMessages(const QString& channelName, const QStringList& senders,
                       const QVariantList& messages) override;
    void OnPrivateMessage(const QString& sender, const QVariant& message,
                          const QString& channelName) override;
    void OnSubscribed(const QStringList& channels, const QList<bool>& results) override;
    void OnUnsubscribed(const QStringList& channels) override;
    void OnStatusUpdate(const QString&, int, bool, const QVariant&) override {}
    void OnUserSubscribed(const QString&, const QString&) override {}
    void OnUserUnsubscribed(const QString&, const QString&) override {}
    void OnRefused(const QString& reason, const QString&) override { refusals.append(reason); }

private:
    class Client;
    std::unique_ptr<Client> client_;
    QString name_;
    QString account_;
    QString key_;
    QSet<QString> joined_;
};
