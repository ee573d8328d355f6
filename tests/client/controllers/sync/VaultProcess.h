#pragma once

#include "services/Http.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

// The real backend as a child process on a loopback port, with its SQLite file
// in a folder of its own. It can be stopped and started again on the same port
// and the same file, as a server that goes down and comes back.
class VaultProcess {
public:
    VaultProcess();
    ~VaultProcess();

    // Starts the server (on a free port the first time, on the same port
    // after that); false, with what it printed, when it does not come up.
    bool start(QString* error = nullptr);
    void stop();
    // Serves the accounts of `other` (its SQLite file), as servers behind one
    // balancer share one database; takes effect at the next start.
    void shareStoreOf(const VaultProcess& other) { database_ = other.database_; }
    // Flags added to the next starts (the test clock, say).
    void setExtraArgs(const QStringList& args) { extra_ = args; }
    bool running() const { return process_.state() != QProcess::NotRunning; }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port_)); }
    QString output() const { return output_; }

    // A request of our own, straight to the server (no game in between).
    platform::HttpResult post(const QString& path, const platform::FormFields& fields);

private:
    QTemporaryDir dir_;
    QString database_;
    QProcess process_;
    int port_ = 0;
    QString output_;
    QStringList extra_;
};
