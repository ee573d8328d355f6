#include "FakeBackend.h"

#include <QTcpSocket>
#include <sys/socket.h>

FakeBackend::FakeBackend() {
    answer(QStringLiteral("/vault/regcase2.php"), text("registered"));
    answer(QStringLiteral("/vault/lognew2.php"), text(""));
    answer(QStringLiteral("/vault/getdata3.php"), text("saved"));
    answer(QStringLiteral("/vault/time.php"), text("2026-01-02 03:04:05"));
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* s = server_.nextPendingConnection()) {
            s->setParent(this);
            connect(s, &QTcpSocket::readyRead, this, [this, s] { serve(s); });
        }
    });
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
    if (headerEnd < 0)
        return;
    const QByteArray head = buffer.left(headerEnd);
    qsizetype length = 0;
    for (const QByteArray& line : head.split('\n')) {
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    }
    if (buffer.size() < headerEnd + 4 + length)
        return;
    s->setProperty("buffer", QByteArray());

    const QList<QByteArray> requestLine = head.left(head.indexOf('\r')).split(' ');
    const QString path = QString::fromLatin1(requestLine.value(1));
    requests_.append(Request{path, QUrlQuery(QString::fromUtf8(buffer.mid(headerEnd + 4, length)))});

    const auto it = replies_.constFind(path);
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
        case Reply::Answer:
            s->write("HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\nContent-Type: " +
                     reply.contentType + "\r\nContent-Length: " + QByteArray::number(reply.body.size()) +
                     "\r\nConnection: close\r\n\r\n" + reply.body);
            s->disconnectFromHost();
            return;
    }
}
