#pragma once

#include "engine/Scene.h"

#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <memory>

// A small QML scene for engine tests: the given QML becomes the window's root
// item and the scene the engine layer works on.
class TestScene {
public:
    explicit TestScene(const QByteArray& qml) {
        const QString file = dir_.filePath(QStringLiteral("Scene.qml"));
        writeFile(file, qml);
        view_ = std::make_unique<QQuickView>();
        view_->setSource(QUrl::fromLocalFile(file));
        platform::Scene::current().attach(view_->engine(), view_.get(), view_->rootObject());
    }
    ~TestScene() { platform::Scene::current().detach(); }

    bool ok() const { return view_->status() == QQuickView::Ready; }
    QQuickItem* root() const { return view_->rootObject(); }
    QQuickItem* find(const QString& name) const { return platform::Scene::current().find(name); }

    // A template file next to the scene; returns its URL for platform::Template.
    QString addTemplate(const QString& name, const QByteArray& qml) {
        const QString file = dir_.filePath(name);
        writeFile(file, qml);
        return QUrl::fromLocalFile(file).toString();
    }

private:
    static void writeFile(const QString& path, const QByteArray& data) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(data);
    }
    QTemporaryDir dir_;
    std::unique_ptr<QQuickView> view_;
};
