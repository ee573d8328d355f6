#pragma once

#include "services/GameServices.h"
#include "services/Http.h"
#include "engine/Routine.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

// Achievements and the leaderboard kept by the game's backend, per account.
// Every request names the account and proves it with the device's key, like
// the saves (form fields Id and Key). The player is signed in once the game
// has fetched the account's save; until then the views have nothing fresh to
// show. The game reports no score: the backend ranks accounts by the rank in
// their saved snapshot.
//
// The views themselves are the game's panels: showAchievements() and
// showLeaderboard() announce the request (the base's signals), and the panel
// asks fetchAchievements() / fetchLeaderboard() for the rows.
class BackendGameServices : public GameServices {
    Q_OBJECT
public:
    // Who the player is: the account Id and the device's key ("" with the
    // reason when there is none).
    struct Credentials {
        QString id;
        QString key;
        QString problem;
    };
    struct Unlocked {
        QString id;
        QDateTime at;  // UTC
    };
    struct BoardRow {
        int position = 0;
        QString name;
        int rank = 0;
        bool self = false;
    };

    explicit BackendGameServices(QObject* parent = nullptr);
    ~BackendGameServices() override;

    void setCredentials(std::function<Credentials()> source) { credentials_ = std::move(source); }
    void setSignedIn(std::function<bool()> test) { signedIn_ = std::move(test); }

    // Installs itself as the game's services until it is destroyed, when the
    // ones it replaced come back.
    void installOverCurrent();

    bool isAuthenticated() const override;
    // Records a completed achievement (progress 100) for the account; the
    // answer comes later, never inside the call. Partial progress is not kept.
    void reportProgress(const QString& achievementId, double progress, Done done) override;

    // The account's unlocked achievements, oldest first; the best 50 accounts
    // by rank, with the player's own row after them when it is not among them.
    // `error` is empty on success.
    using AchievementsDone = std::function<void(const QList<Unlocked>& rows, const QString& error)>;
    using BoardDone = std::function<void(const QList<BoardRow>& rows, const QString& error)>;
    void fetchAchievements(AchievementsDone done);
    void fetchLeaderboard(BoardDone done);

    // The replies, line by line ("ACHIEVEMENT\tyyyy-MM-dd HH:mm:ss",
    // "POSITION\tNAME\tRANK\tSELF"); lines that are neither are skipped and
    // named in `problems`.
    static QList<Unlocked> parseAchievements(const QString& reply, QStringList* problems = nullptr);
    static QList<BoardRow> parseLeaderboard(const QString& reply, QStringList* problems = nullptr);

private:
    // One request for the account: `fields` after Id and Key. Without an
    // account or a key it fails without asking, as a request that got no
    // answer. `done` runs on the main thread, after the call has returned.
    Routine keyedPost(QString path, FormFields fields, std::function<void(const HttpResult&)> done);
    // A view's rows: the reply parsed line by line, skipped lines logged under `what`.
    template <class Row>
    void fetch(const QString& path, const QString& what, QList<Row> (*parse)(const QString&, QStringList*),
               std::function<void(const QList<Row>&, const QString&)> done);

    std::function<Credentials()> credentials_;
    std::function<bool()> signedIn_;
    QPointer<GameServices> replaced_;
    bool installed_ = false;
};

}  // namespace platform
