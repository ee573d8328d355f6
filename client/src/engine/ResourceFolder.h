#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace platform {

// The folder of the generated art for pictures the layout shows directly, as the QML singleton
// Resources of import Casesim.Engine: source: Resources.url + "ui/coin.png".
class ResourceFolder : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Resources)
    QML_SINGLETON
    // The folder's URL, ending in "/".
    Q_PROPERTY(QString url READ url CONSTANT)
public:
    explicit ResourceFolder(QObject* parent = nullptr) : QObject(parent) {}
    QString url() const;
};

}  // namespace platform
