#include "SaveData.h"

#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <unordered_map>

namespace {

using ordered = nlohmann::ordered_json;

std::string utf8(const QString& s) { return s.toStdString(); }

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

QString SnapshotWriter::write(SaveData data) {
    // The last text is no longer known whole once a new one is being written (and shared no more
    // from here, the new one can be made from it in place).
    knownComplete() = QString();
    const auto [head, tail] = data.frameJson();
    // How far ahead in the last list an item is looked for: past the items a change takes out at
    // once (a sale, the ten of a contract).
    constexpr qsizetype kLookAhead = 16;
    const QList<InvWeapon>& before = lastData_.shopList;
    const bool known = written_ && tailAt_.size() == std::size_t(before.size());
    const qsizetype count = data.shopList.size();
    std::vector<qsizetype> at;
    std::vector<int> units;
    at.reserve(std::size_t(count));
    units.reserve(std::size_t(count));
    // {"knifeID": and the id, in characters.
    auto idUnits = [](int id) {
        qsizetype n = 11 + (id < 0 ? 1 : 0);
        for (long long v = id < 0 ? -(long long)id : id; v >= 10; v /= 10)
            ++n;
        return n + 1;
    };
    // The items at the start that stand where they stood, ids and all (every item but the one a
    // keep or a purchase adds): their characters are the last text's, kept as they stand.
    qsizetype kept = 0;
    qsizetype keptUnits = 0;
    if (known) {
        keptUnits = qsizetype(head.size());  // plain ASCII
        while (kept < count && kept < before.size() && before[kept].knifeID == data.shopList[kept].knifeID &&
               sameButId(before[kept], data.shopList[kept])) {
            keptUnits += (kept ? 1 : 0) + idUnits(data.shopList[kept].knifeID);
            at.push_back(keptUnits);
            units.push_back(tailUnits_[std::size_t(kept)]);
            keptUnits += tailUnits_[std::size_t(kept)];
            ++kept;
        }
    }
    // The rest, written anew: the text of an item that only moved (renumbered, say) copied from the
    // last text, an item new or changed written from its record.
    const QStringView last(lastText_);
    QString rest;
    rest.reserve(lastText_.size() - keptUnits + 4096);
    if (kept == 0)
        rest += QLatin1String(head.data(), qsizetype(head.size()));
    const qsizetype restAt = kept == 0 ? 0 : keptUnits;  // where the rest begins in the new text
    qsizetype look = kept;  // where the next item most likely was in the last list
    for (qsizetype i = kept; i < count; ++i) {
        const InvWeapon& w = data.shopList[i];
        qsizetype found = -1;
        for (qsizetype k = look; known && k < before.size() && k < look + kLookAhead; ++k) {
            if (sameButId(before[k], w)) {
                found = k;
                break;
            }
        }
        if (i)
            rest += u',';
        char id[16];
        const auto written = std::to_chars(id, id + sizeof id, w.knifeID);
        rest += QLatin1String("{\"knifeID\":");
        rest += QLatin1String(id, qsizetype(written.ptr - id));
        at.push_back(restAt + rest.size());
        if (found >= 0) {
            rest += last.mid(tailAt_[std::size_t(found)], tailUnits_[std::size_t(found)]);
            units.push_back(tailUnits_[std::size_t(found)]);
            look = found + 1;
        } else {
            const QString text = QString::fromStdString(tailOf(w));
            rest += text;
            units.push_back(int(text.size()));
        }
    }
    rest += QString::fromStdString(tail);
    tailAt_ = std::move(at);
    tailUnits_ = std::move(units);
    if (kept == 0) {
        lastText_ = std::move(rest);
    } else if (lastText_.isDetached()) {
        lastText_.truncate(keptUnits);
        lastText_.append(rest);
    } else {
        QString out;
        out.reserve(keptUnits + rest.size());
        out.append(last.left(keptUnits));
        out.append(rest);
        lastText_ = std::move(out);
    }
    lastData_ = std::move(data);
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

namespace {

// Reads a snapshot as its text is parsed, without a document of the whole text in between (an
// inventory of thousands of items is one large text): each key is read as the document would give
// it, the last of a key written twice counting, a value of the wrong kind reading as the key's
// default and anything unknown passed over.
class SnapshotReader : public nlohmann::json_sax<nlohmann::json> {
public:
    SaveData data;

    bool null() override { return scalar(Scalar{}); }
    bool boolean(bool v) override { return scalar(Scalar{Scalar::Bool, 0, v, nullptr}); }
    bool number_integer(number_integer_t v) override {
        return scalar(Scalar{Scalar::Int, v, false, nullptr});
    }
    // As the document gives an unsigned number as a long long.
    bool number_unsigned(number_unsigned_t v) override {
        return scalar(Scalar{Scalar::Int, static_cast<long long>(v), false, nullptr});
    }
    bool number_float(number_float_t, const string_t&) override {
        return scalar(Scalar{Scalar::Other, 0, false, nullptr});
    }
    bool string(string_t& v) override { return scalar(Scalar{Scalar::String, 0, false, &v}); }
    bool binary(binary_t&) override { return scalar(Scalar{Scalar::Other, 0, false, nullptr}); }

    bool start_object(std::size_t) override {
        if (skip_ > 0) {
            ++skip_;
            return true;
        }
        if (frames_.empty()) {
            frames_.push_back(Frame::Root);
            return true;
        }
        switch (frames_.back()) {
            case Frame::List:
                // An item (or a code) of the list.
                item_ = InvWeapon();
                code_ = promolist();
                frames_.push_back(Frame::Record);
                return true;
            case Frame::Root:
            case Frame::Record:
                compound();
                return true;
        }
        return true;
    }
    bool end_object() override {
        if (skip_ > 0) {
            --skip_;
            return true;
        }
        if (frames_.back() == Frame::Record) {
            if (items_)
                data.shopList.append(item_);
            else
                data.promo.append(code_);
        }
        frames_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        if (skip_ > 0) {
            ++skip_;
            return true;
        }
        // A text that is not an object is no snapshot.
        if (frames_.empty())
            return false;
        if (frames_.back() == Frame::Root && (key_ == "shopList" || key_ == "promo")) {
            items_ = key_ == "shopList";
            if (items_)
                data.shopList.clear();
            else
                data.promo.clear();
            frames_.push_back(Frame::List);
            return true;
        }
        if (frames_.back() == Frame::List)
            skip_ = 1;  // not an item: passed over
        else
            compound();
        return true;
    }
    bool end_array() override {
        if (skip_ > 0) {
            --skip_;
            return true;
        }
        frames_.pop_back();
        return true;
    }
    bool key(string_t& k) override {
        if (skip_ == 0)
            key_ = k;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    enum class Frame { Root, List, Record };
    struct Scalar {
        enum Kind { Null, Bool, Int, String, Other } kind = Null;
        long long i = 0;
        bool b = false;
        const std::string* s = nullptr;
    };

    static void readInt(const Scalar& v, int& out) {
        out = 0;
        if (v.kind == Scalar::Int && v.i >= INT32_MIN && v.i <= INT32_MAX)
            out = int(v.i);
    }
    static void readBool(const Scalar& v, bool& out) { out = v.kind == Scalar::Bool && v.b; }
    static void readText(const Scalar& v, QString& out) {
        out = v.kind == Scalar::String ? QString::fromStdString(*v.s) : QString();
    }

    bool scalar(const Scalar& v) {
        if (skip_ > 0)
            return true;
        if (frames_.empty())
            return false;  // a text that is not an object
        if (frames_.back() == Frame::Root)
            readRoot(v);
        else if (frames_.back() == Frame::Record)
            readRecord(v);
        return true;
    }
    // An object or an array where the key wants a plain value: the key's default, and what it holds
    // passed over.
    void compound() {
        const Scalar none{Scalar::Other, 0, false, nullptr};
        if (frames_.back() == Frame::Root)
            readRoot(none);
        else
            readRecord(none);
        skip_ = 1;
    }
    void readRoot(const Scalar& v) {
        if (key_ == "shopList")
            data.shopList.clear();
        else if (key_ == "promo")
            data.promo.clear();
        else if (key_ == "rank")
            readInt(v, data.rank);
        else if (key_ == "exp")
            readInt(v, data.exp);
        else if (key_ == "money")
            readInt(v, data.money);
        else if (key_ == "weaps")
            readInt(v, data.weaps);
        else if (key_ == "cases")
            readInt(v, data.cases);
        else if (key_ == "dailyrew")
            readInt(v, data.dailyrew);
        else if (key_ == "today")
            readInt(v, data.today);
        else if (key_ == "name")
            readText(v, data.name);
        else if (key_ == "name2")
            readText(v, data.name2);
    }
    void readRecord(const Scalar& v) {
        if (!items_) {
            if (key_ == "boolean")
                readInt(v, code_.boolean);
            else if (key_ == "name")
                readText(v, code_.name);
            return;
        }
        if (key_ == "knifeID")
            readInt(v, item_.knifeID);
        else if (key_ == "SpriteName")
            readShared(v, item_.SpriteName);
        else if (key_ == "knifePrice")
            readInt(v, item_.knifePrice);
        else if (key_ == "bought")
            readBool(v, item_.bought);
        else if (key_ == "stattrack")
            readBool(v, item_.stattrack);
        else if (key_ == "type")
            readShared(v, item_.type);
        else if (key_ == "weapName")
            readShared(v, item_.weapName);
        else if (key_ == "model")
            readShared(v, item_.model);
    }
    // A text of an item: a hoard holds the same item many times, and its texts are kept once.
    void readShared(const Scalar& v, QString& out) {
        if (v.kind != Scalar::String) {
            out = QString();
            return;
        }
        auto it = texts_.find(*v.s);
        if (it == texts_.end())
            it = texts_.emplace(*v.s, QString::fromStdString(*v.s)).first;
        out = it->second;
    }

    std::vector<Frame> frames_;
    std::string key_;
    int skip_ = 0;       // the depth of a value being passed over
    bool items_ = true;  // the list being read: the items, or the promo codes
    InvWeapon item_;
    promolist code_;
    std::unordered_map<std::string, QString> texts_;  // the item texts read so far
};

}  // namespace

std::optional<SaveData> SaveData::fromJson(const QString& text) {
    SnapshotReader reader;
    if (!nlohmann::json::sax_parse(text.toStdString(), &reader))
        return std::nullopt;
    return std::move(reader.data);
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
