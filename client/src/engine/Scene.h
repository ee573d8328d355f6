#pragma once

#include <QHash>
#include <QPointer>
#include <QSize>
#include <QString>

#include <memory>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace platform {

class NameIndex;

// The loaded QML scene: its engine, its window and its design-size root
// "Canvas", in whose logical coordinates the ray cast and all layout work.
class Scene {
public:
    static Scene& current();

    Scene();
    ~Scene();

    // The design size of the screen: a landscape phone, scaled to the window
    // keeping its aspect (letterboxed).
    static constexpr int kDesignWidth = 1560;
    static constexpr int kDesignHeight = 720;

    void attach(QQmlEngine* engine, QQuickWindow* window, QQuickItem* root);
    void detach();

    QQmlEngine* engine() const { return engine_; }
    QQuickWindow* window() const { return window_; }
    QQuickItem* root() const { return root_; }  // the window's top item
    QQuickItem* canvas() const;                 // the design-size root named "Canvas"

    // The first item of the scene with that (possibly scoped) name; logs the
    // miss once, so missing layout is easy to spot. Answered from an index of
    // the scene's items by name, made on the first look-up and kept up to date
    // as items are made, moved, renamed and let go: the same item a walk of the
    // scene in child order finds, without the walk.
    QQuickItem* find(const QString& name) const;
    // The same without the report: for widgets that some layouts lack. A panel made on its first
    // showing (a Loader named "deferred" in an item that lists the panel's widgets as `names`,
    // controls/Deferred.qml) is made when a name it lists is looked for: a widget asked for is
    // found whether or not its panel has been shown.
    QQuickItem* lookUp(const QString& name) const;
    // Every item of the scene with that (plain, non-empty) name, in walk order.
    QList<QQuickItem*> findAll(const QString& name) const;
    QObject* findObject(const QString& name) const;

    // Items of exactly this type are named before they join the scene and keep that name for
    // good (the cards of a list of thousands): the index files them by that name without
    // following renames, which costs a connection for every other item.
    static void keepsItsName(const QMetaObject* type);
    // Room for the `watchers` an entry of a long list is going to have (its list's layout, the
    // index, the screen's visuals), made once at its size before the first joins: grown one at a
    // time, the room would end up nearly twice what they need, in each of thousands of entries.
    static void makeRoomForWatchers(QQuickItem* entry, int watchers);

    // A panel made on its first showing, given the item that stands for it (controls/Deferred.qml):
    // its loader ("deferred", or null for any other item), the panel once made (null before), and
    // the panel made now if it was not yet.
    static QQuickItem* loaderOf(const QQuickItem* deferred);
    static QQuickItem* madePanel(const QQuickItem* deferred);
    static QQuickItem* make(const QQuickItem* deferred);

    // Components of qrc:/Casesim/<file> (or of a full URL), created once.
    QQmlComponent* component(const QString& file);

private:
    bool makeDeferred(const QString& name) const;  // true when it made a panel

    QPointer<QQmlEngine> engine_;
    QPointer<QQuickWindow> window_;
    QPointer<QQuickItem> root_;
    QHash<QString, QQmlComponent*> components_;
    mutable std::unique_ptr<NameIndex> index_;  // made on the first look-up
};

}  // namespace platform
