/*
 * Takes the achievements and leaderboard panels from the services' request for a view to a filled
 * list. Awake finds and hides the panels and connects the two request signals. Each open method
 * then resolves the parts, starts a new request number, empties its panel and asks the backend for
 * rows. The callback built by answer() carries that number and fills the list only while the
 * number is current, so rows that arrive after a close or a reopening are dropped. Services
 * without a backend are handled on the spot, with no callback.
 */
#include "ServicesPanels.h"

#include "model/MenuTexts.h"
#include "model/PlayerName.h"
#include "core/PlayerKeys.h"
#include "core/PlayerPrefs.h"
#include "services/GameServices.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "controllers/progression/RankManager.h"

#include <algorithm>

namespace ui = platform::ui;
namespace keys = platform::keys;
using localisation::LanguageChoice;
using Unlocked = platform::BackendGameServices::Unlocked;
using BoardRow = platform::BackendGameServices::BoardRow;

ServicesPanels* ServicesPanels::servicesPanels = nullptr;

namespace {

QString text(const localisation::Messages& table) {
    return LanguageChoice::fullChoice(table);
}

}  // namespace

ServicesPanels::ServicesPanels()
    : achievementRow(QStringLiteral("templates/AchievementRow.qml")),
      leaderRow(QStringLiteral("templates/LeaderRow.qml")) {
    servicesPanels = this;
}

ServicesPanels::~ServicesPanels() {
    // A newer instance may have registered itself since; only the registered one clears the
    // pointer.
    if (servicesPanels == this)
        servicesPanels = nullptr;
}

void ServicesPanels::Awake() {
    servicesPanels = this;
    auto& scene = platform::Scene::current();
    // The panels are made the first time they show; their parts are looked up then (parts()).
    achivpan = scene.find(QStringLiteral("achivpan"));
    leaderpan = scene.find(QStringLiteral("leaderpan"));
    ui::hide(achivpan);
    ui::hide(leaderpan);
    platform::GameServices* services = &platform::gameServices();
    connect(services, &platform::GameServices::achievementsRequested, this,
            &ServicesPanels::openAchievements);
    connect(services, &platform::GameServices::leaderboardRequested, this, &ServicesPanels::openLeaderboard);
}

void ServicesPanels::parts() {
    if (partsFound_)
        return;
    // Set before the lookups, so a part that is not found now stays null and is not searched for
    // at later openings.
    partsFound_ = true;
    auto& scene = platform::Scene::current();
    // Looked up inside each panel, not through the whole scene again (a name that is not there is
    // looked up, and reported, as the scene's; asking for it makes the panel).
    const auto partOf = [&scene](QQuickItem* panel, const QString& panelName, const char* name) {
        if (QQuickItem* part = ui::find(panel, QLatin1String(name)))
            return part;
        return scene.find(panelName + QLatin1Char('/') + QLatin1String(name));
    };
    // The parts of both panels are resolved together, whichever panel opens first.
    achivlist = partOf(achivpan, QStringLiteral("achivpan"), "achivlist");
    achivtitle = partOf(achivpan, QStringLiteral("achivpan"), "achivtitle");
    achivcount = partOf(achivpan, QStringLiteral("achivpan"), "achivcount");
    achivstate = partOf(achivpan, QStringLiteral("achivpan"), "achivstate");
    leaderlist = partOf(leaderpan, QStringLiteral("leaderpan"), "leaderlist");
    leadertitle = partOf(leaderpan, QStringLiteral("leaderpan"), "leadertitle");
    leaderstate = partOf(leaderpan, QStringLiteral("leaderpan"), "leaderstate");
    leaderplayer = partOf(leaderpan, QStringLiteral("leaderpan"), "leaderplayer");
    leaderrank = partOf(leaderpan, QStringLiteral("leaderpan"), "leaderrank");
    leaderself = partOf(leaderpan, QStringLiteral("leaderpan"), "leaderself");
}

void ServicesPanels::Close() {
    // Makes an answer still on its way stale; otherwise it would fill the list of a closed panel.
    ++request_;
    // A stale answer returns before it clears the flag, so the flag has to be cleared here.
    setWaiting(false);
    ui::hide(achivpan);
    ui::hide(leaderpan);
}

void ServicesPanels::open(QQuickItem* panel, QQuickItem* list, QQuickItem* title, const QString& titleRow) {
    // Both panels are hidden first, so opening one while the other is on view swaps them.
    ui::hide(achivpan);
    ui::hide(leaderpan);
    for (QQuickItem* row : ui::children(list))
        ui::destroy(row);
    // The titles are the labels of the buttons that open the panels.
    ui::setText(title, MenuTexts::interfaceText(titleRow));
    ui::show(panel);
}

void ServicesPanels::setWaiting(bool on) {
    // The signal goes out on a real change only, not when one request directly follows another.
    if (waiting_ == on)
        return;
    waiting_ = on;
    emit waitingChanged();
}

void ServicesPanels::setState(QQuickItem* state, const QString& message) {
    ui::setText(state, message);
    ui::setShown(state, !message.isEmpty());
}

// The caller must raise request_ first, because the number is captured here. The loading message
// and the waiting flag are set while the argument of the fetch call is evaluated, before the fetch
// itself starts, so even an immediate answer replaces them and not the other way round.
template <class Row>
std::function<void(const QList<Row>&, const QString&)> ServicesPanels::answer(
    QQuickItem* state, const QString& whenEmpty, void (ServicesPanels::*fill)(const QList<Row>&)) {
    setState(state, text(MenuTexts::loading()));
    setWaiting(true);
    // The callback can outlive the panels object and the message widget, so both are held by weak
    // pointers. The request number is copied, to be compared with the live one when the answer
    // comes.
    return [self = QPointer<ServicesPanels>(this), request = request_, state = QPointer<QQuickItem>(state),
            whenEmpty, fill](const QList<Row>& rows, const QString& error) {
        // For example, a fetch started as request 3 is dropped once Close or another opening has
        // made request_ 4. The waiting flag is left alone, as it may belong to the newer request.
        if (!self || request != self->request_)
            return;
        self->setWaiting(false);
        // On an error the fill method does not run, and the list stays as open() left it.
        if (!error.isEmpty()) {
            self->setState(state, text(MenuTexts::couldNotLoad()));
            return;
        }
        self->setState(state, rows.isEmpty() ? whenEmpty : QString());
        (self->*fill)(rows);
    };
}

void ServicesPanels::openAchievements() {
    // Must come before open(), which is handed the list and title pointers found here.
    parts();
    ++request_;
    open(achivpan, achivlist, achivtitle, QStringLiteral("achiv"));
    // Clears the count of the previous opening, which would otherwise stand beside the loading
    // message.
    ui::setText(achivcount, QString());
    platform::GameServices* services = &platform::gameServices();
    auto* backend = qobject_cast<platform::BackendGameServices*>(services);
    if (!backend) {
        // Services that keep nothing: what this run has reported, without dates.
        QList<Unlocked> reported;
        for (const QString& id : services->unlocked())
            reported.append(Unlocked{id, QDateTime()});
        setState(achivstate, QString());
        fillAchievements(reported);
        return;
    }
    // No message for an empty answer: fillAchievements lists the known achievements even when none
    // is unlocked.
    backend->fetchAchievements(answer<Unlocked>(achivstate, QString(), &ServicesPanels::fillAchievements));
}

void ServicesPanels::fillAchievements(const QList<Unlocked>& unlocked) {
    // Identifiers are matched to achievements by index. Without a RankManager the list is empty,
    // so the known achievements show as locked and the unlocked ones are listed by identifier
    // further down.
    const QStringList ids = RankManager::rankManager ? RankManager::rankManager->achiv : QStringList();
    // Returns a pointer into `unlocked`, or null when locked. An empty identifier, as ids.value(n)
    // gives past the end of the list, matches nothing.
    auto unlockedAs = [&](const QString& id) -> const Unlocked* {
        for (const Unlocked& u : unlocked) {
            if (!id.isEmpty() && u.id == id)
                return &u;
        }
        return nullptr;
    };
    int listed = 0, got = 0;
    auto add = [&](const QString& title, const QString& detail, const Unlocked* when, int rank) {
        // Unlocked: the date when it is known; locked: says so.
        QString state = text(MenuTexts::locked());
        if (when) {
            const QString date = when->at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
            // An unlocked entry without a valid date gets an empty text, not the locked one.
            state = when->at.isValid() ? text(MenuTexts::unlockedOn()).arg(date) : QString();
        }
        achievementRow.instantiateItem(achivlist, {{QStringLiteral("title"), title},
                                                   {QStringLiteral("detail"), detail},
                                                   {QStringLiteral("when"), state},
                                                   {QStringLiteral("unlocked"), when != nullptr},
                                                   {QStringLiteral("rank"), rank}});
        ++listed;
        got += when ? 1 : 0;
    };
    const auto& names = MenuTexts::achievementNames();
    for (int n = 0; n < MenuTexts::kAchievements; ++n) {
        const int rank = MenuTexts::achievementRank(n);
        add(text(names[n]), text(MenuTexts::reachRank()).arg(rank), unlockedAs(ids.value(n)), rank);
    }
    // Achievements the backend holds that this build does not know: their identifier.
    for (const Unlocked& u : unlocked) {
        // These rows raise both counts: with 10 known achievements, 3 of them unlocked, one
        // unknown entry makes it 4 of 11. They carry rank 0, as no rank belongs to them.
        if (!ids.contains(u.id))
            add(u.id, QString(), &u, 0);
    }
    ui::setText(achivcount, text(MenuTexts::unlockedCount()).arg(got).arg(listed));
}

void ServicesPanels::openLeaderboard() {
    parts();
    ++request_;
    open(leaderpan, leaderlist, leadertitle, QStringLiteral("leader"));
    ui::setText(leaderplayer, text(MenuTexts::playerColumn()));
    ui::setText(leaderrank, text(MenuTexts::rankColumn()));
    // The layout keeps the pinned copy of the player's row in sight only while the row itself is not.
    if (leaderself)
        leaderself->setProperty("onBoard", false);
    auto* backend = qobject_cast<platform::BackendGameServices*>(&platform::gameServices());
    // Without a backend no answer will come, so the message is final and the waiting flag is not
    // raised.
    if (!backend) {
        setState(leaderstate, text(MenuTexts::couldNotLoad()));
        return;
    }
    backend->fetchLeaderboard(
        answer<BoardRow>(leaderstate, text(MenuTexts::boardEmpty()), &ServicesPanels::fillLeaderboard));
}

QString ServicesPanels::boardName(const BoardRow& row) {
    // The backend names every row: the name its account holds, else its tag. The player's own row never
    // shows this device's identifiers, whatever an older backend kept.
    if (row.self && PlayerName::leavesNameless(row.name)) {
        const QString account = platform::prefs().getString(keys::kGoogleId);
        // Without a stored account the row falls through to the name handling below.
        if (!account.isEmpty())
            return PlayerName::tagOf(account);
    }
    // A name of nothing but spaces counts as missing; any other name is returned untrimmed.
    return row.name.trimmed().isEmpty() ? PlayerName::kPlayer : row.name;
}

void ServicesPanels::fillLeaderboard(const QList<BoardRow>& rows) {
    // Position of the row before, 0 until the first row is done. A gap is marked where positions
    // skip: after row 10, position 57 exceeds 11 and gets one, position 11 does not. The first row
    // never does, whatever its position.
    int previous = 0;
    for (const BoardRow& row : rows) {
        // A save from before the first rank check holds rank 0; the game counts that as rank 1.
        const QVariantMap shown = {{QStringLiteral("position"), row.position},
                                   {QStringLiteral("name"), boardName(row)},
                                   {QStringLiteral("rank"), std::max(1, row.rank)},
                                   {QStringLiteral("self"), row.self},
                                   {QStringLiteral("you"), row.self ? text(MenuTexts::you()) : QString()},
                                   {QStringLiteral("gap"), previous != 0 && row.position > previous + 1}};
        leaderRow.instantiateItem(leaderlist, shown);
        previous = row.position;
        if (row.self && leaderself) {
            // The pinned copy takes the same values as the row, under the same property names.
            for (auto it = shown.cbegin(); it != shown.cend(); ++it)
                leaderself->setProperty(it.key().toUtf8().constData(), it.value());
            // Has to follow the loop, which has just copied the row's own gap; the pinned copy has
            // no row before it.
            leaderself->setProperty("gap", false);
            leaderself->setProperty("onBoard", true);
        }
    }
}
