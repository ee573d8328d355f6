#pragma once

#include <QList>
#include <QString>
#include <optional>

// One owned item, as the inventory and the save snapshot keep it.
struct InvWeapon {
    int knifeID = 0;       // the item's position in the inventory list
    QString SpriteName;    // the item's picture: this name identifies the item
    int knifePrice = 0;    // coins, as shown on its card
    bool bought = false;   // consumed by a contract: left out of the next snapshot
    bool stattrack = false;
    QString type;          // quality type
    QString weapName;
    QString model;

    InvWeapon() = default;
    InvWeapon(QString sprite, int id, QString type, QString weapName, int price, bool stattrack, QString model)
        : knifeID(id),
          SpriteName(std::move(sprite)),
          knifePrice(price),
          stattrack(stattrack),
          type(std::move(type)),
          weapName(std::move(weapName)),
          model(std::move(model)) {}
    bool operator==(const InvWeapon&) const = default;
};

// One redeemed promo code.
struct promolist {
    int boolean = 0;  // 1 = used, the only value written
    QString name;     // the code text

    promolist() = default;
    promolist(QString code, int used) : boolean(used), name(std::move(code)) {}
    bool operator==(const promolist&) const = default;
};

// The save snapshot: the player's lasting progress as one JSON object whose
// keys are these fields in this order.
struct SaveData {
    QList<InvWeapon> shopList;
    QList<promolist> promo;
    int rank = 0;
    int exp = 0;
    int money = 0;
    int weaps = 0;
    int cases = 0;
    int dailyrew = 0;
    int today = 0;
    QString name;
    QString name2;

    bool operator==(const SaveData&) const = default;

    // The snapshot's JSON text: keys in declaration order, no indentation.
    QString toJson() const;
    // Reads a snapshot tolerantly: unknown keys are ignored, missing keys keep
    // their defaults. A text that is not a snapshot (not a JSON object, for
    // example the backend's "Delete" marker) gives nothing.
    static std::optional<SaveData> fromJson(const QString& text);

    // A text that is a whole snapshot as the game writes it: a JSON object with
    // every key of toJson(), each of its kind (every item and promo code whole
    // too); unknown keys are allowed. Only such a text is restored from the
    // backend or sent to it: an error page, a rate-limit message, "{}" or a
    // snapshot cut short are not progress, whatever they parse to.
    static bool isComplete(const QString& text);
};
