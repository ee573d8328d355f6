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

namespace {

// A string as the JSON dump writes it (UTF-8 as it stands, quotes, backslashes and control
// characters escaped the same way), without building a document first.
void appendJsonString(std::string& out, const QString& s) {
    static const char kHex[] = "0123456789abcdef";
    const QByteArray bytes = s.toUtf8();
    out += '"';
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0xf];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

}  // namespace

std::string SnapshotWriter::tailOf(const InvWeapon& w) {
    // What SaveData::itemJson writes after the id, key for key.
    std::string out;
    out.reserve(160);
    out += ",\"SpriteName\":";
    appendJsonString(out, w.SpriteName);
    out += ",\"knifePrice\":";
    out += std::to_string(w.knifePrice);
    out += w.bought ? ",\"bought\":true" : ",\"bought\":false";
    out += w.stattrack ? ",\"stattrack\":true" : ",\"stattrack\":false";
    out += ",\"type\":";
    appendJsonString(out, w.type);
    out += ",\"weapName\":";
    appendJsonString(out, w.weapName);
    out += ",\"model\":";
    appendJsonString(out, w.model);
    out += '}';
    return out;
}

bool SnapshotWriter::sameButId(const InvWeapon& a, const InvWeapon& b) {
    return a.knifePrice == b.knifePrice && a.bought == b.bought && a.stattrack == b.stattrack &&
           a.SpriteName == b.SpriteName && a.type == b.type && a.weapName == b.weapName && a.model == b.model;
}

QString SnapshotWriter::write(const SaveData& data) {
    const auto [head, tail] = data.frameJson();
    // How far ahead in the last list an item is looked for: past the items a change takes out at
    // once (a sale, the ten of a contract).
    constexpr qsizetype kLookAhead = 16;
    const QList<InvWeapon>& before = lastData_.shopList;
    std::vector<std::string> tails;
    tails.reserve(std::size_t(data.shopList.size()));
    std::string text;
    text.reserve(std::size_t(lastText_.size()) + 4096);
    text += head;
    qsizetype at = 0;  // where the next item most likely was in the last list
    for (qsizetype i = 0; i < data.shopList.size(); ++i) {
        const InvWeapon& w = data.shopList[i];
        qsizetype found = -1;
        for (qsizetype k = at; k < before.size() && k < at + kLookAhead; ++k) {
            if (sameButId(before[k], w)) {
                found = k;
                break;
            }
        }
        if (found >= 0) {
            tails.push_back(std::move(tails_[std::size_t(found)]));
            at = found + 1;
        } else {
            tails.push_back(tailOf(w));
        }
        if (i)
            text += ',';
        text += "{\"knifeID\":";
        text += std::to_string(w.knifeID);
        text += tails.back();
    }
    text += tail;
    tails_ = std::move(tails);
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
