#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <coroutine>
#include <functional>
#include <memory>

class QNetworkAccessManager;

#include "core/Installable.h"

namespace platform {

using FormFields = QList<QPair<QString, QString>>;

struct HttpRequest {
    enum Method { Get, PostForm };
    Method method = Get;
    QString path;       // "/vault/time.php", joined to the backend host
    FormFields fields;  // URL-encoded in this order
    // A form body longer than this many bytes goes gzip-compressed (Content-Encoding: gzip); 0 never.
    int compressAbove = 0;
};

struct HttpResult {
    bool ok = false;  // false: a transport error (no answer, or an HTTP error status)
    int status = 0;   // HTTP status, 0 when none arrived
    QString text;     // the reply body
    QString error;    // what went wrong, when !ok
};

// The HTTP transport to the backend. Replies and errors are delivered on the
// main thread, from the event loop. A routine awaits a request:
//   const platform::FormFields fields = {{"Id", id}};
//   platform::HttpResult r = co_await platform::http().post("/vault/lognew2.php", fields);
// (build the fields before the co_await: GCC 12 miscompiles a braced list
// inside a co_await expression).
class QtHttpClient;

class HttpClient : public QObject, public Installable<HttpClient, QtHttpClient> {
    Q_OBJECT
public:
    using Callback = std::function<void(const HttpResult&)>;

    virtual void send(const HttpRequest& request, Callback done) = 0;
    virtual int inFlight() const = 0;

    // Awaitable requests for timed routines.
    class Awaitable {
    public:
        Awaitable(HttpClient* client, HttpRequest request) : client_(client), request_(std::move(request)) {}
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h);
        HttpResult await_resume() const { return state_ ? state_->result : HttpResult{}; }

    private:
        struct State {
            HttpResult result;
        };
        HttpClient* client_;
        HttpRequest request_;
        std::shared_ptr<State> state_;
    };
    Awaitable get(const QString& path) { return Awaitable(this, HttpRequest{HttpRequest::Get, path, {}}); }
    Awaitable post(const QString& path, const FormFields& fields, int compressAbove = 0) {
        return Awaitable(this, HttpRequest{HttpRequest::PostForm, path, fields, compressAbove});
    }

    // Waits (running the event loop) until nothing is in flight or the time
    // is up. Headless runs treat the network as instant in game time.
    bool waitIdle(int timeoutMs);


    // application/x-www-form-urlencoded, fields in the given order.
    static QByteArray encodeForm(const FormFields& fields);
    // `data` as one gzip stream, compressed fast (a save must not wait on it).
    static QByteArray gzip(const QByteArray& data);
    // The body a request puts on the wire: its form, compressed when it is longer than the request
    // allows (`compressed` tells which).
    static QByteArray wireBody(const HttpRequest& request, bool* compressed = nullptr);

    // What of a reply may go into the log: its first `max` characters on one
    // line (line breaks and other control characters shown as spaces), and
    // its length when there was more. A reply can be a whole save, and the log
    // is no place for one.
    static constexpr int kLoggedChars = 80;
    static QString excerpt(const QString& reply, int max = kLoggedChars);
};

inline HttpClient& http() { return HttpClient::current(); }

// Qt Network against the backend host. Plain HTTP is allowed to loopback
// only; any other host must be HTTPS. Without a host every request fails, as
// when offline.
//
// A reply must come whole within the deadline and stay under the size cap;
// otherwise the request fails as one that got no answer (its text is not
// kept), so a reply that trickles in a byte at a time, or one that does not
// end, cannot hold the game up or fill its memory.
class QtHttpClient : public HttpClient {
    Q_OBJECT
public:
    explicit QtHttpClient(QObject* parent = nullptr);

    // Sets the backend host; returns false (and refuses every request, giving
    // the reason in `why`) for an address that is neither HTTPS nor loopback HTTP.
    bool setBaseUrl(const QUrl& base, QString* why = nullptr);
    QUrl baseUrl() const { return base_; }
    static bool isAllowedBase(const QUrl& base, QString* why = nullptr);
    // How long a request may wait for the next byte of its reply.
    void setTimeoutMs(int ms) { timeoutMs_ = ms; }
    // How long the whole exchange may take, first byte sent to last byte read.
    void setDeadlineMs(int ms) { deadlineMs_ = ms; }
    int deadlineMs() const { return deadlineMs_; }

    // The largest reply read: far above the largest save the backend takes.
    static constexpr qint64 kMaxReplyBytes = qint64(16) << 20;

    void send(const HttpRequest& request, Callback done) override;
    int inFlight() const override { return inFlight_; }
    // The request bodies sent so far, in bytes as they went on the wire.
    qint64 bodyBytesSent() const { return bodyBytesSent_; }

private:
    void failSoon(const QString& error, Callback done);
    void transmit(const HttpRequest& request, const QByteArray& body, bool compressed, Callback done);

    QNetworkAccessManager* manager_;
    QUrl base_;
    QString refusal_ = QStringLiteral("No backend host is set");
    int inFlight_ = 0;
    qint64 bodyBytesSent_ = 0;
    int timeoutMs_ = 15000;
    int deadlineMs_ = 30000;
};

}  // namespace platform
