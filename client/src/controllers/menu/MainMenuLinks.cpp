/*
 * Handlers the menu runs for its version display and its buttons, fed by build constants, stored
 * preferences and the configured links. The version check suspends while the backend answers and
 * then sets one panel; outgoing links share a single helper that copes with an address left empty.
 */
#include "MainMenu.h"

#include "controllers/localisation/LokalizationManager.h"
#include "controllers/menu/MainMenuParts.h"
#include "controllers/presentation/ButtonsAudio.h"
#include "core/Device.h"
#include "core/Log.h"
#include "core/PlayerKeys.h"
#include "core/PlayerPrefs.h"
#include "engine/Widgets.h"
#include "model/LanguageChoice.h"
#include "model/MenuTexts.h"
#include "services/GameServices.h"
#include "services/Http.h"

#include "VaultProtocol.h"

// The main menu's version and links: the version the settings show and the check against the backend's
// build, the links out of the game, the player's id and the leaderboard button.

namespace ui = platform::ui;
using platform::prefs;
namespace keys = platform::keys;

QString MainMenu::versionLine(const QString& language) const {
    using localisation::LanguageChoice;
    const auto chosen = LanguageChoice::fromStoredName(language);
    // A language name that isn't recognised gives no value here, and the line then falls back to
    // fullChoice.
    const QString line = chosen ? LanguageChoice::text(MenuTexts::versionLine(), *chosen)
                                : LanguageChoice::fullChoice(MenuTexts::versionLine());
    // kVersion fills the lower-numbered place marker and kBuild the next, so each translation
    // needs both but may order them freely.
    return line.arg(kVersion, kBuild);
}

platform::Routine MainMenu::GetVer() {
    const platform::FormFields none;
    const platform::HttpResult r =
        co_await platform::http().post(QLatin1String(protocol::path::kVersion), none);
    // On failure noverspan keeps the state it had, so being offline never raises it.
    if (!r.ok) {
        platform::Log::write(mainmenu::kError + r.error);
        co_return;
    }
    platform::Log::write(QStringLiteral("Login5 Сервер ответил: ") + platform::HttpClient::excerpt(r.text));
    // The whole reply is compared untrimmed, for equality and not for order: an older build on the
    // backend shows the panel just as a newer one does.
    ui::setShown(noverspan, r.text != kBuild);
}

// `which` only names the link in the log.
void MainMenu::openLink(const QUrl& link, const char* which) {
    if (link.isEmpty()) {
        platform::Log::write(QStringLiteral("No %1 link is set (data/links.json)").arg(QLatin1String(which)));
        return;
    }
    platform::device().openLink(link);
}

void MainMenu::updatever() {
    openLink(links.store, "store");
}

void MainMenu::Like() {
    openLink(links.store, "store");
}

void MainMenu::anothergame() {
    openLink(links.otherGame, "other game");
}

void MainMenu::VK() {
    openLink(links.social, "community");
}

void MainMenu::Copy() {
    const QString id = prefs().getString(keys::kGoogleId);
    lookUpChatId(false);
    // With no account id stored, the fields are emptied, yet the buttons still give way to them.
    for (QQuickItem* input : {myidinput.data(), myidinput2.data(), myidinput3.data(), myidinput4.data()})
        ui::setText(input, id);
    for (QQuickItem* button : {myidbut.data(), myidbut2.data(), myidbut3.data(), myidbut4.data()})
        ui::hide(button);
    for (QQuickItem* place : {myid.data(), myid2.data(), myid3.data(), myid4.data()})
        ui::show(place);
}

void MainMenu::LeaderBut() {
    // The request goes out before the check, so even a player who is offline or not signed in
    // triggers it; the sound and notice then follow.
    platform::gameServices().showLeaderboard();
    if (platform::device().online() && platform::gameServices().isAuthenticated())
        return;
    if (ButtonsAudio::buttonsAudio)
        ButtonsAudio::buttonsAudio->SoundError();
    notice(&LokalizationManager::noConnectionNotice);
}
