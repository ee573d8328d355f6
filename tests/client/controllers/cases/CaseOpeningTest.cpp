/*
 * Opens cases with every random draw queued in advance, then checks the strip of slots that
 * results and how it runs to rest. Most tests fill a Forced and pass it to openFree or
 * openAndRest, which queue the velocity, the hidden draws and each slot's draws before starting a
 * free opening. Frames are then stepped until scrollSpeed is zero and temp turns 1. The loops
 * reuse one game with its random source, preferences and list of played sounds, so each pass
 * closes its strip before the next opening.
 */
#include "CaseTestSupport.h"

#include "controllers/menu/MainMenu.h"
#include "controllers/state/SaveLoad.h"

#include <QSet>

namespace ui = platform::ui;

namespace {

class CaseOpeningTest : public CaseFixture {};

// Slot 0 of a strip whose every roll is `roll`: its tag, its StatTrack
// overlay and its picture.
struct PatternRow {
    int caseNumber;
    int roll;
    const char* tag;
    bool stattrack;
    int pool;  // the picture is this pool's first picture; -1: the blank template's
};

TEST_F(CaseOpeningTest, RollsBecomeSlotsByTheCasePattern) {
    using P = StripPattern;
    // Rows sit on both sides of a boundary where one matters. In case 6, roll 0 is blue without
    // the overlay, 1 and 40 have it and 41 does not; 100 is still blue and 101 is purple.
    const PatternRow rows[] = {
        // a standard case
        {6, 0, "blue", false, P::blueW},      {6, 1, "blue", true, P::blueW},       {6, 40, "blue", true, P::blueW},
        {6, 41, "blue", false, P::blueW},     {6, 100, "blue", false, P::blueW},    {6, 101, "purple", true, P::fioletW},
        {6, 600, "purple", false, P::fioletW}, {6, 601, "pink", true, P::pinkW},    {6, 630, "pink", true, P::pinkW},
        {6, 631, "pink", false, P::pinkW},    {6, 995, "pink", false, P::pinkW},    {6, 996, "red", false, P::redW},
        // shifted: each pool one tier lower
        {15, 0, "aqua", false, P::blueW},     {15, 101, "blue", true, P::fioletW},  {15, 601, "purple", true, P::pinkW},
        {15, 999, "red", false, P::redW},
        // late purple
        {23, 1, "aqua", true, P::blueW},      {23, 950, "blue", false, P::fioletW}, {23, 951, "purple", false, P::pinkW},
        {23, 996, "red", false, P::redW},
        // single quality
        {16, 0, "aqua", false, P::blueW},     {16, 300, "aqua", true, P::blueW},    {16, 301, "aqua", false, P::blueW},
        {17, 150, "purple", true, P::fioletW}, {18, 996, "pink", false, P::pinkW},
        // coins
        {2, 250, "simple", false, P::simpleW}, {2, 251, "aqua", false, P::aquaW},   {2, 991, "red", false, P::redW},
        // the knife case
        {19, 50, "simple", false, P::simpleW}, {19, 851, "purple", false, P::fioletW}, {19, 996, "red", false, P::redW},
        // blank
        {4, 500, "simple", false, -1},
    };
    for (const PatternRow& r : rows) {
        SCOPED_TRACE(QStringLiteral("case %1 roll %2").arg(r.caseNumber).arg(r.roll).toStdString());
        Forced f;
        f.roll = r.roll;
        // This case takes six draws before its slots. With the default two, the first slot rolls
        // would be used up as hidden draws and every later value would shift.
        if (r.caseNumber == 19) f.hidden = {0, 0, 0, 0, 0, 0};
        openFree(r.caseNumber, f);
        // A leftover means the opening drew fewer integers than force() queued, for example by
        // skipping a picture draw the pattern calls for.
        EXPECT_EQ(random.forcedIntsLeft(), 0) << "the opening made exactly the draws of its pattern";
        const QList<QQuickItem*> strip = stripSlots();
        ASSERT_EQ(strip.size(), CaseScript::kSlots);
        QQuickItem* s = strip.first();
        EXPECT_EQ(ui::tag(s), QString::fromLatin1(r.tag));
        EXPECT_EQ(hasOverlay(s), r.stattrack);
        // Forced::pick stays 0 here, hence index 0 of the pool. The blank row has no pool to look
        // in.
        if (r.pool >= 0) {
            EXPECT_EQ(ui::picture(s).name, poolPicture(r.caseNumber, r.pool, 0));
        }
        CaseScript::cs->CLoseAll();
        frame();
        EXPECT_TRUE(stripSlots().isEmpty());
    }
}

TEST_F(CaseOpeningTest, SlotsAreNamedDistinctlyAndPicturesDrawnAfterTheirRoll) {
    // Rolls alternate blue/purple; picture draws 2 and 4 follow each roll.
    random.forceFloats({3.0f});
    // The two leading zeros are the hidden draws, which come before the first slot's roll.
    QList<int> ints = {0, 0};
    for (int i = 0; i < CaseScript::kSlots; ++i) ints << (i % 2 ? 500 : 50) << (i % 2 ? 4 : 2);
    random.forceInts(ints);
    casechoose::Casechoose->opencase(7);
    CaseScript::cs->caseBttnRew(7);
    const QList<QQuickItem*> strip = stripSlots();
    ASSERT_EQ(strip.size(), CaseScript::kSlots);
    QSet<QString> names;
    for (int i = 0; i < strip.size(); ++i) {
        names.insert(ui::name(strip[i]));
        EXPECT_EQ(ui::picture(strip[i]).name, poolPicture(7, i % 2 ? StripPattern::fioletW : StripPattern::blueW, i % 2 ? 4 : 2));
    }
    EXPECT_EQ(names.size(), CaseScript::kSlots);
}

TEST_F(CaseOpeningTest, StripRestsAfterItsSpeedRunsOut) {
    for (float velocity : {3.0f, 3.5f}) {
        SCOPED_TRACE(velocity);
        Forced f;
        f.velocity = velocity;
        openFree(6, f);
        const double start = platform::Engine::instance().time();
        ASSERT_TRUE(runUntil([] { return CaseScript::cs->scrollSpeed == 0.0f; }, 20));
        // The run lasts 25 / velocity seconds: about 8.33 at 3.0 and 7.14 at 3.5. The stop is only
        // seen at the end of a frame, so one frame of slack is allowed.
        EXPECT_NEAR(platform::Engine::instance().time() - start, 25.0 / velocity, 1.0 / 60 + 1e-6);
        ASSERT_TRUE(runUntil([] { return CaseScript::cs->temp == 1; }, 5));
        CaseScript::cs->CLoseAll();
        frame();
    }
}

TEST_F(CaseOpeningTest, ResolvesOnceWhileResting) {
    prefs.setInt("Exp", 0);
    Forced f;
    f.roll = 300;  // purple in a standard case: 70 experience
    openAndRest(6, f);
    // The drop has already resolved by now, so a "drop" sound heard after this point would mean a
    // second resolution.
    platform::AudioSource::clearPlayed();
    // The baseline is read after the award; only a further change during the next 120 frames, two
    // seconds, fails the test.
    const int exp = prefs.getInt("Exp");
    frames(120);
    EXPECT_EQ(prefs.getInt("Exp"), exp);
    EXPECT_FALSE(platform::AudioSource::played().contains("drop"));
    QObject* holder = platform::Scene::current().findObject("objprimer");
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->children().size(), 1) << "one model on the drop display";
}

TEST_F(CaseOpeningTest, TicksOncePerSlotWithSoundOnAndNeverWithSoundOff) {
    for (int sound : {1, 0}) {
        SCOPED_TRACE(sound);
        prefs.setInt("Sound", sound);
        platform::AudioSource::clearPlayed();
        Forced f;
        f.velocity = 3.5f;
        openAndRest(6, f);
        const int ticks = int(platform::AudioSource::played().count("tick"));
        if (sound) {
            // Every slot that passes the marker at rest speed or slower is
            // heard; far more than a handful pass in 7 seconds.
            EXPECT_GT(ticks, 20);
            // The run takes over 400 frames, so a tick played on every frame would far exceed this
            // limit.
            EXPECT_LE(ticks, 60);
        } else {
            EXPECT_EQ(ticks, 0);
        }
        CaseScript::cs->CLoseAll();
        frame();
    }
}

}  // namespace
