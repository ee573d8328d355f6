#pragma once

#include "core/Assets.h"
#include "engine/Template.h"

#include <QColor>
#include <QList>
#include <QMetaProperty>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <array>

// The strip's slots and their StatTrack signs, made once and used again by every opening. A slot
// keeps its whole visual tree and its picture from one opening to the next: filling the strip only
// writes what differs from the slot's last opening (its quality's colours, its picture and the size
// it is decoded at, its name, its sign) into properties looked up once, with no binding to evaluate. Between
// openings the slots wait in a hidden holder beside the layout, in the same window (their textures and nodes
// stay), off the strip and out of the marker's reach.
class StripSlotPool {
public:
    // One slot of a strip: its quality (0 simple ... 5 red), its picture, its name and its sign.
    struct Slot {
        int tier = 0;
        platform::Picture picture;
        QString name;
        bool statTrack = false;
    };

    StripSlotPool(platform::Template slot, platform::Template sign);

    // The slots at the end of `strip` in the order given, with the quality tag of their tier,
    // their names, pictures and, where asked, the StatTrack sign (a child named like the sign's
    // template copies, "stattrack(Clone)"). False when a slot could not be made; the slots made
    // before it stay.
    bool fill(QQuickItem* strip, const QList<Slot>& wanted);
    // Every slot of `strip` back into the pool, at once.
    void giveBack(QQuickItem* strip);
    // Lights the slot the strip stopped on up (its "won" and its fill).
    void markWon(QQuickItem* slot);

    int pooled() const { return int(waiting_.size()); }

private:
    // What the pool knows of one slot it made: its parts, and what it shows now.
    struct Kept {
        QPointer<QQuickItem> item;
        QObject* border = nullptr;
        QQuickItem* stripe = nullptr;
        QQuickItem* picture = nullptr;
        QPointer<QQuickItem> sign;
        int tier = -1;
        bool won = false;
        qreal scale = 1;
        QUrl source;
        QString pictureName;
    };
    // The colours a quality's slot is drawn in, worked out once by the template's look().
    struct Look {
        QColor fill, wonFill, edge, stripe;
    };

    Kept* make(QQuickItem* strip);
    bool resolve(QQuickItem* item);
    void show(Kept& k, const Slot& s, QQuickItem* strip, qreal scale);
    void setSign(Kept& k, bool on, QQuickItem* strip);
    void setTier(Kept& k, int tier, bool won);
    QQuickItem* holder(QQuickItem* strip);

    platform::Template slot_, sign_;
    // Every slot made; those on the strip in its order, and those waiting off it, next first
    // (indices into kept_).
    QList<Kept> kept_;
    QList<int> shown_, waiting_;
    // Signs off their slots.
    QList<QPointer<QQuickItem>> signs_;
    QPointer<QQuickItem> holder_;
    // The template's properties, looked up on the first slot.
    QMetaProperty tag_, pictureName_, won_, screenScale_, color_, borderColor_, stripeColor_, source_;
    bool resolved_ = false;
    std::array<Look, 6> looks_;
};
