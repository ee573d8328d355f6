#include "Game.h"

#include "engine/Audio.h"
#include "services/vault/BackendGameServices.h"
#include "core/Device.h"
#include "engine/Engine.h"
#include "engine/FontSet.h"
#include "services/Http.h"
#include "engine/Input.h"
#include "core/Log.h"
#include "engine/QmlInstances.h"
#include "core/PlayerKeys.h"
#include "core/PlayerPrefs.h"
#include "engine/Scene.h"

#include "controllers/cases/CasePageManager.h"
#include "controllers/cases/CaseScript.h"
#include "controllers/cases/OddsPanel.h"
#include "controllers/cases/Scroll.h"
#include "controllers/cases/casechoose.h"
#include "controllers/chat/ChatManager.h"
#include "controllers/contracts/ContractManager.h"
#include "controllers/inventory/InventoryManager.h"
#include "controllers/inventory/SaveWeapon.h"
#include "controllers/localisation/LokalizationManager.h"
#include "controllers/localisation/PanelTexts.h"
#include "controllers/menu/HouseVideo.h"
#include "controllers/menu/MainMenu.h"
#include "controllers/menu/ServicesPanels.h"
#include "controllers/presentation/ButtonsAudio.h"
#include "controllers/presentation/CamD.h"
#include "controllers/progression/DailyReward.h"
#include "controllers/progression/PlayerHistory.h"
#include "controllers/progression/RankManager.h"
#include "controllers/shop/Knifeshop.h"
#include "controllers/shop/ShopManager.h"
#include "controllers/shop/Shopmenu.h"
#include "controllers/state/AccountTransfer.h"
#include "controllers/state/DBManager.h"
#include "services/vault/DeviceKey.h"
#include "controllers/state/SaveLoad.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <private/qquickwindow_p.h>

namespace keys = platform::keys;

namespace {
Game*& currentGame() {
    static Game* g = nullptr;
    return g;
}
}  // namespace

// The QML modules of our C++ types: qmltyperegistrar writes each one's registration from the
// declarations in the classes (QML_ELEMENT, QML_SINGLETON, ...), and it runs when the module is first
// imported. They are linked from static libraries, where nothing else names them: naming them here
// keeps the linker from leaving them out.
void qml_register_types_Casesim_Engine();
void qml_register_types_Casesim_Controllers();

Game::Game(GameOptions options, QObject* parent) : QObject(parent), options_(std::move(options)) {
    currentGame() = this;
    platform::Engine::instance().reset();
    if (options_.deviceId) platform::device().setUniqueId(*options_.deviceId);
    if (options_.deviceLanguage) platform::device().setLanguage(*options_.deviceLanguage);
    if (options_.headless) platform::AudioSource::setSilent(true);
    platform::device().setOpensLinks(!options_.headless);

    http_ = new platform::QtHttpClient(this);
    if (options_.backend && !options_.backend->isEmpty()) {
        QString why;
        if (!http_->setBaseUrl(QUrl(*options_.backend), &why)) {
            platform::Log::write(QStringLiteral("Backend refused: ") + why);
        }
    }
    platform::HttpClient::install(http_);
}

Game::~Game() {
    platform::Engine::instance().reset();
    view_.reset();
    platform::Scene::current().detach();
    for (auto it = controllers_.rbegin(); it != controllers_.rend(); ++it) delete it->second;
    controllers_.clear();
    platform::HttpClient::install(nullptr);
    if (currentGame() == this) currentGame() = nullptr;
}

Game* Game::current() { return currentGame(); }

template <class T>
T* Game::add(T* controller) {
    const char* name = T::staticMetaObject.className();
    controllers_.append({QString::fromLatin1(name), controller});
    // Every controller of the list is a singleton of import Casesim.Controllers, under its class
    // name (capitalised where the class's is not: casechoose is the layout's Casechoose), and this
    // instance is the one it gives (controllers/QmlSingletons.h).
    platform::QmlInstances::handOver(controller);
    return controller;
}

void Game::createControllers() {
    // The data files are read once, here, and every controller that needs them is given this copy.
    data_ = GameData::loadDefault();
    // Registration order is the order of creation, of the first display and of
    // every frame's update steps. The knife shop comes first: the main menu's
    // creation runs the shop's start, which needs the catalogue loaded.
    add(new Knifeshop(data_));
    // -- main menu, languages, sounds, cameras, pagers --
    add(new MainMenu(data_));
    add(new LokalizationManager());
    add(new ButtonsAudio());
    add(new CamD());
    add(new InventoryManager());
    add(new ShopManager());
    add(new CasePageManager());
    // -- progression, save and sync --
    add(new RankManager());
    add(new SaveLoad());
    add(new DBManager());
    add(new AccountTransfer());
    // -- cases --
    add(new casechoose(data_));
    add(new CaseScript(data_));
    add(new Scroll());
    // -- inventory, shop, contracts --
    add(new SaveWeapon());
    add(new ContractManager());
    add(new Shopmenu());
    // -- chat --
    add(new ChatManager());
    // -- rewarded videos, and the achievements and leaderboard views --
    // The house videos are the rewarded-video service; their panel's controller picks the clips.
    // With backendServices the backend keeps the achievements and the leaderboard, for the account
    // "googleid" proven with the device key; the player counts as signed in once the sync has
    // fetched that account's save.
    auto* ads = new platform::HouseAds(options_.ads, this);
    platform::RewardedAds::install(ads);
    add(new HouseVideo(ads));
    if (options_.backendServices) {
        auto* services = new platform::BackendGameServices(this);
        services->setCredentials([] {
            platform::BackendGameServices::Credentials who;
            who.id = platform::prefs().getString(keys::kGoogleId);
            if (!who.id.isEmpty())
                who.key = DeviceKey::value(&who.problem);
            return who;
        });
        services->setSignedIn([] {
            const QString id = platform::prefs().getString(keys::kGoogleId);
            return !id.isEmpty() && DBManager::dBManager && DBManager::dBManager->signedIn() == id;
        });
        services->installOverCurrent();
    }
    add(new ServicesPanels());
    // -- the odds, the history and statistics, the daily reward, and their texts --
    add(new PanelTexts());
    add(new OddsPanel());
    add(new PlayerHistory());
    add(new DailyReward());
}

void Game::exposeTypes() {
    // Collider2D, MeshGeometry and Resources in Casesim.Engine; the controllers, the per-card ones
    // (HolderItem, ItemHolder, Buybutton), the spinner's Loading and the orbit camera in
    // Casesim.Controllers. The layout's own types, Theme among them, are the files of the module
    // Casesim.
    volatile auto engineTypes = &qml_register_types_Casesim_Engine;
    volatile auto controllerTypes = &qml_register_types_Casesim_Controllers;
    Q_UNUSED(engineTypes);
    Q_UNUSED(controllerTypes);
}

bool Game::load(QString* error) {
    exposeTypes();
    // Every language's texts are drawn in the one type (Latin, Cyrillic, Chinese, Japanese and Korean
    // alike), so a language change needs no other font; a text that does widens the set.
    // The controllers are made meanwhile: nothing of theirs lays out a text.
    platform::FontSet::narrowSoon(QString::fromLatin1(kTypeFamily));
    platform::FontSet::watchTyping();
    createControllers();
    platform::FontSet::settle();

    view_ = std::make_unique<QQuickView>();
    view_->setTitle(QStringLiteral("Case Simulator"));
    view_->setResizeMode(QQuickView::SizeRootObjectToView);
    view_->setColor(Qt::black);
    view_->resize(platform::Scene::kDesignWidth, platform::Scene::kDesignHeight);
    // The layout's files import their own module (import Casesim, for Theme), whose qmldir is
    // qrc:/Casesim/qmldir; qt_add_qml_module put the module there, under its URI.
    view_->engine()->addImportPath(QStringLiteral("qrc:/"));
    view_->setSource(QUrl(QStringLiteral("qrc:/Casesim/") + options_.scene));
    if (view_->status() != QQuickView::Ready) {
        QStringList errors;
        for (const QQmlError& e : view_->errors()) errors << e.toString();
        const QString msg = QStringLiteral("The scene did not load: ") + errors.join(QStringLiteral("; "));
        platform::Log::write(msg);
        if (error) *error = msg;
        return false;
    }
    platform::Scene::current().attach(view_->engine(), view_.get(), view_->rootObject());
    platform::Input::instance().attach(view_.get());

    // Creation of every screen object, then the first display.
    for (const auto& [name, c] : controllers_) {
        if (auto* b = qobject_cast<platform::Behaviour*>(c)) b->Awake();
    }
    platform::Engine::instance().startActive();
    return true;
}

void Game::runInteractive() {
    if (!view_) return;
    view_->show();
    platform::Engine::instance().setFrameHook([] { platform::Input::instance().endFrame(); });
    platform::Engine::instance().runInteractive();
}

void Game::frame(double dt) {
    QCoreApplication::processEvents();
    if (settleNetwork_) platform::http().waitIdle(20000);
    // Without a render loop nobody lays out rows and grids: do it before the
    // frame, as rendering would have done after the previous one.
    if (view_) QQuickWindowPrivate::get(view_.get())->polishItems();
    platform::Engine::instance().step(dt);
    platform::Input::instance().endFrame();
}

void Game::quitAfterFirstFrame() {
    if (!view_) return;
    connect(
        view_.get(), &QQuickWindow::frameSwapped, this,
        [] {
            if (platform::Engine::instance().frameCount() >= 1) QCoreApplication::quit();
        },
        Qt::QueuedConnection);
}

QQuickWindow* Game::window() const { return view_.get(); }

QObject* Game::controller(const QString& className) const {
    for (const auto& [name, c] : controllers_) {
        if (name == className) return c;
    }
    return nullptr;
}

bool Game::screenshot(const QString& path) {
    if (!view_) return false;
    if (!view_->isVisible()) view_->show();
    QCoreApplication::processEvents();
    const QImage image = view_->grabWindow();
    if (image.isNull()) {
        platform::Log::write(QStringLiteral("Screenshot: the window could not be grabbed"));
        return false;
    }
    const QFileInfo file(path);
    if (!QDir().mkpath(file.absolutePath()) || !image.save(file.absoluteFilePath())) {
        platform::Log::write(QStringLiteral("Screenshot: cannot write ") + file.absoluteFilePath());
        return false;
    }
    return true;
}
