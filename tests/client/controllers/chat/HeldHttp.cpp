/*
 * Logs each request, then either parks its callback under the path or forwards it to the wrapped
 * transport. A parked callback runs with whatever result the test hands to answer().
 */
#include "HeldHttp.h"

#include <QTimer>

QList<platform::HttpRequest> HeldHttp::asked(const QString& path) const {
    QList<platform::HttpRequest> out;
    for (const platform::HttpRequest& r : asked_) {
        if (r.path == path)
            out.append(r);
    }
    return out;
}

int HeldHttp::waiting(const QString& path) const {
    int n = 0;
    for (const auto& [p, done] : waiting_)
        n += p == path ? 1 : 0;
    return n;
}

void HeldHttp::answer(const QString& path, const platform::HttpResult& result) {
    for (qsizetype i = 0; i < waiting_.size(); ++i) {
        if (waiting_[i].first != path)
            continue;
        Callback done = waiting_.takeAt(i).second;
        // Being the timer's context, this object cancels the call if it is destroyed first.
        QTimer::singleShot(0, this, [done, result] { done(result); });
        return;
    }
}

platform::HttpResult HeldHttp::reply(int status, const QString& text) {
    // Redirects count as success too; 409 gives ok false and the error "HTTP 409", with the text
    // kept.
    const bool ok = status >= 200 && status < 400;
    return platform::HttpResult{ok, status, text, ok ? QString() : QStringLiteral("HTTP %1").arg(status)};
}

void HeldHttp::send(const platform::HttpRequest& request, Callback done) {
    asked_.append(request);
    if (held_.contains(request.path)) {
        waiting_.append({request.path, std::move(done)});
        return;
    }
    inner_.send(request, std::move(done));
}
