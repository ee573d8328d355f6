#pragma once

#include "Template.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QVariantMap>

#include <memory>

namespace platform {

// Visuals made only for what the player can see. A list entry of thousands (an inventory card) is
// a light item holding its data; its face, the items that draw it, is a copy of a template made
// under it while the entry is on screen: shown with all its parents and inside every clipping
// ancestor (a scroll view) and the window. Faces that go off screen are kept in a small pool and
// given to the next entry that comes on screen, so turning a page makes nothing new.
//
// What is on screen is decided once per change, not at every one: a change of an entry's shown
// state, of its container's layout or of a scroll marks its container, and settle() (run at the end
// of every frame, and from the event loop soon after a change) decides the marked containers.
class OnScreen : public QObject {
    Q_OBJECT
public:
    static OnScreen& instance();

    // `entry` gets a face from `face` while it is on screen; the face is given `properties` (the
    // entry's controller, say) each time it is put under the entry.
    void watch(QQuickItem* entry, const Template& face, const QVariantMap& properties);
    // The faces of many entries alike (every card of a list): one template, and the properties
    // each face is given for its entry, asked for when it is put under the entry. Kept by address:
    // it outlives the entries watched with it.
    struct Faces {
        Template face;
        QVariantMap (*properties)(QQuickItem* entry) = nullptr;
        QVariantMap given;  // without `properties`: what every face is given
    };
    void watch(QQuickItem* entry, const Faces& faces);
    void unwatch(QQuickItem* entry);
    // The face the entry shows now (none while it is off screen).
    QQuickItem* faceOf(const QQuickItem* entry) const;

    // The entries of `container` moved within it (restacked): decided again.
    void relaidOut(QQuickItem* container) { markContainer(container); }
    // Decides now which of the marked entries are on screen.
    void settle();
    // Entries with a face, and faces kept for reuse.
    int faces() const;
    int pooled() const;
    // Forgets every entry and every pooled face.
    void reset();

private:
    OnScreen();
    ~OnScreen() override;
    // Tells of an entry shown or hidden (itself or with its parents) and of one moved to another
    // container: kept by the entry itself, lighter than two connections for each of thousands.
    class Listener;
    struct Entry {
        const Faces* faces = nullptr;      // shared by the entries alike, or `own`
        std::shared_ptr<const Faces> own;  // an entry's own template and properties
        QPointer<QQuickItem> shown;        // its face, while it has one
        QPointer<QQuickItem> container;    // where it lay when last marked
    };
    void add(QQuickItem* entry, Entry&& e);
    static const Template& faceOf(const Entry& e) { return e.faces->face; }
    static QVariantMap propertiesOf(QQuickItem* entry, const Entry& e) {
        return e.faces->properties ? e.faces->properties(entry) : e.faces->given;
    }
    void mark(QQuickItem* entry);
    // Lets the face of an entry go, and the entry with it; `listening` while the entry still has
    // the listener (not so once it is being destroyed).
    void forget(QQuickItem* entry, bool listening);
    void markContainer(QQuickItem* container);
    void decide(QQuickItem* entry, Entry& e, const QRectF& window);
    bool onScreen(QQuickItem* entry, const QRectF& window);
    void followScrolls(QQuickItem* container);
    void scheduleSettle();

    QHash<QQuickItem*, Entry> entries_;
    QSet<QQuickItem*> faced_;  // the entries with a face: those on screen, a page or so
    // Containers to decide again, by address (held weakly: one may go before the decision).
    QHash<QQuickItem*, QPointer<QQuickItem>> marked_;
    QSet<QQuickItem*> followed_;               // clipping ancestors whose scroll marks what they hold
    QHash<QString, QList<QQuickItem*>> pool_;  // faces by template
    std::unique_ptr<Listener> listener_;
    bool settleQueued_ = false;
    bool settling_ = false;
};

}  // namespace platform
