#pragma once

#include <QTextStream>
#include <optional>

// The two command-line views for designers and players:
//   casesim --catalogue      the normalised catalogue, one JSON object per line with the fields of an entry;
//   casesim --odds [CASE]    per case: the share of slot tags per 1000 rolls (StatTrack in brackets), the
//                            chance of every item it can give and the expected sale value of a drop.
// Both return the program's exit status: 0, 1 when the data is broken (the messages go to err), 2 for a
// case number that does not exist.
class CatalogueViews {
public:
    static int printCatalogue(QTextStream& out, QTextStream& err);
    static int printOdds(std::optional<int> caseNumber, QTextStream& out, QTextStream& err);
};
