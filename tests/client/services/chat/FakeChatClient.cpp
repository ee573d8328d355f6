/*
 * Stands in for the WebSocket under the real chat protocol, so tests can play the service. Frames
 * the client sends are parsed and recorded on one static wire, and frames from the test enter
 * through textReceived() as if the network had brought them. install() must run before a client is
 * made, because it empties the wire and sets the factory.
 */
#include "FakeChatClient.h"

#include <QJsonArray>
#include <QJsonDocument>

FakeChatClient::Wire& FakeChatClient::wire() {
    static Wire w;
    return w;
}

void FakeChatClient::install() {
    wire() = Wire{};
    platform::ChatClient::setFactory(
        [](platform::ChatListener* listener) { return std::make_unique<FakeChatClient>(listener); });
}

void FakeChatClient::uninstall() {
    platform::ChatClient::setFactory({});
    wire().live = nullptr;
}

QList<QJsonObject> FakeChatClient::sent(const QString& op) {
    QList<QJsonObject> out;
    for (const QJsonObject& f : wire().sent) {
        if (f.value(QStringLiteral("op")).toString() == op)
            out.append(f);
    }
    return out;
}

FakeChatClient::FakeChatClient(platform::ChatListener* listener) : ChatClient(listener) {
    wire().live = this;
}

FakeChatClient::~FakeChatClient() {
    // A newer fake may have taken this place already; its entry must stay.
    if (wire().live == this)
        wire().live = nullptr;
}

void FakeChatClient::opens() {
    transportOpened();
}

void FakeChatClient::accepts() {
    opens();
    says({{QStringLiteral("op"), QStringLiteral("connected")}});
}

void FakeChatClient::says(const QJsonObject& frame) {
    textReceived(QJsonDocument(frame).toJson(QJsonDocument::Compact));
}

void FakeChatClient::drops(const QString& why) {
    transportClosed(why);
}

void FakeChatClient::relays(const QString& channel, const QStringList& senders, const QStringList& messages) {
    says({{QStringLiteral("op"), QStringLiteral("messages")},
          {QStringLiteral("channel"), channel},
          {QStringLiteral("senders"), QJsonArray::fromStringList(senders)},
          {QStringLiteral("messages"), QJsonArray::fromStringList(messages)}});
}

bool FakeChatClient::openTransport(QString* why) {
    // A refused open fills in the reason and is not counted, so opened holds only the successes.
    if (wire().refuseOpen) {
        *why = QStringLiteral("no service to go to");
        return false;
    }
    ++wire().opened;
    return true;
}

void FakeChatClient::sendText(const QByteArray& frame) {
    wire().sent.append(QJsonDocument::fromJson(frame).object());
}

void FakeChatClient::closeTransport() {
    ++wire().closed;
    // Reported at once, within the client's own call, so no event loop is needed.
    transportClosed(QStringLiteral("closed by the client"));
}
