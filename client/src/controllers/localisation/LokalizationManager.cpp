/*
 * Puts the interface into one language by writing texts from the model tables into scene widgets
 * found by name. Start and the language routines lead to apply, which writes the tables, stores
 * the choice, has the other controllers rewrite the texts they composed themselves and then
 * signals the change. Update runs each frame and refills the drop-down captions when it finds one
 * empty. For the notices, static functions compose a message in the language in force, and
 * instance methods put one into a text of the main menu.
 */
#include "LokalizationManager.h"

#include "model/InterfaceTexts.h"
#include "controllers/menu/MainMenu.h"
#include "controllers/presentation/ButtonsAudio.h"
#include "controllers/cases/CaseScript.h"
#include "controllers/chat/ChatManager.h"
#include "model/ChatTexts.h"
#include "controllers/inventory/SaveWeapon.h"
#include "controllers/progression/RankManager.h"
#include "controllers/shop/Knifeshop.h"
#include "core/PlayerKeys.h"
#include "core/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "controllers/presentation/Dropdowns.h"

namespace ui = platform::ui;
using localisation::Language;
using localisation::LanguageChoice;

LokalizationManager* LokalizationManager::lokalizationManager = nullptr;

LokalizationManager::LokalizationManager() {
    lokalizationManager = this;
}

LokalizationManager::~LokalizationManager() {
    if (lokalizationManager == this)
        lokalizationManager = nullptr;
}

// The widgets are held by QPointer, so one deleted later reads as null and Update passes over it.
void LokalizationManager::Awake() {
    auto& scene = platform::Scene::current();
    dropcur = scene.find(QStringLiteral("dropcur"));
    dropdlabel1 = scene.find(QStringLiteral("dropdlabel1"));
    dropdlabel2 = scene.find(QStringLiteral("dropdlabel2"));
}

void LokalizationManager::Start() {
    // A stored value that names none of the nine leaves the scene's texts as they are.
    if (const std::optional<Language> language = LanguageChoice::keyed())
        apply(*language);
}

// apply has no early exit for the language already in force, so choosing it again writes and
// stores the full set once more.
void LokalizationManager::Russian() {
    apply(Language::Russian);
}
void LokalizationManager::English() {
    apply(Language::English);
}
void LokalizationManager::Chinese() {
    apply(Language::Chinese);
}
void LokalizationManager::Korean() {
    apply(Language::Korean);
}
void LokalizationManager::Japanese() {
    apply(Language::Japanese);
}
void LokalizationManager::Spanish() {
    apply(Language::Spanish);
}
void LokalizationManager::Portuguese() {
    apply(Language::Portuguese);
}
void LokalizationManager::French() {
    apply(Language::French);
}
void LokalizationManager::German() {
    apply(Language::German);
}

void LokalizationManager::writeRow(QQuickItem* root, const QString& widget, bool group, const QString& text) {
    // The scene's own widgets come from its index of names; another root is walked.
    const auto& scene = platform::Scene::current();
    // The index answers for the current scene's own root only; another root, a null one or an
    // empty name goes to the walk instead.
    const bool inScene = root && root == scene.root() && !widget.isEmpty();
    if (group) {
        for (QQuickItem* w : inScene ? scene.findAll(widget) : ui::findAll(root, widget))
            ui::setText(w, text);
    } else {
        ui::setText(inScene ? scene.lookUp(widget) : ui::find(root, widget), text);
    }
}

void LokalizationManager::apply(Language language) {
    QQuickItem* root = platform::Scene::current().root();
    // Looked up at every application: a group takes in every widget of that name the scene holds now.
    for (const InterfaceTexts::Row& row : InterfaceTexts::rows()) {
        writeRow(root, row.widget, row.group, LanguageChoice::text(row.texts, language));
    }
    for (const InterfaceTexts::Row& row : InterfaceTexts::accountRows()) {
        writeRow(root, row.widget, row.group, LanguageChoice::text(row.texts, language));
    }
    // The other-game link follows the language at once, not only after a caption has been emptied.
    writeAnotherGame(language);
    // Stored before the controllers are called: rewriteControllerTexts is handed no language, and
    // the texts it asks for go by the choice in force.
    platform::prefs().setString(platform::keys::kLanguage, LanguageChoice::storedName(language));
    Dropdowns::closeOpenList();
    rewriteControllerTexts();
    // Signalled last, so that whatever reads the language property in answer finds the scene texts
    // and the stored choice already changed.
    emit languageChanged();
}

QString LokalizationManager::language() {
    return LanguageChoice::storedName(LanguageChoice::full());
}

void LokalizationManager::rewriteControllerTexts() {
    if (RankManager::rankManager)
        RankManager::rankManager->retitle();
    // The casts give both pointers the one type the list needs; a null controller stays null
    // through its cast, so the check in the loop still holds.
    for (FilteredCardList* list : {static_cast<FilteredCardList*>(SaveWeapon::saveWeapon),
                                   static_cast<FilteredCardList*>(Knifeshop::knifeshop)}) {
        if (list)
            list->retitle();
    }
    if (Knifeshop::knifeshop)
        Knifeshop::knifeshop->writeQualityCaptions();
    if (CaseScript::cs)
        CaseScript::cs->retitleDrop();
    if (ChatManager* chat = ChatManager::chatManager; chat && chat->_input)
        chat->_input->setProperty("placeholderText", LanguageChoice::fullChoice(ChatTexts::inputHint()));
    // Last: a notice may name what the lines above have just written (the rank).
    if (MainMenu::mainMenu)
        MainMenu::mainMenu->rewriteNotices();
}

void LokalizationManager::Update() {
    // A caption the scene does not have cannot have been emptied by a pick: only the present ones count.
    bool emptied = false;
    for (const QPointer<QQuickItem>& caption : {dropcur, dropdlabel1, dropdlabel2}) {
        if (caption && ui::text(caption).isEmpty())
            emptied = true;
    }
    // One empty caption is enough: with only dropdlabel1 emptied, all three captions and the link
    // are written again. With none empty the frame ends here, before the language is looked up.
    if (!emptied)
        return;
    const std::optional<Language> language = LanguageChoice::keyed();
    // Without a language the captions stay empty, and the same test is made again next frame.
    if (!language)
        return;
    ui::setText(dropcur, LanguageChoice::text(InterfaceTexts::refreshCaptions(), *language));
    const QString all = LanguageChoice::text(InterfaceTexts::showAll(), *language);
    ui::setText(dropdlabel1, all);
    ui::setText(dropdlabel2, all);
    writeAnotherGame(*language);
}

void LokalizationManager::writeAnotherGame(Language language) {
    if (!MainMenu::mainMenu)
        return;
    const auto& link = InterfaceTexts::anotherGame();
    ui::setText(MainMenu::mainMenu->anothergametxt, LanguageChoice::text(link, language));
}

namespace {
QQuickItem* noticeText() {
    return MainMenu::mainMenu ? MainMenu::mainMenu->notetxt.data() : nullptr;
}
}  // namespace

QString LokalizationManager::notEnoughCoinsNotice() {
    return LanguageChoice::fullChoice(InterfaceTexts::notEnoughCoins());
}

// The parts are joined as they are, so any spacing must come from the table text, and the number
// has no grouping: 1500 coins read as 1500.
QString LokalizationManager::soldNotice(const QString& name, int coins) {
    return name + LanguageChoice::fullChoice(InterfaceTexts::soldFor()) + QString::number(coins);
}

QString LokalizationManager::gotNotice(int coins) {
    return LanguageChoice::fullChoice(InterfaceTexts::youHaveGot()) + QString::number(coins);
}

QString LokalizationManager::noConnectionNotice() {
    return LanguageChoice::fullChoice(InterfaceTexts::noConnection());
}

QString LokalizationManager::alreadyUsedNotice() {
    return LanguageChoice::fullChoice(InterfaceTexts::alreadyUsed());
}

QString LokalizationManager::codeUsedNotice(int coins) {
    return LanguageChoice::fullChoice(InterfaceTexts::codeUsed()) + QString::number(coins);
}

// Takes the rank from the text on show, so after a language change the rank line has to be
// rewritten before this is called. With no rank manager the message is just the phrase and the
// exclamation mark.
QString LokalizationManager::rankUpNotice() {
    const QString rank = RankManager::rankManager ? ui::text(RankManager::rankManager->rank) : QString();
    return LanguageChoice::fullChoice(InterfaceTexts::rankUp()) + rank + QStringLiteral("!");
}

void LokalizationManager::cshoose() {
    ui::setText(noticeText(), notEnoughCoinsNotice());
}

void LokalizationManager::cscript() {
    if (!CaseScript::cs)
        return;
    ui::setText(noticeText(), soldNotice(CaseScript::cs->nametemp, CaseScript::cs->sellcost));
}

void LokalizationManager::cscript2() {
    // SoundError plays only while sound is on.
    if (ButtonsAudio::buttonsAudio)
        ButtonsAudio::buttonsAudio->SoundError();
    // Checked only after the sound, which is therefore asked for even when there is no amount to
    // report.
    if (!CaseScript::cs)
        return;
    ui::setText(noticeText(), gotNotice(CaseScript::cs->sellcost));
}

void LokalizationManager::mmenu1() {
    ui::setText(noticeText(), noConnectionNotice());
}

void LokalizationManager::mmenu2() {
    ui::setText(noticeText(), LanguageChoice::fullChoice(InterfaceTexts::noSuchCode()));
}

void LokalizationManager::mmenu3() {
    ui::setText(noticeText(), alreadyUsedNotice());
}

void LokalizationManager::mmenu4(int money) {
    ui::setText(noticeText(), codeUsedNotice(money));
}

// The rank message goes to a text of its own, notetxt2, so it does not overwrite a notice standing
// in notetxt.
void LokalizationManager::rmanager() {
    if (!MainMenu::mainMenu)
        return;
    ui::setText(MainMenu::mainMenu->notetxt2, rankUpNotice());
}
