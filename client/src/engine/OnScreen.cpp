#include "OnScreen.h"

#include "Scene.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <private/qquickflickable_p.h>
#include <private/qquickitem_p.h>
#include <private/qquickitemchangelistener_p.h>
#include <private/qquickwindow_p.h>

namespace platform {

namespace {

// Faces kept for reuse, per template: a page or two of them.
constexpr int kPoolSize = 40;

constexpr QQuickItemPrivate::ChangeTypes kEntryChanges =
    QQuickItemPrivate::Visibility | QQuickItemPrivate::Parent | QQuickItemPrivate::Destroyed;

}  // namespace

class OnScreen::Listener : public QQuickItemChangeListener {
public:
    explicit Listener(OnScreen* screen) : screen_(screen) {}
    void itemVisibilityChanged(QQuickItem* entry) override { screen_->mark(entry); }
    void itemParentChanged(QQuickItem* entry, QQuickItem*) override { screen_->mark(entry); }
    // An entry destroyed before its controller unwatched it: its controller is one of its
    // children, which outlive the item itself while it is destroyed, and must find it gone.
    void itemDestroyed(QQuickItem* entry) override { screen_->forget(entry, false); }

private:
    OnScreen* screen_;
};

namespace {

void listen(QQuickItem* entry, QQuickItemChangeListener* listener, bool on) {
    QQuickItemPrivate* d = QQuickItemPrivate::get(entry);
    if (on)
        d->addItemChangeListener(listener, kEntryChanges);
    else
        d->removeItemChangeListener(listener, kEntryChanges);
}

}  // namespace

OnScreen::OnScreen() : listener_(std::make_unique<Listener>(this)) {}

OnScreen::~OnScreen() = default;

OnScreen& OnScreen::instance() {
    static OnScreen screen;
    return screen;
}

void OnScreen::watch(QQuickItem* entry, const Template& face, const QVariantMap& properties) {
    if (!entry || face.isNull())
        return;
    auto own = std::make_shared<const Faces>(Faces{face, nullptr, properties});
    const Faces* faces = own.get();
    add(entry, Entry{faces, std::move(own), nullptr, nullptr});
}

void OnScreen::watch(QQuickItem* entry, const Faces& faces) {
    if (!entry || faces.face.isNull() || !faces.properties)
        return;
    add(entry, Entry{&faces, nullptr, nullptr, nullptr});
}

void OnScreen::add(QQuickItem* entry, Entry&& e) {
    const bool known = entries_.contains(entry);
    entries_.insert(entry, std::move(e));
    // The entry shown or hidden (itself or with its parents), or moved to another container.
    if (!known)
        listen(entry, listener_.get(), true);
    mark(entry);
}

void OnScreen::unwatch(QQuickItem* entry) {
    forget(entry, true);
}

void OnScreen::forget(QQuickItem* entry, bool listening) {
    auto it = entries_.find(entry);
    if (it == entries_.end())
        return;
    // The entry is going: its face goes now, while what the face draws from is still there.
    delete it->shown.data();
    faced_.remove(entry);
    // Its neighbours move up into its place.
    markContainer(it->container);
    entries_.erase(it);
    if (listening)
        listen(entry, listener_.get(), false);
}

QQuickItem* OnScreen::faceOf(const QQuickItem* entry) const {
    auto it = entries_.constFind(const_cast<QQuickItem*>(entry));
    return it == entries_.cend() ? nullptr : it->shown.data();
}

int OnScreen::faces() const {
    int n = 0;
    for (QQuickItem* entry : faced_)
        n += faceOf(entry) ? 1 : 0;
    return n;
}

int OnScreen::pooled() const {
    int n = 0;
    for (const auto& list : pool_)
        n += int(list.size());
    return n;
}

void OnScreen::reset() {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        listen(it.key(), listener_.get(), false);
    for (QQuickItem* f : std::as_const(followed_))
        disconnect(f, nullptr, this, nullptr);
    entries_.clear();
    faced_.clear();
    marked_.clear();
    followed_.clear();
    for (auto& list : pool_)
        qDeleteAll(list);
    pool_.clear();
}

void OnScreen::mark(QQuickItem* entry) {
    auto it = entries_.find(entry);
    if (it == entries_.end())
        return;
    // Where it was and where it is now: both lay out again.
    QQuickItem* now = entry->parentItem();
    if (it->container != now) {
        markContainer(it->container);
        it->container = now;
    }
    markContainer(now);
}

void OnScreen::markContainer(QQuickItem* container) {
    if (!container)
        return;
    // Thousands of entries of one container change at once (a page turned): it is marked once.
    auto it = marked_.find(container);
    if (it == marked_.end() || !*it)
        marked_.insert(container, container);
    scheduleSettle();
}

void OnScreen::scheduleSettle() {
    if (settleQueued_ || settling_)
        return;
    settleQueued_ = true;
    QMetaObject::invokeMethod(
        this, [this] { settle(); }, Qt::QueuedConnection);
}

void OnScreen::settle() {
    settleQueued_ = false;
    if (marked_.isEmpty() || settling_)
        return;
    settling_ = true;
    // One entry shown or hidden moves its neighbours in their grid: the whole container is decided
    // again, once, after the containers have laid out what they hold.
    QList<QQuickItem*> containers;
    for (const QPointer<QQuickItem>& c : std::as_const(marked_)) {
        if (c)
            containers.append(c);
    }
    marked_.clear();
    QQuickWindow* window = Scene::current().window();
    if (window)
        QQuickWindowPrivate::get(window)->polishItems();
    QRectF bounds;
    if (window && window->contentItem())
        bounds = window->contentItem()->mapRectToScene(window->contentItem()->boundingRect());
    // The faces of what went off screen are pooled first, so that what came on screen (a page
    // before the one shown so far, say) is given those and none are made.
    QList<std::pair<QQuickItem*, bool>> decisions;
    for (QQuickItem* container : std::as_const(containers)) {
        if (!container) {
            continue;
        }
        followScrolls(container);
        // What is hidden is off screen: of it, only what has a face is decided (a hidden list of
        // thousands, or the thousands of cards of a list's other pages, cost nothing).
        for (QQuickItem* entry : std::as_const(faced_)) {
            if (entry->parentItem() == container && !entry->isVisible())
                decisions.append({entry, false});
        }
        if (!container->isVisible())
            continue;
        for (QQuickItem* child : container->childItems()) {
            if (!QQuickItemPrivate::get(child)->explicitVisible)
                continue;
            auto it = entries_.find(child);
            if (it == entries_.end())
                continue;
            const bool on = onScreen(child, bounds);
            if (on != bool(it->shown))
                decisions.append({child, on});
        }
    }
    for (bool giving : {false, true}) {
        for (const auto& [child, on] : std::as_const(decisions)) {
            auto it = entries_.find(child);
            if (on == giving && it != entries_.end())
                decide(child, *it, bounds);
        }
    }
    // Entries taken out of every container: no face.
    const QList<QQuickItem*> faced = faced_.values();
    for (QQuickItem* entry : faced) {
        auto it = entries_.find(entry);
        if (it != entries_.end() && it->shown && !entry->parentItem())
            decide(entry, *it, bounds);
    }
    settling_ = false;
}

bool OnScreen::onScreen(QQuickItem* entry, const QRectF& window) {
    if (!entry->isVisible() || !entry->parentItem())
        return false;
    // Within a card's size of what shows, so that a scroll finds the next row drawn.
    const qreal margin = entry->height();
    QRectF rect = entry->mapRectToScene(entry->boundingRect()).adjusted(-margin, -margin, margin, margin);
    for (QQuickItem* a = entry->parentItem(); a; a = a->parentItem()) {
        if (a->clip())
            rect &= a->mapRectToScene(a->boundingRect());
    }
    if (!window.isEmpty())
        rect &= window;
    return !rect.isEmpty();
}

void OnScreen::decide(QQuickItem* entry, Entry& e, const QRectF& window) {
    const bool on = onScreen(entry, window);
    if (!e.shown)
        faced_.remove(entry);  // its face went with something else
    if (on == bool(e.shown))
        return;
    if (on) {
        QList<QQuickItem*>& pool = pool_[faceOf(e).file()];
        const QVariantMap properties = propertiesOf(entry, e);
        QQuickItem* face = nullptr;
        if (!pool.isEmpty()) {
            face = pool.takeLast();
            for (auto p = properties.cbegin(); p != properties.cend(); ++p)
                face->setProperty(p.key().toUtf8(), p.value());
            face->setParent(entry);
            face->setParentItem(entry);
            face->setVisible(true);
        } else {
            face = faceOf(e).instantiateItem(entry, properties);
        }
        e.shown = face;
        faced_.insert(entry);
        return;
    }
    QQuickItem* face = e.shown;
    e.shown = nullptr;
    faced_.remove(entry);
    QList<QQuickItem*>& pool = pool_[faceOf(e).file()];
    if (pool.size() >= kPoolSize) {
        delete face;
        return;
    }
    face->setVisible(false);
    face->setParentItem(nullptr);
    face->setParent(this);
    // A pooled face draws from nothing until it is given again.
    const QVariantMap properties = propertiesOf(entry, e);
    for (auto p = properties.cbegin(); p != properties.cend(); ++p)
        face->setProperty(p.key().toUtf8(), QVariant::fromValue<QObject*>(nullptr));
    pool.append(face);
}

void OnScreen::followScrolls(QQuickItem* container) {
    // A scroll view over the container: its scroll brings other entries on screen.
    for (QQuickItem* a = container; a; a = a->parentItem()) {
        auto* view = qobject_cast<QQuickFlickable*>(a);
        if (!view || followed_.contains(view))
            continue;
        followed_.insert(view);
        QPointer<QQuickItem> held = container;
        auto remark = [this, held] {
            if (!held)
                return;
            markContainer(held);
        };
        connect(view, &QQuickFlickable::contentYChanged, this, remark);
        connect(view, &QQuickItem::heightChanged, this, remark);
        connect(view, &QObject::destroyed, this, [this, view] { followed_.remove(view); });
    }
}

}  // namespace platform
