/*
 * Runs the backend executable as a child process and sends it requests over HTTP. A start reads
 * the bound port from the server's own output and keeps it, so url() and later starts use the same
 * one. post() therefore needs a successful start before it.
 */
#include "VaultProcess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRegularExpression>

VaultProcess::VaultProcess() : database_(dir_.filePath(QStringLiteral("vault.sqlite"))) {
    process_.setProcessChannelMode(QProcess::MergedChannels);
}

VaultProcess::~VaultProcess() {
    stop();
}

bool VaultProcess::start(QString* error) {
    const QString listen = QStringLiteral("127.0.0.1:%1").arg(port_);
    process_.start(QStringLiteral(VAULT_SERVER),
                   QStringList{QStringLiteral("--listen"), listen, QStringLiteral("--db"), database_,
                               QStringLiteral("--data"), QStringLiteral(VAULT_DATA)} +
                       extra_);
    static const QRegularExpression listening(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
    // Output of earlier runs stays in output_, so a restart matching from the beginning would
    // accept the previous run's listening line.
    const qsizetype from = output_.size();  // what this start prints
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        process_.waitForReadyRead(100);
        output_ += QString::fromUtf8(process_.readAll());
        const auto m = listening.match(output_, from);
        if (m.hasMatch()) {
            port_ = m.captured(1).toInt();
            return true;
        }
        if (process_.state() == QProcess::NotRunning)
            break;
    }
    // The message is built before stop(), so anything printed during shutdown reaches output() but
    // not *error.
    if (error)
        *error = QStringLiteral("vault-server did not start: ") + output_;
    stop();
    return false;
}

void VaultProcess::stop() {
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    // Asks first and kills after five seconds, so a stop can block for about ten.
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
    output_ += QString::fromUtf8(process_.readAll());
}

platform::HttpResult VaultProcess::post(const QString& path, const platform::FormFields& fields) {
    platform::QtHttpClient client;
    client.setBaseUrl(url());
    platform::HttpResult out;
    // This error remains if no reply arrives before waitIdle() gives up.
    out.error = QStringLiteral("no reply");
    client.send(platform::HttpRequest{platform::HttpRequest::PostForm, path, fields},
                [&out](const platform::HttpResult& r) { out = r; });
    client.waitIdle(10000);
    return out;
}
