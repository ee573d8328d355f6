#pragma once

#include <vector>

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <string>
#include <utility>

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

// Hashes a record by everything it holds (for caches keyed by record).
size_t qHash(const InvWeapon& w, size_t seed = 0) noexcept;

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
    // The two ways fromJson reads: a text in the very form toJson() writes it (every key once, in
    // its order, no spaces, numbers and escapes as written) is read as it stands, character by
    // character, and gives nothing in any other form; any other text goes through the JSON parse.
    // Both give the same snapshot for every text the first reads.
    static std::optional<SaveData> fromWrittenForm(const QString& text);
    static std::optional<SaveData> fromParse(const QString& text);

    // A text that is a whole snapshot as the game writes it: a JSON object with
    // every key of toJson(), each of its kind (every item and promo code whole
    // too); unknown keys are allowed. Only such a text is restored from the
    // backend or sent to it: an error page, a rate-limit message, "{}" or a
    // snapshot cut short are not progress, whatever they parse to.
    static bool isComplete(const QString& text);

    // The JSON text of one item as toJson() writes it inside "shopList".
    static std::string itemJson(const InvWeapon& w);
    // A text as a JSON string, as toJson() writes its texts (and the JSON dump writes strings),
    // appended to `out`.
    static void appendJsonString(std::string& out, const QString& s);
    // The text around the items, as toJson() writes it: before the first item, and after the last.
    std::pair<std::string, std::string> frameJson() const;
};

// Writes snapshots as SaveData::toJson() does, byte for byte, but knows where the text of every item
// it wrote lies in the last text: the next snapshot writes again only the items that are new or
// changed and copies the others' text, so a change of a large inventory costs a copy of its text (or
// less), not a serialisation of every item. The last text written is also known to be whole
// (SaveData::isComplete answers for it without reading it again).
class SnapshotWriter {
public:
    // (Given a snapshot to keep, `data` is taken without a copy. When nothing else holds the last
    // text, the new one is made from it in place: cut after the items that stand where they stood,
    // the rest written after them.)
    QString write(SaveData data);
    // The last text written and the snapshot it was written from.
    const QString& lastText() const { return lastText_; }
    const SaveData& lastData() const { return lastData_; }
    // `text` is the last text written (the same characters).
    bool wrote(const QString& text) const;
    // Takes `text` as the last text written, with the snapshot it reads as, when it is in the very
    // form write() gives (SaveData::fromWrittenForm reads it): a snapshot restored at sign-in, for one,
    // so the first change after it writes only what changed. Any other text changes nothing (false).
    bool adopt(const QString& text);

private:
    // An item's text after its id ("{\"knifeID\":" and the id come first), for the item written at
    // the same place of the last snapshot: a change of the list (an item added at the end, one or ten
    // taken out, the ids renumbered) finds the text of every other item at hand, walking both lists
    // once, and writes only the id anew.
    static std::string tailOf(const InvWeapon& w);
    static bool sameButId(const InvWeapon& a, const InvWeapon& b);
    // Where each item's text after its id lies in the last text, by place in lastData_.shopList.
    std::vector<qsizetype> tailAt_;
    std::vector<int> tailUnits_;
    QString lastText_;
    SaveData lastData_;
    bool written_ = false;
};
