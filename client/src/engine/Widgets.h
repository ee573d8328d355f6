#pragma once

#include "core/Assets.h"

#include <QColor>
#include <QList>
#include <QString>

class QObject;
class QQuickItem;

namespace platform::ui {

// The verbs controllers use on the screen's widgets. Widgets are the Qt Quick
// items (and Quick 3D nodes) of the QML scene; every verb accepts a null
// widget and then does nothing, so missing layout never crashes the game.

// The widget's own shown flag (not folded with its parents).
bool shown(const QObject* w);
void setShown(QObject* w, bool on);
inline void show(QObject* w) { setShown(w, true); }
inline void hide(QObject* w) { setShown(w, false); }
// Shown, together with all its parents: what the player can see.
bool activeInHierarchy(const QObject* w);

// Interaction of a control (it stays visible when switched off).
bool enabled(const QObject* w);
void setEnabled(QObject* w, bool on);

// The first item with that objectName under root, depth first in drawing
// order. A name may be scoped: "dropPan/namedrop" is the first namedrop inside
// the first dropPan.
QQuickItem* find(QQuickItem* root, const QString& name);
QObject* findObject(QObject* root, const QString& name);  // also Quick 3D nodes
QList<QQuickItem*> findAll(QQuickItem* root, const QString& name);

// Children in drawing order.
QList<QQuickItem*> children(const QQuickItem* w);
// The last direct child of that name (a name that items further down may reuse).
QQuickItem* childNamed(const QQuickItem* w, const QString& name);
QQuickItem* parentOf(const QQuickItem* w);
QString name(const QObject* w);
void setName(QObject* w, const QString& name);

// Moves an item under another container, keeping its place on screen when
// `keepScenePosition` (as a re-parent that keeps world coordinates does).
void moveTo(QQuickItem* w, QQuickItem* container, bool keepScenePosition = false);
int siblingIndex(const QQuickItem* w);
void setSiblingIndex(QQuickItem* w, int index);
// Puts the children of `container` named in `order` last, in that order, the others before them in
// their order: what taking each named child out and putting it back in that order gives, at the cost
// of one pass over them.
void restack(QQuickItem* container, const QList<QQuickItem*>& order);

// Removal takes effect at the end of the frame (Engine::destroyLater).
void destroy(QObject* w);
// Destroys every item of that name under root (an open drop-down's "Dropdown List").
void destroyAllNamed(QQuickItem* root, const QString& name);
void destroyNow(QObject* w);  // the engine's end-of-frame step

// The quality tag of strip slots and cards ("blue", ...).
QString tag(const QObject* w);
void setTag(QObject* w, const QString& tag);

QString text(const QObject* w);
void setText(QObject* w, const QString& text);
void setColor(QObject* w, const QColor& color);
QColor color(const QObject* w);

// The picture an image shows.
Picture picture(const QObject* w);
void setPicture(QObject* w, const Picture& picture);
// Puts `resource` among the item's resources (the non-visual objects declared inside an item are
// found there) and makes the item its owner.
void addResource(QQuickItem* w, QObject* resource);

// The fill fraction of a bar image, kept within 0 to 1.
float fill(const QObject* w);
void setFill(QObject* w, float fraction);

void setScale(QQuickItem* w, qreal scale);
qreal scale(const QQuickItem* w);

}  // namespace platform::ui
