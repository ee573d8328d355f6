#include "Scene.h"

#include "core/Log.h"
#include "OnScreen.h"
#include "Widgets.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <algorithm>
#include <utility>
#include <private/qquickitem_p.h>
#include <private/qquickitemchangelistener_p.h>

namespace platform {

namespace {

// The types whose items keep the name they joined the scene with.
QSet<const QMetaObject*>& namedForGood() {
    static QSet<const QMetaObject*> types;
    return types;
}

}  // namespace

// The scene's items by name. Every item under the root is followed: a child
// added anywhere is indexed with all it holds, a child taken away (moved out,
// or let go) is forgotten with all it holds, and a rename moves the item to its
// new name. A look-up picks, among the items of that name inside the one found
// so far, the first in child order, which is what a walk would have met first.
//
// A child taken away is forgotten only at the next look-up, if it has not come back by then: one
// moved from one place of the scene to another (a card between lists, a slot of the case strip
// back from the pool) stays indexed as it is, instead of being forgotten and indexed again with
// everything it holds.
class NameIndex : public QObject, public QQuickItemChangeListener {
public:
    explicit NameIndex(QQuickItem* root) : root_(root) { follow(root); }
    ~NameIndex() override {
        // Whatever is still followed is alive: items taken away were forgotten.
        for (auto it = followed_.cbegin(); it != followed_.cend(); ++it)
            unlisten(it.key());
        for (QQuickItem* item : std::as_const(named_))
            unlisten(item);
    }

    QQuickItem* find(const QString& name) {
        settle();
        QQuickItem* at = root_;
        for (const QString& part : name.split(u'/', Qt::SkipEmptyParts)) {
            const auto hit = byName_.constFind(part);
            if (hit == byName_.cend())
                return nullptr;
            QQuickItem* best = nullptr;
            for (QQuickItem* candidate : *hit) {
                if (candidate == at || (at != root_ && !at->isAncestorOf(candidate)))
                    continue;
                if (!best || before(candidate, best))
                    best = candidate;
            }
            if (!best)
                return nullptr;
            at = best;
        }
        return at;
    }

    QList<QQuickItem*> findAll(const QString& name) {
        settle();
        const QSet<QQuickItem*> named = byName_.value(name);
        QList<QQuickItem*> out(named.cbegin(), named.cend());
        std::sort(out.begin(), out.end(), [this](QQuickItem* a, QQuickItem* b) { return before(a, b); });
        return out;
    }

private:
    void follow(QQuickItem* item) {
        // Back before it was forgotten: it and all it holds are indexed still. (An entry of an item
        // let go meanwhile is only its address, which a new item may have.)
        if (const auto it = leaving_.constFind(item); it != leaving_.cend()) {
            const bool back = !it->isNull();
            leaving_.erase(it);
            if (back)
                return;
        }
        if (followed_.contains(item) || named_.contains(item))
            return;
        if (item != root_ && keepsItsName(item)) {
            // Filed by its own name, which it keeps: no connection, and no copy of the name.
            named_.insert(item);
            byName_[item->objectName()].insert(item);
        } else {
            const QString name = item == root_ ? QString() : item->objectName();
            followed_.insert(item, name);
            if (!name.isEmpty())
                byName_[name].insert(item);
            connect(item, &QObject::objectNameChanged, this, &NameIndex::renamed);
        }
        QQuickItemPrivate::get(item)->addItemChangeListener(this, kFollowed);
        for (QQuickItem* child : item->childItems())
            follow(child);
    }

    void forget(QQuickItem* item) {
        if (const auto it = followed_.constFind(item); it != followed_.cend()) {
            unname(item, it.value());
            followed_.erase(it);
        } else if (named_.remove(item)) {
            // Renamed all the same (its type said it would not be): found wherever it was filed.
            if (!unname(item, item->objectName())) {
                for (auto hit = byName_.begin(); hit != byName_.end(); ++hit) {
                    if (hit->remove(item)) {
                        if (hit->isEmpty())
                            byName_.erase(hit);
                        break;
                    }
                }
            }
        } else {
            return;
        }
        unlisten(item);
        for (QQuickItem* child : item->childItems())
            forget(child);
    }

    void unlisten(QQuickItem* item) {
        QQuickItemPrivate::get(item)->removeItemChangeListener(this, kFollowed);
        // (An item on its way out is no longer of its own type: the disconnect is tried for any,
        // and finds nothing to undo for one that keeps its name.)
        disconnect(item, &QObject::objectNameChanged, this, &NameIndex::renamed);
    }

    // An item filed by the name it came with, without a connection to follow renames: one named
    // (and of a type that says so) by the time it joins the scene.
    static bool keepsItsName(const QQuickItem* item) {
        const QSet<const QMetaObject*>& types = namedForGood();
        return !types.isEmpty() && !item->objectName().isEmpty() && types.contains(item->metaObject());
    }

    // Whether the item was filed under that name (it is no more).
    bool unname(QQuickItem* item, const QString& name) {
        if (name.isEmpty())
            return false;
        const auto hit = byName_.find(name);
        if (hit == byName_.end() || !hit->remove(item))
            return false;
        if (hit->isEmpty())
            byName_.erase(hit);
        return true;
    }

    void renamed() {
        auto* item = static_cast<QQuickItem*>(sender());
        const auto it = followed_.find(item);
        if (it == followed_.end() || item == root_)
            return;
        unname(item, it.value());
        it.value() = item->objectName();
        if (!it.value().isEmpty())
            byName_[it.value()].insert(item);
    }

    // The children taken away that have not come back: out of the scene, they go from the index.
    void settle() {
        if (leaving_.isEmpty())
            return;
        const QHash<QQuickItem*, QPointer<QQuickItem>> gone = std::exchange(leaving_, {});
        for (const QPointer<QQuickItem>& item : gone) {
            if (item)  // one let go was forgotten as it went
                forget(item);
        }
    }

    void itemChildAdded(QQuickItem*, QQuickItem* child) override { follow(child); }
    void itemChildRemoved(QQuickItem*, QQuickItem* child) override { leaving_.insert(child, child); }
    void itemDestroyed(QQuickItem* item) override {
        if (item == root_)
            root_ = nullptr;
        leaving_.remove(item);
        forget(item);
    }

    // Whether a comes before b in a walk of the scene in child order.
    bool before(QQuickItem* a, QQuickItem* b) const {
        if (a == b)
            return false;
        QVarLengthArray<QQuickItem*, 32> up_a, up_b;
        for (QQuickItem* i = a; i; i = i->parentItem())
            up_a.append(i);
        for (QQuickItem* i = b; i; i = i->parentItem())
            up_b.append(i);
        qsizetype ia = up_a.size() - 1, ib = up_b.size() - 1;
        while (ia >= 0 && ib >= 0 && up_a[ia] == up_b[ib])
            --ia, --ib;
        if (ia < 0)
            return true;  // a holds b
        if (ib < 0)
            return false;  // b holds a
        const QList<QQuickItem*> siblings = up_a[ia]->parentItem()->childItems();
        return siblings.indexOf(up_a[ia]) < siblings.indexOf(up_b[ib]);
    }

    static constexpr QQuickItemPrivate::ChangeTypes kFollowed =
        QQuickItemPrivate::Children | QQuickItemPrivate::Destroyed;

    QQuickItem* root_;
    QHash<QQuickItem*, QString> followed_;  // and the name each is filed under
    QSet<QQuickItem*> named_;               // those that keep their names, filed under them
    // In no order: a look-up picks by child order, and letting go of one of the thousands of cards
    // that share a name costs no pass over the others.
    QHash<QString, QSet<QQuickItem*>> byName_;
    // Children taken away since the last look-up, still indexed with all they hold.
    QHash<QQuickItem*, QPointer<QQuickItem>> leaving_;
};

Scene::Scene() = default;
Scene::~Scene() = default;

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
    index_.reset();
    qDeleteAll(components_);
    components_.clear();
    engine_ = nullptr;
    window_ = nullptr;
    root_ = nullptr;
}

QQuickItem* Scene::canvas() const {
    if (!root_)
        return nullptr;
    if (root_->objectName() == QLatin1String("Canvas"))
        return root_;
    QQuickItem* c = ui::find(root_, QStringLiteral("Canvas"));
    return c ? c : root_.data();
}

QQuickItem* Scene::find(const QString& name) const {
    QQuickItem* it = lookUp(name);
    if (!it) {
        static QSet<QString> reported;
        if (!reported.contains(name)) {
            reported.insert(name);
            Log::write(QStringLiteral("Scene has no widget named ") + name);
        }
    }
    return it;
}

QQuickItem* Scene::lookUp(const QString& name) const {
    if (!root_ || name.isEmpty())
        return nullptr;
    if (!index_)
        index_ = std::make_unique<NameIndex>(root_);
    QQuickItem* it = index_->find(name);
    while (!it && makeDeferred(name))
        it = index_->find(name);
    return it;
}

bool Scene::makeDeferred(const QString& name) const {
    // The parts of a scoped name in turn: the panels that list the first part any of them lists are
    // made ("caseview7/opencasesbut" makes case 7's view alone, not every view holding that button).
    const QStringList parts = name.split(QLatin1Char('/'));
    const QList<QQuickItem*> loaders = index_->findAll(QStringLiteral("deferred"));
    for (const QString& part : parts) {
        bool made = false;
        for (QQuickItem* loader : loaders) {
            if (loader->property("active").toBool() || !loader->parentItem())
                continue;
            if (loader->parentItem()->property("names").toStringList().contains(part)) {
                loader->setProperty("active", true);
                made = true;
            }
        }
        if (made)
            return true;
    }
    return false;
}

QQuickItem* Scene::loaderOf(const QQuickItem* deferred) {
    if (!deferred)
        return nullptr;
    for (QQuickItem* c : deferred->childItems()) {
        if (c->objectName() == QLatin1String("deferred"))
            return c;
    }
    return nullptr;
}

QQuickItem* Scene::madePanel(const QQuickItem* deferred) {
    QQuickItem* loader = loaderOf(deferred);
    return loader ? qvariant_cast<QQuickItem*>(loader->property("item")) : nullptr;
}

QQuickItem* Scene::make(const QQuickItem* deferred) {
    QQuickItem* loader = loaderOf(deferred);
    if (!loader)
        return nullptr;
    if (!loader->property("active").toBool())
        loader->setProperty("active", true);
    return qvariant_cast<QQuickItem*>(loader->property("item"));
}

QList<QQuickItem*> Scene::findAll(const QString& name) const {
    if (!root_ || name.isEmpty())
        return {};
    if (!index_)
        index_ = std::make_unique<NameIndex>(root_);
    return index_->findAll(name);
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

void Scene::keepsItsName(const QMetaObject* type) {
    if (type)
        namedForGood().insert(type);
}

void Scene::makeRoomForWatchers(QQuickItem* entry, int watchers) {
    if (entry)
        QQuickItemPrivate::get(entry)->changeListeners.reserve(watchers);
}

QQmlComponent* Scene::component(const QString& file) {
    if (QQmlComponent* c = components_.value(file))
        return c;
    if (!engine_)
        return nullptr;
    // A bare file name is one of the scene's own; tests may give a full URL.
    const QUrl url =
        file.contains(QLatin1String(":/")) ? QUrl(file) : QUrl(QStringLiteral("qrc:/Casesim/") + file);
    auto* c = new QQmlComponent(engine_, url, QQmlComponent::PreferSynchronous);
    if (c->isError())
        Log::write(QStringLiteral("Template ") + file + QStringLiteral(": ") + c->errorString().trimmed());
    components_.insert(file, c);
    return c;
}

}  // namespace platform
