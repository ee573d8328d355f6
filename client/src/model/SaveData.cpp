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

size_t qHash(const InvWeapon& w, size_t seed) noexcept {
    return qHashMulti(seed, w.knifeID, w.SpriteName, w.knifePrice, w.bought, w.stattrack, w.type, w.weapName,
                      w.model);
}

namespace {

std::string dumped(const ordered& j) {
    // Text that is not valid UTF-8 cannot reach here (QString), so dump never throws.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The texts the game wrote itself, known to be whole snapshots: the one written last.
QString& knownComplete() {
    static QString text;
    return text;
}

}  // namespace

std::string SaveData::itemJson(const InvWeapon& w) {
    ordered i;
    i["knifeID"] = w.knifeID;
    i["SpriteName"] = utf8(w.SpriteName);
    i["knifePrice"] = w.knifePrice;
    i["bought"] = w.bought;
    i["stattrack"] = w.stattrack;
    i["type"] = utf8(w.type);
    i["weapName"] = utf8(w.weapName);
    i["model"] = utf8(w.model);
    return dumped(i);
}

std::pair<std::string, std::string> SaveData::frameJson() const {
    ordered codes = ordered::array();
    for (const promolist& p : promo) {
        ordered c;
        c["boolean"] = p.boolean;
        c["name"] = utf8(p.name);
        codes.push_back(std::move(c));
    }
    ordered o;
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
    // The object without its items: {"promo":...}; the items go before it as "shopList".
    std::string rest = dumped(o);
    return {std::string("{\"shopList\":["), "]," + rest.substr(1)};
}

QString SaveData::toJson() const {
    const auto [head, tail] = frameJson();
    std::string text = head;
    for (qsizetype i = 0; i < shopList.size(); ++i) {
        if (i)
            text += ',';
        text += itemJson(shopList[i]);
    }
    text += tail;
    return QString::fromStdString(text);
}

QString SnapshotWriter::write(const SaveData& data) {
    const auto [head, tail] = data.frameJson();
    QHash<InvWeapon, std::string> kept;
    kept.reserve(data.shopList.size());
    std::string text;
    text.reserve(std::size_t(lastText_.size()) + 4096);
    text += head;
    bool first = true;
    for (const InvWeapon& w : data.shopList) {
        auto it = kept.find(w);
        if (it == kept.end()) {
            auto old = items_.find(w);
            it = kept.insert(w, old != items_.end() ? std::move(*old) : SaveData::itemJson(w));
        }
        if (!first)
            text += ',';
        first = false;
        text += *it;
    }
    text += tail;
    items_ = std::move(kept);
    lastText_ = QString::fromStdString(text);
    lastData_ = data;
    written_ = true;
    knownComplete() = lastText_;
    return lastText_;
}

bool SnapshotWriter::wrote(const QString& text) const {
    if (!written_)
        return false;
    // The same characters shared (as the store hands back what it was given), or equal ones.
    return (text.constData() == lastText_.constData() && text.size() == lastText_.size()) ||
           text == lastText_;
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
    // A snapshot the game has just written from its own records is whole by its making.
    const QString& known = knownComplete();
    if (!known.isEmpty() &&
        ((text.constData() == known.constData() && text.size() == known.size()) || text == known))
        return true;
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
