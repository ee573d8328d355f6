/*
 * Prints two text reports for the command line, one of the item catalogue and one of the case
 * odds. Both silence the log's echo, load their data and stop with status 1 after listing the load
 * errors. They then normalise the item list before reading entries from it. The odds report also
 * needs the picture names of the knife families, because the odds of each case are computed from
 * them. Reports go to out and messages to err, so out can be piped on its own.
 */
#include "CatalogueViews.h"

#include "CaseOdds.h"
#include "ItemCatalogue.h"
#include "ItemIdentity.h"
#include "ItemPictureSets.h"
#include "model/CaseCatalogue.h"
#include "core/Log.h"

#include <nlohmann/json.hpp>

namespace {

// The diagnostic log echoes to standard error already; the views print their own messages instead.
struct QuietLog {
    // The echo is one program-wide switch, so the object has to live as long as the view runs. Its
    // destructor turns the echo on whatever the state was before, so two of these must not be
    // nested: the inner one would end the silence early.
    QuietLog() { platform::Log::setEcho(false); }
    ~QuietLog() { platform::Log::setEcho(true); }
};

// Returns true when there was something to report, which the callers turn into exit status 1.
bool reportErrors(const QStringList& errors, QTextStream& err) {
    for (const QString& e : errors)
        err << e << "\n";
    err.flush();
    return !errors.isEmpty();
}

// Takes a fraction, not a percentage: 0.0025 becomes "0.2500 %".
QString percent(double chance) {
    return QString::number(chance * 100.0, 'f', 4) + " %";
}

QString sharesRow(const CaseOdds& odds) {
    QStringList cells;
    // One cell per quality tier, in the order of the tags printed above the row. A StatTrack share
    // of zero is left out, so shares of 120 and 12 read "120 (12)" and shares of 120 and 0 read
    // "120".
    for (int t = 0; t < 6; ++t) {
        QString c = QString::number(odds.slotShares[t]);
        if (odds.stattrackShares[t] > 0)
            c += QString(" (%1)").arg(odds.stattrackShares[t]);
        cells.append(c);
    }
    return cells.join(" | ");
}

// Prints one case as a block that ends in a blank line, on the early return as well, so that
// blocks stay apart when several cases are printed.
void printCase(const CaseInfo& info, const CaseOdds& odds, const QList<Knifes>& knifelist, QTextStream& out) {
    out << "Case " << info.number << " \"" << info.name << "\", "
        << (info.price ? QString::number(*info.price) + " coins" : QString("free")) << ", "
        << info.pattern.describe() << "\n";
    QStringList tags;
    for (const QString& t : item::qualityTypes())
        tags.append("\"" + t + "\"");
    out << "  slot tags per 1000 rolls (StatTrack): " << tags.join(" | ") << "\n";
    out << "  " << sharesRow(odds) << "\n";
    // With no items there is neither a chance table nor an expected value to show, so the block
    // ends here.
    if (odds.items.isEmpty()) {
        out << "  every slot is the plain template: nothing to win\n\n";
        return;
    }
    out << "  chance per drop:\n";
    for (const CaseOdds::Item& i : odds.items) {
        QString what;
        // The kind of strip decides what a win means. A coin case pays by tier and never looks at
        // the catalogue; otherwise the picture name is the key into the item list, and a picture
        // without an entry is still listed with its chance.
        if (info.pattern.kind() == StripPattern::Kind::Coins) {
            what = QString("%1 coins").arg(CaseCatalogue::coinPayout(i.tier));
        } else if (const Knifes* e = item::findEntry(knifelist, i.picture)) {
            what = item::nameLine(e->model, e->weapName) +
                   QString(", %1 coins").arg(item::ownedPrice(e->knifePrice, i.stattrack));
        } else {
            what = "not in the catalogue";
        }
        // The padding only lines up the columns: a longer picture name is not cut, it pushes the
        // rest of its line to the right.
        out << "    " << QString("\"%1\"").arg(item::qualityTypes()[i.tier]).leftJustified(9) << ' '
            << (i.picture + (i.stattrack ? " StatTrack" : "")).leftJustified(24) << ' '
            << percent(i.chance).rightJustified(10) << "  " << (i.knife ? "knife: " : "") << what << "\n";
    }
    QStringList unpriced;
    // The call also fills unpriced with the pictures it found no price for, which are named below
    // the value.
    const double value = odds.expectedSaleValue(knifelist, &unpriced);
    out << "  expected sale value of a drop: " << QString::number(value, 'f', 2) << " coins";
    // A free case has no price to compare with. For a priced one, a value of 45 at a price of 60
    // prints "75.0 % of the price".
    if (info.price)
        out << " (" << QString::number(100.0 * value / *info.price, 'f', 1) << " % of the price)";
    out << "\n";
    if (!unpriced.isEmpty())
        out << "  without a catalogue price: " << unpriced.join(", ") << "\n";
    out << "\n";
}

}  // namespace

int CatalogueViews::printCatalogue(QTextStream& out, QTextStream& err) {
    QuietLog quiet;
    ItemCatalogue catalogue = ItemCatalogue::loadDefault();
    if (reportErrors(catalogue.errors, err))
        return 1;
    item::normalise(catalogue.knifelist);
    for (const Knifes& e : catalogue.knifelist) {
        // The ordered variant keeps the keys in the order they are assigned; plain nlohmann::json
        // would sort them by name.
        nlohmann::ordered_json j;
        j["knifeID"] = e.knifeID;
        j["SpriteName"] = e.SpriteName.toStdString();
        j["knifePrice"] = e.knifePrice;
        j["bought"] = e.bought;
        j["statrack"] = e.statrack;
        j["type"] = e.type.toStdString();
        j["weapName"] = e.weapName.toStdString();
        j["model"] = e.model.toStdString();
        out << QString::fromStdString(j.dump()) << "\n";
    }
    out.flush();
    return 0;
}

int CatalogueViews::printOdds(std::optional<int> caseNumber, QTextStream& out, QTextStream& err) {
    QuietLog quiet;
    ItemCatalogue catalogue = ItemCatalogue::loadDefault();
    CaseCatalogue cases = CaseCatalogue::loadDefault();
    // Messages of both catalogues are shown together, so one run reveals the problems of both.
    if (reportErrors(catalogue.errors + cases.errors, err))
        return 1;
    // Checked after the data, so broken files give status 1 even when the case number is wrong
    // too. Without a number every case is printed.
    if (caseNumber && !cases.find(*caseNumber)) {
        err << "casesim --odds: there is no case " << *caseNumber << " (cases are numbered 0 to "
            << CaseCatalogue::kCases - 1 << ")\n";
        err.flush();
        return 2;
    }
    item::normalise(catalogue.knifelist);
    const ItemPictureSets sets = ItemPictureSets::load();
    QList<QStringList> families;
    QStringList missing;
    for (int k = 0; k < 10; ++k) {
        QStringList names;
        for (const platform::Picture& p : sets.knifeFamily(k))
            names.append(p.name);
        // The loop goes on after an empty folder so that the message can name all of them at once.
        // The empty list is appended as well, which keeps a family's position in families equal to
        // k.
        if (names.isEmpty())
            missing.append(item::knifeFamilies()[k] + "/");
        families.append(names);
    }
    if (!missing.isEmpty()) {
        err << "casesim --odds: no pictures in the knife folders " << missing.join(", ")
            << " (are the generated resources beside the program?)\n";
        err.flush();
        return 1;
    }
    for (const CaseInfo& info : cases.cases) {
        if (caseNumber && info.number != *caseNumber)
            continue;
        printCase(info, CaseOdds::compute(info, cases, families), catalogue.knifelist, out);
    }
    out.flush();
    return 0;
}
