#include "Scene.h"

#include "core/Log.h"
#include "OnScreen.h"
#include "Widgets.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

namespace platform {

Scene& Scene::current() {
    static Scene scene;
    return scene;
}

void Scene::attach(QQmlEngine* engine, QQuickWindow* window, QQuickItem* root) {
    detach();
    engine_ = engine;
    window_ = window;
    root_ = root;
}

void Scene::detach() {
    OnScreen::instance().reset();
    qDeleteAll(components_);
    components_.clear();
    engine_ = nullptr;
    window_ = nullptr;
    root_ = nullptr;
}

QQuickItem* Scene::canvas() const {
    if (!root_) return nullptr;
    if (root_->objectName() == QLatin1String("Canvas")) return root_;
    QQuickItem* c = ui::find(root_, QStringLiteral("Canvas"));
    return c ? c : root_.data();
}

QQuickItem* Scene::find(const QString& name) const {
    QQuickItem* it = ui::find(root_, name);
    if (!it) {
        static QSet<QString> reported;
        if (!reported.contains(name)) {
            reported.insert(name);
            Log::write(QStringLiteral("Scene has no widget named ") + name);
        }
    }
    return it;
}

QObject* Scene::findObject(const QString& name) const {
    QObject* o = ui::findObject(root_, name);
    if (!o) {
        static QSet<QString> reported;
        if (!reported.contains(name)) {
            reported.insert(name);
            Log::write(QStringLiteral("Scene has no object named ") + name);
        }
    }
    return o;
}

QQmlComponent* Scene::component(const QString& file) {
    if (QQmlComponent* c = components_.value(file)) return c;
    if (!engine_) return nullptr;
    // A bare file name is one of the scene's own; tests may give a full URL.
    const QUrl url = file.contains(QLatin1String(":/")) ? QUrl(file) : QUrl(QStringLiteral("qrc:/Casesim/") + file);
    auto* c = new QQmlComponent(engine_, url, QQmlComponent::PreferSynchronous);
    if (c->isError()) Log::write(QStringLiteral("Template ") + file + QStringLiteral(": ") + c->errorString().trimmed());
    components_.insert(file, c);
    return c;
}

}  // namespace platform
