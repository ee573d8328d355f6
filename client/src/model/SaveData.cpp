#include "SaveData.h"

#include <cstdint>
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

// The kinds of the values toJson() writes.
enum class Kind { Int, Bool, String, Array };

bool isKind(const nlohmann::json& v, Kind kind) {
    switch (kind) {
        case Kind::Int:
            if (v.is_number_unsigned())
                return v.get<unsigned long long>() <= INT32_MAX;
            return v.is_number_integer() && v.get<long long>() >= INT32_MIN &&
                   v.get<long long>() <= INT32_MAX;
        case Kind::Bool:
            return v.is_boolean();
        case Kind::String:
            return v.is_string();
        case Kind::Array:
            return v.is_array();
    }
    return false;
}

struct Field {
    const char* key;
    Kind kind;
};

template <std::size_t N>
bool hasAll(const nlohmann::json& o, const Field (&fields)[N]) {
    if (!o.is_object())
        return false;
    for (const Field& f : fields) {
        const auto it = o.find(f.key);
        if (it == o.end() || !isKind(*it, f.kind))
            return false;
    }
    return true;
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

bool SaveData::isComplete(const QString& text) {
    static const Field kSnapshot[] = {
        {"shopList", Kind::Array}, {"promo", Kind::Array}, {"rank", Kind::Int},    {"exp", Kind::Int},
        {"money", Kind::Int},      {"weaps", Kind::Int},   {"cases", Kind::Int},   {"dailyrew", Kind::Int},
        {"today", Kind::Int},      {"name", Kind::String}, {"name2", Kind::String}};
    static const Field kItem[] = {{"knifeID", Kind::Int},     {"SpriteName", Kind::String},
                                  {"knifePrice", Kind::Int},  {"bought", Kind::Bool},
                                  {"stattrack", Kind::Bool},  {"type", Kind::String},
                                  {"weapName", Kind::String}, {"model", Kind::String}};
    static const Field kCode[] = {{"boolean", Kind::Int}, {"name", Kind::String}};

    const nlohmann::json j = nlohmann::json::parse(text.toStdString(), nullptr, /*allow_exceptions=*/false);
    if (!hasAll(j, kSnapshot))
        return false;
    for (const auto& item : j.at("shopList")) {
        if (!hasAll(item, kItem))
            return false;
    }
    for (const auto& code : j.at("promo")) {
        if (!hasAll(code, kCode))
            return false;
    }
    return true;
}
