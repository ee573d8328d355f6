#include "MainMenu.h"

#include "controllers/chat/ChatManager.h"
#include "controllers/state/SaveLoad.h"
#include "core/Log.h"
#include "core/PlayerKeys.h"
#include "core/PlayerPrefs.h"
#include "engine/Widgets.h"
#include "model/LanguageChoice.h"
#include "model/NameTexts.h"
#include "model/PlayerName.h"
#include "services/Http.h"
#include "services/vault/DeviceKey.h"

#include "VaultProtocol.h"

// The main menu's profile: the player's name (shown, changed, held for the account by the backend) and
// the counters.

namespace ui = platform::ui;
using platform::prefs;
namespace keys = platform::keys;
namespace field = protocol::field;
namespace reply = protocol::reply;

void MainMenu::NameCheck() {
    const QString name = PlayerName::shown();
    // A name the player is trying, with what the backend said of it, stays in the field.
    if (nameState_ == NameState::None || ui::text(IF) != nameStateAbout_)
        ui::setText(IF, name);
    ui::setText(playername, name);
    ui::setText(playername2, name);
}

void MainMenu::ChangeName() {
    // One change at a time; the tick is off meanwhile.
    if (renaming_)
        return;
    // The answer to the change says it all: no question about the same text after it.
    ++nameEdits_;
    const QString typed = ui::text(IF);
    const QString name = PlayerName::releases(typed) ? QString() : typed;
    if (name == PlayerName::chosen()) {
        // Nothing changes: the field shows the name again as the game writes it.
        setNameState(NameState::None);
        NameCheck();
        return;
    }
    rename(name);
}

std::optional<platform::FormFields> MainMenu::nameFields(const QString& name) {
    const QString account = prefs().getString(keys::kGoogleId);
    if (account.isEmpty())
        return std::nullopt;
    QString problem;
    const QString key = DeviceKey::value(&problem);
    if (key.isEmpty()) {
        platform::Log::write(QStringLiteral("Name: this device has no key for the backend: ") + problem);
        return std::nullopt;
    }
    return platform::FormFields{{QLatin1String(field::kId), account},
                                {QLatin1String(field::kKey), key},
                                {QLatin1String(field::kName), name}};
}

platform::Routine MainMenu::rename(QString name) {
    const QString typed = ui::text(IF);
    const std::optional<platform::FormFields> fields = nameFields(name);
    if (!fields) {
        setNameState(NameState::Unchecked, typed);
        co_return;
    }
    renaming_ = true;
    ui::setEnabled(namebut, false);
    const platform::HttpResult r =
        co_await platform::http().post(QLatin1String(protocol::path::kName), *fields);
    renaming_ = false;
    ui::setEnabled(namebut, true);
    const QString answer = r.text.trimmed();
    if (r.ok && answer == QLatin1String(reply::kOk)) {
        // The account holds the name now: it is the player's, in the profile, the save and the chat.
        prefs().setString(keys::kAnotherName, name);
        setNameState(NameState::None);
        NameCheck();
        if (SaveLoad::saveload)
            SaveLoad::saveload->Saving(false);
        if (ChatManager::chatManager)
            ChatManager::chatManager->renamed();
        co_return;
    }
    NameState refusal = NameState::Unchecked;
    if (r.status == 409 && answer == QLatin1String(reply::kTaken))
        refusal = NameState::Taken;
    else if (r.status == 400)
        refusal = answer == QLatin1String(reply::kReserved) ? NameState::Reserved : NameState::Invalid;
    platform::Log::write(QStringLiteral("Name not changed: ") + (r.ok ? answer.left(80) : r.error));
    setNameState(refusal, typed);
}

platform::Routine MainMenu::confirmName() {
    const QString name = PlayerName::chosen();
    if (name.isEmpty() || renaming_)
        co_return;
    std::optional<platform::FormFields> fields = nameFields(name);
    if (!fields)
        co_return;
    renaming_ = true;  // the chat waits for the name the account holds
    ui::setEnabled(namebut, false);
    const platform::HttpResult r =
        co_await platform::http().post(QLatin1String(protocol::path::kNameCheck), *fields);
    QString answer = r.text.trimmed();
    if (r.ok && answer == QLatin1String(reply::kFree) && PlayerName::chosen() == name) {
        const platform::HttpResult claim =
            co_await platform::http().post(QLatin1String(protocol::path::kName), *fields);
        answer = claim.status == 409 ? claim.text.trimmed() : QString();
        if (claim.ok && claim.text.trimmed() == QLatin1String(reply::kOk) && ChatManager::chatManager)
            ChatManager::chatManager->renamed();
    }
    renaming_ = false;
    ui::setEnabled(namebut, true);
    // Anything else (the name is the player's, or the backend could not say) leaves the name as it is.
    if (answer == QLatin1String(reply::kTaken) && PlayerName::chosen() == name)
        nameRefusedAtSignIn(name);
}

void MainMenu::nameRefusedAtSignIn(const QString& name) {
    platform::Log::write(QStringLiteral("Name: another account holds ") + name +
                         QStringLiteral("; the player has no name now"));
    prefs().setString(keys::kAnotherName, QString());
    NameCheck();
    // The field keeps the name with what became of it, for the player to choose another.
    ui::setText(IF, name);
    setNameState(NameState::Taken, name);
    if (ChatManager::chatManager)
        ChatManager::chatManager->renamed();
}

void MainMenu::NameEdited() {
    const int edit = ++nameEdits_;
    showNameState();  // a remark about another text goes
    checkNameAfterPause(edit);
}

platform::Routine MainMenu::checkNameAfterPause(int edit) {
    co_await platform::wait(kNameCheckPause);
    if (edit != nameEdits_)
        co_return;  // the player typed on: the pause after the last key asks
    if (nameChecking_) {
        nameCheckWanted_ = true;  // asked again as soon as the answer on its way is in
        co_return;
    }
    checkName();
}

platform::Routine MainMenu::checkName() {
    nameChecking_ = true;
    do {
        nameCheckWanted_ = false;
        const QString name = ui::text(IF);
        // Nothing to ask about the player's own name, nor about giving the name back.
        if (PlayerName::releases(name) || name == PlayerName::chosen()) {
            setNameState(NameState::None);
            continue;
        }
        const std::optional<platform::FormFields> fields = nameFields(name);
        if (!fields) {
            setNameState(NameState::Unchecked, name);
            continue;
        }
        const int asked = nameEdits_;
        const platform::HttpResult r =
            co_await platform::http().post(QLatin1String(protocol::path::kNameCheck), *fields);
        if (nameEdits_ != asked || ui::text(IF) != name)
            continue;  // the player typed on or pressed the tick meanwhile: the answer is out of date
        const QString answer = r.text.trimmed();
        NameState state = NameState::Unchecked;
        if (r.ok && answer == QLatin1String(reply::kFree))
            state = NameState::Free;
        else if (r.ok && answer == QLatin1String(reply::kYours))
            state = NameState::None;
        else if (r.ok && answer == QLatin1String(reply::kTaken))
            state = NameState::Taken;
        else if (r.status == 400)
            state = answer == QLatin1String(reply::kReserved) ? NameState::Reserved : NameState::Invalid;
        else
            platform::Log::write(QStringLiteral("Name not checked: ") + (r.ok ? answer.left(80) : r.error));
        setNameState(state, name);
    } while (nameCheckWanted_);
    nameChecking_ = false;
}

void MainMenu::setNameState(NameState state, const QString& about) {
    nameState_ = state;
    nameStateAbout_ = about;
    showNameState();
}

void MainMenu::showNameState() {
    const localisation::Messages* text = nullptr;
    bool good = false;
    switch (nameState_) {
        case NameState::None:
            break;
        case NameState::Free:
            text = &NameTexts::free();
            good = true;
            break;
        case NameState::Taken:
            text = &NameTexts::taken();
            break;
        case NameState::Reserved:
            text = &NameTexts::reserved();
            break;
        case NameState::Invalid:
            text = &NameTexts::invalid();
            break;
        case NameState::Unchecked:
            text = &NameTexts::unchecked();
            break;
    }
    const bool on = text && ui::text(IF) == nameStateAbout_;
    if (on) {
        const QString line = localisation::LanguageChoice::fullChoice(*text);
        if (ui::text(namestate) != line)
            ui::setText(namestate, line);
        // Good news in green, a refusal in red, a name that could not be asked about in grey.
        QString tone = QStringLiteral("bad");
        if (good)
            tone = QStringLiteral("good");
        else if (nameState_ == NameState::Unchecked)
            tone.clear();
        if (namestate && namestate->property("tone").toString() != tone)
            namestate->setProperty("tone", tone);
    }
    if (ui::shown(namestate) != on)
        ui::setShown(namestate, on);
}

void MainMenu::UpdateProfile() {
    NameCheck();
    const QString coins = QString::number(prefs().getInt(keys::kCoins));
    ui::setText(moneytxt, coins);
    ui::setText(MoneyCount, coins);
    ui::setText(CaseCount, QString::number(prefs().getInt(keys::kCaseCount)));
    ui::setText(WeapCount, QString::number(prefs().getInt(keys::kWeapCount)));
}
