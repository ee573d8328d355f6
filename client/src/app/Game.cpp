#include "Game.h"

#include "engine/Audio.h"
#include "services/vault/BackendGameServices.h"
#include "core/Device.h"
#include "engine/Engine.h"
#include "services/Http.h"
#include "engine/Input.h"
#include "core/Log.h"
#include "engine/MeshGeometry.h"
#include "engine/Physics2D.h"
#include "core/PlayerPrefs.h"
#include "core/Resources.h"
#include "engine/Scene.h"

#include "controllers/cases/CasePageManager.h"
#include "controllers/cases/CaseScript.h"
#include "controllers/cases/Scroll.h"
#include "controllers/cases/casechoose.h"
#include "controllers/chat/ChatManager.h"
#include "controllers/contracts/ContractManager.h"
#include "controllers/inventory/HolderItem.h"
#include "controllers/inventory/InventoryManager.h"
#include "controllers/inventory/SaveWeapon.h"
#include "controllers/localisation/LokalizationManager.h"
#include "controllers/menu/HouseVideo.h"
#include "controllers/menu/MainMenu.h"
#include "controllers/menu/ServicesPanels.h"
#include "controllers/presentation/ButtonsAudio.h"
#include "controllers/presentation/CamD.h"
#include "controllers/presentation/CameraRotateAround.h"
#include "controllers/presentation/loading.h"
#include "controllers/progression/RankManager.h"
#include "controllers/shop/Buybutton.h"
#include "controllers/shop/ItemHolder.h"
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
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtQml>
#include <private/qquickwindow_p.h>

namespace {
Game*& currentGame() {
    static Game* g = nullptr;
    return g;
}

// Every controller is a QML singleton under its class name, so the scene's
// controls bind to its operations (MainMenu.profile()). QML type names start
// with a capital letter: a class named in lower case is known to the layout
// capitalised (casechoose as Casechoose). Types are registered once per
// process; each engine asks the running game for the instance.
template <class T>
void exposeController(const char* className) {
    static bool registered = false;
    if (registered) return;
    registered = true;
    static const QByteArray qmlName = QByteArray(className).left(1).toUpper() + QByteArray(className).mid(1);
    qmlRegisterSingletonType<T>("Casesim.Controllers", 1, 0, qmlName.constData(), [className](QQmlEngine*, QJSEngine*) {
        QObject* c = Game::current() ? Game::current()->controller(QString::fromLatin1(className)) : nullptr;
        if (c) QQmlEngine::setObjectOwnership(c, QQmlEngine::CppOwnership);
        return c;
    });
}
}  // namespace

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
    exposeController<T>(name);
    return controller;
}

void Game::createControllers() {
    // Registration order is the order of creation, of the first display and of
    // every frame's update steps. The knife shop comes first: the main menu's
    // creation runs the shop's start, which needs the catalogue loaded.
    add(new Knifeshop());
    // -- main menu, languages, sounds, cameras, pagers --
    add(new MainMenu());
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
    add(new casechoose());
    add(new CaseScript());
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
            who.id = platform::prefs().getString(QStringLiteral("googleid"));
            if (!who.id.isEmpty())
                who.key = DeviceKey::value(&who.problem);
            return who;
        });
        services->setSignedIn([] {
            const QString id = platform::prefs().getString(QStringLiteral("googleid"));
            return !id.isEmpty() && DBManager::dBManager && DBManager::dBManager->signedIn() == id;
        });
        services->installOverCurrent();
    }
    add(new ServicesPanels());
}

void Game::exposeTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    qmlRegisterType<platform::Collider2D>("Casesim.Engine", 1, 0, "Collider2D");
    qmlRegisterType<platform::MeshGeometry>("Casesim.Engine", 1, 0, "MeshGeometry");
    // The shared look of every panel: import "../controls" and use Theme.
    qmlRegisterSingletonType(QUrl(QStringLiteral("qrc:/Casesim/controls/Theme.qml")), "Casesim.Theme", 1, 0,
                             "Theme");
    // Per-object types declared inside the layout: the loading spinner's turn, the mouse orbit camera.
    qmlRegisterType<loading>("Casesim.Controllers", 1, 0, "Loading");
    qmlRegisterType<CameraRotateAround>("Casesim.Controllers", 1, 0, "CameraRotateAround");
    // The controllers of one inventory card, one shop card and its buy panel.
    qmlRegisterType<HolderItem>("Casesim.Controllers", 1, 0, "HolderItem");
    qmlRegisterType<ItemHolder>("Casesim.Controllers", 1, 0, "ItemHolder");
    qmlRegisterType<Buybutton>("Casesim.Controllers", 1, 0, "Buybutton");
}

bool Game::load(QString* error) {
    exposeTypes();
    createControllers();

    view_ = std::make_unique<QQuickView>();
    view_->setTitle(QStringLiteral("Case Simulator"));
    view_->setResizeMode(QQuickView::SizeRootObjectToView);
    view_->setColor(Qt::black);
    view_->resize(platform::Scene::kDesignWidth, platform::Scene::kDesignHeight);
    // The generated art, for images the layout shows directly: resourcesUrl + "ui/coin.png".
    view_->rootContext()->setContextProperty(QStringLiteral("resourcesUrl"),
                                             platform::Resources::url(QString()).toString());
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
