// The profile's name field and the name the chat speaks under, against a backend the test plays: the tiny
// responder for the sign-in and the backend's answers, a held transport for answers that take their time,
// and the chat over the fake wire.
#include "ChatFixture.h"
#include "NameTestSupport.h"
#include "HeldHttp.h"

#include "controllers/localisation/LokalizationManager.h"
#include "model/NameTexts.h"
#include "model/PlayerName.h"

namespace {

using localisation::Language;

using names::english;
using names::kTag;
const QString kNamePath = QStringLiteral("/vault/name.php");
const QString kCheckPath = QStringLiteral("/vault/namecheck.php");

QString field(const platform::HttpRequest& r, const QString& name) {
    for (const auto& [key, value] : r.fields) {
        if (key == name)
            return value;
    }
    return QString();
}

TEST(PlayerTag, IsFourHexDigitsOfAHashOfTheAccountId) {
    const struct {
        const char* account;
        const char* shown;
    } cases[] = {
        {"TEST-DEVICE-1", "Player #D8B5"},
        {"ALICE", "Player #BA6A"},
        {"BOB", "Player #C623"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayerName::tagOf(c.account), c.shown) << c.account;
}

class NameFieldTest : public FakeChatFixture {
protected:
    void SetUp() override {
        FakeChatFixture::SetUp();
        prefs.setString("Language", "English");
        ASSERT_TRUE(signIn());
        click("tabprofile");
    }
    void TearDown() override {
        FakeChatFixture::TearDown();  // the game first: its routines may wait on the held transport
        platform::HttpClient::install(nullptr);
    }
    // From now on the name endpoints answer when the test says; the rest goes to the tiny responder.
    HeldHttp& holdNames() {
        held_ = std::make_unique<HeldHttp>(platform::http());
        platform::HttpClient::install(held_.get());
        held_->hold(kNamePath);
        held_->hold(kCheckPath);
        return *held_;
    }
    void runFor(double seconds) {
        runUntil([] { return false; }, seconds);
    }
    static bool renaming() { return MainMenu::mainMenu->renaming(); }
    QString tone() const { return widget("profilepanel/namestate")->property("tone").toString(); }

    std::unique_ptr<HeldHttp> held_;
};

// The tick asks the backend and takes the name only when it is given; anything else says why under the
// field and leaves the player's name, the save and the field's text for another try.
TEST_F(NameFieldTest, TheBackendsAnswerDecidesTheName) {
    using Reply = FakeBackend;
    const struct {
        const char* what;
        FakeBackend::Reply reply;
        const localisation::Messages* said;  // none: the name is the player's
    } cases[] = {
        {"held by another account", Reply::text("taken", 409), &NameTexts::taken()},
        {"kept for nameless players", Reply::text("reserved", 400), &NameTexts::reserved()},
        {"no name at all", Reply::text("the name has control characters", 400), &NameTexts::invalid()},
        {"the key is refused", Reply::text("key mismatch", 403), &NameTexts::unchecked()},
        {"a backend without names", Reply::text("no such path", 404), &NameTexts::unchecked()},
        {"the backend fails", Reply::text("", 500), &NameTexts::unchecked()},
        {"an account the backend does not know", Reply::text(""), &NameTexts::unchecked()},
        {"a proxy's page", Reply::html("<html><body>Please wait</body></html>", 200),
         &NameTexts::unchecked()},
        {"the connection breaks", Reply::reset(), &NameTexts::unchecked()},
        {"no answer", Reply::stall(), &NameTexts::unchecked()},
        {"given", Reply::text("ok"), nullptr},
    };
    for (const auto& c : cases) {
        backend.answer(kNamePath, c.reply);
        const int saves = backend.count("/vault/getdata3.php");
        rename("Alice");
        ASSERT_TRUE(runUntil([] { return !renaming(); }, 30)) << c.what;
        ASSERT_TRUE(settle());
        frame();
        const FakeBackend::Request asked = backend.requests(kNamePath).last();
        EXPECT_EQ(asked.field("Id"), kAccount) << c.what;
        EXPECT_EQ(asked.field("Key"), deviceKey()) << c.what;
        EXPECT_EQ(asked.field("Name"), "Alice") << c.what;
        EXPECT_TRUE(widget("profilepanel/namebut")->isEnabled()) << c.what;
        if (!c.said) {
            EXPECT_EQ(profileName(), "Alice");
            EXPECT_EQ(text("profilepanel/IF"), "Alice");
            EXPECT_EQ(prefs.getString("AnotherName"), "Alice");
            EXPECT_EQ(nameState(), "");
            ASSERT_EQ(backend.count("/vault/getdata3.php"), saves + 1);
            const auto saved =
                SaveData::fromJson(backend.requests("/vault/getdata3.php").last().field("SaveFile"));
            ASSERT_TRUE(saved);
            EXPECT_EQ(saved->name2, "Alice");
            continue;
        }
        EXPECT_EQ(nameState(), english(*c.said)) << c.what;
        EXPECT_EQ(tone(), c.said == &NameTexts::unchecked() ? "" : "bad") << c.what;
        EXPECT_EQ(profileName(), kTag) << c.what;
        EXPECT_EQ(text("profilepanel/IF"), "Alice") << c.what << ": the typed name stays for another try";
        EXPECT_EQ(prefs.getString("AnotherName"), "") << c.what << ": the player stays nameless";
        EXPECT_EQ(backend.count("/vault/getdata3.php"), saves) << c.what << ": nothing is saved";
    }
    for (const QString& line : platform::Log::lines())
        EXPECT_FALSE(line.contains(deviceKey())) << line.toStdString();
}

// Giving the name back (an empty field, or the own tag typed in) asks for the empty name; asking for the
// name the player has, or for none while nameless, asks nothing.
TEST_F(NameFieldTest, AnEmptyFieldOrTheOwnTagGivesTheNameBack) {
    backend.answer(kNamePath, FakeBackend::text("ok"));
    rename("Alice");
    ASSERT_TRUE(runUntil([] { return !renaming(); }, 30));
    ASSERT_EQ(profileName(), "Alice");
    const struct {
        const char* typed;
        int asked;  // requests to the name endpoint
        const char* shown;
    } cases[] = {
        {"Alice", 0, "Alice"},    // the player's own name
        {"", 1, "Player #D8B5"},  // given back
        {"", 0, "Player #D8B5"},  // nameless already
        {"Alice", 1, "Alice"},
        {"player #d8b5", 1, "Player #D8B5"},   // the own tag, in any case
        {"test-device-1", 0, "Player #D8B5"},  // the device's id is no name: nameless already
    };
    for (const auto& c : cases) {
        const int before = backend.count(kNamePath);
        rename(c.typed);
        ASSERT_TRUE(runUntil([] { return !renaming(); }, 30));
        frame();
        EXPECT_EQ(backend.count(kNamePath) - before, c.asked) << c.typed;
        if (c.asked) {
            EXPECT_EQ(backend.requests(kNamePath).last().field("Name"),
                      QString(c.shown == kTag ? "" : c.typed));
        }
        EXPECT_EQ(profileName(), c.shown) << c.typed;
        EXPECT_EQ(text("profilepanel/IF"), c.shown) << c.typed;
        EXPECT_EQ(nameState(), "") << c.typed;
    }
}

// While the player types, the field asks after a pause in the typing, one question at a time, drops
// answers about a text it no longer holds, and says what the backend answered in the player's language.
TEST_F(NameFieldTest, WhileThePlayerTypesTheFieldAsksAfterAPauseOneQuestionAtATime) {
    HeldHttp& net = holdNames();
    for (const char* typed : {"A", "Al", "Ali"}) {
        typeName(typed);
        runFor(MainMenu::kNameCheckPause / 3);
    }
    EXPECT_TRUE(net.asked(kCheckPath).isEmpty()) << "asked while the player was typing";
    ASSERT_TRUE(runUntil([&] { return net.asked(kCheckPath).size() == 1; }, 5));
    EXPECT_EQ(field(net.asked(kCheckPath)[0], "Name"), "Ali");
    EXPECT_EQ(field(net.asked(kCheckPath)[0], "Id"), kAccount);
    EXPECT_EQ(field(net.asked(kCheckPath)[0], "Key"), deviceKey());

    // The question is on its way; the player types on: no second question until its answer is in.
    typeName("Alice");
    runFor(3 * MainMenu::kNameCheckPause);
    EXPECT_EQ(net.asked(kCheckPath).size(), 1);
    net.answer(kCheckPath, HeldHttp::reply(200, "free"));  // about "Ali"
    ASSERT_TRUE(runUntil([&] { return net.asked(kCheckPath).size() == 2; }, 5));
    EXPECT_EQ(field(net.asked(kCheckPath)[1], "Name"), "Alice");
    EXPECT_EQ(nameState(), "") << "an answer about another text";
    net.answer(kCheckPath, HeldHttp::reply(200, "taken"));
    ASSERT_TRUE(runUntil([this] { return !nameState().isEmpty(); }, 5));
    EXPECT_EQ(nameState(), "This name is taken by another player.");
    EXPECT_EQ(tone(), "bad");

    // The line follows the language at once, and leaves with the text it speaks of.
    LokalizationManager::lokalizationManager->Russian();
    frame();
    EXPECT_EQ(nameState(), "Это имя уже занято другим игроком.");
    typeName("Alicia");
    EXPECT_EQ(nameState(), "");
    ASSERT_TRUE(runUntil([&] { return net.waiting(kCheckPath) == 1; }, 5));
    net.answer(kCheckPath, HeldHttp::reply(200, "free"));
    ASSERT_TRUE(runUntil([this] { return !nameState().isEmpty(); }, 5));
    EXPECT_EQ(nameState(), "Это имя свободно.");
    EXPECT_EQ(tone(), "good");

    // What the backend may answer, and what the line says of it.
    LokalizationManager::lokalizationManager->Japanese();
    const struct {
        const char* typed;
        platform::HttpResult answer;
        const localisation::Messages* said;
    } answers[] = {
        {"Bob", HeldHttp::reply(200, "yours"), nullptr},
        {"Bobby", HeldHttp::reply(200, "taken"), &NameTexts::taken()},
        {"Player #0042", HeldHttp::reply(400, "reserved"), &NameTexts::reserved()},
        {"Bo\tb", HeldHttp::reply(400, "bad name"), &NameTexts::invalid()},
        {"Bobo", HeldHttp::reply(404, "no such path"), &NameTexts::unchecked()},
        {"Boba", platform::HttpResult{false, 0, "", "Connection refused"}, &NameTexts::unchecked()},
        {"Bobi", HeldHttp::reply(200, "maybe"), &NameTexts::unchecked()},
    };
    for (const auto& a : answers) {
        typeName(a.typed);
        ASSERT_TRUE(runUntil([&] { return net.waiting(kCheckPath) == 1; }, 5)) << a.typed;
        net.answer(kCheckPath, a.answer);
        runFor(0.2);
        EXPECT_EQ(nameState(), a.said ? (*a.said)[int(Language::Japanese)] : QString()) << a.typed;
    }

    // Nothing is asked about an empty field, the own tag or the device's id: they give the name back.
    const qsizetype asked = net.asked(kCheckPath).size();
    for (const QString& typed : {QString(), kTag, QStringLiteral("TEST-DEVICE-1")}) {
        typeName(typed);
        runFor(2 * MainMenu::kNameCheckPause);
        EXPECT_EQ(nameState(), "") << typed.toStdString();
    }
    EXPECT_EQ(net.asked(kCheckPath).size(), asked);
}

// Every remark the field can make fits the line under it, in every language.
TEST_F(NameFieldTest, EveryRemarkFitsUnderTheFieldInEveryLanguage) {
    HeldHttp& net = holdNames();
    QQuickItem* line = widget("profilepanel/namestate");
    ASSERT_TRUE(line);
    const std::pair<const char*, platform::HttpResult> remarks[] = {
        {"free", HeldHttp::reply(200, "free")},           {"taken", HeldHttp::reply(200, "taken")},
        {"reserved", HeldHttp::reply(400, "reserved")},   {"invalid", HeldHttp::reply(400, "bad name")},
        {"unchecked", HeldHttp::reply(503, "try later")},
    };
    LokalizationManager* languages = LokalizationManager::lokalizationManager;
    void (LokalizationManager::*const routines[])() = {
        &LokalizationManager::Russian,    &LokalizationManager::English,  &LokalizationManager::Chinese,
        &LokalizationManager::Korean,     &LokalizationManager::Japanese, &LokalizationManager::Spanish,
        &LokalizationManager::Portuguese, &LokalizationManager::French,   &LokalizationManager::German,
    };
    for (const auto& [what, answer] : remarks) {
        typeName(QStringLiteral("Name %1").arg(what));
        ASSERT_TRUE(runUntil([&] { return net.waiting(kCheckPath) == 1; }, 5)) << what;
        net.answer(kCheckPath, answer);
        ASSERT_TRUE(runUntil([this] { return !nameState().isEmpty(); }, 5)) << what;
        for (const auto routine : routines) {
            (languages->*routine)();
            frame();
            EXPECT_LE(line->property("implicitWidth").toDouble(), line->width())
                << what << " in " << prefs.getString("Language").toStdString() << ": "
                << nameState().toStdString();
        }
    }
}

// The tick while a question is on its way: the question's answer is out of date, the tick's counts.
TEST_F(NameFieldTest, TheTicksAnswerOutweighsAQuestionOnItsWay) {
    HeldHttp& net = holdNames();
    typeName("Alice");
    ASSERT_TRUE(runUntil([&] { return net.waiting(kCheckPath) == 1; }, 5));
    click("profilepanel/namebut");
    EXPECT_FALSE(widget("profilepanel/namebut")->isEnabled()) << "one change at a time";
    ASSERT_EQ(net.waiting(kNamePath), 1);
    net.answer(kNamePath, HeldHttp::reply(409, "taken"));
    ASSERT_TRUE(runUntil([] { return !renaming(); }, 5));
    frame();
    EXPECT_EQ(nameState(), "This name is taken by another player.");
    net.answer(kCheckPath, HeldHttp::reply(200, "free"));
    runFor(0.5);
    EXPECT_EQ(nameState(), "This name is taken by another player.");
    EXPECT_EQ(profileName(), kTag);
    EXPECT_EQ(net.asked(kCheckPath).size(), 1);
}

// Rename, then open the chat at once: the chat waits for the backend's answer, then connects asking for
// the name the player has then, and speaks under the name the service gives.
struct RenameThenChat {
    const char* what;
    platform::HttpResult answer;  // to the rename
    const char* askedFor;         // the connect's user id
    const char* given;            // the name in the service's connected frame ("" for none)
    const char* speaksAs;
};

void PrintTo(const RenameThenChat& c, std::ostream* os) {
    *os << c.what;
}

class RenameThenChatTest : public NameFieldTest, public ::testing::WithParamInterface<RenameThenChat> {};

TEST_P(RenameThenChatTest, TheChatWaitsForTheRenameAndSpeaksUnderTheGivenName) {
    const RenameThenChat& c = GetParam();
    HeldHttp& net = holdNames();
    rename("Alice");
    openChat();
    runFor(2);
    EXPECT_EQ(FakeChatClient::wire().opened, 0) << "the chat connected before the name was settled";
    EXPECT_TRUE(blocked());
    EXPECT_TRUE(spinning());
    EXPECT_TRUE(logged("Chat: waiting for the new name"));

    net.answer(kNamePath, c.answer);
    ASSERT_TRUE(runUntil([] { return FakeChatClient::wire().opened == 1; }, 5));
    wire().opens();
    ASSERT_EQ(FakeChatClient::sent("connect").size(), 1);
    EXPECT_EQ(FakeChatClient::sent("connect")[0]["userId"], c.askedFor);
    QJsonObject connected{{"op", "connected"}};
    if (*c.given)
        connected.insert("name", c.given);
    wire().says(connected);
    frame();
    subscribed(true);
    EXPECT_TRUE(chat()->_connected);
    EXPECT_FALSE(blocked());
    EXPECT_EQ(chat()->_name, c.speaksAs);

    // The player's own line comes back under that name: it is no longer waiting, so a refusal that
    // follows is not the player's and says nothing.
    send("hello");
    wire().relays("general", {c.speaksAs}, {"hello"});
    frame();
    wire().says({{"op", "refused"}, {"reason", "rate"}, {"message", "not yours"}});
    frame();
    EXPECT_EQ(notice(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Renames, RenameThenChatTest,
    ::testing::Values(RenameThenChat{"given", HeldHttp::reply(200, "ok"), "Alice", "Alice", "Alice"},
                      RenameThenChat{"given, the service silent", HeldHttp::reply(200, "ok"), "Alice", "",
                                     "Alice"},
                      RenameThenChat{"refused", HeldHttp::reply(409, "taken"), "Player #D8B5", "Player #D8B5",
                                     "Player #D8B5"},
                      RenameThenChat{"no answer", platform::HttpResult{false, 0, "", "Operation canceled"},
                                     "Player #D8B5", "Player #D8B5", "Player #D8B5"}),
    [](const ::testing::TestParamInfo<RenameThenChat>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// The service names the connection; the name asked for counts only while it says nothing (or nonsense).
TEST_F(NameFieldTest, TheServiceDecidesTheNameThePlayerSpeaksUnder) {
    const struct {
        const char* chosen;
        QJsonValue given;  // undefined: no name in the frame
        const char* speaksAs;
    } cases[] = {
        {"", QJsonValue::Undefined, "Player #D8B5"},
        {"Alice", QJsonValue::Undefined, "Alice"},
        {"Alice", "Player #D8B5", "Player #D8B5"},  // a name the account does not hold
        {"", "Bob", "Bob"},
        {"Alice", "  ", "Alice"},
        {"Alice", 42, "Alice"},
        {"Alice", QString(65, u'x'), "Alice"},
    };
    for (const auto& c : cases) {
        prefs.setString("AnotherName", c.chosen);
        const int opened = FakeChatClient::wire().opened;
        openChat();
        ASSERT_TRUE(runUntil([&] { return FakeChatClient::wire().opened == opened + 1; }, 5)) << c.chosen;
        wire().opens();
        EXPECT_EQ(FakeChatClient::sent("connect").last()["userId"],
                  PlayerName::leavesNameless(c.chosen) ? kTag : QString::fromUtf8(c.chosen));
        QJsonObject connected{{"op", "connected"}};
        if (!c.given.isUndefined())
            connected.insert("name", c.given);
        wire().says(connected);
        frame();
        subscribed(true);
        EXPECT_EQ(chat()->_name, c.speaksAs) << c.chosen;
        wire().drops();
        frame();
        click("tabprofile");
    }
}

// A rename while the chat is joined or connecting moves the chat to the new name, even when the service
// took the connection under the old one.
TEST_F(NameFieldTest, ARenameMovesTheChatToTheNewName) {
    HeldHttp& net = holdNames();
    openChat();
    accepted();
    subscribed(true);
    ASSERT_EQ(chat()->_name, kTag);
    click("tabprofile");
    rename("Zed");
    net.answer(kNamePath, HeldHttp::reply(200, "ok"));
    ASSERT_TRUE(runUntil([] { return !renaming(); }, 5));
    EXPECT_EQ(chat()->_name, "Zed");
    EXPECT_TRUE(chat()->_connected);

    wire().drops();
    frame();
    openChat();
    wire().opens();
    EXPECT_EQ(FakeChatClient::sent("connect").last()["userId"], "Zed");
    click("tabprofile");
    rename("Yan");
    net.answer(kNamePath, HeldHttp::reply(200, "ok"));
    ASSERT_TRUE(runUntil([] { return !renaming(); }, 5));
    wire().says({{"op", "connected"}, {"name", "Zed"}});  // the service took it before the rename
    frame();
    EXPECT_EQ(chat()->_name, "Yan");
}

}  // namespace
