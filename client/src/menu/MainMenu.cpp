/*
 * Drives the tabbed menu: it resolves the scene's widgets by name once, then switches panels,
 * icons, lines and markers as the player moves about. Awake must run first, because the other
 * methods work through the handles and pictures it stores; Start then sets up the profile screen.
 * The main tab methods call leaveTab, which reads what is still shown, and then hand a TabLayout
 * to showTab. Player figures are read from prefs() and copied to text widgets by UpdateProfile,
 * while inventory, chat, contract and saving work goes to singletons that may be null.
 */
#include "MainMenu.h"

#include "catalogue/ItemPictureSets.h"
#include "chat/ChatManager.h"
#include "contracts/ContractManager.h"
#include "inventory/SaveWeapon.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "presentation/ButtonsAudio.h"
#include "presentation/Dropdowns.h"
#include "shop/Knifeshop.h"
#include "state/SaveLoad.h"

#include <QCoreApplication>
#include <QDateTime>

namespace ui = platform::ui;
using platform::prefs;

MainMenu* MainMenu::mainMenu = nullptr;

MainMenu::MainMenu() {
    mainMenu = this;
}

MainMenu::~MainMenu() {
    // The check matters when a newer MainMenu has already registered itself: destroying the older
    // one must not clear the newer one's pointer.
    if (mainMenu == this)
        mainMenu = nullptr;
}

namespace {

// A picture of the interface art (Resources/ui/<name>.png). Without the art the widget still carries the
// picture's name, and the layout draws its own stand-in.
platform::Picture uiPicture(const QString& name) {
    for (const platform::Picture& p : platform::Resources::pictures(QStringLiteral("ui/"))) {
        if (p.name == name)
            return p;
    }
    return platform::Picture{name, QUrl()};
}

// For names shared by several widgets, where a single find would give one handle. QPointer entries
// turn null when their widget is deleted, so a stored group never holds a dangling pointer.
QList<QPointer<QQuickItem>> findGroup(const QString& name) {
    QList<QPointer<QQuickItem>> out;
    for (QQuickItem* w : ui::findAll(platform::Scene::current().root(), name))
        out.append(w);
    return out;
}

void setShownAll(const QList<QPointer<QQuickItem>>& group, bool on) {
    for (const auto& w : group)
        ui::setShown(w, on);
}

void setEnabledAll(const QList<QPointer<QQuickItem>>& group, bool on) {
    for (const auto& w : group)
        ui::setEnabled(w, on);
}

// The first direct child of `parent` with that name that is not already being removed.
QQuickItem* childNamed(QQuickItem* parent, const QString& name) {
    // A child marked for destruction can still be in the child list, so without the second test a
    // lookup could return an overlay that is already on its way out.
    for (QQuickItem* c : ui::children(parent)) {
        if (ui::name(c) == name && !platform::Engine::instance().isPendingDestroy(c))
            return c;
    }
    return nullptr;
}

}  // namespace

// Maps a field name from the picture data to the member that stores it. The table holds member
// pointers, not addresses, so one static copy serves any instance. "weaps23" yields the address of
// this object's weaps23, while "weaps11" is not in the table and yields null, which the caller
// must check.
platform::PictureList* MainMenu::pictureSet(const QString& field) {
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
        if (field == QLatin1String(name))
            return &(this->*member);
    }
    return nullptr;
}

void MainMenu::Awake() {
    auto& scene = platform::Scene::current();
    // Takes plain literals and converts them, so the long list of lookups below stays readable. A
    // path such as "Shop/Content" narrows the search to a parent, for names that are too general
    // to look up alone.
    auto find = [&](const char* name) { return scene.find(QString::fromLatin1(name)); };
    profilepanel = find("profilepanel");
    casepan = find("casepan");
    opencasepan = find("opencasepan");
    caseop = find("caseop");
    inventorypanel = find("inventorypanel");
    shoppanel = find("shoppanel");
    shop = find("Shop");
    Content = find("Shop/Content");
    contrpan = find("contrpan");
    settingspan = find("settingspan");
    chatpan = find("chatpan");
    casedrop = find("casedrop");
    casefinal = find("casefinal");
    drop1 = find("drop1");
    drop2 = find("drop2");
    drop3 = find("drop3");
    Note = find("Note");
    Notelvl = find("Notelvl");
    noteVideo = find("noteVideo");
    // The full-screen blocker is the Canvas's own; screens keep blockers of that name inside them too.
    for (QQuickItem* child : ui::children(scene.canvas())) {
        if (ui::name(child) == QLatin1String("blockimage"))
            blockimage = child;
    }
    loadcirclechat = find("loadcirclechat");
    noverspan = find("noverspan");
    lineprof = find("lineprof");
    linecase = find("linecase");
    lineinv = find("lineinv");
    lineset = find("lineset");
    linechat = find("linechat");
    upcase = find("upcase");
    upinv = find("upinv");
    profileim = find("profileim");
    caseim = find("caseim");
    inventim = find("inventim");
    settimg = find("settimg");
    chatimg = find("chatimg");
    InvAct = find("InvAct");
    CaseAct = find("CaseAct");
    ShopAct = find("ShopAct");
    ContrAct = find("ContrAct");
    MoneyFrame = find("MoneyFrame");
    moneyim = find("moneyim");
    moneytext = find("moneytext");
    playername = find("playername");
    playername2 = find("playername2");
    IF = find("profilepanel/IF");
    moneytxt = find("moneytxt");
    MoneyCount = find("MoneyCount");
    CaseCount = find("CaseCount");
    WeapCount = find("WeapCount");
    myidbut = find("myidbut");
    myidbut2 = find("myidbut2");
    myidbut3 = find("myidbut3");
    myidbut4 = find("myidbut4");
    myid = find("myid");
    myid2 = find("myid2");
    myid3 = find("myid3");
    myid4 = find("myid4");
    myidinput = find("myidinput");
    myidinput2 = find("myidinput2");
    myidinput3 = find("myidinput3");
    myidinput4 = find("myidinput4");
    vvestpromo = find("vvestpromo");
    inputpromooj = find("inputpromooj");
    inputpromo = find("inputpromo");
    sendpromo = find("sendpromo");
    progbar = find("progbar");
    notetxt = find("notetxt");
    notetxt2 = find("notetxt2");
    anothergametxt = find("anothergametxt");
    // These three names go through findGroup because they are handled as groups, switched together
    // by setShownAll and setEnabledAll.
    rewardbut = findGroup(QStringLiteral("rewardbut"));
    offbut = findGroup(QStringLiteral("offbut"));
    timeto = findGroup(QStringLiteral("timeto"));
    // The inventory's viewer is the one holding "exampleobj"; the holder names its viewer and camera.
    if (QObject* holder = scene.findObject(QStringLiteral("exampleobj"))) {
        // The cast gives null when the property does not hold a QQuickItem. If the holder itself
        // is absent, cam and mycam are not assigned here, which is why addcam tests both.
        cam = qobject_cast<QQuickItem*>(holder->property("viewer").value<QObject*>());
        mycam = holder->property("camera").value<QObject*>();
    }

    // The tab pictures come in pairs, normal and pressed, and pressIcon chooses between the two.
    // They have to be loaded before the first showTab or Start.
    profilesp = uiPicture(QStringLiteral("tab_profile"));
    profilesppres = uiPicture(QStringLiteral("tab_profile_pressed"));
    casesp = uiPicture(QStringLiteral("tab_cases"));
    casesppres = uiPicture(QStringLiteral("tab_cases_pressed"));
    inventsp = uiPicture(QStringLiteral("tab_inventory"));
    inventsppres = uiPicture(QStringLiteral("tab_inventory_pressed"));
    settimgsp = uiPicture(QStringLiteral("tab_settings"));
    settimgsppres = uiPicture(QStringLiteral("tab_settings_pressed"));
    chatsp = uiPicture(QStringLiteral("tab_chat"));
    chatpres = uiPicture(QStringLiteral("tab_chat_pressed"));
    Active = uiPicture(QStringLiteral("Active"));
    Noactive = uiPicture(QStringLiteral("Noactive"));
    ui::setPicture(moneyim, uiPicture(QStringLiteral("coin")));

    // The start of the game.
    prefs().deleteAll();
    GetVer();
    // Has to follow deleteAll, which would otherwise erase the value again.
    prefs().setInt(QStringLiteral("cache2"), 0);
    setEnabledAll(offbut, false);
    mainMenu = this;
    platform::Engine::instance().setTargetFrameRate(60);
    ui::hide(progbar);
    // Keys that pictureSet does not know are skipped, so extra sets in the data do no harm; a
    // field with no matching key keeps the list it had.
    const ItemPictureSets sets = ItemPictureSets::load();
    for (auto it = sets.fields.cbegin(); it != sets.fields.cend(); ++it) {
        if (platform::PictureList* field = pictureSet(it.key()))
            *field = it.value();
    }
    models = sets.models;
    shopSprite = sets.shopSprite;
    ui::hide(sendpromo);
    ui::hide(inputpromooj);
    ui::show(shop);
    // Zero or one child in Content counts as a shop not yet filled, and then Knifeshop is asked to
    // start. With two or more children the call is left out.
    if (ui::children(Content).size() <= 1 && Knifeshop::knifeshop)
        Knifeshop::knifeshop->ensureStarted();
}

// Brings the screen to the profile tab by setting widgets directly instead of calling profile(),
// since there is no previous tab to leave. It relies on the handles and pictures from Awake.
void MainMenu::Start() {
    prefs().setInt(QStringLiteral("GoToTimer"), 0);
    NameCheck();
    setUpRewardedVideo();
    // Written in the platform's default date-time text, read back with the matching parser.
    prefs().setString(QStringLiteral("LastRewardAd"), QDateTime::currentDateTime().toString(Qt::TextDate));
    setShownAll(rewardbut, false);
    setEnabledAll(offbut, false);
    RewardedVideoBut();

    // The handles are QPointers; data() gives the plain pointers that the braced list needs to
    // have a single element type.
    for (QQuickItem* w : {MoneyFrame.data(), drop3.data(), drop2.data(), drop1.data(), linecase.data(),
                          lineinv.data(), linechat.data(), chatpan.data()}) {
        ui::hide(w);
    }
    ui::setPicture(chatimg, chatsp);
    ui::show(lineprof);
    ui::hide(lineset);
    // Null matches no marker, so all four get the inactive picture.
    setMarkers(nullptr);
    ui::hide(moneytext);
    ui::hide(Note);
    ui::hide(Notelvl);

    // The inventory exists from the start but stays invisible until its tab opens.
    ui::show(inventorypanel);
    // Scale 0 keeps the panel shown as far as ui::show is concerned, yet invisible to the player.
    // showTab sets the scale back to 1 when a layout asks for the inventory.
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
    // Must run before showTab, because the decisions here depend on which panels are still shown.
    // BackParent is called while the contract panel is open, and DestroyBlock searches the
    // inventory only while that panel is shown; after showTab has hidden them, both steps would be
    // skipped.
    if (ui::shown(contrpan) && ContractManager::contractManager)
        ContractManager::contractManager->BackParent();
    DestroyBlock();
    // A chat still connecting must not keep the other tabs blocked.
    if (ui::shown(chatpan)) {
        ui::hide(blockimage);
        ui::hide(loadcirclechat);
    }
}

// Gives the active picture to the one marker passed in and the inactive one to the rest: with
// CaseAct, the other three become Noactive. The extra null test on marker stops a missing widget
// from matching a null active.
void MainMenu::setMarkers(QQuickItem* active) {
    for (QQuickItem* marker : {InvAct.data(), CaseAct.data(), ShopAct.data(), ContrAct.data()}) {
        ui::setPicture(marker, marker && marker == active ? Active : Noactive);
    }
}

// Sets the pressed picture on one icon and the normal picture on the others. With chatIconChanges
// false the chat icon keeps whatever it shows: Contract passes inventim and false, so the
// inventory icon is pressed, the profile, case and settings icons go back to normal, and chat is
// untouched.
void MainMenu::pressIcon(QQuickItem* pressed, bool chatIconChanges) {
    // The first picture of each pair is the normal one and the second the pressed one. Pointers to
    // the members are stored, so no picture is copied to build the table.
    const std::pair<QQuickItem*, std::pair<const platform::Picture*, const platform::Picture*>> icons[] = {
        {profileim, {&profilesp, &profilesppres}}, {caseim, {&casesp, &casesppres}},
        {inventim, {&inventsp, &inventsppres}},    {settimg, {&settimgsp, &settimgsppres}},
        {chatimg, {&chatsp, &chatpres}},
    };
    for (const auto& [icon, pictures] : icons) {
        if (icon == chatimg && !chatIconChanges)
            continue;
        ui::setPicture(icon, icon && icon == pressed ? *pictures.second : *pictures.first);
    }
}

// Applies one layout to the widgets the tabs share. moneyFrame and chatPanel have three states:
// without a value the widget is left alone, while a value of false hides it. The tests ask whether
// a value is present, not whether it is true, so moneyFrame = false in profile() does hide the
// frame. The plain panel flags have no such middle state, and false hides the panel.
void MainMenu::showTab(const TabLayout& t) {
    Dropdowns::closeOpenList();
    if (t.moneyFrame)
        ui::setShown(MoneyFrame, *t.moneyFrame);
    // A null line leaves all five lines as they were; otherwise exactly the matching one is shown.
    if (t.line) {
        for (QQuickItem* line :
             {lineprof.data(), linecase.data(), lineinv.data(), lineset.data(), linechat.data()}) {
            ui::setShown(line, line == t.line);
        }
    }
    ui::setShown(moneyim, t.moneyImage);
    ui::setShown(moneytext, t.moneyImage);
    ui::setShown(profilepanel, t.profilePanel);
    ui::setShown(casepan, t.casePanel);
    ui::setShown(inventorypanel, t.inventoryPanel);
    if (t.inventoryPanel)
        ui::setScale(inventorypanel, 1);
    // The shop panel, like opencasepan below, has no flag in the layout: it is closed on every tab
    // change.
    ui::hide(shoppanel);
    ui::setShown(settingspan, t.settingsPanel);
    if (t.chatPanel)
        ui::setShown(chatpan, *t.chatPanel);
    ui::setShown(contrpan, t.contractPanel);
    ui::hide(opencasepan);
    ui::setShown(upcase, t.caseBar);
    ui::setShown(upinv, t.inventoryBar);
    // When markersChange is false, as for settings, the markers still point to the section used
    // before.
    if (t.markersChange)
        setMarkers(t.activeMarker);
    pressIcon(t.pressedIcon, t.chatIconChanges);
}

void MainMenu::profile() {
    leaveTab();
    showTab({.moneyFrame = false,
             .line = lineprof,
             .profilePanel = true,
             .chatPanel = false,
             .pressedIcon = profileim});
    // Refreshes the name and the counts, which may have changed in prefs() while another tab was
    // open.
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

// The panel is opened first, then Loading is called, then ViewAll, and that order should be kept.
// Either singleton may be null, in which case its step is skipped and the tab still opens.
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
    if (SaveLoad::saveload)
        SaveLoad::saveload->Loading();
    if (SaveWeapon::saveWeapon)
        SaveWeapon::saveWeapon->ViewAll();
}

// Sets markersChange to false, so the section markers survive a visit to the settings, unlike the
// other main tabs.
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
    ui::show(myidbut);
    ui::hide(myid);
    UpdateProfile();
    // Chatst is called before _connected is tested, so a connection that is already up by then
    // does not raise the blocker. A missing ChatManager is treated like one not connected. If the
    // player goes to another tab while waiting, leaveTab takes the blocker and the loading circle
    // down.
    ChatManager* chat = ChatManager::chatManager;
    if (chat)
        chat->Chatst();
    if (!chat || !chat->_connected) {
        ui::show(blockimage);
        ui::show(loadcirclechat);
    }
}

// Works as a section of the inventory: it keeps the inventory bar and the pressed inventory icon,
// and moves just the marker to ContrAct. It does not call leaveTab, so BackParent and DestroyBlock
// are not run here. ViewAll comes before the panels change, the reverse of invent().
void MainMenu::Contract() {
    if (SaveWeapon::saveWeapon)
        SaveWeapon::saveWeapon->ViewAll();
    showTab({.moneyImage = true,
             .contractPanel = true,
             .inventoryBar = true,
             .activeMarker = ContrAct,
             .pressedIcon = inventim,
             .chatIconChanges = false});
}

// Puts the game speed back to 1 whatever it was, then switches a few widgets directly. As showTab
// is not involved, the lines, icons and markers keep their current state.
void MainMenu::Shop() {
    platform::Engine::instance().setTimeScale(1);
    ui::show(shop);
    ui::hide(casedrop);
    ui::hide(casefinal);
    ui::hide(blockimage);
    ui::hide(casepan);
}

// An open contract is handed back through BackParent first, as when leaving a tab. quit() asks the
// event loop to end, so that call has to come before it.
void MainMenu::appquit() {
    if (ui::shown(contrpan) && ContractManager::contractManager)
        ContractManager::contractManager->BackParent();
    QCoreApplication::quit();
}

void MainMenu::DestroyBlock() {
    // The suffix tells this overlay apart from the Canvas's own "blockimage", which is shown and
    // hidden but must stay alive for chatshow and leaveTab. One overlay at most is removed from
    // each panel per call, and a hidden panel is not searched.
    const QString overlay = QStringLiteral("blockimage(Clone)");
    if (ui::shown(inventorypanel))
        ui::destroy(childNamed(inventorypanel, overlay));
    if (ui::shown(shop))
        ui::destroy(childNamed(shop, overlay));
}

void MainMenu::addcam() {
    // viewCamera is changed only when both objects exist, but the viewer is shown in either case.
    // data() puts a plain QObject pointer in the variant instead of a QPointer.
    if (cam && mycam)
        cam->setProperty("viewCamera", QVariant::fromValue(mycam.data()));
    ui::show(cam);
}

// ---- profile ----

void MainMenu::NameCheck() {
    // The name chosen by the player comes first, then "username", then "Player". With both keys
    // stored, say AnotherName "Ace" and username "Guest7", the result is "Ace". The test is
    // whether the key exists, so an empty AnotherName still wins over username. The input field is
    // overwritten too, so typed text that ChangeName has not stored is replaced.
    QString name = QStringLiteral("Player");
    if (prefs().hasKey(QStringLiteral("AnotherName"))) {
        name = prefs().getString(QStringLiteral("AnotherName"));
    } else if (prefs().hasKey(QStringLiteral("username"))) {
        name = prefs().getString(QStringLiteral("username"));
    }
    ui::setText(IF, name);
    ui::setText(playername, name);
    ui::setText(playername2, name);
}

// Stores the typed text under AnotherName, the key NameCheck prefers, and leaves username alone.
// The preference is written before Saving is called, so the new name is already in place by then.
// The field IF is the source here and needs no update.
void MainMenu::ChangeName() {
    const QString name = ui::text(IF);
    prefs().setString(QStringLiteral("AnotherName"), name);
    ui::setText(playername, name);
    ui::setText(playername2, name);
    if (SaveLoad::saveload)
        SaveLoad::saveload->Saving(false);
}

void MainMenu::UpdateProfile() {
    NameCheck();
    // Read once and used for both coin labels, so the two always agree.
    const QString coins = QString::number(prefs().getInt(QStringLiteral("Coins")));
    ui::setText(moneytxt, coins);
    ui::setText(MoneyCount, coins);
    ui::setText(CaseCount, QString::number(prefs().getInt(QStringLiteral("CaseCount"))));
    ui::setText(WeapCount, QString::number(prefs().getInt(QStringLiteral("WeapCount"))));
}

// ---- notices ----

platform::Routine MainMenu::NoteApp() {
    // A coroutine: the notice appears, co_await suspends the routine for 4.5 seconds without
    // holding up the caller, and the hide runs when it resumes.
    ui::show(Note);
    co_await platform::wait(4.5);
    ui::hide(Note);
}

platform::Routine MainMenu::NoteAppLvl() {
    // The sound belongs to the notice but is optional: without a ButtonsAudio the notice still
    // appears and goes away on time.
    if (ButtonsAudio::buttonsAudio)
        ButtonsAudio::buttonsAudio->upcoin();
    ui::show(Notelvl);
    co_await platform::wait(4.5);
    ui::hide(Notelvl);
}

platform::Routine MainMenu::NoteVideo() {
    ui::show(noteVideo);
    // The video notice stays for 10 seconds, more than twice as long as the other two.
    co_await platform::wait(10);
    ui::hide(noteVideo);
}

// ---- free opening by video, promo codes, version check and links ----
// These belong to the rewarded-video, promo-code and version features, which come with their own
// change; until then they do nothing, so the start-up and the controls run without them.

void MainMenu::setUpRewardedVideo() {}
platform::Routine MainMenu::RewardedVideoBut() {
    co_return;
}
void MainMenu::RewardVideo(int) {}
void MainMenu::TempTime() {}
void MainMenu::TimerGo() {}
void MainMenu::ShowInput() {}
void MainMenu::SendPromoCode() {}
platform::Routine MainMenu::GetVer() {
    co_return;
}
void MainMenu::updatever() {}
void MainMenu::Like() {}
void MainMenu::anothergame() {}
void MainMenu::VK() {}
void MainMenu::Copy() {}
void MainMenu::LeaderBut() {}
