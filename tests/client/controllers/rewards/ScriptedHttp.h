#pragma once

#include "services/Http.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The backend as a script in the test's hands, without a network: each path answers as it is told
// (a text, or a transport error), the promotion request answers with the code of the slot asked for
// ("" for a slot without one, as the backend does), and every request is recorded. Replies come from
// the event loop, after the request has been sent, as real ones do.
class ScriptedHttp : public platform::HttpClient {
public:
    void answer(const QString& path, const QString& text);
    void fail(const QString& path, const QString& error);
    void promotion(const QString& slot, const QString& code);

    void send(const platform::HttpRequest& request, Callback done) override;
    int inFlight() const override { return inFlight_; }

    QList<platform::HttpRequest> sent(const QString& path) const;
    // The "Promo" field of every promotion request, in the order they were sent.
    QStringList promotionsAsked() const;

    static const QString kPromotions;

private:
    QHash<QString, platform::HttpResult> replies_;
    QHash<QString, QString> codes_;
    QList<platform::HttpRequest> sent_;
    int inFlight_ = 0;
};
