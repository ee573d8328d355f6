#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>

class QTcpSocket;

// A tiny HTTP responder on loopback in the backend's place: each path answers
// as it is told (a status and a body, a connection reset, or nothing at all),
// and every request is recorded. Until told otherwise it answers like a
// healthy backend with no snapshot for anyone.
class FakeBackend : public QObject {
public:
    struct Reply {
        enum Kind { Answer, Reset, Stall };
        Kind kind = Answer;
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/plain; charset=utf-8";
    };
    static Reply text(QByteArray body, int status = 200) {
        return Reply{Reply::Answer, status, std::move(body)};
    }
    static Reply html(QByteArray body, int status) {
        return Reply{Reply::Answer, status, std::move(body), "text/html"};
    }
    static Reply reset() { return Reply{Reply::Reset}; }
    static Reply stall() { return Reply{Reply::Stall}; }

    struct Request {
        QString path;
        QUrlQuery form;
        QString field(const QString& name) const { return form.queryItemValue(name, QUrl::FullyDecoded); }
    };

    FakeBackend();

    void answer(const QString& path, Reply reply) { replies_[path] = std::move(reply); }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort())); }
    QList<Request> requests(const QString& path) const;
    int count(const QString& path) const { return int(requests(path).size()); }

private:
    void serve(QTcpSocket* socket);

    QTcpServer server_;
    QHash<QString, Reply> replies_;
    QList<Request> requests_;
};
