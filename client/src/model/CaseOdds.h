#pragma once

#include "Knifes.h"
#include "model/CaseCatalogue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The odds of one case, counted from its strip pattern over all 1000 rolls and from its pools: how many
// rolls give each slot tag (and how many of them StatTrack), and the chance that the drop is a given item.
// A "red" slot gives the hidden knife, uniform over the ten knife families and then within the family;
// the knife case gives the knife of its slot's tier pool.
class CaseOdds {
public:
    struct Item {
        QString picture;
        bool stattrack = false;
        int tier = 0;         // tag of the slot that gives it
        bool knife = false;   // the hidden knife of a "red" slot or of the knife case
        double chance = 0.0;  // per drop, 0..1
    };

    int number = -1;
    std::array<int, 6> slotShares{};       // rolls per slot tag, out of 1000
    std::array<int, 6> stattrackShares{};  // of those, the StatTrack rolls
    QList<Item> items;                     // by tag, then in pool order

    // knifeFamilies: the pictures of the ten knife families, family index order.
    static CaseOdds compute(const CaseInfo& info, const CaseCatalogue& catalogue,
                            const QList<QStringList>& knifeFamilies);

    // The expected value of selling the drop: 70 % of its catalogue price, StatTrack doubled; for the coin
    // case the coins it pays. Pictures without a catalogue entry count 0 and are listed in unpriced.
    double expectedSaleValue(const QList<Knifes>& knifelist, QStringList* unpriced = nullptr) const;
    // What one drop is worth by the same measure: the coins selling it from the inventory pays (its
    // catalogue price, StatTrack doubled, less 30 %), or the coins the coin case pays; nothing for a
    // picture without a catalogue entry.
    std::optional<int> value(const Item& item, const QList<Knifes>& knifelist) const;
    static int itemValue(int catalogPrice, bool stattrack);

    bool paysCoins() const { return coins_; }
    // The chance per drop of a slot tag (0 "simple" ... 5 "red"), of a StatTrack drop, of a knife.
    double tierChance(int tier) const;
    double stattrackChance() const;
    double knifeChance() const;

    // Chances (each 0..1, adding up to 1) as whole units out of `total` that add up to exactly `total`:
    // each is rounded down, and the units left go to the largest remainders (ties to the earlier one).
    // Chances that add up to less than 1 are scaled up first; all zero gives all zero.
    static QList<qint64> roundedShares(const QList<double>& chances, qint64 total);

private:
    void add(const QString& picture, bool stattrack, int tier, bool knife, double chance);
    bool coins_ = false;
};
