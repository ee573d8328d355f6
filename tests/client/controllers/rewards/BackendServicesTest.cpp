/*
 * Runs the game client against a vault server and checks what the leaderboard, achievement and
 * free-opening views show. The tests put accounts on the server or sign in, open a panel, wait
 * until it has its reply and read the rows from the scene. Preferences, the log and the panel
 * singletons are shared state, so order matters: a name or rank is set before the save or level
 * check that uses it. The last test needs no server and feeds reply text straight to the parsers.
 */
#include "../sync/SyncFixture.h"

#include "controllers/cases/CaseScript.h"
#include "controllers/menu/HouseVideo.h"
#include "controllers/menu/MainMenu.h"
#include "controllers/menu/ServicesPanels.h"
#include "services/vault/BackendGameServices.h"

#include <QTimeZone>

namespace {

namespace ui = platform::ui;
using Board = platform::BackendGameServices;

// The game as the program runs it (achievements and the leaderboard on the backend, short house videos)
// against the real vault-server.
class BackendServicesTest : public VaultFixture {
protected:
    // The base SetUp comes first, before vault.url() is read for the options. The half-second load
    // delay and one-second video set the timing of the free-opening test. Startup requests are
    // drained at the end so that none is in flight when a test begins.
    void SetUp() override {
        VaultFixture::SetUp();
        GameOptions options;
        options.backend = vault.url().toString();
        options.backendServices = true;
        options.ads.loadDelay = 0.5;
        options.ads.videoLength = 1;
        ASSERT_NO_FATAL_FAILURE(launch(options));
        ASSERT_TRUE(runUntil([] { return platform::http().inFlight() == 0; }, 10));
    }

    static platform::BackendGameServices* backendServices() {
        return dynamic_cast<platform::BackendGameServices*>(&platform::gameServices());
    }
    // Another player's account with a save at that rank and experience.
    void player(const QString& account, int rank, int exp, const QString& name) {
        // name gets the lower-cased account and name2 the name the player chose; the board shows
        // name2, or a tag when it is empty.
        SaveData d;
        d.rank = rank;
        d.exp = exp;
        d.name = account.toLower();
        d.name2 = name;
        ASSERT_NO_FATAL_FAILURE(put(account, d));
    }
    // Signs in with a name the player's save chose, and saves, so that the player is on the board too.
    // (The save claims the name for the account, nobody else holding it.)
    void signInAs(const QString& name) {
        // The name is written after the sign-in and before Saving, so that the save carries it. A
        // fatal assertion here leaves just this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(signIn());
        prefs.setString(QStringLiteral("AnotherName"), name);
        SaveLoad::saveload->Saving(false);
        ASSERT_TRUE(settle());
    }
    // One board line as the scene shows it. The defaulted equality compares all five fields, so
    // whole lists can be checked with a single EXPECT_EQ.
    struct Row {
        int position;
        QString name;
        int rank;
        bool self;
        bool gap;
        bool operator==(const Row&) const = default;
    };
    // GoogleTest finds this by argument-dependent lookup, since Row is nested in the class that
    // declares the friend; failed comparisons then print readable rows.
    friend void PrintTo(const Row& r, std::ostream* os) {
        *os << r.position << " " << r.name.toStdString() << " " << r.rank << (r.self ? " self" : "")
            << (r.gap ? " gap" : "");
    }
    // Leaves the panel open, so that a test can go on to scroll or close it. The checks are EXPECT
    // because ASSERT macros return without a value and cannot be used in a function that returns a
    // list.
    QList<Row> openBoard() {
        MainMenu::mainMenu->LeaderBut();
        EXPECT_TRUE(shown("leaderpan"));
        EXPECT_TRUE(runUntil([] { return !ServicesPanels::servicesPanels->waiting(); }, 10));
        frame();
        QList<Row> rows;
        for (QQuickItem* r : ui::children(ServicesPanels::servicesPanels->leaderlist)) {
            rows.append(Row{r->property("position").toInt(), r->property("name").toString(),
                            r->property("rank").toInt(), r->property("self").toBool(),
                            r->property("gap").toBool()});
        }
        return rows;
    }
};

TEST_F(BackendServicesTest, TheLeaderboardListsPlayersByRankThenExperienceWithThePlayerMarked) {
    // The accounts are stored out of board order, so the sorting has work to do: Dana and Chen
    // share rank 12, and 500 experience puts Dana above Chen with 100.
    ASSERT_NO_FATAL_FAILURE(player("P-ANNA", 5, 0, "Anna"));
    ASSERT_NO_FATAL_FAILURE(player("P-BORIS", 30, 10, "Boris"));
    ASSERT_NO_FATAL_FAILURE(player("P-CHEN", 12, 100, "Chen"));
    ASSERT_NO_FATAL_FAILURE(player("P-DANA", 12, 500, "Dana"));
    ASSERT_NO_FATAL_FAILURE(player("P-NONAME", 8, 0, ""));
    ASSERT_NO_FATAL_FAILURE(signInAs("Me"));
    EXPECT_TRUE(backendServices()->isAuthenticated());

    const QList<Row> rows = openBoard();
    // P-NONAME chose no name: its tag.
    EXPECT_EQ(rows, (QList<Row>{{1, "Boris", 30, false, false},
                                {2, "Dana", 12, false, false},
                                {3, "Chen", 12, false, false},
                                {4, "Player #AAC9", 8, false, false},
                                {5, "Anna", 5, false, false},
                                {6, "Me", 1, true, false}}));
    EXPECT_FALSE(shown("leaderpan/leaderstate"));
    EXPECT_FALSE(shown("Note")) << "signed in and online: no notice";
    ServicesPanels::servicesPanels->Close();
    EXPECT_FALSE(shown("leaderpan"));
}

// The rows whole in sight in the board's list, and whether the pinned copy of the player's row shows.
struct BoardView {
    QStringList inSight;
    bool pinned;
};
// The list sits in the content item of its Flickable, so two parentItem() steps reach the
// Flickable itself. Without a list the result has no rows in sight.
BoardView boardView() {
    QQuickItem* list = ServicesPanels::servicesPanels->leaderlist;
    QQuickItem* flick = list ? list->parentItem()->parentItem() : nullptr;
    BoardView v{{}, ui::activeInHierarchy(ServicesPanels::servicesPanels->leaderself)};
    if (!flick)
        return v;
    // What the pinned copy covers at the bottom of the list is out of sight.
    const qreal top = flick->property("contentY").toReal();
    // With contentY 0, a height of 300 and a pinnedRoom of 40, the visible range ends at 260 while
    // the copy is pinned and at 300 otherwise.
    const qreal bottom = top + flick->height() - (v.pinned ? flick->property("pinnedRoom").toReal() : 0);
    for (QQuickItem* r : ui::children(list)) {
        // A row counts when both its edges lie within the range; half a pixel of slack absorbs
        // rounding in the layout.
        if (r->y() >= top - 0.5 && r->y() + r->height() <= bottom + 0.5)
            v.inSight << r->property("name").toString();
    }
    return v;
}

// The player's own row shows once: in the list when it is in sight there, else pinned under it; and
// the board shows at least six rows at a time besides.
TEST_F(BackendServicesTest, TheBoardShowsThePlayersRowOnceAndManyRowsAtATime) {
    for (int n = 0; n < 9; ++n)
        ASSERT_NO_FATAL_FAILURE(
            player(QStringLiteral("P-%1").arg(n), 20 + n, 0, QStringLiteral("Pro %1").arg(n)));
    ASSERT_NO_FATAL_FAILURE(signInAs("Me"));
    const QList<Row> rows = openBoard();
    ASSERT_EQ(rows.size(), 10);
    ASSERT_TRUE(rows.last().self);
    BoardView v = boardView();
    EXPECT_TRUE(v.pinned) << "the player's row, last, is out of sight at the top of the list";
    EXPECT_FALSE(v.inSight.contains("Me"));
    EXPECT_GE(v.inSight.size(), 6) << v.inSight.join(", ").toStdString();

    // Scrolled down to the player's row: the pinned copy goes, the list has the room.
    QQuickItem* flick = ServicesPanels::servicesPanels->leaderlist->parentItem()->parentItem();
    // The furthest scroll position is the content height plus the bottom margin, less the visible
    // height. std::max below keeps it at 0 when the content is shorter than the view.
    const qreal end = flick->property("contentHeight").toReal() + flick->property("bottomMargin").toReal() -
                      flick->height();
    flick->setProperty("contentY", std::max<qreal>(0, end));
    frame();
    v = boardView();
    EXPECT_FALSE(v.pinned);
    EXPECT_TRUE(v.inSight.contains("Me"));
    EXPECT_GE(v.inSight.size(), 6) << v.inSight.join(", ").toStdString();
    ServicesPanels::servicesPanels->Close();
}

TEST_F(BackendServicesTest, APlayerAmongTheFirstRowsIsNotRepeated) {
    ASSERT_NO_FATAL_FAILURE(player("P-ANNA", 5, 0, "Anna"));
    ASSERT_NO_FATAL_FAILURE(player("P-BORIS", 30, 10, "Boris"));
    ASSERT_NO_FATAL_FAILURE(signInAs("Me"));
    const QList<Row> rows = openBoard();
    ASSERT_EQ(rows.size(), 3);
    const BoardView v = boardView();
    EXPECT_EQ(v.inSight, QStringList({"Boris", "Anna", "Me"}));
    EXPECT_FALSE(v.pinned) << "the player's row is in sight already";
}

TEST_F(BackendServicesTest, APlayerOutsideTheBestFiftyComesAfterThemWithAGap) {
    // Ranks 100 to 150 put Pro 50 first and Pro 0 fifty-first. The board keeps fifty, Pro 1 being
    // the last of them, then adds the player at position 52: 51 rows with Pro 0 left out, which
    // the gap flag marks.
    for (int n = 0; n < 51; ++n)
        ASSERT_NO_FATAL_FAILURE(player(QStringLiteral("P-%1").arg(n, 2, 10, QLatin1Char('0')), 100 + n, 0,
                                       QStringLiteral("Pro %1").arg(n)));
    ASSERT_NO_FATAL_FAILURE(signInAs("Me"));
    const QList<Row> rows = openBoard();
    ASSERT_EQ(rows.size(), 51);
    EXPECT_EQ(rows.first(), (Row{1, "Pro 50", 150, false, false}));
    EXPECT_EQ(rows[49], (Row{50, "Pro 1", 101, false, false}));
    EXPECT_EQ(rows.last(), (Row{52, "Me", 1, true, true}));
}

TEST_F(BackendServicesTest, ARankUpAchievementIsKeptAndShownWithItsDate) {
    ASSERT_NO_FATAL_FAILURE(signInAs("Me"));
    platform::Log::clear();
    // Rank 9 with 9000 experience is enough for Levels() to reach rank 10, the goal of the first
    // achievement.
    prefs.setInt("Rank", 9);
    prefs.setInt("Exp", 9000);
    RankManager::rankManager->Levels();
    const QString first = RankManager::rankManager->achiv[0];
    ASSERT_TRUE(runUntil([&] { return logged(QString::fromUtf8("Получено достижение: ") + first); }, 10));
    EXPECT_TRUE(backendServices()->unlocked().contains(first));

    // The server is asked directly, past the client's own unlocked list, to show that the
    // achievement was stored. The tab in the comparison makes it cover the whole id, not the start
    // of a longer one.
    const platform::FormFields fields = {{"Id", kAccount}, {"Key", deviceKey()}};
    const platform::HttpResult kept = vault.post("/vault/achievements.php", fields);
    ASSERT_TRUE(kept.ok);
    EXPECT_TRUE(kept.text.startsWith(first + "\t"));

    RankManager::rankManager->AchivBut();
    EXPECT_TRUE(shown("achivpan"));
    ASSERT_TRUE(runUntil([] { return !ServicesPanels::servicesPanels->waiting(); }, 10));
    frame();
    const QList<QQuickItem*> rows = ui::children(ServicesPanels::servicesPanels->achivlist);
    ASSERT_EQ(rows.size(), 11);
    EXPECT_TRUE(rows[0]->property("unlocked").toBool());
    EXPECT_EQ(rows[0]->property("title").toString(), "Rookie Opener");
    EXPECT_EQ(rows[0]->property("detail").toString(), "Reach rank 10");
    EXPECT_EQ(rows[0]->property("when").toString(),
              "Unlocked " + QDate::currentDate().toString("yyyy-MM-dd"));
    for (int n = 1; n < 11; ++n) {
        EXPECT_FALSE(rows[n]->property("unlocked").toBool()) << n;
        EXPECT_EQ(rows[n]->property("when").toString(), "Locked");
    }
    EXPECT_EQ(rows[10]->property("detail").toString(), "Reach rank 250");
    EXPECT_EQ(text("achivpan/achivcount"), "1 of 11 unlocked");
    EXPECT_FALSE(shown("Note"));
}

TEST_F(BackendServicesTest, BeforeTheSignInTheViewsHaveNothingAndTheNoticeSaysSo) {
    EXPECT_FALSE(backendServices()->isAuthenticated());
    RankManager::rankManager->AchivBut();
    ASSERT_TRUE(runUntil([] { return !ServicesPanels::servicesPanels->waiting(); }, 10));
    EXPECT_EQ(text("achivpan/achivstate"), "Could not load. Check your connection and sign in.");
    EXPECT_TRUE(shown("achivpan/achivstate"));
    EXPECT_TRUE(ui::children(ServicesPanels::servicesPanels->achivlist).isEmpty());
    EXPECT_TRUE(shown("Note"));
    EXPECT_EQ(text("notetxt"), "No connection to Google Play Services");

    // The callback writes to these locals by reference, so the test waits for the answer before it
    // goes on. recorded starts as true so that false has to come from the callback.
    bool answered = false, recorded = true;
    backendServices()->reportProgress("CgkIcasesimRank010", 100, [&](bool ok) {
        answered = true;
        recorded = ok;
    });
    EXPECT_FALSE(answered) << "the answer comes later";
    ASSERT_TRUE(runUntil([&] { return answered; }, 5));
    EXPECT_FALSE(recorded);
}

TEST_F(BackendServicesTest, APlayerWaitsOutTheCooldownWatchesAHouseVideoAndOpensTheCaseFree) {
    ASSERT_TRUE(signIn());
    prefs.setInt("Coins", 40);
    MainMenu::mainMenu->caseandshop();
    // 10 s into the cool-down the video is asked for; half a second later it is on offer.
    ASSERT_TRUE(runUntil([this] { return visible("caseslist/rewardbut"); }, 12, 0.1));
    EXPECT_TRUE(shown("noteVideo"));
    click("caseslist/rewardbut");  // the first free case of the list
    EXPECT_TRUE(visible("housevideo"));
    ASSERT_TRUE(runUntil([] { return CaseScript::cs->opencase; }, 3, 0.1));
    EXPECT_FALSE(visible("housevideo"));
    EXPECT_EQ(CaseScript::cs->currentCase, 0);
    EXPECT_EQ(prefs.getInt("CaseCount"), 1);
    EXPECT_EQ(prefs.getInt("Coins"), 40);
    // The test waits for temp to reach 1 before it clicks savebttn, which keeps the drop; settle()
    // then lets the save reach the server, whose snapshot counts one case.
    ASSERT_TRUE(runUntil([] { return CaseScript::cs->temp == 1; }, 30));
    frame();
    click("savebttn");
    frame();
    EXPECT_EQ(SaveWeapon::saveWeapon->count(), 1) << "the free drop is kept";
    ASSERT_TRUE(settle());
    EXPECT_EQ(storedSnapshot(kAccount)->cases, 1);
}

TEST(BackendReplies, LinesThatAreNotRowsAreSkippedAndNamed) {
    // Three of the five lines are refused: one has no separate fields, one has a rank that is no
    // number and one has position 0. Position 52 right after 1 is accepted, since positions need
    // not be consecutive.
    QStringList problems;
    const auto board = Board::parseLeaderboard(
        "1\tAnna\t30\t0\n"
        "oops\n"
        "2\tBo\tthirty\t0\n"
        "0\tNobody\t3\t0\n"
        "52\tMe\t1\t1\n",
        &problems);
    ASSERT_EQ(board.size(), 2);
    EXPECT_EQ(board[0].name, "Anna");
    EXPECT_EQ(board[1].position, 52);
    EXPECT_TRUE(board[1].self);
    EXPECT_EQ(problems.size(), 3);

    // Emptied so that the count covers the second parse alone: A2 has no readable date and the
    // last line has no id. The good date is read as UTC, not as local time.
    problems.clear();
    const auto unlocked =
        Board::parseAchievements("A1\t2024-05-01 10:00:00\nA2\tlast week\n\tno id\n", &problems);
    ASSERT_EQ(unlocked.size(), 1);
    EXPECT_EQ(unlocked[0].at, QDateTime(QDate(2024, 5, 1), QTime(10, 0), QTimeZone::utc()));
    EXPECT_EQ(problems.size(), 2);
}

}  // namespace
