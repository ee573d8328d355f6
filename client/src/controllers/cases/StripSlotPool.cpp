#include "StripSlotPool.h"

#include "core/Log.h"
#include "engine/Widgets.h"
#include "model/ItemIdentity.h"

#include <QJSValue>
#include <QLineF>
#include <QQuickWindow>

namespace ui = platform::ui;

namespace {

QMetaProperty propertyOf(const QObject* o, const char* name) {
    const QMetaObject* mo = o->metaObject();
    const int index = mo->indexOfProperty(name);
    return index >= 0 ? mo->property(index) : QMetaProperty();
}

QObject* objectProperty(const QObject* o, const char* name) {
    return o->property(name).value<QObject*>();
}

}  // namespace

StripSlotPool::StripSlotPool(platform::Template slot, platform::Template sign)
    : slot_(std::move(slot)), sign_(std::move(sign)) {}

// The properties the fill writes, looked up on the first slot made (every slot is of one
// template), and the colours of the six qualities as the template works them out.
bool StripSlotPool::resolve(QQuickItem* item) {
    if (resolved_)
        return true;
    auto* stripe = qobject_cast<QQuickItem*>(objectProperty(item, "stripe"));
    auto* picture = qobject_cast<QQuickItem*>(objectProperty(item, "picture"));
    QObject* border = objectProperty(item, "border");
    tag_ = propertyOf(item, "tag");
    pictureName_ = propertyOf(item, "pictureName");
    won_ = propertyOf(item, "won");
    screenScale_ = propertyOf(item, "screenScale");
    color_ = propertyOf(item, "color");
    borderColor_ = border ? propertyOf(border, "color") : QMetaProperty();
    stripeColor_ = stripe ? propertyOf(stripe, "color") : QMetaProperty();
    source_ = picture ? propertyOf(picture, "source") : QMetaProperty();
    for (const QMetaProperty& p :
         {tag_, pictureName_, won_, screenScale_, color_, borderColor_, stripeColor_, source_}) {
        if (!p.isValid()) {
            platform::Log::write(QStringLiteral("The strip slot template lacks a part the strip writes to"));
            return false;
        }
    }
    const QStringList& qualities = item::qualityTypes();
    for (int t = 0; t < int(looks_.size()) && t < qualities.size(); ++t) {
        QVariant v;
        QMetaObject::invokeMethod(item, "look", Q_RETURN_ARG(QVariant, v), Q_ARG(QVariant, qualities[t]));
        const QVariantList colours =
            v.canConvert<QJSValue>() ? v.value<QJSValue>().toVariant().toList() : v.toList();
        if (colours.size() != 4) {
            platform::Log::write(QStringLiteral("The strip slot template gives no colours for ") +
                                 qualities[t]);
            return false;
        }
        looks_[t] = {colours[0].value<QColor>(), colours[1].value<QColor>(), colours[2].value<QColor>(),
                     colours[3].value<QColor>()};
    }
    resolved_ = true;
    return true;
}

// Where the waiting slots and signs stay: a hidden item beside the layout, under the window's
// content item, so they keep their place in the window (nothing of theirs is made again when they
// come back) and stay out of the scene's names. Without a window they wait with no parent at all.
QQuickItem* StripSlotPool::holder(QQuickItem* strip) {
    if (!holder_ && strip && strip->window()) {
        holder_ = new QQuickItem(strip->window()->contentItem());
        holder_->setVisible(false);
    }
    return holder_;
}

StripSlotPool::Kept* StripSlotPool::make(QQuickItem* strip) {
    QQuickItem* item = slot_.instantiateItem(strip);
    if (!item)
        return nullptr;
    if (!resolve(item)) {
        ui::destroy(item);
        return nullptr;
    }
    Kept k;
    k.item = item;
    k.border = objectProperty(item, "border");
    k.stripe = qobject_cast<QQuickItem*>(objectProperty(item, "stripe"));
    k.picture = qobject_cast<QQuickItem*>(objectProperty(item, "picture"));
    kept_.append(k);
    return &kept_.last();
}

void StripSlotPool::setTier(Kept& k, int tier, bool won) {
    if (tier < 0 || tier >= int(looks_.size()))
        tier = 0;
    const Look& look = looks_[tier];
    if (k.tier != tier) {
        tag_.write(k.item, item::qualityTypes().value(tier));
        borderColor_.write(k.border, look.edge);
        stripeColor_.write(k.stripe, look.stripe);
    }
    if (k.tier != tier || k.won != won) {
        if (k.won != won)
            won_.write(k.item, won);
        color_.write(k.item, won ? look.wonFill : look.fill);
    }
    k.tier = tier;
    k.won = won;
}

void StripSlotPool::setSign(Kept& k, bool on, QQuickItem* strip) {
    if (on == !k.sign.isNull())
        return;
    if (!on) {
        k.sign->setParentItem(holder(strip));
        signs_.append(k.sign);
        k.sign = nullptr;
        return;
    }
    QQuickItem* sign = nullptr;
    while (!sign && !signs_.isEmpty())
        sign = signs_.takeLast();
    if (sign) {
        sign->setParentItem(k.item);
    } else {
        sign = sign_.instantiateItem(k.item);
    }
    k.sign = sign;
}

void StripSlotPool::show(Kept& k, const Slot& s, QQuickItem* strip, qreal scale) {
    if (k.scale != scale) {
        k.scale = scale;
        screenScale_.write(k.item, scale);
    }
    setTier(k, s.tier, false);
    if (k.pictureName != s.picture.name) {
        k.pictureName = s.picture.name;
        pictureName_.write(k.item, k.pictureName);
    }
    if (k.source != s.picture.url) {
        k.source = s.picture.url;
        source_.write(k.picture, k.source);
    }
    setSign(k, s.statTrack, strip);
    if (k.item->objectName() != s.name)
        k.item->setObjectName(s.name);
    k.item->setScale(1);
}

bool StripSlotPool::fill(QQuickItem* strip, const QList<Slot>& wanted) {
    if (!strip)
        return false;
    // How large one unit of the strip is drawn in the window: the pictures are decoded at that size.
    const qreal scale = QLineF(strip->mapToScene(QPointF(0, 0)), strip->mapToScene(QPointF(1, 0))).length();
    for (const Slot& s : wanted) {
        int index = -1;
        while (index < 0 && !waiting_.isEmpty()) {
            index = waiting_.takeFirst();
            if (!kept_[index].item)
                index = -1;
        }
        if (index >= 0) {
            QQuickItem* item = kept_[index].item;
            item->setParentItem(strip);
            item->setVisible(true);
        } else if (make(strip)) {
            index = int(kept_.size() - 1);
        } else {
            return false;
        }
        shown_.append(index);
        show(kept_[index], s, strip, scale);
    }
    return true;
}

void StripSlotPool::giveBack(QQuickItem* strip) {
    QQuickItem* rest = holder(strip);
    const QList<QQuickItem*> onStrip = ui::children(strip);
    // Taken off from the end, so that the strip's list of children shrinks without moving.
    for (qsizetype i = onStrip.size() - 1; i >= 0; --i) {
        QQuickItem* item = onStrip[i];
        if (!rest)
            item->setVisible(false);
        item->setParentItem(rest);
    }
    // Waiting in the strip's order: the next opening puts every slot back where it was, and
    // what it showed there is most often what it shows again.
    QList<int> back;
    back.reserve(shown_.size() + waiting_.size());
    for (int index : shown_) {
        if (kept_[index].item && kept_[index].item->parentItem() == rest)
            back.append(index);
    }
    shown_.clear();
    waiting_ = back + waiting_;
}

void StripSlotPool::markWon(QQuickItem* slot) {
    for (int index : shown_) {
        Kept& k = kept_[index];
        if (slot && k.item == slot)
            setTier(k, k.tier, true);
    }
}
