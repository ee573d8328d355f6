#pragma once

#include "engine/Template.h"

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QString>

// The strip's slots and their StatTrack signs, made once and used again by every opening: a slot
// taken from the pool is put at the end of the strip with its quality, name and picture of this
// opening; at the end of the opening every slot comes back, hidden and off the screen (so the
// marker's ray meets none), instead of being destroyed and made anew 130 at a time.
class StripSlotPool {
public:
    StripSlotPool(platform::Template slot, platform::Template sign);

    // A slot at the end of `strip`, of quality tag `tag`, named `name`, with or without the
    // StatTrack sign (a child named like the sign's template copies, "stattrack(Clone)").
    QQuickItem* take(QQuickItem* strip, const QString& tag, const QString& name, bool statTrack);
    // Every slot of `strip` back into the pool, at once.
    void giveBack(QQuickItem* strip);

    int pooled() const { return int(slots_.size()); }

private:
    QQuickItem* sign(QQuickItem* slot) const;

    platform::Template slot_, sign_;
    // Off the strip, the pooled items still belong to it (they go with the scene).
    QList<QPointer<QQuickItem>> slots_, signs_;
};
