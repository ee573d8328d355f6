/*
 * Drives the main menu directly and reads back widgets, log lines, sounds and opened links to
 * check the version panel, the player's id, the outside links and the leaderboard button. Each
 * test first puts the widgets into a state that a correct call must change or must leave alone.
 * The version tests need one frame after GetVer(), because the scripted reply arrives from the
 * event loop.
 */
#include "RewardsFixture.h"

#include "model/OutsideLinks.h"
#include "controllers/presentation/ButtonsAudio.h"

namespace {

namespace ui = platform::ui;

const QString kVersion = QStringLiteral("/vault/version3.php");

using VersionLinksTest = RewardsFixture;

struct VersionReply {
    const char* reply;
    bool outdated;
};

// The reply is compared exactly: "121" hides the panel, while "121 " with its trailing space, an
// empty text and an HTML error page all show it.
class VersionTest : public RewardsFixture, public ::testing::WithParamInterface<VersionReply> {};

TEST_P(VersionTest, OnlyThisBuildsNumberHidesTheOutdatedPanel) {
    const VersionReply& v = GetParam();
    backend.answer(kVersion, QString::fromUtf8(v.reply));
    ui::setShown(widget("noverspan"), !v.outdated);  // the reply decides, whatever the panel was
    menu()->GetVer();
    frame(kDt);
    ASSERT_EQ(backend.sent(kVersion).size(), 1);
    EXPECT_EQ(backend.sent(kVersion)[0].method, platform::HttpRequest::PostForm);
    EXPECT_TRUE(backend.sent(kVersion)[0].fields.isEmpty());
    EXPECT_EQ(shown("noverspan"), v.outdated);
    EXPECT_TRUE(logged(QString::fromUtf8("Login5 Сервер ответил: ") + QString::fromUtf8(v.reply)));
}

INSTANTIATE_TEST_SUITE_P(Replies, VersionTest,
                         ::testing::Values(VersionReply{"121", false}, VersionReply{"122", true},
                                           VersionReply{"121 ", true}, VersionReply{"", true},
                                           VersionReply{"<html>502</html>", true}));

TEST_F(VersionLinksTest, AFailedVersionCheckLeavesThePanelAsItIs) {
    backend.fail(kVersion, "Connection refused");
    // Both starting states are tried, because a handler that forced the panel either way on an
    // error would still pass with one of them.
    for (const bool was : {true, false}) {
        ui::setShown(widget("noverspan"), was);
        menu()->GetVer();
        frame(kDt);
        EXPECT_EQ(shown("noverspan"), was);
    }
    // One line for each of the two passes.
    EXPECT_EQ(platform::Log::lines().count(QString::fromUtf8("ОшибкаConnection refused")), 2);
}

TEST_F(VersionLinksTest, CopyPutsTheIdIntoTheFourFields) {
    // The first pass has no stored id and expects empty fields, so the "stale" text must be
    // overwritten even when there is nothing to copy.
    for (const QString& id : {QString(), QStringLiteral("TEST-DEVICE-1")}) {
        SCOPED_TRACE(id.toStdString());
        if (id.isEmpty())
            prefs.deleteAll();  // no id stored
        else
            prefs.setString("googleid", id);
        // The suffixes give the widget names: "" is "myidinput", "2" is "myidinput2", and so on.
        for (const QString n : {"", "2", "3", "4"}) {
            ui::show(widget("myidbut" + n));
            ui::hide(widget("myid" + n));
            ui::setText(widget("myidinput" + n), "stale");
        }
        menu()->Copy();
        for (const QString n : {"", "2", "3", "4"}) {
            EXPECT_EQ(text("myidinput" + n), id) << n.toStdString();
            EXPECT_FALSE(shown("myidbut" + n));
            EXPECT_TRUE(shown("myid" + n));
        }
    }
}

TEST_F(VersionLinksTest, TheLinksOpenTheirPages) {
    const OutsideLinks& links = menu()->links;
    ASSERT_TRUE(links.problems.isEmpty()) << links.problems.join("; ").toStdString();
    menu()->Like();
    menu()->updatever();
    menu()->anothergame();
    menu()->VK();
    // The store link is expected twice, once for Like() and once for updatever().
    EXPECT_EQ(device.openedLinks(), (QList<QUrl>{links.store, links.store, links.otherGame, links.social}));
    for (const QUrl& link : device.openedLinks())
        EXPECT_EQ(link.scheme(), "https");
}

TEST_F(VersionLinksTest, LinksThatAreNotHttpsOrTheStoreAreRefused) {
    // Only the store link may use the market scheme. The javascript and the plain http link are
    // both dropped and left empty, which gives the two problems counted below.
    const OutsideLinks links = OutsideLinks::fromJson(
        R"json({"store": "market://details?id=com.example.game", "otherGame": "javascript:alert(1)",
                "social": "http://example.com/page"})json",
        "links.json");
    EXPECT_EQ(links.store, QUrl("market://details?id=com.example.game"));
    EXPECT_TRUE(links.otherGame.isEmpty());
    EXPECT_TRUE(links.social.isEmpty());
    EXPECT_EQ(links.problems.size(), 2);

    // Text that cannot be parsed gives empty links and a reported problem.
    const OutsideLinks broken = OutsideLinks::fromJson("not json", "links.json");
    EXPECT_TRUE(broken.store.isEmpty() && broken.otherGame.isEmpty() && broken.social.isEmpty());
    EXPECT_FALSE(broken.problems.isEmpty());

    // A button without its link opens nothing and says so in the log.
    menu()->links = links;
    menu()->VK();
    EXPECT_TRUE(device.openedLinks().isEmpty());
    EXPECT_TRUE(logged("No community link is set (data/links.json)"));
}

TEST_F(VersionLinksTest, TheLeaderboardButtonTellsWhenItCannotShowAnything) {
    struct Case {
        bool online, signedIn, notice;
    };
    // Being offline or being signed out is each enough for the notice.
    for (const Case c : {Case{true, true, false}, Case{false, true, true}, Case{true, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.online << c.signedIn);
        device.setOnline(c.online);
        services.setAuthenticated(c.signedIn);
        ui::hide(widget("Note"));
        ui::setText(widget("notetxt"), "");
        platform::AudioSource::clearPlayed();
        // The counter runs on through the cases, so each press is measured against the count
        // before it.
        const int views = services.leaderboardViews();
        menu()->LeaderBut();
        EXPECT_EQ(services.leaderboardViews(), views + 1) << "the view is asked for in any case";
        EXPECT_EQ(shown("Note"), c.notice);
        EXPECT_EQ(text("notetxt"), c.notice ? "No connection to Google Play Services" : "");
        EXPECT_EQ(platform::AudioSource::played(),
                  c.notice ? QStringList{ButtonsAudio::buttonsAudio->ErrorSound.name} : QStringList{});
        EXPECT_TRUE(shown("leaderpan"));
    }
}

}  // namespace
