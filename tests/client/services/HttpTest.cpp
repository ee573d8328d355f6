/*
 * Tests the HTTP client against real sockets on loopback, then a routine that awaits a reply
 * through the frame loop. In the first part OneShotServer plays the backend, and sendAndWait turns
 * the callback interface into a plain return value. Client and server share one thread, so the
 * server can answer only while the client's wait runs the event loop. In the second part
 * ManualHttp replaces the network, so a test decides at which point between two engine steps the
 * reply arrives.
 */
#include "services/Http.h"
#include "engine/Engine.h"
#include "engine/Routine.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

// A one-reply HTTP server on loopback: records the request it got and answers
// with the given status and body (or drops the connection).
class OneShotServer : public QObject {
public:
    // Port 0 lets the system choose a free port, which url() then reports, so tests do not clash
    // over a fixed one.
    OneShotServer(int status, QByteArray body, bool drop = false) : status_(status), body_(std::move(body)), drop_(drop) {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* s = server_.nextPendingConnection();
            // A request may arrive in several pieces, so this runs once for each piece, adds it to
            // request_ and answers only when headers and body are complete.
            connect(s, &QTcpSocket::readyRead, this, [this, s] {
                request_ += s->readAll();
                const qsizetype headerEnd = request_.indexOf("\r\n\r\n");
                if (headerEnd < 0) return;
                const qsizetype lengthAt = request_.toLower().indexOf("content-length:");
                // 15 is the length of "content-length:". The 12 characters after it may reach past
                // the line end, so the text is cut at the carriage return: " 42\r\n" gives 42.
                // Without the header the length is 0.
                const int length = lengthAt < 0 ? 0 : request_.mid(lengthAt + 15, 12).trimmed().split('\r').first().toInt();
                // The 4 is the blank line's "\r\n\r\n". Answering earlier would leave request()
                // without the end of the form.
                if (request_.size() < headerEnd + 4 + length) return;
                if (drop_) {
                    // Closes the connection at once without a reply, after the request was fully
                    // read, so the client sees a drop and not a refused connection.
                    s->abort();
                    return;
                }
                s->write("HTTP/1.1 " + QByteArray::number(status_) + " X\r\nContent-Length: " +
                         QByteArray::number(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_);
                // Closes only after the pending reply has been written, unlike abort().
                s->disconnectFromHost();
            });
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort())); }
    QByteArray request() const { return request_; }

private:
    QTcpServer server_;
    int status_;
    QByteArray body_;
    bool drop_;
    QByteArray request_;
};

// The callback writes to local variables, so the wait has to come before the return. The done flag
// shows that the callback really ran; without it, an untouched result could pass for a failed
// request.
platform::HttpResult sendAndWait(platform::QtHttpClient& client, const platform::HttpRequest& r) {
    platform::HttpResult out;
    bool done = false;
    client.send(r, [&](const platform::HttpResult& res) {
        out = res;
        done = true;
    });
    client.waitIdle(5000);
    EXPECT_TRUE(done);
    return out;
}

TEST(HttpTest, FormPostSendsFieldsInOrderAndReturnsTheBody) {
    OneShotServer server(200, "121");
    platform::QtHttpClient client;
    ASSERT_TRUE(client.setBaseUrl(server.url()));
    const platform::HttpResult r = sendAndWait(
        client, {platform::HttpRequest::PostForm, "/vault/getdata3.php",
                 {{"Id", "AB 1"}, {"SaveFile", "{\"a\":\"é&=\"}"}, {"Coins", "42"}}});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.text, "121");
    const QByteArray req = server.request();
    EXPECT_TRUE(req.startsWith("POST /vault/getdata3.php HTTP/1.1")) << req.constData();
    EXPECT_TRUE(req.toLower().contains("content-type: application/x-www-form-urlencoded"));
    // Spaces become %20 and not a plus sign, é is encoded as its two UTF-8 bytes %C3%A9, and the &
    // and = inside a value are escaped so they cannot split the field. The fields keep the order
    // in which they were given.
    EXPECT_TRUE(req.endsWith("Id=AB%201&SaveFile=%7B%22a%22%3A%22%C3%A9%26%3D%22%7D&Coins=42")) << req.constData();
}

// An HTTP error status counts as a failure even though a complete reply with a body arrived, so
// callers need to check ok alone.
TEST(HttpTest, ErrorsAreTransportFailures) {
    struct Case {
        const char* what;
        int status;
        bool drop;
        const char* errorHas;
    };
    const Case cases[] = {
        {"refused by the server", 403, false, "HTTP 403"},
        {"server error", 500, false, "HTTP 500"},
        {"connection dropped", 200, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OneShotServer server(c.status, "key mismatch", c.drop);
        platform::QtHttpClient client;
        ASSERT_TRUE(client.setBaseUrl(server.url()));
        const platform::HttpResult r = sendAndWait(client, {platform::HttpRequest::PostForm, "/vault/lognew2.php", {}});
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_TRUE(r.error.contains(QLatin1String(c.errorHas))) << r.error.toStdString();
    }
}

TEST(HttpTest, OnlyLoopbackMayUsePlainHttp) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8480", true},   {"http://localhost:8480", true},     {"http://[::1]:8480", true},
        {"https://vault.example.org", true}, {"http://vault.example.org", false}, {"http://10.0.0.5:80", false},
        {"ftp://127.0.0.1", false},          {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(platform::QtHttpClient::isAllowedBase(QUrl(QString::fromLatin1(c.url))), c.allowed);
    }
}

// A refused base URL leaves the client without a backend, as if none had been set. Requests must
// then still call back with a failure, or waiting routines would never go on.
TEST(HttpTest, WithoutABackendEveryRequestFails) {
    platform::QtHttpClient client;
    EXPECT_FALSE(client.setBaseUrl(QUrl("http://vault.example.org")));
    const platform::HttpResult r = sendAndWait(client, {platform::HttpRequest::Get, "/vault/time.php", {}});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains("HTTPS"));
    platform::QtHttpClient none;
    EXPECT_FALSE(sendAndWait(none, {platform::HttpRequest::Get, "/vault/time.php", {}}).ok);
}

TEST(HttpTest, UnreachableServerFails) {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    // Read before close(), because a server that is not listening reports port 0.
    const quint16 port = probe.serverPort();
    probe.close();  // nobody listens there now
    platform::QtHttpClient client;
    client.setBaseUrl(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)));
    const platform::HttpResult r = sendAndWait(client, {platform::HttpRequest::Get, "/vault/time.php", {}});
    EXPECT_FALSE(r.ok);
    // Status 0 means that no HTTP reply came at all, in contrast to a 403 or 500.
    EXPECT_EQ(r.status, 0);
}

// A routine awaiting a request, over the real frame loop.
class HttpRoutineTest : public ::testing::Test {
protected:
    // The engine is one shared instance, so it is reset on both sides of a test to keep a waiting
    // routine from being resumed in another one.
    void SetUp() override { platform::Engine::instance().reset(); }
    void TearDown() override { platform::Engine::instance().reset(); }
};

// A transport that answers when told to.
class ManualHttp : public platform::HttpClient {
public:
    // Requests in the order they were sent, each with its callback. A test replies by calling the
    // second member of an entry.
    QList<QPair<platform::HttpRequest, Callback>> pending;
    void send(const platform::HttpRequest& r, Callback done) override { pending.append({r, std::move(done)}); }
    int inFlight() const override { return int(pending.size()); }
};

// Runs up to the await during the call itself, so the request is already pending when fetch
// returns. The pointers must stay valid until the routine has finished or the engine has been
// reset.
platform::Routine fetch(platform::HttpClient* http, platform::HttpResult* out, bool* done) {
    const platform::FormFields fields = {{"a", "1"}};
    *out = co_await http->post("/vault/version3.php", fields);
    *done = true;
}

// The first step shows that frames alone do not resume the routine. The reply only makes it ready,
// and the following step runs it, so routine code always runs inside the frame loop.
TEST_F(HttpRoutineTest, HttpReplyResumesTheRoutineInTheNextFrame) {
    ManualHttp http;
    platform::HttpResult result;
    bool done = false;
    fetch(&http, &result, &done);
    ASSERT_EQ(http.pending.size(), 1);
    EXPECT_EQ(http.pending[0].first.path, "/vault/version3.php");
    platform::Engine::instance().step(0.1);
    EXPECT_FALSE(done);
    http.pending[0].second(platform::HttpResult{true, 200, QStringLiteral("121"), QString()});
    EXPECT_FALSE(done) << "replies resume in the frame loop, not inside the transport";
    platform::Engine::instance().step(0.1);
    EXPECT_TRUE(done);
    EXPECT_EQ(result.text, "121");
}

// The reset drops the waiting routine, but the transport still holds its callback. Calling that
// later must neither resume the routine nor write to its result.
TEST_F(HttpRoutineTest, ReplyAfterResetIsIgnored) {
    ManualHttp http;
    platform::HttpResult result;
    bool done = false;
    fetch(&http, &result, &done);
    platform::Engine::instance().reset();
    http.pending[0].second(platform::HttpResult{true, 200, QStringLiteral("late"), QString()});
    platform::Engine::instance().step(0.1);
    EXPECT_FALSE(done);
}

}  // namespace
