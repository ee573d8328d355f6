/*
 * Reads and changes widgets through plain functions that take a null widget quietly. Quick items
 * are handled through QQuickItem, other objects such as Quick 3D nodes through their named
 * properties, and KeptWidget entries through direct accessors. Look-ups walk the visual tree by
 * objectName, and find() turns to the Scene for panels that are not made yet. Removal has two
 * stages: destroy() hands the widget to the Engine, and destroyNow() does the deleting.
 */
#include "Widgets.h"

#include "Engine.h"
#include "FontSet.h"
#include "KeptWidget.h"
#include "OnScreen.h"
#include "Scene.h"

#include <QQuick3DObject>
#include <QQuickItem>
#include <QSet>
#include <QVariant>
#include <private/qquickitem_p.h>

namespace platform::ui {

namespace {

QQuickItem* item(QObject* w) { return qobject_cast<QQuickItem*>(w); }
const QQuickItem* item(const QObject* w) { return qobject_cast<const QQuickItem*>(w); }

// Tests a child, then everything below it, then the next sibling. The root itself is not tested,
// so a widget cannot find itself by its own name.
QQuickItem* findIn(QQuickItem* root, const QString& name) {
    for (QQuickItem* c : root->childItems()) {
        if (c->objectName() == name) return c;
        if (QQuickItem* hit = findIn(c, name)) return hit;
    }
    return nullptr;
}

void findAllIn(QQuickItem* root, const QString& name, QList<QQuickItem*>& out) {
    for (QQuickItem* c : root->childItems()) {
        if (c->objectName() == name) out.append(c);
        findAllIn(c, name, out);
    }
}

QObject* findObjectIn(QObject* root, const QString& name) {
    if (QQuickItem* it = item(root)) {
        // Items: visual children first (they may have been moved between
        // containers), then anything else the item owns (Quick 3D nodes).
        for (QQuickItem* c : it->childItems()) {
            if (c->objectName() == name) return c;
            if (QObject* hit = findObjectIn(c, name)) return hit;
        }
    }
    for (QObject* c : root->children()) {
        // Items are left to the visual walk above: one that is owned here but drawn elsewhere
        // counts under its visual parent, not under its owner.
        if (item(c)) continue;
        if (c->objectName() == name) return c;
        if (QObject* hit = findObjectIn(c, name)) return hit;
    }
    return nullptr;
}

}  // namespace

bool shown(const QObject* w) {
    if (!w) return false;
    // isVisible() would also be false for a widget that is switched on inside a hidden parent;
    // explicitVisible is the widget's own flag alone.
    if (const QQuickItem* it = item(w)) return QQuickItemPrivate::get(it)->explicitVisible;
    return w->property("visible").toBool();
}

void setShown(QObject* w, bool on) {
    if (!w) return;
    if (QQuickItem* it = item(w)) {
        it->setVisible(on);
        // A panel made on its first showing (controls/Deferred.qml, whose loader is its first child) is
        // made when it is shown, even inside a screen that is hidden now.
        if (on) {
            const QList<QQuickItem*> kids = it->childItems();
            if (!kids.isEmpty() && kids.first()->objectName() == QLatin1String("deferred") &&
                !kids.first()->property("active").toBool())
                kids.first()->setProperty("active", true);
        }
    } else {
        w->setProperty("visible", on);
    }
}

bool activeInHierarchy(const QObject* w) {
    if (!w) return false;
    if (const QQuickItem* it = item(w)) return it->isVisible();
    // Climbs the owners of a non-item up to the nearest item, whose isVisible() already takes in
    // its own ancestors. An owner on the way without a "visible" property reads as false and so
    // counts as hidden.
    for (const QObject* o = w; o; o = o->parent()) {
        if (const QQuickItem* it = item(o)) return it->isVisible();
        if (!o->property("visible").toBool()) return false;
    }
    return true;
}

bool enabled(const QObject* w) { return w && w->property("enabled").toBool(); }

void setEnabled(QObject* w, bool on) {
    if (w) w->setProperty("enabled", on);
}

QQuickItem* find(QQuickItem* root, const QString& name) {
    if (!root || name.isEmpty()) return nullptr;
    QQuickItem* at = root;
    // Each part is looked for below the first match of the part before, with no going back: if the
    // first "dropPan" lacks a "namedrop", a second "dropPan" is not tried. Empty parts are
    // dropped, so "a//b" means "a/b".
    for (const QString& part : name.split(u'/', Qt::SkipEmptyParts)) {
        at = findIn(at, part);
        if (!at) {
            // A widget of a panel not made yet: the scene makes it (Scene::lookUp).
            Scene& scene = Scene::current();
            // The scene looks through all its items, so it is asked only when the search began at
            // the top; for a smaller root it could return a widget from outside that root.
            return root == scene.root() || root == scene.canvas() ? scene.lookUp(name) : nullptr;
        }
    }
    return at;
}

QObject* findObject(QObject* root, const QString& name) {
    if (!root || name.isEmpty()) return nullptr;
    QObject* at = root;
    for (const QString& part : name.split(u'/', Qt::SkipEmptyParts)) {
        at = findObjectIn(at, part);
        if (!at) return nullptr;
    }
    return at;
}

QList<QQuickItem*> findAll(QQuickItem* root, const QString& name) {
    QList<QQuickItem*> out;
    if (root) findAllIn(root, name, out);
    return out;
}

QList<QQuickItem*> children(const QQuickItem* w) { return w ? w->childItems() : QList<QQuickItem*>{}; }
QQuickItem* childNamed(const QQuickItem* w, const QString& name) {
    QQuickItem* found = nullptr;
    for (QQuickItem* c : children(w)) {
        if (c->objectName() == name) found = c;
    }
    return found;
}

QQuickItem* parentOf(const QQuickItem* w) { return w ? w->parentItem() : nullptr; }
QString name(const QObject* w) { return w ? w->objectName() : QString(); }

void setName(QObject* w, const QString& name) {
    if (w) w->setObjectName(name);
}

void moveTo(QQuickItem* w, QQuickItem* container, bool keepScenePosition) {
    // A widget already in the container keeps its place among its siblings; one that comes from
    // elsewhere is added last, above siblings of equal z.
    if (!w || !container || w->parentItem() == container) return;
    QPointF scenePos;
    // The position is relative to the old parent, so it has to be mapped while that parent is
    // still set.
    if (keepScenePosition && w->parentItem()) scenePos = w->parentItem()->mapToItem(container, w->position());
    w->setParentItem(container);
    // The container owns what it holds: destroying it destroys them.
    w->setParent(container);
    if (keepScenePosition) w->setPosition(scenePos);
}

int siblingIndex(const QQuickItem* w) {
    // Without a parent the answer is 0, the same as for a first child.
    if (!w || !w->parentItem()) return 0;
    return int(w->parentItem()->childItems().indexOf(const_cast<QQuickItem*>(w)));
}

void setSiblingIndex(QQuickItem* w, int index) {
    if (!w || !w->parentItem()) return;
    const QList<QQuickItem*> siblings = w->parentItem()->childItems();
    const int count = int(siblings.size());
    if (count < 2) return;
    index = std::clamp(index, 0, count - 1);
    const int current = int(siblings.indexOf(w));
    if (index == current) return;
    // The target sibling shifts by one when w leaves a place before it, hence the two cases. In A
    // B C D, moving D to 1 stacks it before B and gives A D B C; moving A to 2 stacks it after C
    // and gives B C A D.
    if (index < current) {
        w->stackBefore(siblings[index]);
    } else {
        w->stackAfter(siblings[index]);
    }
}

void restack(QQuickItem* container, const QList<QQuickItem*>& order) {
    if (!container)
        return;
    QQuickItemPrivate* d = QQuickItemPrivate::get(container);
    const QList<QQuickItem*> now = d->childItems;
    QList<QQuickItem*> restacked;
    restacked.reserve(now.size());
    QSet<QQuickItem*> placed;
    placed.reserve(order.size());
    QList<QQuickItem*> named;
    named.reserve(order.size());
    // Nulls, repeats and children of other containers are dropped, so `restacked` holds exactly
    // the items of `now` and both lists can be compared index by index below.
    for (QQuickItem* c : order) {
        if (c && c->parentItem() == container && !placed.contains(c)) {
            placed.insert(c);
            named.append(c);
        }
    }
    for (QQuickItem* c : now) {
        if (!placed.contains(c))
            restacked.append(c);
    }
    restacked.append(named);
    // Children before the first difference keep their index and need no notice. With A B C D and
    // the order D, C the result is A B D C, `first` is 2, and just D and C are told.
    qsizetype first = 0;
    while (first < now.size() && now[first] == restacked[first])
        ++first;
    if (first == now.size())
        return;
    // Writing childItems directly bypasses stackBefore and stackAfter, so their follow-up is
    // repeated here: the cached paint order is dropped, the container is marked for redrawing and
    // the moved children learn of their new order.
    d->childItems = restacked;
    d->markSortedChildrenDirty(restacked[first]);
    d->dirty(QQuickItemPrivate::ChildrenStackingChanged);
    for (qsizetype i = first; i < restacked.size(); ++i)
        QQuickItemPrivate::get(restacked[i])->siblingOrderChanged();
    // The children moved in their container's layout: those on screen are decided again.
    OnScreen::instance().relaidOut(container);
}

void destroy(QObject* w) { Engine::instance().destroyLater(w); }

void destroyAllNamed(QQuickItem* root, const QString& name) {
    // The matches are collected before the first is handed over, so the walk does not depend on
    // what destroying changes.
    for (QQuickItem* it : findAll(root, name)) destroy(it);
}

void destroyNow(QObject* w) {
    if (!w) return;
    // Hiding and detaching come before the delete, so that handlers of these changes still meet a
    // whole object.
    if (QQuickItem* it = item(w)) {
        it->setVisible(false);
        it->setParentItem(nullptr);
    } else if (auto* node = qobject_cast<QQuick3DObject*>(w)) {
        node->setParentItem(nullptr);
    }
    delete w;
}

QString tag(const QObject* w) { return w ? w->property("tag").toString() : QString(); }

void setTag(QObject* w, const QString& tag) {
    // An object that declares no "tag" gets a dynamic property, which tag() reads back in the same
    // way.
    if (w) w->setProperty("tag", tag);
}

// What a light list entry keeps (thousands of them, read and written as widgets are) is reached
// without looking its properties up by name.
QString text(const QObject* w) {
    if (const auto* kept = qobject_cast<const KeptWidget*>(w))
        return kept->text();
    return w ? w->property("text").toString() : QString();
}

void setText(QObject* w, const QString& text) {
    if (w)
        FontSet::cover(text);
    if (auto* kept = qobject_cast<KeptWidget*>(w))
        kept->setText(text);
    else if (w)
        w->setProperty("text", text);
}

void setColor(QObject* w, const QColor& color) {
    if (w) w->setProperty("color", color);
}

QColor color(const QObject* w) { return w ? w->property("color").value<QColor>() : QColor(); }

Picture picture(const QObject* w) {
    if (!w) return {};
    if (const auto* kept = qobject_cast<const KeptWidget*>(w))
        return Picture{kept->pictureName(), kept->source()};
    return Picture{w->property("pictureName").toString(), w->property("source").toUrl()};
}

void setPicture(QObject* w, const Picture& picture) {
    if (!w) return;
    if (auto* kept = qobject_cast<KeptWidget*>(w)) {
        kept->setPictureName(picture.name);
        kept->setSource(picture.url);
        return;
    }
    w->setProperty("pictureName", picture.name);
    w->setProperty("source", picture.url);
}

void addResource(QQuickItem* w, QObject* resource) {
    if (!w || !resource)
        return;
    resource->setParent(w);
    QQmlListProperty<QObject> resources = QQuickItemPrivate::get(w)->resources();
    resources.append(&resources, resource);
}

float fill(const QObject* w) { return w ? w->property("fill").toFloat() : 0.0f; }

void setFill(QObject* w, float fraction) {
    if (w) w->setProperty("fill", std::clamp(fraction, 0.0f, 1.0f));
}

void setScale(QQuickItem* w, qreal scale) {
    if (w) w->setScale(scale);
}

// Null gives 0, not the neutral 1, so a caller that multiplies by the result gets 0.
qreal scale(const QQuickItem* w) { return w ? w->scale() : 0; }

}  // namespace platform::ui
