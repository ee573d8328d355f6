/*
 * Runs a small HTTP server on the loopback interface for tests, answering each request with a
 * canned reply or passing it to a real backend. Data arriving on a socket gathers there until the
 * request is whole; the request is then recorded and its path looked up among the canned replies.
 * A canned reply wins over the upstream, and a path with neither gets a 404. Besides plain
 * answers, a reply can act out a bad network: silence, a reset or a slow body.
 */
#include "FakeBackend.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <sys/socket.h>

FakeBackend::FakeBackend() {
    answer(QStringLiteral("/vault/regcase2.php"), text("registered"));
    answer(QStringLiteral("/vault/lognew2.php"), text(""));
    answer(QStringLiteral("/vault/getdata3.php"), text("saved"));
    answer(QStringLiteral("/vault/time.php"), text("2026-01-02 03:04:05"));
    // Port 0 lets the system pick a free port.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = server_.nextPendingConnection()) {
            s->setParent(this);
            connect(s, &QTcpSocket::readyRead, this, [this, s] { serve(s); });
        }
    });
}

void FakeBackend::forwardTo(const QUrl& upstream) {
    upstream_ = upstream;
    // Canned replies win over the upstream, so the constructor's defaults must go or those paths
    // would never be forwarded. Replies meant to override the upstream have to be set after this
    // call.
    replies_.clear();
    if (!upstreamClient_)
        upstreamClient_ = new QNetworkAccessManager(this);
}

QList<FakeBackend::Request> FakeBackend::requests(const QString& path) const {
    QList<Request> out;
    for (const Request& r : requests_) {
        if (r.path == path)
            out.append(r);
    }
    return out;
}

void FakeBackend::serve(QTcpSocket* s) {
    // The request so far lives on the socket until it is whole.
    QByteArray buffer = s->property("buffer").toByteArray() + s->readAll();
    s->setProperty("buffer", buffer);
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    // A request may come in pieces; returning here leaves the buffer on the socket for the next
    // readyRead.
    if (headerEnd < 0)
        return;
    const QByteArray head = buffer.left(headerEnd);
    qsizetype length = 0;
    for (const QByteArray& line : head.split('\n')) {
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    }
    // The 4 is the blank line's "\r\n\r\n": with the header ending at 120 and a length of 30, 154
    // bytes are needed.
    if (buffer.size() < headerEnd + 4 + length)
        return;
    s->setProperty("buffer", QByteArray());

    const QList<QByteArray> requestLine = head.left(head.indexOf('\r')).split(' ');
    const QString path = QString::fromLatin1(requestLine.value(1));
    // Recorded before a reply is chosen, so stalled, reset and forwarded requests count too.
    requests_.append(Request{path, QUrlQuery(QString::fromUtf8(buffer.mid(headerEnd + 4, length)))});

    const QByteArray body = buffer.mid(headerEnd + 4, length);
    const auto it = replies_.constFind(path);
    if (it == replies_.constEnd() && upstream_.isValid()) {
        forward(s, requestLine.value(0), path, body);
        return;
    }
    const Reply reply = it != replies_.constEnd() ? *it : text("no such path", 404);
    switch (reply.kind) {
        case Reply::Stall:
            return;  // the socket stays open and silent
        case Reply::Reset: {
            // Linger 0: closing sends a reset instead of an orderly end.
            const linger hard{1, 0};
            setsockopt(int(s->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
            s->abort();
            return;
        }
        case Reply::Trickle: {
            // The full length is announced at once, so the client keeps waiting while the body
            // drips.
            s->write("HTTP/1.1 200 Status\r\nContent-Type: " + reply.contentType + "\r\nContent-Length: " +
                     QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n");
            auto* drip = new QTimer(s);
            auto sent = std::make_shared<qsizetype>(0);
            connect(drip, &QTimer::timeout, s, [s, drip, sent, body = reply.body] {
                // A 3-byte body goes out on ticks one to three, and the fourth stops the timer.
                if (*sent >= body.size()) {
                    drip->stop();
                    return;
                }
                s->write(body.mid((*sent)++, 1));
            });
            drip->start(reply.everyMs);
            return;
        }
        case Reply::Answer:
            write(s, reply.status, reply.contentType, reply.body);
            return;
    }
}

void FakeBackend::forward(QTcpSocket* s, const QByteArray& method, const QString& path,
                          const QByteArray& body) {
    QUrl url = upstream_;
    url.setPath(path);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply* reply =
        method == "GET" ? upstreamClient_->get(request) : upstreamClient_->post(request, body);
    // The socket may be destroyed before the upstream answers; QPointer then reads null.
    connect(reply, &QNetworkReply::finished, this, [reply, socket = QPointer<QTcpSocket>(s)] {
        reply->deleteLater();
        if (!socket)
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Zero means no HTTP response came at all; an error status such as 500 is passed on.
        if (status == 0) {
            socket->abort();  // the backend gave no answer: neither does the network
            return;
        }
        write(socket, status, "text/plain; charset=utf-8", reply->readAll());
    });
}

void FakeBackend::write(QTcpSocket* s, int status, const QByteArray& contentType, const QByteArray& body) {
    s->write("HTTP/1.1 " + QByteArray::number(status) + " Status\r\nContent-Type: " + contentType +
             "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
             body);
    // Closes only after the pending bytes are written, unlike abort.
    s->disconnectFromHost();
}
