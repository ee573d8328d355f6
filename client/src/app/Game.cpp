#include "Game.h"

#include "platform/Audio.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/MeshGeometry.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"

#include "app/DemoStrip.h"

#include <QCoreApplication>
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
// controls bind to its operations (MainMenu.profile()). Types are registered
// once per process; each engine asks the running game for the instance.
template <class T>
void exposeController(const char* className) {
    static bool registered = false;
    if (registered) return;
    registered = true;
    qmlRegisterSingletonType<T>("Casesim.Controllers", 1, 0, className, [className](QQmlEngine*, QJSEngine*) {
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
        if (!http_->setBaseUrl(QUrl(*options_.backend)) &&
            !platform::QtHttpClient::isAllowedBase(QUrl(*options_.backend), &why)) {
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
    add(new DemoStrip());
    // -- main menu, languages, sounds, cameras, pagers --
    // -- progression, save and sync --
    // -- cases --
    // -- inventory, shop, contracts --
    // -- chat --
}

void Game::exposeTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    qmlRegisterType<platform::Collider2D>("Casesim.Engine", 1, 0, "Collider2D");
    qmlRegisterType<platform::MeshGeometry>("Casesim.Engine", 1, 0, "MeshGeometry");
}

bool Game::load(QString* error) {
    exposeTypes();
    createControllers();

    view_ = std::make_unique<QQuickView>();
    view_->setTitle(QStringLiteral("Case Simulator"));
    view_->setResizeMode(QQuickView::SizeRootObjectToView);
    view_->setColor(Qt::black);
    view_->resize(platform::Scene::kDesignWidth, platform::Scene::kDesignHeight);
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
    return !image.isNull() && image.save(path);
}
