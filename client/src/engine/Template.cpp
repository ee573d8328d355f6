/*
 * Makes copies of a QML file in two steps, so that parents and properties are in place before the
 * component completes. The component comes from the current Scene, which creates it once per file.
 * A null result means that the component was missing or not ready, or that creation failed, and
 * the log tells which.
 */
#include "Template.h"

#include "core/Log.h"
#include "Scene.h"

#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuick3DObject>
#include <QQuickItem>

namespace platform {

// Without a name the file name up to its last dot is used: "cards/Card.qml" gives "Card", and its
// copies are called "Card(Clone)".
Template::Template(const QString& file, const QString& name)
    : file_(file), name_(name.isEmpty() ? QFileInfo(file).completeBaseName() : name) {}

QObject* Template::instantiate(QObject* container, const QVariantMap& properties) const {
    Scene& scene = Scene::current();
    QQmlComponent* component = isNull() ? nullptr : scene.component(file_);
    if (!component || !component->isReady()) {
        Log::write(QStringLiteral("Template not available: ") + file_);
        return nullptr;
    }
    QQmlContext* context = container ? qmlContext(container) : nullptr;
    if (!context) context = scene.engine()->rootContext();
    QObject* object = component->beginCreate(context);
    if (!object) {
        Log::write(QStringLiteral("Template ") + file_ + QStringLiteral(": ") + component->errorString().trimmed());
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    // The visual parent decides where the copy is drawn; the QObject parent set below makes the
    // container delete it. Neither implies the other, so both are set.
    if (auto* it = qobject_cast<QQuickItem*>(object)) {
        it->setParentItem(qobject_cast<QQuickItem*>(container));
    } else if (auto* node = qobject_cast<QQuick3DObject*>(object)) {
        node->setParentItem(qobject_cast<QQuick3DObject*>(container));
    }
    object->setParent(container);
    for (auto it = properties.cbegin(); it != properties.cend(); ++it) object->setProperty(it.key().toUtf8(), it.value());
    component->completeCreate();
    object->setObjectName(name_ + QStringLiteral("(Clone)"));
    return object;
}

QQuickItem* Template::instantiateItem(QQuickItem* container, const QVariantMap& properties) const {
    return qobject_cast<QQuickItem*>(instantiate(container, properties));
}

}  // namespace platform
