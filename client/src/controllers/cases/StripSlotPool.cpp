#include "StripSlotPool.h"

#include "engine/Widgets.h"

namespace ui = platform::ui;

StripSlotPool::StripSlotPool(platform::Template slot, platform::Template sign)
    : slot_(std::move(slot)), sign_(std::move(sign)) {}

QQuickItem* StripSlotPool::sign(QQuickItem* slot) const {
    for (QQuickItem* c : ui::children(slot)) {
        if (ui::name(c) == QLatin1String("stattrack(Clone)"))
            return c;
    }
    return nullptr;
}

QQuickItem* StripSlotPool::take(QQuickItem* strip, const QString& tag, const QString& name, bool statTrack) {
    QQuickItem* slot = nullptr;
    while (!slot && !slots_.isEmpty())
        slot = slots_.takeLast();
    if (slot) {
        slot->setProperty("tag", tag);
        slot->setProperty("won", false);
        slot->setParentItem(strip);
        slot->setParent(strip);
        slot->setVisible(true);
    } else {
        slot = slot_.instantiateItem(strip, {{QStringLiteral("tag"), tag}});
        if (!slot)
            return nullptr;
    }
    QQuickItem* mark = sign(slot);
    if (statTrack && !mark) {
        QQuickItem* pooled = nullptr;
        while (!pooled && !signs_.isEmpty())
            pooled = signs_.takeLast();
        if (pooled) {
            pooled->setParentItem(slot);
            pooled->setVisible(true);
        } else {
            sign_.instantiateItem(slot);
        }
    } else if (!statTrack && mark) {
        mark->setVisible(false);
        mark->setParentItem(nullptr);
        signs_.append(mark);
    }
    slot->setScale(1);
    slot->setObjectName(name);
    return slot;
}

void StripSlotPool::giveBack(QQuickItem* strip) {
    for (QQuickItem* slot : ui::children(strip)) {
        slot->setVisible(false);
        slot->setParentItem(nullptr);
        slots_.append(slot);
    }
}
