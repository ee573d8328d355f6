#include "SaveData.h"

#include <charconv>
#include <utility>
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

// The characters a JSON string writes with a short escape, and the letter after its backslash.
constexpr std::pair<char16_t, char16_t> kShortEscapes[] = {
    {u'"', u'"'}, {u'\\', u'\\'}, {u'\b', u'b'}, {u'\f', u'f'}, {u'\n', u'n'}, {u'\r', u'r'}, {u'\t', u't'}};

// The letter of a character's short escape; 0 for one without.
char16_t shortEscapeOf(char16_t c) {
    for (const auto& [character, letter] : kShortEscapes) {
        if (character == c)
            return letter;
    }
    return 0;
}

// The character a short escape's letter stands for; 0 for a letter of none.
char16_t shortEscaped(char16_t letter) {
    for (const auto& [character, l] : kShortEscapes) {
        if (l == letter)
            return character;
    }
    return 0;
}

// A string as the JSON dump writes it (UTF-8 as it stands, quotes, backslashes and control
// characters escaped the same way), without building a document first.
void appendJsonString(std::string& out, const QString& s) {
    static const char kHex[] = "0123456789abcdef";
    const QByteArray bytes = s.toUtf8();
    out += '"';
    const char* run = bytes.constData();  // the characters since the last escape, copied at once
    const char* const end = run + bytes.size();
    for (const char* p = run; p != end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(run, std::size_t(p - run));
        run = p + 1;
        if (const char16_t letter = shortEscapeOf(c)) {
            out += '\\';
            out += char(letter);
        } else {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    out.append(run, std::size_t(end - run));
    out += '"';
}

}  // namespace

void SaveData::appendJsonString(std::string& out, const QString& s) {
    ::appendJsonString(out, s);
}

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

namespace {

// Two texts alike: mostly the very same characters, shared between a record and its copies.
bool sameText(const QString& a, const QString& b) {
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

}  // namespace

bool SnapshotWriter::sameButId(const InvWeapon& a, const InvWeapon& b) {
    return a.knifePrice == b.knifePrice && a.bought == b.bought && a.stattrack == b.stattrack &&
           sameText(a.SpriteName, b.SpriteName) && sameText(a.type, b.type) &&
           sameText(a.weapName, b.weapName) && sameText(a.model, b.model);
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
    // Read only: the list is mostly shared with the inventory's records, and a write access would
    // copy every record.
    const QList<InvWeapon>& items = data.shopList;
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
        while (kept < count && kept < before.size() && before[kept].knifeID == items[kept].knifeID &&
               sameButId(before[kept], items[kept])) {
            keptUnits += (kept ? 1 : 0) + idUnits(items[kept].knifeID);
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
        const InvWeapon& w = items[i];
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

namespace {

// Reads a text in the form toJson() writes, and nothing else: at the first character that is not
// where that form puts it the read gives up, and the text goes through the JSON parse instead. What
// it accepts is therefore a whole snapshot (every key, each of its kind) whose text toJson() would
// write again character for character. Each item's text after its id is found on the way, for the
// writer.
class WrittenFormReader {
public:
    explicit WrittenFormReader(QStringView text) : p_(text.utf16()), begin_(p_), end_(p_ + text.size()) {}

    std::optional<SaveData> read(std::vector<qsizetype>* tailAt = nullptr,
                                 std::vector<int>* tailUnits = nullptr) {
        SaveData d;
        if (!literal("{\"shopList\":["))
            return std::nullopt;
        if (!peek(u']')) {
            do {
                InvWeapon w;
                if (!literal("{\"knifeID\":") || !integer(w.knifeID))
                    return std::nullopt;
                const qsizetype at = p_ - begin_;
                if (!literal(",\"SpriteName\":") || !text(w.SpriteName, &texts_) ||
                    !literal(",\"knifePrice\":") || !integer(w.knifePrice) || !literal(",\"bought\":") ||
                    !boolean(w.bought) || !literal(",\"stattrack\":") || !boolean(w.stattrack) ||
                    !literal(",\"type\":") || !text(w.type, &texts_) || !literal(",\"weapName\":") ||
                    !text(w.weapName, &texts_) || !literal(",\"model\":") || !text(w.model, &texts_) ||
                    !literal("}"))
                    return std::nullopt;
                if (tailAt) {
                    tailAt->push_back(at);
                    tailUnits->push_back(int(p_ - begin_ - at));
                }
                d.shopList.append(std::move(w));
            } while (next(u','));
        }
        if (!literal("],\"promo\":["))
            return std::nullopt;
        if (!peek(u']')) {
            do {
                promolist c;
                if (!literal("{\"boolean\":") || !integer(c.boolean) || !literal(",\"name\":") ||
                    !text(c.name, nullptr) || !literal("}"))
                    return std::nullopt;
                d.promo.append(std::move(c));
            } while (next(u','));
        }
        if (!literal("],\"rank\":") || !integer(d.rank) || !literal(",\"exp\":") || !integer(d.exp) ||
            !literal(",\"money\":") || !integer(d.money) || !literal(",\"weaps\":") || !integer(d.weaps) ||
            !literal(",\"cases\":") || !integer(d.cases) || !literal(",\"dailyrew\":") ||
            !integer(d.dailyrew) || !literal(",\"today\":") || !integer(d.today) || !literal(",\"name\":") ||
            !text(d.name, nullptr) || !literal(",\"name2\":") || !text(d.name2, nullptr) || !literal("}") ||
            p_ != end_)
            return std::nullopt;
        return d;
    }

private:
    // The texts of the items read so far, by their characters in the text: a hoard holds the same
    // item many times, and its texts are kept once.
    using Texts = QHash<QStringView, QString>;

    bool literal(const char* s) {
        for (; *s; ++s, ++p_) {
            if (p_ == end_ || *p_ != char16_t(*s))
                return false;
        }
        return true;
    }
    bool peek(char16_t c) const { return p_ != end_ && *p_ == c; }
    bool next(char16_t c) {
        if (!peek(c))
            return false;
        ++p_;
        return true;
    }
    static bool digit(char16_t c) { return c >= u'0' && c <= u'9'; }
    // A number as an int is written: a minus only before a non-zero, no leading zero, in range.
    bool integer(int& out) {
        const bool negative = next(u'-');
        if (p_ == end_ || !digit(*p_))
            return false;
        if (*p_ == u'0') {
            ++p_;
            out = 0;
            return !negative && !(p_ != end_ && digit(*p_));
        }
        long long v = 0;
        int digits = 0;
        while (p_ != end_ && digit(*p_)) {
            if (++digits > 10)
                return false;
            v = v * 10 + (*p_ - u'0');
            ++p_;
        }
        if (negative)
            v = -v;
        if (v < INT32_MIN || v > INT32_MAX)
            return false;
        out = int(v);
        return true;
    }
    bool boolean(bool& out) {
        out = peek(u't');
        return literal(out ? "true" : "false");
    }
    static int hex(char16_t c) {
        if (c >= u'0' && c <= u'9')
            return c - u'0';
        if (c >= u'a' && c <= u'f')
            return c - u'a' + 10;
        return -1;  // (upper case is not written)
    }
    // A string as the dump writes one: characters as they stand but for the quote, the backslash and
    // the controls (short escapes where there are, \u00xx for the others), surrogates in pairs.
    bool text(QString& out, Texts* texts) {
        if (!next(u'"'))
            return false;
        const char16_t* start = p_;
        bool escaped = false;
        for (;;) {
            if (p_ == end_)
                return false;
            const char16_t c = *p_;
            if (c == u'"')
                break;
            if (c < 0x20)
                return false;
            if (c == u'\\') {
                escaped = true;
                if (++p_ == end_)
                    return false;
                if (*p_ != u'u') {
                    if (!shortEscaped(*p_))
                        return false;
                    ++p_;
                    continue;
                }
                // \u00xx, only for a control without a short escape.
                if (end_ - p_ < 5 || p_[1] != u'0' || p_[2] != u'0')
                    return false;
                const int hi = hex(p_[3]);
                const int lo = hex(p_[4]);
                if (hi < 0 || hi > 1 || lo < 0 || shortEscapeOf(char16_t(hi * 16 + lo)))
                    return false;
                p_ += 5;
                continue;
            }
            if (QChar::isLowSurrogate(c))
                return false;
            if (QChar::isHighSurrogate(c)) {
                if (end_ - p_ < 2 || !QChar::isLowSurrogate(p_[1]))
                    return false;
                ++p_;
            }
            ++p_;
        }
        const QStringView raw(start, p_);
        ++p_;
        if (texts) {
            if (const auto it = texts->constFind(raw); it != texts->cend()) {
                out = *it;
                return true;
            }
        }
        out = escaped ? unescaped(raw) : raw.toString();
        if (texts)
            texts->insert(raw, out);
        return true;
    }
    static QString unescaped(QStringView raw) {
        QString out;
        out.reserve(raw.size());
        for (qsizetype i = 0; i < raw.size(); ++i) {
            const QChar c = raw[i];
            if (c != u'\\') {
                out += c;
                continue;
            }
            if (raw[++i] == u'u') {  // checked by text(): \u00xx
                out += QChar(char16_t(hex(raw[i + 3].unicode()) * 16 + hex(raw[i + 4].unicode())));
                i += 4;
            } else {
                out += QChar(shortEscaped(raw[i].unicode()));
            }
        }
        return out;
    }

    const char16_t* p_;
    const char16_t* begin_;
    const char16_t* end_;
    Texts texts_;
};

}  // namespace

std::optional<SaveData> SaveData::fromJson(const QString& text) {
    if (std::optional<SaveData> d = fromWrittenForm(text))
        return d;
    return fromParse(text);
}

std::optional<SaveData> SaveData::fromWrittenForm(const QString& text) {
    return WrittenFormReader(text).read();
}

bool SnapshotWriter::adopt(const QString& text) {
    std::vector<qsizetype> at;
    std::vector<int> units;
    std::optional<SaveData> d = WrittenFormReader(text).read(&at, &units);
    if (!d)
        return false;
    tailAt_ = std::move(at);
    tailUnits_ = std::move(units);
    lastText_ = text;
    lastData_ = std::move(*d);
    written_ = true;
    knownComplete() = lastText_;
    return true;
}

std::optional<SaveData> SaveData::fromParse(const QString& text) {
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
    // So is a text in the very form the game writes (every key is there, each of its kind).
    if (WrittenFormReader(text).read())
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
