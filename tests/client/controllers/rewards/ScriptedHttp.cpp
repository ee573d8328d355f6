/*
 * Chooses each reply at the moment of sending and hands it over from a zero-delay timer, so a
 * callback runs only when the event loop turns. A reply scripted for a path comes first, then the
 * promotion codes, and a path with neither gets a 404.
 */
#include "ScriptedHttp.h"

#include <QTimer>

const QString ScriptedHttp::kPromotions = QStringLiteral("/vault/getdata4.php");

namespace {
QString field(const platform::HttpRequest& r, const QString& name) {
    for (const auto& [key, value] : r.fields) {
        if (key == name)
            return value;
    }
    return QString();
}
}  // namespace

void ScriptedHttp::answer(const QString& path, const QString& text) {
    replies_[path] = platform::HttpResult{true, 200, text, QString()};
}

void ScriptedHttp::fail(const QString& path, const QString& error) {
    replies_[path] = platform::HttpResult{false, 0, QString(), error};
}

void ScriptedHttp::promotion(const QString& slot, const QString& code) {
    codes_[slot] = code;
}

void ScriptedHttp::send(const platform::HttpRequest& request, Callback done) {
    sent_.append(request);
    platform::HttpResult result{false, 404, QStringLiteral("not found"),
                                QStringLiteral("Error 404: not found")};
    // Checked before the promotions, so answer() or fail() on kPromotions overrides every slot
    // code.
    if (replies_.contains(request.path)) {
        result = replies_.value(request.path);
    } else if (request.path == kPromotions) {
        result =
            platform::HttpResult{true, 200, codes_.value(field(request, QStringLiteral("Promo"))), QString()};
    }
    ++inFlight_;
    // The result is captured by value, so changing the script later doesn't alter a reply under
    // way. The count drops before done runs, so a callback no longer sees its own request in
    // flight.
    QTimer::singleShot(0, this, [this, result, done] {
        --inFlight_;
        done(result);
    });
}

QList<platform::HttpRequest> ScriptedHttp::sent(const QString& path) const {
    QList<platform::HttpRequest> out;
    for (const platform::HttpRequest& r : sent_) {
        if (r.path == path)
            out.append(r);
    }
    return out;
}

QStringList ScriptedHttp::promotionsAsked() const {
    QStringList out;
    for (const platform::HttpRequest& r : sent(kPromotions))
        out.append(field(r, QStringLiteral("Promo")));
    return out;
}
