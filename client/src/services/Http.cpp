#include "Http.h"

#include "engine/Engine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace platform {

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
    QCoreApplication::processEvents();
    return inFlight() == 0;
}

QByteArray HttpClient::encodeForm(const FormFields& fields) {
    QByteArray body;
    for (const auto& [key, value] : fields) {
        if (!body.isEmpty()) body += '&';
        body += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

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
    QUrl url = base_;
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
        reply = manager_->post(req, encodeForm(request.fields));
    }
    ++inFlight_;
    // Why the reply was cut off, when it was: it is then no answer at all.
    auto cutOff = std::make_shared<QString>();
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, [reply, cutOff, ms = deadlineMs_] {
        *cutOff = QStringLiteral("No whole reply within %1 s").arg(ms / 1000.0);
        reply->abort();
    });
    deadline->start(deadlineMs_);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, cutOff](qint64 received, qint64 total) {
        if (cutOff->isEmpty() && (received > kMaxReplyBytes || total > kMaxReplyBytes)) {
            *cutOff = QStringLiteral("The reply is larger than %1 bytes").arg(kMaxReplyBytes);
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, cutOff, done = std::move(done)] {
        --inFlight_;
        HttpResult r;
        r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (!cutOff->isEmpty()) {
            r.error = *cutOff;
        } else {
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
        reply->deleteLater();
        done(r);
    });
}

}  // namespace platform
