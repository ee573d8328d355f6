#include "MainMenu.h"

#include "controllers/cases/CasePageManager.h"
#include "controllers/cases/CaseScript.h"
#include "controllers/cases/casechoose.h"
#include "model/ItemPictureSets.h"
#include "controllers/chat/ChatManager.h"
#include "controllers/contracts/ContractManager.h"
#include "controllers/inventory/SaveWeapon.h"
#include "model/InterfaceTexts.h"
#include "model/LanguageChoice.h"
#include "controllers/localisation/LokalizationManager.h"
#include "model/MenuTexts.h"
#include "model/NameTexts.h"
#include "model/PlayerName.h"
#include "core/Device.h"
#include "services/GameServices.h"
#include "services/Http.h"
#include "core/Log.h"
#include "core/PlayerPrefs.h"
#include "core/Resources.h"
#include "services/RewardedAds.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "controllers/presentation/ButtonsAudio.h"
#include "controllers/presentation/Dropdowns.h"
#include "controllers/shop/Knifeshop.h"
#include "controllers/state/DBManager.h"
#include "services/vault/DeviceKey.h"
#include "controllers/state/SaveLoad.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cmath>
#include <functional>

namespace ui = platform::ui;
using platform::prefs;

MainMenu* MainMenu::mainMenu = nullptr;

MainMenu::MainMenu() {
    mainMenu = this;
}

MainMenu::~MainMenu() {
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
    for (QQuickItem* c : ui::children(parent)) {
        if (ui::name(c) == name && !platform::Engine::instance().isPendingDestroy(c))
            return c;
    }
    return nullptr;
}

}  // namespace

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
    // Drop screens of older layouts; this one does without them.
    casedrop = ui::find(scene.root(), QStringLiteral("casedrop"));
    casefinal = ui::find(scene.root(), QStringLiteral("casefinal"));
    drop1 = ui::find(scene.root(), QStringLiteral("drop1"));
    drop2 = ui::find(scene.root(), QStringLiteral("drop2"));
    drop3 = ui::find(scene.root(), QStringLiteral("drop3"));
    Note = find("Note");
    Notelvl = find("Notelvl");
    noteVideo = find("noteVideo");
    Noteachiv = find("Noteachiv");
    quitpan = find("quitpan");
    // The full-screen blocker is the Canvas's own; screens keep blockers of that name inside them too.
    blockimage = ui::childNamed(scene.canvas(), QStringLiteral("blockimage"));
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
    namebut = find("profilepanel/namebut");
    namestate = find("profilepanel/namestate");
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
    notetxt3 = find("notetxt3");
    anothergametxt = find("anothergametxt");
    rewardbut = findGroup(QStringLiteral("rewardbut"));
    offbut = findGroup(QStringLiteral("offbut"));
    timeto = findGroup(QStringLiteral("timeto"));
    // The inventory's viewer is the one holding "exampleobj"; the holder names its viewer and camera.
    if (QObject* holder = scene.findObject(QStringLiteral("exampleobj"))) {
        cam = qobject_cast<QQuickItem*>(holder->property("viewer").value<QObject*>());
        mycam = holder->property("camera").value<QObject*>();
    }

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
    prefs().setInt(QStringLiteral("cache2"), 0);
    setEnabledAll(offbut, false);
    mainMenu = this;
    platform::Engine::instance().setTargetFrameRate(60);
    ui::hide(progbar);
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
    if (ui::children(Content).size() <= 1 && Knifeshop::knifeshop)
        Knifeshop::knifeshop->ensureStarted();
}

void MainMenu::Start() {
    prefs().setInt(QStringLiteral("GoToTimer"), 0);
    NameCheck();
    setUpRewardedVideo();
    // Written in the platform's default date-time text, read back with the matching parser.
    prefs().setString(QStringLiteral("LastRewardAd"), QDateTime::currentDateTime().toString(Qt::TextDate));
    setShownAll(rewardbut, false);
    setEnabledAll(offbut, false);
    RewardedVideoBut();

    for (QQuickItem* w : {MoneyFrame.data(), drop3.data(), drop2.data(), drop1.data(), linecase.data(),
                          lineinv.data(), linechat.data(), chatpan.data()}) {
        ui::hide(w);
    }
    ui::setPicture(chatimg, chatsp);
    ui::show(lineprof);
    ui::hide(lineset);
    setMarkers(nullptr);
    ui::hide(moneytext);
    ui::hide(Note);
    ui::hide(Notelvl);
    ui::hide(Noteachiv);

    // The inventory exists from the start but stays invisible until its tab opens.
    ui::show(inventorypanel);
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
    if (ui::shown(contrpan) && ContractManager::contractManager)
        ContractManager::contractManager->BackParent();
    DestroyBlock();
    // A chat still connecting must not keep the other tabs blocked.
    if (ui::shown(chatpan)) {
        ui::hide(blockimage);
        ui::hide(loadcirclechat);
    }
}

void MainMenu::setMarkers(QQuickItem* active) {
    for (QQuickItem* marker : {InvAct.data(), CaseAct.data(), ShopAct.data(), ContrAct.data()}) {
        ui::setPicture(marker, marker && marker == active ? Active : Noactive);
    }
}

void MainMenu::pressIcon(QQuickItem* pressed, bool chatIconChanges) {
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

void MainMenu::showTab(const TabLayout& t) {
    Dropdowns::closeOpenList();
    if (t.moneyFrame)
        ui::setShown(MoneyFrame, *t.moneyFrame);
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
    ui::hide(shoppanel);
    ui::setShown(settingspan, t.settingsPanel);
    if (t.chatPanel)
        ui::setShown(chatpan, *t.chatPanel);
    ui::setShown(contrpan, t.contractPanel);
    ui::hide(opencasepan);
    ui::setShown(upcase, t.caseBar);
    ui::setShown(upinv, t.inventoryBar);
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
    ui::show(myidbut);
    ui::hide(myid);
    UpdateProfile();
    ChatManager* chat = ChatManager::chatManager;
    if (chat)
        chat->Chatst();
    if (!chat || !chat->_connected) {
        ui::show(blockimage);
        ui::show(loadcirclechat);
    }
}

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

void MainMenu::Shop() {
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

QString MainMenu::versionLine(const QString& language) const {
    using localisation::LanguageChoice;
    const auto chosen = LanguageChoice::fromStoredName(language);
    const QString line = chosen ? LanguageChoice::text(MenuTexts::versionLine(), *chosen)
                                : LanguageChoice::fullChoice(MenuTexts::versionLine());
    return line.arg(kVersion, kBuild);
}

void MainMenu::appquit() {
    if (ui::shown(contrpan) && ContractManager::contractManager)
        ContractManager::contractManager->BackParent();
    QCoreApplication::quit();
}

void MainMenu::DestroyBlock() {
    const QString overlay = QStringLiteral("blockimage(Clone)");
    if (ui::shown(inventorypanel))
        ui::destroy(childNamed(inventorypanel, overlay));
    if (ui::shown(shop))
        ui::destroy(childNamed(shop, overlay));
}

void MainMenu::addcam() {
    if (cam && mycam)
        cam->setProperty("viewCamera", QVariant::fromValue(mycam.data()));
    ui::show(cam);
}

// ---- profile ----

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
    const QString account = prefs().getString(QStringLiteral("googleid"));
    if (account.isEmpty())
        return std::nullopt;
    QString problem;
    const QString key = DeviceKey::value(&problem);
    if (key.isEmpty()) {
        platform::Log::write(QStringLiteral("Name: this device has no key for the backend: ") + problem);
        return std::nullopt;
    }
    return platform::FormFields{
        {QStringLiteral("Id"), account}, {QStringLiteral("Key"), key}, {QStringLiteral("Name"), name}};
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
    const platform::HttpResult r = co_await platform::http().post(QStringLiteral("/vault/name.php"), *fields);
    renaming_ = false;
    ui::setEnabled(namebut, true);
    const QString answer = r.text.trimmed();
    if (r.ok && answer == QLatin1String("ok")) {
        // The account holds the name now: it is the player's, in the profile, the save and the chat.
        prefs().setString(QStringLiteral("AnotherName"), name);
        setNameState(NameState::None);
        NameCheck();
        if (SaveLoad::saveload)
            SaveLoad::saveload->Saving(false);
        if (ChatManager::chatManager)
            ChatManager::chatManager->renamed();
        co_return;
    }
    NameState refusal = NameState::Unchecked;
    if (r.status == 409 && answer == QLatin1String("taken"))
        refusal = NameState::Taken;
    else if (r.status == 400)
        refusal = answer == QLatin1String("reserved") ? NameState::Reserved : NameState::Invalid;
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
        co_await platform::http().post(QStringLiteral("/vault/namecheck.php"), *fields);
    QString answer = r.text.trimmed();
    if (r.ok && answer == QLatin1String("free") && PlayerName::chosen() == name) {
        const platform::HttpResult claim =
            co_await platform::http().post(QStringLiteral("/vault/name.php"), *fields);
        answer = claim.status == 409 ? claim.text.trimmed() : QString();
        if (claim.ok && claim.text.trimmed() == QLatin1String("ok") && ChatManager::chatManager)
            ChatManager::chatManager->renamed();
    }
    renaming_ = false;
    ui::setEnabled(namebut, true);
    // Anything else (the name is the player's, or the backend could not say) leaves the name as it is.
    if (answer == QLatin1String("taken") && PlayerName::chosen() == name)
        nameRefusedAtSignIn(name);
}

void MainMenu::nameRefusedAtSignIn(const QString& name) {
    platform::Log::write(QStringLiteral("Name: another account holds ") + name +
                         QStringLiteral("; the player has no name now"));
    prefs().setString(QStringLiteral("AnotherName"), QString());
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
            co_await platform::http().post(QStringLiteral("/vault/namecheck.php"), *fields);
        if (nameEdits_ != asked || ui::text(IF) != name)
            continue;  // the player typed on or pressed the tick meanwhile: the answer is out of date
        const QString answer = r.text.trimmed();
        NameState state = NameState::Unchecked;
        if (r.ok && answer == QLatin1String("free"))
            state = NameState::Free;
        else if (r.ok && answer == QLatin1String("yours"))
            state = NameState::None;
        else if (r.ok && answer == QLatin1String("taken"))
            state = NameState::Taken;
        else if (r.status == 400)
            state = answer == QLatin1String("reserved") ? NameState::Reserved : NameState::Invalid;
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
    const QString coins = QString::number(prefs().getInt(QStringLiteral("Coins")));
    ui::setText(moneytxt, coins);
    ui::setText(MoneyCount, coins);
    ui::setText(CaseCount, QString::number(prefs().getInt(QStringLiteral("CaseCount"))));
    ui::setText(WeapCount, QString::number(prefs().getInt(QStringLiteral("WeapCount"))));
}

// ---- notices ----

platform::Routine MainMenu::NoteApp() {
    ui::show(Note);
    co_await platform::wait(4.5);
    ui::hide(Note);
}

platform::Routine MainMenu::NoteAchiv() {
    ui::show(Noteachiv);
    co_await platform::wait(4.5);
    ui::hide(Noteachiv);
}

platform::Routine MainMenu::NoteAppLvl() {
    if (ButtonsAudio::buttonsAudio)
        ButtonsAudio::buttonsAudio->upcoin();
    ui::show(Notelvl);
    co_await platform::wait(4.5);
    ui::hide(Notelvl);
}

platform::Routine MainMenu::NoteVideo() {
    ui::show(noteVideo);
    co_await platform::wait(10);
    ui::hide(noteVideo);
}

// ---- free opening by video ----

namespace {

// The advertising service's key for this game: the build setting CASESIM_ADS_APP_KEY.
const QString kAdsAppKey = QStringLiteral(CASESIM_ADS_APP_KEY);

const QString kError = QStringLiteral("Ошибка");
const QString kLastRewardAd = QStringLiteral("LastRewardAd");

QString twoDigits(qint64 n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace

QDateTime MainMenu::now() const {
    const double ran = platform::Engine::instance().unscaledTime() - clockStartTime_;
    return clockStart_.addMSecs(std::llround(ran * 1000.0));
}

void MainMenu::startCooldown() {
    TimerGo();
    timer = 90;
}

void MainMenu::setUpRewardedVideo() {
    platform::RewardedAds& ads = platform::rewardedAds();
    ads.disableNetwork(QStringLiteral("mintegral"));
    ads.disableNetwork(QStringLiteral("tapjoy"));
    ads.setAutoCache(false);
    ads.initialise(kAdsAppKey);
    ads.setListener(this);
}

void MainMenu::Update() {
    // The line under the name field follows the language, and leaves with the text it speaks of.
    showNameState();
    const QString account = prefs().getString(QStringLiteral("googleid"));
    if (!account.isEmpty() && account != nameConfirmedFor_ && DBManager::dBManager &&
        DBManager::dBManager->signedIn() == account) {
        nameConfirmedFor_ = account;
        confirmName();
    }
    if (prefs().getInt(QStringLiteral("GoToTimer")) != 1)
        return;
    if (prefs().getInt(QStringLiteral("precache")) == 1) {
        setShownAll(rewardbut, true);
        // While an opening runs the free openings wait: a video would play over the strip and its
        // reward be lost. The offer stays for afterwards.
        setEnabledAll(rewardbut, !openingRuns());
        return;
    }
    ui::setText(moneytxt, QString::number(prefs().getInt(QStringLiteral("Coins"))));
    const qint64 remainingMs = now().msecsTo(timerEnd);
    const bool requested = prefs().getInt(QStringLiteral("cache2")) == 1;
    if (remainingMs <= 80000 && !requested) {
        platform::rewardedAds().cache();
        prefs().setInt(QStringLiteral("cache2"), 1);
    }
    if (remainingMs <= 0 && prefs().getInt(QStringLiteral("cache2")) == 1 &&
        prefs().getInt(QStringLiteral("precache")) == 1) {
        setShownAll(rewardbut, true);
        setEnabledAll(offbut, true);
    } else if (remainingMs <= 0 && prefs().getInt(QStringLiteral("precache")) != 1) {
        const QString waiting =
            localisation::LanguageChoice::russianOrEnglishChoice(MenuTexts::waitForVideo());
        for (const auto& t : timeto)
            ui::setText(t, waiting);
    }
    if (remainingMs > 0) {
        const qint64 seconds = remainingMs / 1000;
        const QString countdown =
            localisation::LanguageChoice::russianOrEnglishChoice(MenuTexts::timeToFree()) +
            twoDigits(seconds / 60 % 60) + QStringLiteral(":") + twoDigits(seconds % 60);
        for (const auto& t : timeto)
            ui::setText(t, countdown);
    }
}

bool MainMenu::openingRuns() {
    return CaseScript::cs && CaseScript::cs->opencase;
}

bool MainMenu::freeOpeningOffered() {
    return prefs().getInt(QStringLiteral("GoToTimer")) == 1 &&
           prefs().getInt(QStringLiteral("precache")) == 1;
}

void MainMenu::RewardVideo(int i) {
    if (openingRuns()) {
        platform::Log::write(QStringLiteral("A free opening waits: an opening is running"));
        return;
    }
    prefs().setInt(QStringLiteral("TempCase"), i);
    if (casechoose* choose = casechoose::Casechoose) {
        for (int n = 0; n < choose->b.size(); ++n)
            ui::setShown(choose->b[n], n == i);
    }
    platform::rewardedAds().show();
    startCooldown();
    prefs().setInt(QStringLiteral("cache2"), 0);
    ui::show(caseop);
    ui::hide(casechoose::Casechoose ? casechoose::Casechoose->caseslist.data() : nullptr);
    ui::show(opencasepan);
    ui::show(CaseScript::cs ? CaseScript::cs->cross.data() : nullptr);
    if (CasePageManager* pages = CasePageManager::casePageManager) {
        ui::hide(pages->leftb);
        ui::hide(pages->rightb);
    }
}

void MainMenu::TempTime() {
    prefs().setString(kLastRewardAd, now().toString(Qt::TextDate));
    startCooldown();
    setShownAll(rewardbut, false);
    setEnabledAll(offbut, false);
}

void MainMenu::TimerGo() {
    timerEnd = now().addMSecs(std::llround(double(timer) * 1000.0));
}

platform::Routine MainMenu::RewardedVideoBut() {
    co_await platform::wait(0.1);
    QDateTime last;
    if (prefs().hasKey(kLastRewardAd)) {
        const QString stored = prefs().getString(kLastRewardAd);
        last = QDateTime::fromString(stored, Qt::TextDate);
        if (!last.isValid())
            platform::Log::write(QStringLiteral("LastRewardAd is no date (") + stored.left(40) +
                                 QStringLiteral("); the free-opening timer starts again"));
    }
    if (last.isValid()) {
        // The minutes part of the time since the last free opening (0 to 59), not the total.
        const qint64 minutes = last.msecsTo(now()) / 60000 % 60;
        if (minutes <= 1 || prefs().getInt(QStringLiteral("cache2")) == 1) {
            setShownAll(rewardbut, false);
            setEnabledAll(offbut, false);
        }
        co_return;
    }
    // No free opening on record: the cool-down starts now, as after one.
    TempTime();
}

void MainMenu::dropOffer() {
    startCooldown();
    prefs().setInt(QStringLiteral("cache2"), 0);
    prefs().setInt(QStringLiteral("precache"), 0);
    setShownAll(rewardbut, false);
    if (CaseScript::cs)
        CaseScript::cs->CLoseAll();
}

void MainMenu::onRewardedVideoLoaded(bool) {
    if (prefs().getInt(QStringLiteral("precache")) == 1)
        return;
    NoteVideo();
    prefs().setInt(QStringLiteral("precache"), 1);
}

void MainMenu::onRewardedVideoFailedToLoad() {
    // Not asked again in this cool-down: the waiting text stays once the time is up.
    platform::Log::write(QStringLiteral("Rewarded video: none could be loaded"));
}

void MainMenu::onRewardedVideoShown() {}

void MainMenu::onRewardedVideoClicked() {}

void MainMenu::onRewardedVideoClosed(bool finished) {
    if (finished)
        return;
    dropOffer();
}

void MainMenu::onRewardedVideoFinished(double, const QString&) {
    if (CaseScript::cs)
        CaseScript::cs->caseBttnRew(prefs().getInt(QStringLiteral("TempCase")));
    prefs().setInt(QStringLiteral("precache"), 0);
}

void MainMenu::onRewardedVideoExpired() {}

void MainMenu::onRewardedVideoShowFailed() {
    // The case screen of the chosen case is open and the offer still stands, but the video that was
    // on offer cannot play: close the screen and drop the offer, so that a new video is asked for
    // ten seconds into the cool-down that RewardVideo started.
    platform::Log::write(QStringLiteral("Rewarded video: it could not be shown; the offer is dropped"));
    dropOffer();
}

// ---- promo codes ----

namespace {

const QString kPromoPath = QStringLiteral("/vault/getdata4.php");

// The promotions in the order they are asked for, with the coins each grants and its routine.
struct Promotion {
    const char* slot;
    int coins;
    platform::Routine (MainMenu::*routine)();
};
constexpr int kPromotions = 15;
const Promotion kChain[kPromotions] = {
    {"4", 2000, &MainMenu::GetCode},     {"5", 2000, &MainMenu::GetCode2},
    {"9", 2000, &MainMenu::GetCode3},    {"10", 2000, &MainMenu::GetCode4},
    {"14", 2000, &MainMenu::GetCode5},   {"15", 2000, &MainMenu::GetCode6},
    {"19", 3000, &MainMenu::GetCode7},   {"20", 3000, &MainMenu::GetCode8},
    {"24", 3000, &MainMenu::GetCode9},   {"015", 4000, &MainMenu::GetCode11},
    {"115", 4000, &MainMenu::GetCode12}, {"125", 4000, &MainMenu::GetCode13},
    {"135", 5000, &MainMenu::GetCode14}, {"145", 5000, &MainMenu::GetCode15},
    {"25", 3000, &MainMenu::GetCode10},
};

}  // namespace

void MainMenu::ShowInput() {
    ui::show(inputpromooj);
    ui::show(sendpromo);
}

void MainMenu::SendPromoCode() {
    GetCode();
}

platform::Routine MainMenu::GetCode() {
    return promoStep(1);
}
platform::Routine MainMenu::GetCode2() {
    return promoStep(2);
}
platform::Routine MainMenu::GetCode3() {
    return promoStep(3);
}
platform::Routine MainMenu::GetCode4() {
    return promoStep(4);
}
platform::Routine MainMenu::GetCode5() {
    return promoStep(5);
}
platform::Routine MainMenu::GetCode6() {
    return promoStep(6);
}
platform::Routine MainMenu::GetCode7() {
    return promoStep(7);
}
platform::Routine MainMenu::GetCode8() {
    return promoStep(8);
}
platform::Routine MainMenu::GetCode9() {
    return promoStep(9);
}
platform::Routine MainMenu::GetCode11() {
    return promoStep(10);
}
platform::Routine MainMenu::GetCode12() {
    return promoStep(11);
}
platform::Routine MainMenu::GetCode13() {
    return promoStep(12);
}
platform::Routine MainMenu::GetCode14() {
    return promoStep(13);
}
platform::Routine MainMenu::GetCode15() {
    return promoStep(14);
}
platform::Routine MainMenu::GetCode10() {
    return promoStep(15);
}

platform::Routine MainMenu::promoStep(int step) {
    // Only plain values live across the wait: the coroutine frame holds no reference into this file's tables.
    const int coins = kChain[step - 1].coins;
    const platform::FormFields fields = {{QStringLiteral("Promo"), QString::fromLatin1(kChain[step - 1].slot)},
                                         {QStringLiteral("Idpromo"), QStringLiteral("1")}};
    ui::show(progbar);
    ui::hide(sendpromo);
    ui::hide(vvestpromo);
    const platform::HttpResult r = co_await platform::http().post(kPromoPath, fields);
    if (!r.ok) {
        platform::Log::write(kError + r.error);
        // The entry comes back, so that the player can send the code again.
        ui::hide(progbar);
        ui::show(vvestpromo);
        ui::show(sendpromo);
        co_return;
    }
    // A promotion without a code answers "": nothing the player types can match it.
    if (!r.text.isEmpty() && ui::text(inputpromo) == r.text) {
        CheckPromo(coins, r.text);
        co_return;
    }
    if (step < kPromotions) {
        std::invoke(kChain[step].routine, this);
        co_return;
    }
    platform::Log::write(QStringLiteral("null"));
    endPromoCheck();
    if (const auto text = localisation::LanguageChoice::keyedChoice(InterfaceTexts::noSuchCode()))
        ui::setText(notetxt, *text);
    NoteApp();
}

void MainMenu::endPromoCheck() {
    ui::show(vvestpromo);
    ui::hide(progbar);
    ui::hide(inputpromooj);
}

void MainMenu::CheckPromo(int money, const QString& fromserver) {
    LokalizationManager* texts = LokalizationManager::lokalizationManager;
    if (!promo.isEmpty()) {
        qsizetype differ = 0;
        for (const promolist& used : promo) {
            if (used.name != fromserver) {
                ++differ;
                continue;
            }
            if (texts)
                texts->mmenu3();
            NoteApp();
            endPromoCheck();
        }
        if (differ != promo.size())
            return;
    }
    const int coins = prefs().getInt(QStringLiteral("Coins")) + money;
    prefs().setInt(QStringLiteral("Coins"), coins);
    ui::setText(moneytxt, QString::number(coins));
    promo.append(promolist(fromserver, 1));
    if (SaveLoad::saveload)
        SaveLoad::saveload->Saving(false);
    endPromoCheck();
    if (texts)
        texts->mmenu4(money);
    NoteApp();
}

// ---- version check, player id and links ----

platform::Routine MainMenu::GetVer() {
    const platform::FormFields none;
    const platform::HttpResult r =
        co_await platform::http().post(QStringLiteral("/vault/version3.php"), none);
    if (!r.ok) {
        platform::Log::write(kError + r.error);
        co_return;
    }
    platform::Log::write(QStringLiteral("Login5 Сервер ответил: ") + platform::HttpClient::excerpt(r.text));
    ui::setShown(noverspan, r.text != kBuild);
}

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
    const QString id = prefs().getString(QStringLiteral("googleid"));
    for (QQuickItem* input : {myidinput.data(), myidinput2.data(), myidinput3.data(), myidinput4.data()})
        ui::setText(input, id);
    for (QQuickItem* button : {myidbut.data(), myidbut2.data(), myidbut3.data(), myidbut4.data()})
        ui::hide(button);
    for (QQuickItem* place : {myid.data(), myid2.data(), myid3.data(), myid4.data()})
        ui::show(place);
}

void MainMenu::LeaderBut() {
    platform::gameServices().showLeaderboard();
    if (platform::device().online() && platform::gameServices().isAuthenticated())
        return;
    if (ButtonsAudio::buttonsAudio)
        ButtonsAudio::buttonsAudio->SoundError();
    if (LokalizationManager::lokalizationManager)
        LokalizationManager::lokalizationManager->mmenu1();
    NoteApp();
}
