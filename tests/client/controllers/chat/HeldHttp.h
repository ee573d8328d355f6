#pragma once

#include "services/Http.h"

#include <QList>
#include <QSet>
#include <QString>
#include <utility>

// The game's HTTP transport with some paths in the test's hands: a request to a held path waits until the
// test answers it, as one the network is slow on; every other request goes on to the transport it
// wraps. Held requests do not count as in flight, so frames do not wait for them.
class HeldHttp : public platform::HttpClient {
public:
    explicit HeldHttp(platform::HttpClient& inner) : inner_(inner) {}

    void hold(const QString& path) { held_.insert(path); }
    // Every request to the path so far, answered or not, oldest first.
    QList<platform::HttpRequest> asked(const QString& path) const;
    // How many requests to the path wait for their answer.
    int waiting(const QString& path) const;
    // Answers the oldest waiting request to the path (from the event loop, as a reply comes).
    void answer(const QString& path, const platform::HttpResult& result);
    static platform::HttpResult reply(int status, const QString& text);

    void send(const platform::HttpRequest& request, Callback done) override;
    int inFlight() const override { return inner_.inFlight(); }

private:
    platform::HttpClient& inner_;
    QSet<QString> held_;
    QList<platform::HttpRequest> asked_;
    QList<std::pair<QString, Callback>> waiting_;
};
