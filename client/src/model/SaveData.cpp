#include "SaveData.h"

#include <nlohmann/json.hpp>

namespace {

using ordered = nlohmann::ordered_json;

std::string utf8(const QString& s) { return s.toStdString(); }

// Tolerant readers: a missing or mistyped key keeps the default.
template <class T>
void read(const nlohmann::json& o, const char* key, T& out) {
    auto it = o.find(key);
    if (it == o.end()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->template get<bool>();
    } else if constexpr (std::is_same_v<T, int>) {
        if (it->is_number_integer()) {
            const auto v = it->template get<long long>();
            if (v >= INT32_MIN && v <= INT32_MAX) out = int(v);
        }
    }
}

void readString(const nlohmann::json& o, const char* key, QString& out) {
    auto it = o.find(key);
    if (it != o.end() && it->is_string()) out = QString::fromStdString(it->get<std::string>());
}

}  // namespace

QString SaveData::toJson() const {
    ordered o;
    ordered items = ordered::array();
    for (const InvWeapon& w : shopList) {
        ordered i;
        i["knifeID"] = w.knifeID;
        i["SpriteName"] = utf8(w.SpriteName);
        i["knifePrice"] = w.knifePrice;
        i["bought"] = w.bought;
        i["stattrack"] = w.stattrack;
        i["type"] = utf8(w.type);
        i["weapName"] = utf8(w.weapName);
        i["model"] = utf8(w.model);
        items.push_back(std::move(i));
    }
    ordered codes = ordered::array();
    for (const promolist& p : promo) {
        ordered c;
        c["boolean"] = p.boolean;
        c["name"] = utf8(p.name);
        codes.push_back(std::move(c));
    }
    o["shopList"] = std::move(items);
    o["promo"] = std::move(codes);
    o["rank"] = rank;
    o["exp"] = exp;
    o["money"] = money;
    o["weaps"] = weaps;
    o["cases"] = cases;
    o["dailyrew"] = dailyrew;
    o["today"] = today;
    o["name"] = utf8(name);
    o["name2"] = utf8(name2);
    // Text that is not valid UTF-8 cannot reach here (QString), so dump never throws.
    return QString::fromStdString(o.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

std::optional<SaveData> SaveData::fromJson(const QString& text) {
    const nlohmann::json j = nlohmann::json::parse(text.toStdString(), nullptr, /*allow_exceptions=*/false);
    if (!j.is_object()) return std::nullopt;
    SaveData d;
    if (auto it = j.find("shopList"); it != j.end() && it->is_array()) {
        for (const auto& e : *it) {
            if (!e.is_object()) continue;
            InvWeapon w;
            read(e, "knifeID", w.knifeID);
            readString(e, "SpriteName", w.SpriteName);
            read(e, "knifePrice", w.knifePrice);
            read(e, "bought", w.bought);
            read(e, "stattrack", w.stattrack);
            readString(e, "type", w.type);
            readString(e, "weapName", w.weapName);
            readString(e, "model", w.model);
            d.shopList.append(w);
        }
    }
    if (auto it = j.find("promo"); it != j.end() && it->is_array()) {
        for (const auto& e : *it) {
            if (!e.is_object()) continue;
            promolist p;
            read(e, "boolean", p.boolean);
            readString(e, "name", p.name);
            d.promo.append(p);
        }
    }
    read(j, "rank", d.rank);
    read(j, "exp", d.exp);
    read(j, "money", d.money);
    read(j, "weaps", d.weaps);
    read(j, "cases", d.cases);
    read(j, "dailyrew", d.dailyrew);
    read(j, "today", d.today);
    readString(j, "name", d.name);
    readString(j, "name2", d.name2);
    return d;
}
