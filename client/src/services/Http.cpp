/*
 * Carries the game's requests to the backend and brings the replies back through callbacks or
 * awaiting routines. A request passes the address check made when the base was set, then has its
 * form encoded and, past the request's limit, compressed on a pool thread, and is finally handed
 * to Qt's network manager. The in-flight count covers each of these stages, because waitIdle
 * relies on it. Callbacks run later from the event loop, never inside send, and are dropped if the
 * client is destroyed first.
 */
#include "Http.h"

#include "engine/Engine.h"

#include <QCoreApplication>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <zlib.h>

namespace platform {

// The routine is parked before the request is sent, so the callback already has a token to wake.
// The awaitable owns the state and the callback only watches it: if the suspended routine is
// destroyed before the reply comes, the state goes with it and the reply is dropped without waking
// anything.
void HttpClient::Awaitable::await_suspend(std::coroutine_handle<> h) {
    state_ = std::make_shared<State>();
    const quint64 token = Engine::instance().park(h);
    std::weak_ptr<State> weak = state_;
    client_->send(request_, [weak, token](const HttpResult& r) {
        if (auto s = weak.lock()) {
            s->result = r;
            Engine::instance().wake(token);
        }
    });
}

bool HttpClient::waitIdle(int timeoutMs) {
    QElapsedTimer t;
    t.start();
    QCoreApplication::processEvents();
    while (inFlight() > 0 && t.elapsed() < timeoutMs) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    // One more pass runs what the last replies queued. That may start new requests, so the result
    // is read from the count again instead of assumed from the loop's end.
    QCoreApplication::processEvents();
    return inFlight() == 0;
}

// Keys and values are both percent-encoded, so a '&' or '=' inside them cannot split a field:
// {"Id","a b"},{"N","1&2"} gives Id=a%20b&N=1%262.
QByteArray HttpClient::encodeForm(const FormFields& fields) {
    QByteArray body;
    for (const auto& [key, value] : fields) {
        if (!body.isEmpty()) body += '&';
        body += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

// Returns an empty array on failure, which callers can tell from success because even empty input
// yields a gzip header and trailer. Adding 16 to the window bits of 15 asks zlib for the gzip
// wrapper instead of its own.
QByteArray HttpClient::gzip(const QByteArray& data) {
    z_stream zs{};
    // Level 1: a snapshot of repeated keys shrinks to a small part of itself even so, many times
    // faster than the default level.
    if (deflateInit2(&zs, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // Room for the worst case lets a single deflate call with Z_FINISH complete the stream;
    // anything but Z_STREAM_END counts as failure.
    QByteArray out(qsizetype(deflateBound(&zs, uLong(data.size()))), Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    out.resize(qsizetype(zs.total_out));
    deflateEnd(&zs);
    return rc == Z_STREAM_END ? out : QByteArray();
}

QByteArray HttpClient::wireBody(const HttpRequest& request, bool* compressed) {
    QByteArray body = encodeForm(request.fields);
    bool zipped = false;
    if (request.compressAbove > 0 && body.size() > request.compressAbove) {
        QByteArray gz = gzip(body);
        if (!gz.isEmpty()) {
            body = std::move(gz);
            zipped = true;
        }
    }
    if (compressed)
        *compressed = zipped;
    return body;
}

// Characters are replaced one for one, so the cut stays at `max`: a reply of 200 with max 80 shows
// 80 characters, then "… (200 characters)".
QString HttpClient::excerpt(const QString& reply, int max) {
    QString shown = reply.left(max);
    for (QChar& c : shown) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    }
    if (reply.size() > max)
        shown += QStringLiteral("… (%1 characters)").arg(reply.size());
    return shown;
}

QtHttpClient::QtHttpClient(QObject* parent) : manager_(new QNetworkAccessManager(this)) { setParent(parent); }

bool QtHttpClient::isAllowedBase(const QUrl& base, QString* why) {
    auto refuse = [&](const QString& reason) {
        if (why) *why = reason;
        return false;
    };
    if (!base.isValid() || base.host().isEmpty()) return refuse(QStringLiteral("No backend host is set"));
    const QString scheme = base.scheme().toLower();
    if (scheme == QLatin1String("https")) return true;
    if (scheme != QLatin1String("http")) return refuse(QStringLiteral("Unsupported backend address ") + base.toString());
    const QString host = base.host();
    const QHostAddress address(host);
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || address.isLoopback()) return true;
    return refuse(QStringLiteral("Plain HTTP is allowed to this machine only; use HTTPS for ") + base.toString());
}

// A non-empty refusal_ is what makes send refuse, so it must be cleared on success. A refused
// address also drops the earlier base: requests then fail rather than go to the old host.
bool QtHttpClient::setBaseUrl(const QUrl& base, QString* why) {
    if (isAllowedBase(base, &refusal_)) {
        base_ = base;
        refusal_.clear();
        return true;
    }
    base_ = QUrl();
    if (why) *why = refusal_;
    return false;
}

// Counts as in flight until delivered, so waitIdle waits for refusals as it does for replies.
void QtHttpClient::failSoon(const QString& error, Callback done) {
    ++inFlight_;
    QTimer::singleShot(0, this, [this, error, done] {
        --inFlight_;
        done(HttpResult{false, 0, QString(), error});
    });
}

void QtHttpClient::send(const HttpRequest& request, Callback done) {
    if (!refusal_.isEmpty()) {
        failSoon(refusal_, std::move(done));
        return;
    }
    if (request.method == HttpRequest::PostForm && request.compressAbove > 0) {
        // Every character of the fields takes at least a byte of the form: fields past the limit
        // by that count are surely compressed, and their form is made on the worker thread too (a
        // save of a large inventory is megabytes of text to encode).
        qsizetype least = 0;
        for (const auto& [key, value] : request.fields)
            least += key.size() + value.size() + 2;
        if (least > request.compressAbove) {
            ++inFlight_;
            auto promise = std::make_shared<QPromise<std::pair<QByteArray, QByteArray>>>();
            QFuture<std::pair<QByteArray, QByteArray>> made = promise->future();
            promise->start();
            // (The fields' texts are shared with the request, not copied.)
            QThreadPool::globalInstance()->start([promise, fields = request.fields] {
                QByteArray form = encodeForm(fields);
                QByteArray gz = gzip(form);
                promise->addResult(std::pair{std::move(form), std::move(gz)});
                promise->finish();
            });
            // With this client as context, the continuation runs on its thread, where the count
            // and the network manager may be touched. The count drops here and rises again in
            // transmit within the same call, so no event handler sees a false idle.
            made.then(this, [this, request, done = std::move(done)](
                                const std::pair<QByteArray, QByteArray>& bodies) mutable {
                --inFlight_;
                const auto& [form, gz] = bodies;
                // A compression that failed sends the form as it is.
                transmit(request, gz.isEmpty() ? form : gz, !gz.isEmpty(), std::move(done));
            });
            return;
        }
        // Fields under the limit by character count can still encode past it: with a limit of 100,
        // a two-letter key and 40 "é" count as 44, but each "é" becomes six bytes and the form is
        // 243.
        QByteArray form = encodeForm(request.fields);
        if (form.size() > request.compressAbove) {
            // A large body is compressed on a worker thread, so the frame that saved does not wait
            // for it; the request goes out from the main thread once it is ready (and not at all when
            // this client is gone by then). It is in flight from now on.
            ++inFlight_;
            auto promise = std::make_shared<QPromise<QByteArray>>();
            QFuture<QByteArray> zipped = promise->future();
            promise->start();
            // (The form is shared, not copied, between the two.)
            QThreadPool::globalInstance()->start([promise, form] {
                promise->addResult(gzip(form));
                promise->finish();
            });
            zipped.then(this, [this, request, form, done = std::move(done)](
                                  const QByteArray& gz) mutable {
                --inFlight_;
                // A compression that failed sends the form as it is.
                transmit(request, gz.isEmpty() ? form : gz, !gz.isEmpty(), std::move(done));
            });
            return;
        }
        transmit(request, form, false, std::move(done));
        return;
    }
    transmit(request, request.method == HttpRequest::PostForm ? encodeForm(request.fields) : QByteArray(), false,
             std::move(done));
}

void QtHttpClient::transmit(const HttpRequest& request, const QByteArray& body, bool compressed, Callback done) {
    QUrl url = base_;
    // The base may carry a path of its own: "/api/" loses its slash and joins "/vault/time.php" as
    // "/api/vault/time.php".
    QString path = base_.path();
    if (path.endsWith(u'/')) path.chop(1);
    url.setPath(path + request.path);
    QNetworkRequest req(url);
    req.setTransferTimeout(timeoutMs_);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = nullptr;
    if (request.method == HttpRequest::Get) {
        reply = manager_->get(req);
    } else {
        req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        if (compressed)
            req.setRawHeader(QByteArrayLiteral("Content-Encoding"), QByteArrayLiteral("gzip"));
        bodyBytesSent_ += body.size();
        reply = manager_->post(req, body);
    }
    ++inFlight_;
    // Why the reply was cut off, when it was: it is then no answer at all.
    auto cutOff = std::make_shared<QString>();
    // The transfer timeout only catches silence, so this timer bounds the whole exchange. It is
    // the reply's child and goes away with it.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, [reply, cutOff, ms = deadlineMs_] {
        *cutOff = QStringLiteral("No whole reply within %1 s").arg(ms / 1000.0);
        reply->abort();
    });
    deadline->start(deadlineMs_);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, cutOff](qint64 received, qint64 total) {
        // The first reason stands. A declared size over the cap stops the reply early; an
        // undeclared one is reported as -1, and then only the received count can stop it.
        if (cutOff->isEmpty() && (received > kMaxReplyBytes || total > kMaxReplyBytes)) {
            *cutOff = QStringLiteral("The reply is larger than %1 bytes").arg(kMaxReplyBytes);
            // abort makes the reply emit finished, so the reason has to be set before it for the
            // handler below to find it.
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, cutOff, done = std::move(done)] {
        // Lowered before `done` runs, so a callback that checks the count does not find its own
        // request in it.
        --inFlight_;
        HttpResult r;
        r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (!cutOff->isEmpty()) {
            r.error = *cutOff;
        } else {
            // The text is kept for HTTP errors too, while the error line gets only an excerpt. A
            // connection lost midway can have status 200 and still fail, with Qt's error string.
            r.text = QString::fromUtf8(reply->readAll());
            if (reply->error() == QNetworkReply::NoError && r.status < 400) {
                r.ok = true;
            } else if (r.status >= 400) {
                const QString reason =
                    reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
                r.error =
                    QStringLiteral("HTTP %1 %2: %3").arg(r.status).arg(reason, excerpt(r.text.trimmed()));
            } else {
                r.error = reply->errorString();
            }
        }
        // Deletion waits for the event loop, since this handler runs inside the reply's own
        // signal.
        reply->deleteLater();
        done(r);
    });
}

}  // namespace platform
