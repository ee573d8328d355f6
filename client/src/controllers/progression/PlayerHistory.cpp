/*
 * Takes in what happens to each opening, and passes the record on through keep() to the store, the
 * device file and the backend. Fetch() and Upload() are coroutines that share account_, history_
 * and four flags: ready_ holds uploads back until the backend's copy has been compared, fetching_
 * and uploading_ keep keep() from starting a second run, and uploadWanted_ marks a change not yet
 * sent. signedIn() starts the cycle anew for an account. The rest turns the record into maps and
 * lists for the two panels.
 */
#include "PlayerHistory.h"

#include "controllers/cases/CaseScript.h"
#include "controllers/shop/Knifeshop.h"
#include "core/Device.h"
#include "core/Log.h"
#include "core/PlayerPrefs.h"
#include "core/PrivateFile.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "model/ItemIdentity.h"
#include "services/vault/KeyedPost.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

namespace ui = platform::ui;
using platform::Log;
using platform::prefs;

namespace {
const QString kSaveHistory = QStringLiteral("/vault/savehistory.php");
const QString kHistory = QStringLiteral("/vault/history.php");
const QString kKey = QStringLiteral("HistoryData");
}  // namespace

PlayerHistory* PlayerHistory::playerHistory = nullptr;

PlayerHistory::PlayerHistory() {
    playerHistory = this;
}

PlayerHistory::~PlayerHistory() {
    if (playerHistory == this)
        playerHistory = nullptr;
}

void PlayerHistory::Awake() {
    playerHistory = this;
    auto& scene = platform::Scene::current();
    histpan = scene.find(QStringLiteral("histpan"));
    statspan = scene.find(QStringLiteral("statspan"));
    ui::hide(histpan);
    ui::hide(statspan);
}

// A case's expected sale value is worked out from its odds and the shop's list when first asked
// for, then answered from expected_.
double PlayerHistory::expectedOf(int caseNumber) {
    if (const auto it = expected_.constFind(caseNumber); it != expected_.cend())
        return *it;
    const double e = CaseScript::cs && Knifeshop::knifeshop
                         ? CaseScript::cs->odds(caseNumber).expectedSaleValue(Knifeshop::knifeshop->knifelist)
                         : 0.0;
    expected_.insert(caseNumber, e);
    return e;
}

// Neither dropped() nor settled() is told a case or a time, so their calls have to follow the
// opening they belong to.
void PlayerHistory::opened(int caseNumber, bool free, int paid) {
    history_.opened(platform::device().now().toSecsSinceEpoch(), caseNumber, free, paid,
                    expectedOf(caseNumber));
    keep();
}

void PlayerHistory::dropped(const QString& picture, bool stattrack, int tier, bool knife, int value) {
    history_.dropped(picture, stattrack, tier, knife, value);
    keep();
}

void PlayerHistory::settled(Outcome outcome, int coins) {
    history_.settled(outcome, coins);
    keep();
}

void PlayerHistory::contractMade() {
    history_.contractMade();
    keep();
}

// The stages run from nearest to farthest, and each can be the last: without an account the change
// stops at the store and the signal, and before the lookup is done it stops at the device file.
void PlayerHistory::keep() {
    const QString text = history_.toJson();
    prefs().setString(kKey, text);
    emit changed();
    if (account_.isEmpty())
        return;  // nothing of the account is in this run yet
    // The record goes in as a string beside its account's id, which deviceCopy() checks before it
    // uses the file.
    const QJsonObject o{{QStringLiteral("Id"), account_}, {QStringLiteral("History"), text}};
    QString problem;
    if (!PrivateFile(fileName()).write(QJsonDocument(o).toJson(QJsonDocument::Compact), &problem))
        Log::write(QStringLiteral("History: the record could not be kept on this device: ") + problem);
    if (!ready_) {
        // The backend's record is still to be looked up (the newer one goes up after): a lookup that
        // failed is tried again, so a record of another device is never overwritten unseen.
        if (!fetching_)
            Fetch(account_);
        return;
    }
    if (backendKeepsNone_)
        return;
    // Set even while an upload is running: its loop sees the flag after the answer and sends once
    // more. Five changes during one upload therefore cost one further upload, with the newest
    // record.
    uploadWanted_ = true;
    if (!uploading_)
        Upload();
}

std::optional<OpeningHistory> PlayerHistory::deviceCopy(const QString& account) const {
    QString problem;
    // The limit is four times the record's own, which leaves room for the account's id and for the
    // backslashes that JSON inside a JSON string needs.
    const std::optional<QByteArray> bytes =
        PrivateFile(fileName()).read(4 * OpeningHistory::kMaxBytes, &problem);
    if (!bytes) {
        if (!problem.isEmpty())
            Log::write(QStringLiteral("History: the device's record is unreadable: ") + problem);
        return std::nullopt;
    }
    // A damaged file parses to an empty object, whose "Id" is an empty string and so matches no
    // real account.
    const QJsonObject o = QJsonDocument::fromJson(*bytes).object();
    if (o.value(QStringLiteral("Id")).toString() != account)
        return std::nullopt;  // another account's
    return OpeningHistory::fromJson(o.value(QStringLiteral("History")).toString());
}

void PlayerHistory::signedIn(const QString& account) {
    // A repeated sign-in is ignored only once the lookup is done; after a failed one it starts the
    // lookup again.
    if (account == account_ && ready_)
        return;
    account_ = account;
    // Cleared before Fetch(), so that changes made during the lookup reach the device file but are
    // not uploaded yet.
    ready_ = false;
    backendKeepsNone_ = false;
    // Replaced as a whole, so that the entries of two accounts never mix; without a usable copy
    // the record starts empty.
    history_ = deviceCopy(account).value_or(OpeningHistory{});
    prefs().setString(kKey, history_.toJson());
    emit changed();
    Fetch(account);
}

// The account is taken by value because the coroutine outlives the call: a reference could dangle
// once it waits for the answer.
platform::Routine PlayerHistory::Fetch(QString account) {
    fetching_ = true;
    const platform::FormFields fields = {{QStringLiteral("Id"), account}};
    const platform::HttpResult r = co_await KeyedPost(kHistory, fields);
    fetching_ = false;
    // The answer belongs to the account that was asked for and must not be merged into the one now
    // signed in.
    if (account != account_)
        co_return;  // another sign-in since
    // Read after the wait, so openings made meanwhile count. A record without events is not worth
    // sending.
    bool upload = history_.events > 0;
    if (r.ok) {
        const QString text = r.text.trimmed();
        if (!text.isEmpty()) {
            if (const std::optional<OpeningHistory> stored = OpeningHistory::fromJson(text)) {
                // The newer of the two copies wins; the device's goes up when it is the newer.
                if (stored->events >= history_.events) {
                    // With 120 events stored and 118 here the backend's copy replaces this one;
                    // with 118 stored and 120 here this one stays and goes up. A tie takes the
                    // backend's and sends nothing.
                    history_ = *stored;
                    upload = false;
                }
            } else {
                Log::write(QStringLiteral("History: the backend's record is unreadable; the device's stays"));
            }
        }
    } else if (r.status == 404) {
        // A backend from before the record: the device keeps it alone.
        Log::write(QStringLiteral("History: the backend keeps no history; it stays on this device"));
        upload = false;
        backendKeepsNone_ = true;
    } else {
        Log::write(QStringLiteral("History: ") + r.error);
        co_return;  // looked up again at the next change
    }
    // From here on keep() may upload.
    ready_ = true;
    const QString text = history_.toJson();
    prefs().setString(kKey, text);
    const QJsonObject o{{QStringLiteral("Id"), account_}, {QStringLiteral("History"), text}};
    // Written again because the record may now be the backend's.
    PrivateFile(fileName()).write(QJsonDocument(o).toJson(QJsonDocument::Compact));
    emit changed();
    if (upload && r.ok) {
        uploadWanted_ = true;
        if (!uploading_)
            Upload();
    }
}

platform::Routine PlayerHistory::Upload() {
    uploading_ = true;
    emit uploadingChanged();
    while (uploadWanted_ && !account_.isEmpty()) {
        // Cleared before the record is read: a change that arrives during the post sets it again
        // and gets another round. Clearing it afterwards would lose that change.
        uploadWanted_ = false;
        // Account and record are taken afresh in each round, so a round after a new sign-in sends
        // the new account's.
        const platform::FormFields fields = {{QStringLiteral("Id"), account_},
                                             {QStringLiteral("History"), history_.toJson()}};
        const platform::HttpResult r = co_await KeyedPost(kSaveHistory, fields);
        // Only the body "saved" counts as success; any other text is logged as a failure even when
        // the request itself went through. After a failure the loop goes on only if a new change
        // came in during the wait.
        if (r.ok && r.text.trimmed() == QLatin1String("saved"))
            continue;
        // The record stays on the device and goes up with the next change, or at the next sign-in.
        Log::write(QStringLiteral("History: not saved on the backend: ") +
                   (r.ok ? platform::HttpClient::excerpt(r.text) : r.error));
        if (r.status == 404) {
            // keep() sends nothing more until signedIn() clears this for another lookup.
            backendKeepsNone_ = true;
            break;
        }
    }
    uploading_ = false;
    emit uploadingChanged();
}

void PlayerHistory::OpenHistory() {
    ui::hide(statspan);
    ui::show(histpan);
}

void PlayerHistory::OpenStats() {
    ui::hide(histpan);
    ui::show(statspan);
}

void PlayerHistory::Close() {
    ui::hide(histpan);
    ui::hide(statspan);
}

QVariantMap PlayerHistory::drop(const QString& picture, bool stattrack, int tier, int caseNumber) const {
    QVariantMap m;
    const platform::Picture p = CaseCatalogue::resolve(picture);
    m[QStringLiteral("picture")] = p.isNull() ? QUrl() : p.url;
    m[QStringLiteral("stattrack")] = stattrack;
    // Tiers 0 to 5 index the quality names; any other tier falls back to "simple".
    QString type = tier >= 0 && tier < 6 ? item::qualityTypes()[tier] : QStringLiteral("simple");
    QString name;
    // Case 2 is the coin case (see rows()), so its picture is not looked for among the shop's
    // items.
    if (caseNumber != 2 && Knifeshop::knifeshop) {
        if (const Knifes* e = item::findEntry(Knifeshop::knifeshop->knifelist, picture)) {
            name = item::nameLine(e->model, e->weapName);
            // The entry's own type replaces the one from the tier only if it is a known quality.
            if (item::tierOf(e->type) >= 0)
                type = e->type;
        }
    }
    m[QStringLiteral("name")] = name;
    m[QStringLiteral("type")] = type;
    const CaseInfo* info = CaseScript::cs ? CaseScript::cs->cases.find(caseNumber) : nullptr;
    m[QStringLiteral("caseName")] = info ? info->name : QString();
    return m;
}

QVariantList PlayerHistory::rows() const {
    QVariantList out;
    // Entries are stored oldest first, so the walk runs backwards. The index is signed: an empty
    // list starts at -1 and the loop is skipped.
    for (qsizetype i = history_.entries.size() - 1; i >= 0; --i) {
        const OpeningHistory::Opening& o = history_.entries[i];
        QVariantMap m = drop(o.picture, o.stattrack, o.tier, o.caseNumber);
        m[QStringLiteral("when")] =
            QDateTime::fromSecsSinceEpoch(o.when).toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        m[QStringLiteral("free")] = o.free;
        m[QStringLiteral("paid")] = o.paid;
        m[QStringLiteral("value")] = o.value;
        m[QStringLiteral("coins")] = o.coins;
        m[QStringLiteral("coinCase")] = o.caseNumber == 2;
        m[QStringLiteral("outcome")] = OpeningHistory::outcomeName(o.outcome);
        out.append(m);
    }
    return out;
}

QVariantMap PlayerHistory::stats() const {
    const OpeningHistory::Stats& s = history_.stats;
    QVariantMap m;
    m[QStringLiteral("openings")] = s.openings;
    // The entries still in the list, as against "openings", which is a counter of its own.
    m[QStringLiteral("listed")] = history_.entries.size();
    m[QStringLiteral("spent")] = s.spent;
    m[QStringLiteral("won")] = s.won();
    m[QStringLiteral("sales")] = s.sales;
    m[QStringLiteral("coinCases")] = s.coinCases;
    m[QStringLiteral("keptValue")] = s.keptValue;
    m[QStringLiteral("knives")] = s.knives;
    m[QStringLiteral("contracts")] = s.contracts;
    m[QStringLiteral("received")] = qint64(std::llround(s.received));
    m[QStringLiteral("expected")] = qint64(std::llround(s.expected));
    const std::optional<double> ratio = s.luckRatio();
    // A ratio of 1.07 becomes "107%"; without a ratio the text is empty and "hasLuck" tells the
    // panel so.
    m[QStringLiteral("luck")] =
        ratio ? QString::number(*ratio * 100.0, 'f', 0) + QStringLiteral("%") : QString();
    m[QStringLiteral("hasLuck")] = ratio.has_value();
    m[QStringLiteral("best")] =
        s.best ? drop(s.best->picture, s.best->stattrack, s.best->tier, s.best->caseNumber) : QVariantMap();
    m[QStringLiteral("bestValue")] = s.best ? s.best->value : 0;
    // A negative number means there is no favourite, and then the name is empty and the count 0.
    const int fav = s.favouriteCase();
    const CaseInfo* info = CaseScript::cs && fav >= 0 ? CaseScript::cs->cases.find(fav) : nullptr;
    m[QStringLiteral("favourite")] = info ? info->name : QString();
    m[QStringLiteral("favouriteCount")] = fav >= 0 ? s.perCase.value(fav) : 0;
    QVariantList perCase;
    for (auto it = s.perCase.cbegin(); it != s.perCase.cend(); ++it) {
        const CaseInfo* c = CaseScript::cs ? CaseScript::cs->cases.find(it.key()) : nullptr;
        // A case that the catalogue does not find is listed by its number.
        perCase.append(QVariantMap{{QStringLiteral("number"), it.key()},
                                   {QStringLiteral("name"), c ? c->name : QString::number(it.key())},
                                   {QStringLiteral("count"), it.value()}});
    }
    m[QStringLiteral("perCase")] = perCase;
    return m;
}

QVariantList PlayerHistory::luck() const {
    QVariantList out;
    for (double v : history_.stats.luck)
        out.append(v);
    return out;
}
