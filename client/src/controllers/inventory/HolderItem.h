#pragma once

#include "core/Assets.h"
#include "model/SaveData.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QUrl>
#include <memory>
#include <QtQml/qqmlregistration.h>

class HolderItem;
namespace platform {
class KeptWidget;
}

// One of the widgets a card shows (its price, its two StatTrack marks, its picture), kept by the
// card's controller without an object of its own: an inventory holds many thousands of cards. The
// controllers read and write it directly; passed where a widget is expected (the widget verbs, a
// test reading a card), it becomes a kept widget the first time and stays one, holding what it held.
class CardText {
public:
    explicit CardText(HolderItem* owner) : owner_(owner) {}
    CardText(const CardText&) = delete;
    CardText& operator=(const CardText&) = delete;

    QString text() const;
    void setText(const QString& text);
    // The field as a widget.
    operator QObject*() const;

private:
    HolderItem* owner_;
    mutable platform::KeptWidget* widget_ = nullptr;
    mutable QString text_;
};

class CardPicture {
public:
    explicit CardPicture(HolderItem* owner) : owner_(owner) {}
    CardPicture(const CardPicture&) = delete;
    CardPicture& operator=(const CardPicture&) = delete;

    platform::Picture picture() const;
    void setPicture(const platform::Picture& picture);
    // Whether it shows the picture of that name (without a copy of the picture).
    bool shows(const QString& name) const;
    operator QObject*() const;

private:
    HolderItem* owner_;
    mutable platform::KeptWidget* widget_ = nullptr;
    mutable platform::Picture picture_;
};

// The controller of one inventory card; declared inside the card template, so
// every card carries its own. Tapping a card opens its large view (picture,
// name line, caption, logo, sell price and the 3D model); selling it credits
// 70 % of its price. While the contract screen is open the tap moves the card
// in and out of the contract instead.
class HolderItem : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int itemID MEMBER itemID NOTIFY changed)
    Q_PROPERTY(bool stattrack MEMBER stattrack NOTIFY changed)
    Q_PROPERTY(QString type MEMBER type NOTIFY changed)
    Q_PROPERTY(QString weapName MEMBER weapName NOTIFY changed)
    Q_PROPERTY(QString SpriteName MEMBER SpriteName NOTIFY changed)
    Q_PROPERTY(QString modelName MEMBER modelName NOTIFY changed)
    // What the card's face draws (the face exists only while the card is on screen).
    Q_PROPERTY(QString priceText READ priceText NOTIFY changed)
    Q_PROPERTY(QString statText READ statText NOTIFY changed)
    Q_PROPERTY(QUrl pictureSource READ pictureSource NOTIFY changed)
public:
    explicit HolderItem(QObject* parent = nullptr);
    ~HolderItem() override;
    static HolderItem* holderItem;

    void classBegin() override {}
    void componentComplete() override;

    // The card this controller belongs to.
    QQuickItem* card() const { return qobject_cast<QQuickItem*>(parent()); }
    static HolderItem* of(QQuickItem* card);

    // The card's tap.
    Q_INVOKABLE void ViewBuy();
    // The large view's close control.
    Q_INVOKABLE void CancelBuy();
    // The large view's sell control.
    Q_INVOKABLE void SellWeap();
    // Removes the card.
    Q_INVOKABLE void Destroy();
    // Shows the 3D model of the item wearing picture `n`.
    void SearchWeap(const platform::Picture& n);

    // The experience selling an item of that quality gives.
    static int saleExperience(const QString& type);

    // What the card shows: its price, its two StatTrack marks and its picture, kept by the card
    // itself (its face draws them while it is on screen). The texts of the large view are kept by
    // the view, which the card makes the first time it is opened and draws them while it is open.
    CardText itemPrice{this}, itemStat{this}, itemStat2{this};
    CardPicture itemImage{this};
    // The large view: the card's child "Sell", hidden while closed, and its widgets (none before it
    // is first opened: most cards never open theirs, and a hoard holds thousands).
    QQuickItem* sellbutton() const { return view_ ? view_->sellbutton.data() : nullptr; }
    QObject* TempText1() const { return view_ ? view_->TempText1.data() : nullptr; }
    QObject* TempText2() const { return view_ ? view_->TempText2.data() : nullptr; }
    QObject* cost() const { return view_ ? view_->cost.data() : nullptr; }
    QObject* namedrop() const { return view_ ? view_->namedrop.data() : nullptr; }
    QObject* qualitydrop() const { return view_ ? view_->qualitydrop.data() : nullptr; }
    QObject* collectimage() const { return view_ ? view_->collectimage.data() : nullptr; }
    QObject* viewImage() const { return view_ ? view_->viewImage.data() : nullptr; }
    // The overlay shown behind the open large view.
    QQuickItem* temp() const { return view_ ? view_->temp.data() : nullptr; }

    int itemID = 0;
    bool stattrack = false;
    QString type, weapName, SpriteName, modelName;

    // Whether the card was filled from an item of the snapshot (not so for a card that shows only a
    // picture, as a contract's result does until the next rebuild), with the price and the consumed
    // mark of that item; the rest of it is in the fields above.
    bool filled_ = false;
    bool shownBought_ = false;
    int shownPrice_ = 0;
    // The item the card was filled from, under id 0.
    InvWeapon shownItem() const;
    // Whether the card shows exactly this item (its id aside) and could stand for it in a rebuild:
    // filled from it, and its large view closed.
    bool shows(const InvWeapon& entry, const platform::Picture& picture) const;
    // Its place among the cards a rebuild may take again (-1 when it is not one).
    qsizetype asideAt_ = -1;

signals:
    // The fields changed: the card redraws what it shows of them.
    void changed();

public:
    QString priceText() const;
    QString statText() const;
    QUrl pictureSource() const;

private:
    void openLargeView();
    // The large view, made under the card the first time it opens.
    void makeLargeView();
    // The card whose face the screen makes (kept for the card's last moments, when it is no longer
    // an item).
    QQuickItem* watched_ = nullptr;

    // The large view and its widgets; where the open view lies, the main menu it blocks and the
    // holder of its model. (Made the first time the view opens.)
    struct LargeView {
        QPointer<QQuickItem> sellbutton, temp;
        QPointer<QObject> TempText1, TempText2, cost, namedrop, qualitydrop, collectimage, viewImage;
        QPointer<QQuickItem> on, menu;
        QPointer<QObject> models;
    };
    std::unique_ptr<LargeView> view_;
};
