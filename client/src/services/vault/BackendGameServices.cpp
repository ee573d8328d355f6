/*
 * Turns achievement and leaderboard calls into keyed posts to the backend and its tab-separated
 * replies into rows. Requests pass through keyedPost(), which fetches the credentials, puts them
 * ahead of the call's own fields and hands the result to a callback. fetch() is the shared path of
 * both views: it parses the reply with the given function, logs the skipped lines and passes on
 * the rest. Results arrive through callbacks, and those still pending when the object is destroyed
 * are dropped.
 */
#include "BackendGameServices.h"

#include "core/Log.h"

#include "VaultProtocol.h"

#include <QMetaObject>
#include <QTimeZone>

namespace platform {

namespace {

namespace field = protocol::field;

const QString kReport = QLatin1String(protocol::path::kAchievement);
const QString kAchievements = QLatin1String(protocol::path::kAchievements);
const QString kBoard = QLatin1String(protocol::path::kLeaderboard);

// The reply's lines without the empty ones (the reply ends in a line break).
QStringList replyLines(const QString& reply) {
    return reply.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Only the first 80 characters of the line are quoted, which keeps a long unexpected reply from
// flooding the log.
void skipped(QStringList* problems, const QString& what, const QString& line) {
    if (problems)
        problems->append(QStringLiteral("not %1: %2").arg(what, line.left(80)));
}

// What went wrong with a request, for the log and the panel.
QString failure(const HttpResult& r) {
    if (!r.ok)
        return r.error.isEmpty() ? QStringLiteral("no answer") : r.error;
    return QString();
}

}  // namespace

BackendGameServices::BackendGameServices(QObject* parent) : GameServices() {
    setParent(parent);
}

BackendGameServices::~BackendGameServices() {
    // Restores the earlier services only while this object is still the installed one, so a later
    // installation is not undone. The QPointer yields null if the replaced object has been
    // destroyed meanwhile.
    if (installed_ && &GameServices::current() == this)
        GameServices::install(replaced_.data());
}

void BackendGameServices::installOverCurrent() {
    // Must be read before install(), after which current() would be this object.
    replaced_ = &GameServices::current();
    installed_ = true;
    GameServices::install(this);
}

bool BackendGameServices::isAuthenticated() const {
    // Without a test set, the player counts as signed out.
    return signedIn_ && signedIn_();
}

void BackendGameServices::reportProgress(const QString& achievementId, double progress, Done done) {
    // Progress of 99.9 is answered with false and no request is sent. The answer is queued so that
    // the caller never gets it inside its own call.
    if (progress < 100.0 || achievementId.isEmpty()) {
        QMetaObject::invokeMethod(
            this,
            [done] {
                if (done)
                    done(false);
            },
            Qt::QueuedConnection);
        return;
    }
    const FormFields fields = {{QLatin1String(field::kAchievement), achievementId}};
    keyedPost(kReport, fields, [this, achievementId, done](const HttpResult& r) {
        // A successful HTTP answer is not enough; the trimmed body must also be the expected
        // reply, otherwise its start is logged as the reason.
        const bool recorded = r.ok && r.text.trimmed() == QLatin1String(protocol::reply::kOk);
        if (recorded) {
            // Reporting the same achievement again must not list it twice.
            if (!unlocked_.contains(achievementId))
                unlocked_.append(achievementId);
        } else {
            const QString why = r.ok ? QStringLiteral("the backend answered ") + r.text.left(80) : failure(r);
            Log::write(QStringLiteral("Achievement ") + achievementId + QStringLiteral(" not recorded: ") +
                       why);
        }
        if (done)
            done(recorded);
    });
}

template <class Row>
void BackendGameServices::fetch(const QString& path, const QString& what,
                                QList<Row> (*parse)(const QString&, QStringList*),
                                std::function<void(const QList<Row>&, const QString&)> done) {
    // Captures no `this`: the parsers are static, and everything else needed travels in the
    // closure. Bad lines do not fail the fetch; the good rows are delivered with an empty error.
    keyedPost(path, {}, [what, parse, done](const HttpResult& r) {
        if (!r.ok) {
            done({}, failure(r));
            return;
        }
        QStringList problems;
        const QList<Row> rows = parse(r.text, &problems);
        for (const QString& p : problems)
            Log::write(what + QStringLiteral(": ") + p);
        done(rows, QString());
    });
}

void BackendGameServices::fetchAchievements(AchievementsDone done) {
    fetch<Unlocked>(kAchievements, QStringLiteral("Achievements"), &parseAchievements, std::move(done));
}

void BackendGameServices::fetchLeaderboard(BoardDone done) {
    fetch<BoardRow>(kBoard, QStringLiteral("Leaderboard"), &parseLeaderboard, std::move(done));
}

QList<BackendGameServices::Unlocked> BackendGameServices::parseAchievements(const QString& reply,
                                                                            QStringList* problems) {
    QList<Unlocked> out;
    for (const QString& line : replyLines(reply)) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        QDateTime at;
        if (cells.size() == 2) {
            at = QDateTime::fromString(cells[1].trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            // Relabels the parsed clock time as UTC without shifting it: "2024-03-05 14:00:00"
            // stays 14:00, now in UTC, whatever the device's zone.
            at.setTimeZone(QTimeZone::utc());
        }
        if (cells.size() != 2 || cells[0].isEmpty() || !at.isValid()) {
            skipped(problems, QStringLiteral("an achievement"), line);
            continue;
        }
        out.append(Unlocked{cells[0], at});
    }
    return out;
}

QList<BackendGameServices::BoardRow> BackendGameServices::parseLeaderboard(const QString& reply,
                                                                           QStringList* problems) {
    QList<BoardRow> out;
    for (const QString& line : replyLines(reply)) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        bool positionOk = false, rankOk = false;
        BoardRow row;
        // With any other number of cells both flags stay false, so the check below rejects the
        // line. "3\tAnn\t7\t1" gives position 3, rank 7 and self true, while position 0 is
        // skipped.
        if (cells.size() == 4) {
            row.position = cells[0].toInt(&positionOk);
            row.name = cells[1];
            row.rank = cells[2].toInt(&rankOk);
            row.self = cells[3].trimmed() == QLatin1String("1");
        }
        if (!positionOk || !rankOk || row.position < 1) {
            skipped(problems, QStringLiteral("a leaderboard row"), line);
            continue;
        }
        out.append(row);
    }
    return out;
}

// The parameters are taken by value because the coroutine outlives the call; references to the
// caller's strings or callback could dangle once it suspends.
Routine BackendGameServices::keyedPost(QString path, FormFields fields,
                                       std::function<void(const HttpResult&)> done) {
    const Credentials who = credentials_ ? credentials_() : Credentials{};
    if (who.id.isEmpty() || who.key.isEmpty()) {
        HttpResult refused;
        refused.error = who.id.isEmpty()
                            ? QStringLiteral("not signed in")
                            : QStringLiteral("this device has no key for the backend: ") + who.problem;
        // Queued rather than called directly, so a refusal arrives as late as a real answer would.
        // With this object as context, it is discarded if the object is destroyed first.
        QMetaObject::invokeMethod(
            this, [done, refused] { done(refused); }, Qt::QueuedConnection);
        co_return;
    }
    FormFields all = {{QLatin1String(field::kId), who.id}, {QLatin1String(field::kKey), who.key}};
    all.append(fields);
    // Callbacks such as the one in reportProgress() use the object, so `done` must not run once it
    // has been destroyed during the request.
    QPointer<BackendGameServices> self(this);
    const HttpResult r = co_await http().post(path, all);
    if (self)
        done(r);
}

}  // namespace platform
