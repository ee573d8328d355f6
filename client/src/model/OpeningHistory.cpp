/*
 * Keeps a list of openings with running statistics, and writes both to JSON and reads them back.
 * opened() adds an entry, dropped() fills it and settled() closes it; the last two act on the
 * newest entry only, and only while it is Pending. The totals grow as these calls come in and are
 * not worked out from the list, which loses its oldest entries. toJson() and fromJson() must agree
 * on every key, as a key that is not found quietly reads as its default.
 */
#include "OpeningHistory.h"

#include <nlohmann/json.hpp>

using json = nlohmann::ordered_json;

namespace {

// A name's position is its Outcome's number, so the order must follow the enum: outcomeName()
// indexes this table and outcomeFrom() casts the index back.
constexpr const char* kOutcomes[] = {"", "kept", "sold", "coins", "left"};

// An unknown name reads as Left, which closes the entry, so a later drop cannot land on it.
OpeningHistory::Outcome outcomeFrom(const std::string& name) {
    for (int i = 0; i < 5; ++i) {
        if (name == kOutcomes[i])
            return OpeningHistory::Outcome(i);
    }
    return OpeningHistory::Outcome::Left;
}

// A missing key and a value of the wrong type both give the fallback, so one bad field does not
// cost the whole record. The library converts between number types, so 2.7 read as an int gives 2.
template <class T>
T read(const json& o, const char* key, T fallback) {
    const auto it = o.find(key);
    if (it == o.end())
        return fallback;
    try {
        return it->get<T>();
    } catch (const json::exception&) {
        return fallback;
    }
}

QString textAt(const json& o, const char* key) {
    return QString::fromStdString(read<std::string>(o, key, std::string()));
}

}  // namespace

std::optional<double> OpeningHistory::Stats::luckRatio() const {
    // The sum stays at zero until an opening with a positive expectation drops, and this also
    // keeps zero out of the division.
    if (expected <= 0.0)
        return std::nullopt;
    return received / expected;
}

int OpeningHistory::Stats::favouriteCase() const {
    int best = -1;
    qint64 most = 0;
    for (auto it = perCase.cbegin(); it != perCase.cend(); ++it) {
        // The map runs in ascending case number and only a strictly larger count replaces the
        // best, so with 5 openings each for cases 3 and 7 the answer is 3.
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return best;
}

// Looking at the newest entry is enough, because opened() closes an unfinished one before it
// appends. The pointer leads into the list, so it must not be held across an append or a removal.
OpeningHistory::Opening* OpeningHistory::open() {
    return !entries.isEmpty() && entries.last().outcome == Outcome::Pending ? &entries.last() : nullptr;
}

const OpeningHistory::Opening* OpeningHistory::pending() const {
    return !entries.isEmpty() && entries.last().outcome == Outcome::Pending ? &entries.last() : nullptr;
}

void OpeningHistory::opened(qint64 when, int caseNumber, bool free, int paid, double expected) {
    // An opening left unfinished (the game closed while it ran) stays as it was left.
    if (Opening* last = open())
        last->outcome = Outcome::Left;
    Opening o;
    o.when = when;
    o.caseNumber = caseNumber;
    o.free = free;
    o.paid = paid;
    o.expected = expected;
    entries.append(o);
    // Only the list is cut. The totals below keep counting the openings that fall out of it.
    while (entries.size() > kKept)
        entries.removeFirst();
    stats.openings += 1;
    stats.perCase[caseNumber] += 1;
    stats.spent += paid;
    ++events;
}

void OpeningHistory::dropped(const QString& picture, bool stattrack, int tier, bool knife, int value) {
    Opening* o = open();
    // Once a picture or a tier is set, a further call is ignored, so the same drop does not enter
    // the totals twice. Ignored calls leave the event count alone too.
    if (!o || !o->picture.isEmpty() || o->tier >= 0)
        return;
    o->picture = picture;
    o->stattrack = stattrack;
    o->tier = tier;
    o->knife = knife;
    o->value = value;
    stats.knives += knife ? 1 : 0;
    // Value and expectation are added together or not at all, so both sums cover the same
    // openings.
    if (o->expected > 0.0) {
        stats.received += value;
        stats.expected += o->expected;
        // Each point is the ratio so far, not that of one opening: 50 against 100 gives 0.5, then
        // 250 against 100 gives 300 / 200 = 1.5.
        stats.luck.append(stats.received / stats.expected);
        while (stats.luck.size() > kLuckPoints)
            stats.luck.removeFirst();
    }
    // On equal value the earlier drop stays the best.
    if (!picture.isEmpty() && (!stats.best || value > stats.best->value))
        stats.best = Best{picture, stattrack, tier, value, o->caseNumber};
    ++events;
}

void OpeningHistory::settled(Outcome outcome, int coins) {
    Opening* o = open();
    // Pending is no result. Any other outcome closes the entry, so a second call finds nothing
    // open and adds nothing.
    if (!o || outcome == Outcome::Pending)
        return;
    o->outcome = outcome;
    o->coins = coins;
    // A kept drop counts by the value stored in dropped(), a sale or payout by the coins passed
    // in. Left adds to no total, while its price stays in spent.
    switch (outcome) {
        case Outcome::Kept:
            stats.keptValue += o->value;
            break;
        case Outcome::Sold:
            stats.sales += coins;
            break;
        case Outcome::Coins:
            stats.coinCases += coins;
            break;
        default:
            break;
    }
    ++events;
}

void OpeningHistory::contractMade() {
    stats.contracts += 1;
    ++events;
}

QString OpeningHistory::outcomeName(Outcome o) {
    return QString::fromLatin1(kOutcomes[int(o)]);
}

namespace {

// One opening as the record writes it, its members in their order, each value written by the json
// library on its own: the text is the one a whole tree of the record would give, without making the
// tree of the 300 openings the record is rewritten with at every opening.
void appendOpening(std::string& out, const OpeningHistory::Opening& o) {
    const auto flag = [](bool b) { return b ? "true" : "false"; };
    out += "{\"at\":";
    out += std::to_string(o.when);
    out += ",\"case\":";
    out += std::to_string(o.caseNumber);
    out += ",\"free\":";
    out += flag(o.free);
    out += ",\"paid\":";
    out += std::to_string(o.paid);
    out += ",\"pic\":";
    out += json(o.picture.toStdString()).dump();
    out += ",\"st\":";
    out += flag(o.stattrack);
    out += ",\"tier\":";
    out += std::to_string(o.tier);
    out += ",\"knife\":";
    out += flag(o.knife);
    out += ",\"value\":";
    out += std::to_string(o.value);
    out += ",\"exp\":";
    // The library writes enough digits to read the same double back, where std::to_string commonly
    // stops at six decimals.
    out += json(o.expected).dump();
    out += ",\"out\":";
    out += json(OpeningHistory::outcomeName(o.outcome).toStdString()).dump();
    out += ",\"coins\":";
    out += std::to_string(o.coins);
    out += '}';
}

}  // namespace

QString OpeningHistory::toJson() const {
    std::string text = "{\"v\":1,\"events\":" + std::to_string(events) + ",\"openings\":[";
    // A guess at the length that saves regrowing the string: 300 openings reserve 48000
    // characters, plus room for the statistics. A longer text still fits.
    text.reserve(text.size() + std::size_t(entries.size()) * 160 + 2048);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (i > 0)
            text += ',';
        appendOpening(text, entries[i]);
    }
    text += "],\"stats\":";
    json s = json::object();
    s["openings"] = stats.openings;
    json per = json::object();
    // JSON keys are text, so the case number is written as a string and fromJson() turns it back.
    for (auto it = stats.perCase.cbegin(); it != stats.perCase.cend(); ++it)
        per[std::to_string(it.key())] = it.value();
    s["perCase"] = per;
    s["spent"] = stats.spent;
    s["sales"] = stats.sales;
    s["coinCases"] = stats.coinCases;
    s["keptValue"] = stats.keptValue;
    s["knives"] = stats.knives;
    s["contracts"] = stats.contracts;
    s["received"] = stats.received;
    s["expected"] = stats.expected;
    if (stats.best) {
        s["best"] = {{"pic", stats.best->picture.toStdString()},
                     {"st", stats.best->stattrack},
                     {"tier", stats.best->tier},
                     {"value", stats.best->value},
                     {"case", stats.best->caseNumber}};
    }
    s["luck"] = stats.luck;
    text += s.dump();
    text += '}';
    return QString::fromStdString(text);
}

std::optional<OpeningHistory> OpeningHistory::fromJson(const QString& text) {
    if (text.size() > kMaxBytes)
        return std::nullopt;
    json j;
    try {
        j = json::parse(text.toStdString());
    } catch (const json::exception&) {
        return std::nullopt;
    }
    // The statistics are required, since they cannot be rebuilt from a shortened list. The
    // openings may be missing.
    if (!j.is_object() || !j.contains("stats") || !j["stats"].is_object())
        return std::nullopt;
    OpeningHistory h;
    h.events = read<qint64>(j, "events", 0);
    if (const auto it = j.find("openings"); it != j.end() && it->is_array()) {
        for (const json& e : *it) {
            if (!e.is_object())
                continue;
            Opening o;
            o.when = read<qint64>(e, "at", 0);
            o.caseNumber = read<int>(e, "case", -1);
            o.free = read<bool>(e, "free", false);
            o.paid = read<int>(e, "paid", 0);
            o.picture = textAt(e, "pic");
            o.stattrack = read<bool>(e, "st", false);
            o.tier = read<int>(e, "tier", -1);
            o.knife = read<bool>(e, "knife", false);
            o.value = read<int>(e, "value", 0);
            o.expected = read<double>(e, "exp", 0.0);
            o.outcome = outcomeFrom(read<std::string>(e, "out", std::string("left")));
            o.coins = read<int>(e, "coins", 0);
            h.entries.append(o);
        }
    }
    while (h.entries.size() > kKept)
        h.entries.removeFirst();
    const json& s = j["stats"];
    Stats& st = h.stats;
    st.openings = read<qint64>(s, "openings", 0);
    if (const auto it = s.find("perCase"); it != s.end() && it->is_object()) {
        for (auto c = it->begin(); c != it->end(); ++c) {
            bool ok = false;
            const int n = QString::fromStdString(c.key()).toInt(&ok);
            // An entry whose key is not a number, or whose count is not an integer, is passed over
            // alone.
            if (ok && c->is_number_integer())
                st.perCase[n] = c->get<qint64>();
        }
    }
    st.spent = read<qint64>(s, "spent", 0);
    st.sales = read<qint64>(s, "sales", 0);
    st.coinCases = read<qint64>(s, "coinCases", 0);
    st.keptValue = read<qint64>(s, "keptValue", 0);
    st.knives = read<qint64>(s, "knives", 0);
    st.contracts = read<qint64>(s, "contracts", 0);
    st.received = read<double>(s, "received", 0.0);
    st.expected = read<double>(s, "expected", 0.0);
    if (const auto it = s.find("best"); it != s.end() && it->is_object()) {
        st.best = Best{textAt(*it, "pic"), read<bool>(*it, "st", false), read<int>(*it, "tier", -1),
                       read<int>(*it, "value", 0), read<int>(*it, "case", -1)};
    }
    if (const auto it = s.find("luck"); it != s.end() && it->is_array()) {
        for (const json& v : *it) {
            if (v.is_number())
                st.luck.append(v.get<double>());
        }
    }
    while (st.luck.size() > kLuckPoints)
        st.luck.removeFirst();
    return h;
}
