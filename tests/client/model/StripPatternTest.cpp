/*
 * Pins what a roll from 0 to 999 gives in each kind of case: tier, picture pool, draw bound and
 * StatTrack flag. The table tests build a pattern through a factory and hand it to expectRows,
 * which asks slot() for every listed roll. The listed rolls sit mainly on both sides of a band
 * edge, so an edge that moves by one fails a row. The knife and blank tests read the slots
 * themselves, because their checks do not fit the table's columns. The last test turns to
 * requiredPoolSize(), which must agree with the draw bounds seen in the slots.
 */
#include "model/StripPattern.h"

#include <gtest/gtest.h>

namespace {
using P = StripPattern;

// tier, pool, draw bound (0: no draw, the first picture), StatTrack
struct PatternRow {
    // roll is the input to slot(); the other fields are what the slot must hold for it.
    int roll, tier, pool, below;
    bool stattrack;
};

// Uses EXPECT checks throughout, so one wrong row does not hide the rows after it. The trace adds
// the pattern's description and the roll, since the failing line number is the same for every row.
void expectRows(const StripPattern& pattern, std::initializer_list<PatternRow> rows) {
    for (const PatternRow& r : rows) {
        SCOPED_TRACE(QString("%1, roll %2").arg(pattern.describe()).arg(r.roll).toStdString());
        const P::Slot s = pattern.slot(r.roll);
        EXPECT_EQ(s.tier, r.tier);
        EXPECT_EQ(s.pool, r.pool);
        // Derived from the bound instead of having its own column: a bound of 3 means a picture is
        // drawn, a bound of 0 means none is.
        EXPECT_EQ(s.drawsPicture, r.below > 0);
        EXPECT_EQ(s.drawBelow, r.below);
        EXPECT_EQ(s.stattrack, r.stattrack);
    }
}
}  // namespace

// The bands are 0-100 blue (101 rolls), 101-600 purple (500), 601-995 pink (395) and 996-999 red
// (4). StatTrack takes the first 40, 100 and 30 rolls of the lower three, except that blue starts
// at 1: roll 0 is blue without StatTrack. The factory's three arguments come back as the draw
// bounds of blue, purple and pink, while red is fixed at 1.
TEST(StripPattern, StandardCase) {
    expectRows(P::standard(3, 10, 4), {
                                          {0, 2, P::blueW, 3, false},
                                          {1, 2, P::blueW, 3, true},
                                          {40, 2, P::blueW, 3, true},
                                          {41, 2, P::blueW, 3, false},
                                          {100, 2, P::blueW, 3, false},
                                          {101, 3, P::fioletW, 10, true},
                                          {200, 3, P::fioletW, 10, true},
                                          {201, 3, P::fioletW, 10, false},
                                          {600, 3, P::fioletW, 10, false},
                                          {601, 4, P::pinkW, 4, true},
                                          {630, 4, P::pinkW, 4, true},
                                          {631, 4, P::pinkW, 4, false},
                                          {995, 4, P::pinkW, 4, false},
                                          {996, 5, P::redW, 1, false},
                                          {999, 5, P::redW, 1, false},
                                      });
}

// Same edges as the standard case, but the blue, purple and pink pools appear at tiers 1, 2 and 3.
// Red is the exception and stays at tier 5, so tier 4 has no row here.
TEST(StripPattern, ShiftedCaseShowsEachPoolOneTierLower) {
    expectRows(P::shifted(3, 8, 4), {
                                        {0, 1, P::blueW, 3, false},
                                        {1, 1, P::blueW, 3, true},
                                        {40, 1, P::blueW, 3, true},
                                        {41, 1, P::blueW, 3, false},
                                        {100, 1, P::blueW, 3, false},
                                        {101, 2, P::fioletW, 8, true},
                                        {600, 2, P::fioletW, 8, false},
                                        {601, 3, P::pinkW, 4, true},
                                        {630, 3, P::pinkW, 4, true},
                                        {631, 3, P::pinkW, 4, false},
                                        {995, 3, P::pinkW, 4, false},
                                        {996, 5, P::redW, 1, false},
                                    });
}

// Purple runs on to 950 instead of 600, which leaves pink the 45 rolls 951-995. Neither edge of
// that short pink band is StatTrack, unlike the start of pink in the standard and shifted cases.
TEST(StripPattern, LatePurpleCase) {
    expectRows(P::latePurple(3, 3, 3), {
                                           {0, 1, P::blueW, 3, false},
                                           {1, 1, P::blueW, 3, true},
                                           {40, 1, P::blueW, 3, true},
                                           {41, 1, P::blueW, 3, false},
                                           {100, 1, P::blueW, 3, false},
                                           {101, 2, P::fioletW, 3, true},
                                           {200, 2, P::fioletW, 3, true},
                                           {201, 2, P::fioletW, 3, false},
                                           {950, 2, P::fioletW, 3, false},
                                           {951, 3, P::pinkW, 3, false},
                                           {995, 3, P::pinkW, 3, false},
                                           {996, 5, P::redW, 1, false},
                                       });
}

// The arguments are tier, pool, draw bound, then the first and last StatTrack roll, both
// inclusive. With 1 and 300, rolls 1 and 300 are StatTrack while 0 and 301 are not. Roll 996 stays
// in the same pool, so these cases have no red band.
TEST(StripPattern, SingleQualityCases) {
    expectRows(P::single(1, P::blueW, 31, 1, 300), {
                                                       {0, 1, P::blueW, 31, false},
                                                       {1, 1, P::blueW, 31, true},
                                                       {300, 1, P::blueW, 31, true},
                                                       {301, 1, P::blueW, 31, false},
                                                       {996, 1, P::blueW, 31, false},
                                                   });
    // A second tier, pool and StatTrack range shows that the values come from the arguments and
    // are not fixed in the factory.
    expectRows(P::single(4, P::pinkW, 38, 1, 150), {
                                                       {0, 4, P::pinkW, 38, false},
                                                       {150, 4, P::pinkW, 38, true},
                                                       {151, 4, P::pinkW, 38, false},
                                                       {999, 4, P::pinkW, 38, false},
                                                   });
}

// Three bands without StatTrack or red: 0-750, 751-900 and 901-999. The top rolls, red in the
// standard case, are pink here.
TEST(StripPattern, FreeCase) {
    expectRows(P::free(10, 5, 5), {
                                      {0, 2, P::blueW, 10, false},
                                      {750, 2, P::blueW, 10, false},
                                      {751, 3, P::fioletW, 5, false},
                                      {900, 3, P::fioletW, 5, false},
                                      {901, 4, P::pinkW, 5, false},
                                      {999, 4, P::pinkW, 5, false},
                                  });
}

// Tier and pool rise together through all six bands, and a bound of 0 makes expectRows require
// drawsPicture to be false.
TEST(StripPattern, CoinCaseMakesNoPictureDraw) {
    expectRows(P::coins(), {
                               {0, 0, P::simpleW, 0, false},
                               {250, 0, P::simpleW, 0, false},
                               {251, 1, P::aquaW, 0, false},
                               {500, 1, P::aquaW, 0, false},
                               {501, 2, P::blueW, 0, false},
                               {750, 2, P::blueW, 0, false},
                               {751, 3, P::fioletW, 0, false},
                               {900, 3, P::fioletW, 0, false},
                               {901, 4, P::pinkW, 0, false},
                               {990, 4, P::pinkW, 0, false},
                               {991, 5, P::redW, 0, false},
                               {999, 5, P::redW, 0, false},
                           });
}

// Checked without expectRows because knifePool has no column there. Each pair of rolls marks the
// first and last roll of a band, so the bands hold 51, 450, 350, 135, 10 and 4 rolls.
TEST(StripPattern, KnifeCaseGivesTheKnifeOfTheSlotsTier) {
    struct KnifeRow {
        int roll, tier;
    };
    const KnifeRow rows[] = {{0, 0},   {50, 0},  {51, 1},  {500, 1}, {501, 2}, {850, 2},
                             {851, 3}, {985, 3}, {986, 4}, {995, 4}, {996, 5}, {999, 5}};
    const P knife = P::knife();
    for (const KnifeRow& r : rows) {
        const P::Slot s = knife.slot(r.roll);
        EXPECT_EQ(s.tier, r.tier) << r.roll;
        // Comparing a pool with a tier works because the pool numbers run in tier order, from
        // simpleW at 0 to redW at 5.
        EXPECT_EQ(s.pool, r.tier) << "the tier's own first picture";
        EXPECT_EQ(s.knifePool, r.tier) << r.roll;
        EXPECT_TRUE(s.drawsPicture);
        // A draw below 1 can only give 0, yet it counts as a draw. This is what sets the knife
        // case apart from the coin case, which shows a first picture with no draw at all.
        EXPECT_EQ(s.drawBelow, 1) << "a draw below 1 is made";
        EXPECT_FALSE(s.stattrack);
    }
}

// A pool of -1 is not a valid index, so code that uses a slot must check for it before looking up
// a picture. The rolls include 996 and 999 to show that the usual red band is absent too.
TEST(StripPattern, BlankCaseSetsNoPicture) {
    for (int r : {0, 500, 996, 999}) {
        const P::Slot s = P::blank().slot(r);
        EXPECT_EQ(s.tier, 0);
        EXPECT_EQ(s.pool, -1);
        EXPECT_FALSE(s.drawsPicture);
        EXPECT_FALSE(s.stattrack);
    }
}

// A draw below 10 can pick pictures 0 to 9, so the pool needs 10 of them. A pool that the pattern
// does not use needs 0, as simpleW and aquaW do in the standard case.
TEST(StripPattern, RequiredPoolSizesFollowTheBounds) {
    const P standard = P::standard(3, 10, 4);
    EXPECT_EQ(standard.requiredPoolSize(P::simpleW), 0);
    EXPECT_EQ(standard.requiredPoolSize(P::aquaW), 0);
    EXPECT_EQ(standard.requiredPoolSize(P::blueW), 3);
    EXPECT_EQ(standard.requiredPoolSize(P::fioletW), 10);
    EXPECT_EQ(standard.requiredPoolSize(P::pinkW), 4);
    EXPECT_EQ(standard.requiredPoolSize(P::redW), 1);
    EXPECT_EQ(P::single(3, P::fioletW, 73, 1, 150).requiredPoolSize(P::fioletW), 73);
    // The bound here is 0, but the first picture is still shown, so the pool must hold one.
    EXPECT_EQ(P::coins().requiredPoolSize(P::redW), 1);
    EXPECT_EQ(P::free(10, 5, 5).requiredPoolSize(P::redW), 0);
    for (int pool = 0; pool < P::kPools; ++pool)
        EXPECT_EQ(P::blank().requiredPoolSize(pool), 0);
}
