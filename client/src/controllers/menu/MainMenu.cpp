/*
 * Brings up the game's main screen, switches its tabs and shows its timed notices. Awake fills the
 * widget and picture members from name tables, empties the player state store and loads the item
 * pictures; Start then lays out the first view with those members, so it depends on Awake having
 * run. A tab method usually calls leaveTab to tidy up what the old tab left, then hands showTab a
 * TabLayout saying what the new one shows, and then refreshes its contents. Notices share the
 * notices_ table, which remembers how each text was made so that it can be written again after a
 * language change.
 */
#include "MainMenu.h"

#include "controllers/chat/ChatManager.h"
#include "controllers/contracts/ContractManager.h"
#include "controllers/inventory/SaveWeapon.h"
#include "controllers/menu/MainMenuParts.h"
#include "controllers/presentation/ButtonsAudio.h"
#include "controllers/presentation/Dropdowns.h"
#include "controllers/shop/Knifeshop.h"
#include "controllers/state/SaveLoad.h"
#include "core/PlayerKeys.h"
#include "core/PlayerPrefs.h"
#include "core/Resources.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "model/GameData.h"
#include "model/ItemPictureSets.h"
#include "model/LanguageChoice.h"
#include "model/MenuTexts.h"

#include <QCoreApplication>

// The main menu's creation, its first display and the tabs. Its other duties have a file each:
// MainMenuProfile.cpp (the name and the counters), MainMenuFreeOpenings.cpp, MainMenuPromoCodes.cpp
// and MainMenuLinks.cpp (the version check, the player id and the links out of the game).

namespace ui = platform::ui;
using platform::prefs;
namespace keys = platform::keys;

// Null until a menu is constructed and again once the current one is destroyed, so code that
// reaches the menu through it has to allow for null.
MainMenu* MainMenu::mainMenu = nullptr;

// The links are held by value in the menu, so reading them later does not depend on the GameData
// object still existing.
MainMenu::MainMenu(const GameData& data) : links(data.links) {
    mainMenu = this;
}

MainMenu::~MainMenu() {
    // Cleared only by the menu it points to. If a second menu was built while the first still
    // existed, the pointer already names the second, and destroying the first must leave it alone.
    if (mainMenu == this)
        mainMenu = nullptr;
}

namespace {

using Widget = QPointer<QQuickItem> MainMenu::*;
using WidgetGroup = QList<QPointer<QQuickItem>> MainMenu::*;
using UiPicture = platform::Picture MainMenu::*;

// The widgets the main menu drives, each under the name the layout gives it (a name may be scoped by a
// parent's), looked up when the scene has loaded. A missing one is logged.
const std::pair<const char*, Widget> kWidgets[] = {
    {"profilepanel", &MainMenu::profilepanel},
    {"casepan", &MainMenu::casepan},
    {"opencasepan", &MainMenu::opencasepan},
    {"caseop", &MainMenu::caseop},
    {"inventorypanel", &MainMenu::inventorypanel},
    {"shoppanel", &MainMenu::shoppanel},
    {"Shop", &MainMenu::shop},
    {"Shop/Content", &MainMenu::Content},
    {"contrpan", &MainMenu::contrpan},
    {"settingspan", &MainMenu::settingspan},
    {"chatpan", &MainMenu::chatpan},
    {"Note", &MainMenu::Note},
    {"Notelvl", &MainMenu::Notelvl},
    {"noteVideo", &MainMenu::noteVideo},
    {"Noteachiv", &MainMenu::Noteachiv},
    {"quitpan", &MainMenu::quitpan},
    {"loadcirclechat", &MainMenu::loadcirclechat},
    {"noverspan", &MainMenu::noverspan},
    {"lineprof", &MainMenu::lineprof},
    {"linecase", &MainMenu::linecase},
    {"lineinv", &MainMenu::lineinv},
    {"lineset", &MainMenu::lineset},
    {"linechat", &MainMenu::linechat},
    {"upcase", &MainMenu::upcase},
    {"upinv", &MainMenu::upinv},
    {"profileim", &MainMenu::profileim},
    {"caseim", &MainMenu::caseim},
    {"inventim", &MainMenu::inventim},
    {"settimg", &MainMenu::settimg},
    {"chatimg", &MainMenu::chatimg},
    {"InvAct", &MainMenu::InvAct},
    {"CaseAct", &MainMenu::CaseAct},
    {"ShopAct", &MainMenu::ShopAct},
    {"ContrAct", &MainMenu::ContrAct},
    {"MoneyFrame", &MainMenu::MoneyFrame},
    {"moneyim", &MainMenu::moneyim},
    {"moneytext", &MainMenu::moneytext},
    {"playername", &MainMenu::playername},
    {"playername2", &MainMenu::playername2},
    {"profilepanel/IF", &MainMenu::IF},
    {"profilepanel/namebut", &MainMenu::namebut},
    {"profilepanel/namestate", &MainMenu::namestate},
    {"moneytxt", &MainMenu::moneytxt},
    {"MoneyCount", &MainMenu::MoneyCount},
    {"CaseCount", &MainMenu::CaseCount},
    {"WeapCount", &MainMenu::WeapCount},
    {"myidbut2", &MainMenu::myidbut2},
    {"myidbut3", &MainMenu::myidbut3},
    {"myidbut4", &MainMenu::myidbut4},
    {"myid2", &MainMenu::myid2},
    {"myid3", &MainMenu::myid3},
    {"myid4", &MainMenu::myid4},
    {"myidinput2", &MainMenu::myidinput2},
    {"myidinput3", &MainMenu::myidinput3},
    {"myidinput4", &MainMenu::myidinput4},
    {"vvestpromo", &MainMenu::vvestpromo},
    {"inputpromooj", &MainMenu::inputpromooj},
    {"inputpromo", &MainMenu::inputpromo},
    {"sendpromo", &MainMenu::sendpromo},
    {"progbar", &MainMenu::progbar},
    {"notetxt", &MainMenu::notetxt},
    {"notetxt2", &MainMenu::notetxt2},
    {"notetxt3", &MainMenu::notetxt3},
    {"anothergametxt", &MainMenu::anothergametxt},
};

// The drop screens of older layouts: this one does without them, so their absence goes unlogged.
const std::pair<const char*, Widget> kOlderWidgets[] = {
    {"casedrop", &MainMenu::casedrop}, {"casefinal", &MainMenu::casefinal}, {"drop1", &MainMenu::drop1},
    {"drop2", &MainMenu::drop2},       {"drop3", &MainMenu::drop3},
};

// Widgets the layout repeats (on every case view, ...): every one of that name.
const std::pair<const char*, WidgetGroup> kGroups[] = {
    {"rewardbut", &MainMenu::rewardbut},
    {"offbut", &MainMenu::offbut},
    {"timeto", &MainMenu::timeto},
};

// The tab icons' and sub-tab markers' pictures, by their names in the interface art.
const std::pair<const char*, UiPicture> kPictures[] = {
    {"tab_profile", &MainMenu::profilesp},  {"tab_profile_pressed", &MainMenu::profilesppres},
    {"tab_cases", &MainMenu::casesp},       {"tab_cases_pressed", &MainMenu::casesppres},
    {"tab_inventory", &MainMenu::inventsp}, {"tab_inventory_pressed", &MainMenu::inventsppres},
    {"tab_settings", &MainMenu::settimgsp}, {"tab_settings_pressed", &MainMenu::settimgsppres},
    {"tab_chat", &MainMenu::chatsp},        {"tab_chat_pressed", &MainMenu::chatpres},
    {"Active", &MainMenu::Active},          {"Noactive", &MainMenu::Noactive},
};

// A picture of the interface art (Resources/ui/<name>.png). Without the art the widget still carries the
// picture's name, and the layout draws its own stand-in.
platform::Picture uiPicture(const QString& name) {
    // The match is by exact name in a plain walk through the listed pictures, repeated on each
    // call. That suits the handful of lookups at start-up but not work done every frame.
    for (const platform::Picture& p : platform::Resources::pictures(QStringLiteral("ui/"))) {
        if (p.name == name)
            return p;
    }
    return platform::Picture{name, QUrl()};
}

QList<QPointer<QQuickItem>> findGroup(const QString& name) {
    // The entries are QPointers, so one turns null by itself when its widget is destroyed. The
    // list keeps its length then, and code walking it has to expect null entries. No match gives
    // an empty list.
    QList<QPointer<QQuickItem>> out;
    for (QQuickItem* w : platform::Scene::current().findAll(name))
        out.append(w);
    return out;
}

// The first direct child of `parent` with that name that is not already being removed.
QQuickItem* childNamed(QQuickItem* parent, const QString& name) {
    for (QQuickItem* c : ui::children(parent)) {
        // A widget marked for destruction can still be listed among its parent's children. Without
        // the second test, a search made just after a removal could return the dying widget and
        // miss a newer one of the same name.
        if (ui::name(c) == name && !platform::Engine::instance().isPendingDestroy(c))
            return c;
    }
    return nullptr;
}

}  // namespace

platform::PictureList* MainMenu::pictureSet(const QString& field) {
    // Maps a collection's name to a member rather than to a list, so the one static table serves
    // whichever menu asks. A new collection needs its member and its row here; without the row,
    // Awake passes over its loaded pictures.
    static const QList<std::pair<const char*, platform::PictureList MainMenu::*>> kFields = {
        {"weaps0", &MainMenu::weaps0},     {"weaps1", &MainMenu::weaps1},   {"weaps2", &MainMenu::weaps2},
        {"weaps3", &MainMenu::weaps3},     {"weaps4", &MainMenu::weaps4},   {"weaps5", &MainMenu::weaps5},
        {"weaps6", &MainMenu::weaps6},     {"weaps7", &MainMenu::weaps7},   {"weaps8", &MainMenu::weaps8},
        {"weaps9", &MainMenu::weaps9},     {"weaps10", &MainMenu::weaps10}, {"weaps23", &MainMenu::weaps23},
        {"weaps24", &MainMenu::weaps24},   {"bayonet", &MainMenu::bayonet}, {"bowie", &MainMenu::bowie},
        {"combat", &MainMenu::combat},     {"daggers", &MainMenu::daggers}, {"falcion", &MainMenu::falcion},
        {"flip", &MainMenu::flip},         {"gut", &MainMenu::gut},         {"hunting", &MainMenu::hunting},
        {"karambit", &MainMenu::karambit}, {"prodigy", &MainMenu::prodigy},
    };
    for (const auto& [name, member] : kFields) {
        // The comparison is exact and case-sensitive. The result points into this menu, so it is
        // valid for as long as the menu lives, and writing through it replaces the collection's
        // pictures.
        if (field == QLatin1String(name))
            return &(this->*member);
    }
    return nullptr;
}

// The chat panel's id reveal: its panel is made the first time the chat shows, so its widgets are
// taken then (`make`), or whenever the panel already exists.
void MainMenu::lookUpChatId(bool make) {
    static const std::pair<const char*, Widget> kChatId[] = {
        {"myidbut", &MainMenu::myidbut}, {"myid", &MainMenu::myid}, {"myidinput", &MainMenu::myidinput}};
    auto& scene = platform::Scene::current();
    for (const auto& [name, widget] : kChatId) {
        // A widget already held is not looked up again. Since the members are QPointers, one whose
        // widget was destroyed reads as null here and is searched for afresh.
        if (this->*widget)
            continue;
        const QString n = QString::fromLatin1(name);
        // value(0) yields null when nothing of that name exists, so a lookup without `make` simply
        // leaves the member null for a later call to fill.
        this->*widget = make ? scene.find(n) : scene.findAll(n).value(0);
    }
}

void MainMenu::Awake() {
    auto& scene = platform::Scene::current();
    // The tables hold pointers to members, so one loop fills them all. A new widget needs a member
    // in the header and a row in the table, with no code here.
    for (const auto& [name, widget] : kWidgets)
        this->*widget = scene.find(QString::fromLatin1(name));
    for (const auto& [name, widget] : kOlderWidgets)
        this->*widget = scene.lookUp(QString::fromLatin1(name));
    for (const auto& [name, group] : kGroups)
        this->*group = findGroup(QString::fromLatin1(name));
    // The full-screen blocker is the Canvas's own; screens keep blockers of that name inside them too.
    blockimage = ui::childNamed(scene.canvas(), QStringLiteral("blockimage"));
    // The inventory's viewer is the one holding "exampleobj"; the holder names its viewer and camera.
    if (QObject* holder = scene.findObject(QStringLiteral("exampleobj"))) {
        // Each step tolerates a missing link: a property that is absent or holds no object gives
        // null, and qobject_cast passes null on. Either member may therefore stay null, which
        // addcam checks for.
        cam = qobject_cast<QQuickItem*>(holder->property("viewer").value<QObject*>());
        mycam = holder->property("camera").value<QObject*>();
    }
    for (const auto& [name, picture] : kPictures)
        this->*picture = uiPicture(QString::fromLatin1(name));
    ui::setPicture(moneyim, uiPicture(QStringLiteral("coin")));

    // The start of the game.
    prefs().deleteAll();
    GetVer();
    // Written after the store has been emptied; set any earlier, the value would be wiped along
    // with the rest.
    prefs().setInt(keys::kCache2, 0);
    mainmenu::setEnabledAll(offbut, false);
    mainMenu = this;
    platform::Engine::instance().setTargetFrameRate(60);
    ui::hide(progbar);
    const ItemPictureSets sets = ItemPictureSets::load();
    for (auto it = sets.fields.cbegin(); it != sets.fields.cend(); ++it) {
        // A key that pictureSet does not know gives null and its pictures are skipped, so the
        // loaded data may name more collections than the menu has members for.
        if (platform::PictureList* field = pictureSet(it.key()))
            *field = it.value();
    }
    models = sets.models;
    shopSprite = sets.shopSprite;
    ui::hide(sendpromo);
    ui::hide(inputpromooj);
    ui::show(shop);
    // Up to one child in the container counts as a shop not yet built: with 0 or 1 the knife shop
    // is told to start, with 2 or more it is left alone. The shop is shown just before this.
    if (ui::children(Content).size() <= 1 && Knifeshop::knifeshop)
        Knifeshop::knifeshop->ensureStarted();
}

void MainMenu::Start() {
    prefs().setInt(keys::kGoToTimer, 0);
    NameCheck();
    setUpRewardedVideo();
    // Written in the platform's default date-time text, read back with the matching parser.
    prefs().setString(keys::kLastRewardAd, QDateTime::currentDateTime().toString(Qt::TextDate));
    // The free-opening buttons begin hidden and their companions disabled, so RewardedVideoBut,
    // called next, starts from a known state.
    mainmenu::setShownAll(rewardbut, false);
    mainmenu::setEnabledAll(offbut, false);
    RewardedVideoBut();

    // From here on Start sets up the profile view widget by widget instead of going through
    // showTab. A change to what the profile tab shows has to be made here and in profile() alike.
    for (QQuickItem* w : {MoneyFrame.data(), drop3.data(), drop2.data(), drop1.data(), linecase.data(),
                          lineinv.data(), linechat.data(), chatpan.data()}) {
        ui::hide(w);
    }
    ui::setPicture(chatimg, chatsp);
    ui::show(lineprof);
    ui::hide(lineset);
    // No marker is active on the profile tab, so all four get the Noactive picture.
    setMarkers(nullptr);
    ui::hide(moneytext);
    ui::hide(Note);
    ui::hide(Notelvl);
    ui::hide(Noteachiv);

    // The inventory exists from the start but stays invisible until its tab opens.
    ui::show(inventorypanel);
    // Scale 0 hides the panel from the player while it still counts as shown. showTab sets the
    // scale to 1 when the inventory tab first opens, and from then on showing and hiding alone
    // decide.
    ui::setScale(inventorypanel, 0);

    ui::show(profilepanel);
    for (QQuickItem* w : {shoppanel.data(), contrpan.data(), caseop.data(), settingspan.data(),
                          casepan.data(), upcase.data(), upinv.data()}) {
        ui::hide(w);
    }
    ui::setPicture(profileim, profilesppres);
    ui::setPicture(caseim, casesp);
    ui::setPicture(inventim, inventsp);
    ui::setPicture(settimg, settimgsp);
    UpdateProfile();
}

// ---- tabs ----

void MainMenu::leaveTab() {
    // The clean-up goes by what is on screen now, so leaveTab has to run before showTab.
    // Afterwards the contract panel would already be hidden and BackParent would be skipped.
    if (ui::shown(contrpan) && ContractManager::contractManager)
        ContractManager::contractManager->BackParent();
    // This also depends on the old tab still being up: DestroyBlock looks for an overlay in the
    // inventory only while that panel is shown.
    DestroyBlock();
    // A chat still connecting must not keep the other tabs blocked.
    if (ui::shown(chatpan)) {
        // The blocker belongs to the whole canvas, so it is lifted here only when the chat is the
        // tab being left. Leaving another tab keeps it as it stands.
        ui::hide(blockimage);
        ui::hide(loadcirclechat);
    }
}

void MainMenu::setMarkers(QQuickItem* active) {
    for (QQuickItem* marker : {InvAct.data(), CaseAct.data(), ShopAct.data(), ContrAct.data()}) {
        // The first test matters when `active` is null: a marker missing from the layout is null
        // too, and would otherwise compare equal and be treated as the active one.
        ui::setPicture(marker, marker && marker == active ? Active : Noactive);
    }
}

void MainMenu::pressIcon(QQuickItem* pressed, bool chatIconChanges) {
    // The table holds the addresses of the picture members, normal first and pressed second, so no
    // pictures are copied on a tab change.
    const std::pair<QQuickItem*, std::pair<const platform::Picture*, const platform::Picture*>> icons[] = {
        {profileim, {&profilesp, &profilesppres}}, {caseim, {&casesp, &casesppres}},
        {inventim, {&inventsp, &inventsppres}},    {settimg, {&settimgsp, &settimgsppres}},
        {chatimg, {&chatsp, &chatpres}},
    };
    for (const auto& [icon, pictures] : icons) {
        if (icon == chatimg && !chatIconChanges)
            continue;
        // As with the markers, a null icon never counts as pressed, even when no pressed icon was
        // given.
        ui::setPicture(icon, icon && icon == pressed ? *pictures.second : *pictures.first);
    }
}

void MainMenu::showTab(const TabLayout& t) {
    Dropdowns::closeOpenList();
    // An empty optional differs from false: false hides the frame, empty leaves it as the previous
    // tab had it. Contract leaves moneyFrame, line and chatPanel unset and so keeps the inventory
    // tab's frame and underline.
    if (t.moneyFrame)
        ui::setShown(MoneyFrame, *t.moneyFrame);
    if (t.line) {
        for (QQuickItem* line :
             {lineprof.data(), linecase.data(), lineinv.data(), lineset.data(), linechat.data()}) {
            // Exactly the given underline is shown and the other four are hidden. With no line
            // given the whole loop is skipped.
            ui::setShown(line, line == t.line);
        }
    }
    ui::setShown(moneyim, t.moneyImage);
    ui::setShown(moneytext, t.moneyImage);
    ui::setShown(profilepanel, t.profilePanel);
    ui::setShown(casepan, t.casePanel);
    ui::setShown(inventorypanel, t.inventoryPanel);
    // Undoes the scale of 0 that Start gave the panel; without it the inventory would be shown and
    // yet invisible. Repeating it on later visits changes nothing.
    if (t.inventoryPanel)
        ui::setScale(inventorypanel, 1);
    // The shop panel and the open case view have no field in TabLayout: whichever tab is opened,
    // both are closed.
    ui::hide(shoppanel);
    ui::setShown(settingspan, t.settingsPanel);
    if (t.chatPanel)
        ui::setShown(chatpan, *t.chatPanel);
    ui::setShown(contrpan, t.contractPanel);
    ui::hide(opencasepan);
    ui::setShown(upcase, t.caseBar);
    ui::setShown(upinv, t.inventoryBar);
    // The settings tab clears markersChange, so the sub-tab markers keep their last state there.
    // Other tabs that name no marker turn all of them inactive.
    if (t.markersChange)
        setMarkers(t.activeMarker);
    pressIcon(t.pressedIcon, t.chatIconChanges);
}

void MainMenu::profile() {
    leaveTab();
    // Designated initialisers have to follow the order of TabLayout's fields. A plain bool left
    // out takes its default, so the panels not named here are hidden.
    showTab({.moneyFrame = false,
             .line = lineprof,
             .profilePanel = true,
             .chatPanel = false,
             .pressedIcon = profileim});
    UpdateProfile();
}

void MainMenu::caseandshop() {
    leaveTab();
    showTab({.moneyFrame = true,
             .line = linecase,
             .moneyImage = true,
             .casePanel = true,
             .chatPanel = false,
             .caseBar = true,
             .activeMarker = CaseAct,
             .pressedIcon = caseim});
    RewardedVideoBut();
}

void MainMenu::invent() {
    leaveTab();
    showTab({.moneyFrame = true,
             .line = lineinv,
             .moneyImage = true,
             .inventoryPanel = true,
             .chatPanel = false,
             .inventoryBar = true,
             .activeMarker = InvAct,
             .pressedIcon = inventim});
    // The inventory panel is already on screen at full scale when the save is loaded, and ViewAll
    // comes after Loading so that the view is drawn up from what was loaded.
    if (SaveLoad::saveload)
        SaveLoad::saveload->Loading();
    if (SaveWeapon::saveWeapon)
        SaveWeapon::saveWeapon->ViewAll();
}

void MainMenu::settings() {
    leaveTab();
    showTab({.moneyFrame = false,
             .line = lineset,
             .settingsPanel = true,
             .chatPanel = false,
             .markersChange = false,
             .pressedIcon = settimg});
}

void MainMenu::chatshow() {
    leaveTab();
    showTab({.moneyFrame = false, .line = linechat, .chatPanel = true, .pressedIcon = chatimg});
    // The chat panel has just been shown by showTab, so its id widgets can be made and taken now.
    // The next lines and UpdateProfile come after this because on the first visit the members are
    // still null.
    lookUpChatId(true);
    ui::show(myidbut);
    ui::hide(myid);
    UpdateProfile();
    ChatManager* chat = ChatManager::chatManager;
    if (chat)
        chat->Chatst();
    // Checked after Chatst, so a chat that is already connected shows no blocker. Without a chat
    // manager the blocker and the circle appear as well; leaveTab takes both down when the player
    // moves to another tab.
    if (!chat || !chat->_connected) {
        ui::show(blockimage);
        ui::show(loadcirclechat);
    }
}

void MainMenu::Contract() {
    if (SaveWeapon::saveWeapon)
        SaveWeapon::saveWeapon->ViewAll();
    // Contracts are a sub-tab of the inventory, so leaveTab is not called, the inventory icon
    // stays pressed and its bar stays up, while inventoryPanel keeps its default and the list
    // itself is hidden.
    showTab({.moneyImage = true,
             .contractPanel = true,
             .inventoryBar = true,
             .activeMarker = ContrAct,
             .pressedIcon = inventim,
             .chatIconChanges = false});
}

void MainMenu::Shop() {
    // Puts game time back to normal speed whatever scale was in force. Unlike the tabs, this
    // method bypasses showTab, so underlines, icons and markers stay as they were.
    platform::Engine::instance().setTimeScale(1);
    ui::show(shop);
    ui::hide(casedrop);
    ui::hide(casefinal);
    ui::hide(blockimage);
    ui::hide(casepan);
}

void MainMenu::AskQuit() {
    using localisation::LanguageChoice;
    auto& scene = platform::Scene::current();
    // The texts are written on each request, before the dialog appears, so it comes up in the
    // language chosen at that moment. The path prefix picks the widget inside quitpan.
    ui::setText(scene.find(QStringLiteral("quitpan/quitquestion")),
                LanguageChoice::fullChoice(MenuTexts::quitQuestion()));
    ui::setText(scene.find(QStringLiteral("quitpan/quityes")),
                LanguageChoice::fullChoice(MenuTexts::quitYes()));
    ui::setText(scene.find(QStringLiteral("quitpan/quitno")),
                LanguageChoice::fullChoice(MenuTexts::quitNo()));
    ui::show(quitpan);
}

void MainMenu::StayIn() {
    ui::hide(quitpan);
}

void MainMenu::appquit() {
    // A contract still open is closed as on a tab change. It has to happen first because quit()
    // only tells the event loop to end.
    if (ui::shown(contrpan) && ContractManager::contractManager)
        ContractManager::contractManager->BackParent();
    QCoreApplication::quit();
}

void MainMenu::DestroyBlock() {
    const QString overlay = QStringLiteral("blockimage(Clone)");
    // childNamed looks at direct children and returns one, so a call removes at most one overlay
    // from each of the two places. An overlay nested deeper would not be found.
    if (ui::shown(inventorypanel))
        ui::destroy(childNamed(inventorypanel, overlay));
    if (ui::shown(shop))
        ui::destroy(childNamed(shop, overlay));
}

void MainMenu::addcam() {
    // The camera is handed over only when both were found in Awake. The viewer is shown in either
    // case, then with whatever camera it already had.
    if (cam && mycam)
        cam->setProperty("viewCamera", QVariant::fromValue(mycam.data()));
    ui::show(cam);
}

// ---- notices ----

namespace {
// How long a notice stays.
constexpr double kNoticeSeconds = 4.5;
}  // namespace

platform::Routine MainMenu::showNotice(QPointer<QQuickItem> panel) {
    ui::show(panel);
    co_await platform::wait(kNoticeSeconds);
    ui::hide(panel);
}

// A text its caller wrote is not asked for again: forgetting the last one keeps a language change
// from writing that one over it.
platform::Routine MainMenu::NoteApp() {
    notices_[int(Notice::App)].write = {};
    return showNotice(Note);
}

platform::Routine MainMenu::NoteAchiv() {
    notices_[int(Notice::Achievement)].write = {};
    return showNotice(Noteachiv);
}

platform::Routine MainMenu::NoteAppLvl() {
    notices_[int(Notice::Rank)].write = {};
    if (ButtonsAudio::buttonsAudio)
        ButtonsAudio::buttonsAudio->upcoin();
    return showNotice(Notelvl);
}

void MainMenu::writeNotice(Notice which, NoticeText text) {
    // The enum value is the index into notices_, so the table in the header must keep the order of
    // Notice: Rank is 1 and picks the second row, Notelvl with notetxt2.
    ShownNotice& n = notices_[int(which)];
    n.write = std::move(text);
    // Calling an empty std::function throws, so a notice without a writer stops here and its text
    // stays as it was.
    if (!n.write)
        return;
    // The writer may answer that the language has no such text; the widget then keeps what it
    // says.
    if (const std::optional<QString> written = n.write())
        ui::setText(this->*n.text, *written);
}

void MainMenu::notice(NoticeText text) {
    // The order matters: NoteApp forgets the stored writer, so storing the new one first would
    // lose it and a language change could no longer rewrite the notice. The rank and achievement
    // notices follow the same order.
    NoteApp();
    writeNotice(Notice::App, std::move(text));
}

void MainMenu::rankNotice(NoticeText text) {
    NoteAppLvl();
    writeNotice(Notice::Rank, std::move(text));
}

void MainMenu::achievementNotice(NoticeText text) {
    NoteAchiv();
    writeNotice(Notice::Achievement, std::move(text));
}

void MainMenu::rewriteNotices() {
    for (const ShownNotice& n : notices_) {
        // Skips notices whose caller wrote the text itself and those no longer on screen. A writer
        // stays stored after its notice has gone, so the visibility test is what keeps old texts
        // from being asked for.
        if (!n.write || !ui::shown(this->*n.panel))
            continue;
        if (const std::optional<QString> written = n.write())
            ui::setText(this->*n.text, *written);
    }
}

platform::Routine MainMenu::NoteVideo() {
    ui::show(noteVideo);
    // This notice has its own length, 10 seconds against 4.5 for the others, and no row in
    // notices_, so a language change does not rewrite it.
    co_await platform::wait(10);
    ui::hide(noteVideo);
}
