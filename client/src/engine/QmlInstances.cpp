/*
 * Keeps the latest controller of each class, keyed by meta-object address, so that QML can be
 * given objects which C++ made and still owns.
 */
#include "QmlInstances.h"

#include "core/Log.h"

#include <QJSEngine>
#include <QMetaObject>

namespace platform {

QHash<const QMetaObject*, QPointer<QObject>>& QmlInstances::instances() {
    static QHash<const QMetaObject*, QPointer<QObject>> handed;
    return handed;
}

void QmlInstances::handOver(QObject* instance) {
    // Filed under the object's run-time class: an instance of a subclass is not found by asking
    // for its base.
    if (instance)
        instances().insert(instance->metaObject(), instance);
}

QObject* QmlInstances::take(const QMetaObject& type) {
    QObject* instance = instances().value(&type);
    if (!instance) {
        Log::write(QStringLiteral("The scene asked for the controller ") +
                   QString::fromLatin1(type.className()) + QStringLiteral(", which no game has made"));
        return nullptr;
    }
    // Without this the engine would delete it along with itself.
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

}  // namespace platform
