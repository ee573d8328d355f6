#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>

class QNetworkAccessManager;
class QTcpSocket;

// A tiny HTTP responder on loopback in the backend's place: each path answers
// as it is told (a status and a body, a connection reset, nothing at all, or a
// body that trickles in a byte at a time), and every request is recorded.
// Until told otherwise it answers like a healthy backend with no snapshot for
// anyone. In front of a real backend (forwardTo) it is the network in between:
// the paths it is told to answer get its answer, every other request goes on
// to the backend and comes back with the backend's reply.
class FakeBackend : public QObject {
public:
    struct Reply {
        enum Kind { Answer, Reset, Stall, Trickle };
        Kind kind = Answer;
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/plain; charset=utf-8";
        int everyMs = 0;
    };
    static Reply text(QByteArray body, int status = 200) {
        return Reply{Reply::Answer, status, std::move(body)};
    }
    static Reply html(QByteArray body, int status) {
        return Reply{Reply::Answer, status, std::move(body), "text/html"};
    }
    static Reply reset() { return Reply{Reply::Reset}; }
    static Reply stall() { return Reply{Reply::Stall}; }
    // A 200 reply of `body` whose bytes come one every `everyMs`, never all at once.
    static Reply trickle(QByteArray body, int everyMs) {
        Reply r{Reply::Trickle, 200, std::move(body)};
        r.everyMs = everyMs;
        return r;
    }

    struct Request {
        QString path;
        QUrlQuery form;
        QString field(const QString& name) const { return form.queryItemValue(name, QUrl::FullyDecoded); }
    };

    FakeBackend();

    void answer(const QString& path, Reply reply) { replies_[path] = std::move(reply); }
    // Requests of this path go on to the backend again (forwardTo), or get a 404.
    void forget(const QString& path) { replies_.remove(path); }
    // Stands in front of the backend at `upstream`: only the paths given an
    // answer from now on are answered here.
    void forwardTo(const QUrl& upstream);
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort())); }
    QList<Request> requests(const QString& path) const;
    void clearRequests() { requests_.clear(); }
    int count(const QString& path) const { return int(requests(path).size()); }

private:
    void serve(QTcpSocket* socket);
    void forward(QTcpSocket* socket, const QByteArray& method, const QString& path, const QByteArray& body);
    static void write(QTcpSocket* socket, int status, const QByteArray& contentType, const QByteArray& body);

    QTcpServer server_;
    QNetworkAccessManager* upstreamClient_ = nullptr;
    QUrl upstream_;
    QHash<QString, Reply> replies_;
    QList<Request> requests_;
};
