#pragma once

#include <QString>
#include <QVariantMap>

class QObject;
class QQuickItem;

namespace platform {

// A template of the scene: a QML file under qml/templates whose copies the
// controllers place under containers. A copy is named like the template
// followed by "(Clone)".
class Template {
public:
    Template() = default;
    explicit Template(const QString& file, const QString& name = QString());

    bool isNull() const { return file_.isEmpty(); }
    QString file() const { return file_; }
    QString name() const { return name_; }

    // A new copy under `container` (an item, or a Quick 3D node for 3D
    // templates), with the given properties set before it completes.
    QObject* instantiate(QObject* container, const QVariantMap& properties = {}) const;
    QQuickItem* instantiateItem(QQuickItem* container, const QVariantMap& properties = {}) const;

private:
    QString file_;
    QString name_;
};

}  // namespace platform
