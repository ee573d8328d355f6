// A name belongs to one account: the game, through its profile and its chat tab, and other players
// against the real vault-server.
#include "ChatServerFixture.h"
#include "NameTestSupport.h"

#include "controllers/localisation/LokalizationManager.h"
#include "model/NameTexts.h"
#include "model/PlayerName.h"
#include "controllers/menu/ServicesPanels.h"
#include "services/vault/BackendGameServices.h"

namespace {

namespace ui = platform::ui;

using names::english;
using names::kTag;

class NamesServerTest : public ChatServerFixture {
protected:
    void SetUp() override {
        ChatServerFixture::SetUp();
        prefs.setString("Language", "English");
    }

    // A player who holds `name` (asked for through the backend, never saved), in the chat's "general".
    ChatPeer& holder(const QString& id, const QString& name) {
        ChatPeer& p = peer(name);
        p.useAccount(id);
        EXPECT_TRUE(p.registerNameless(vault));
        EXPECT_EQ(p.takeName(vault, name), "ok") << name.toStdString();
        joinChat(p);
        return p;
    }
    // A player of the chat without a name of its own, whatever it asks for when it connects.
    ChatPeer& nameless(const QString& id, const QString& asksFor) {
        ChatPeer& p = peer(asksFor);
        p.useAccount(id);
        EXPECT_TRUE(p.registerNameless(vault));
        joinChat(p);
        return p;
    }
    void joinChat(ChatPeer& p) {
        EXPECT_TRUE(p.connectTo(vault.url()));
        EXPECT_TRUE(until([&p] { return p.connected(); }, 20)) << p.name().toStdString() << " never got in";
        p.subscribe({QStringLiteral("general")});
        EXPECT_TRUE(until([&p] { return p.joined(); }, 20)) << p.name().toStdString() << " never joined";
    }

    bool renamed() {
        return until([] { return !MainMenu::mainMenu->renaming(); }, 30);
    }
    // Types the name, waits for what the field says of it, then presses the tick and waits for the answer.
    void tryName(const QString& name, QString* whileTyping, QString* afterTick) {
        typeName(name);
        until([this] { return !nameState().isEmpty(); }, 10);
        *whileTyping = nameState();
        click(QStringLiteral("profilepanel/namebut"));
        ASSERT_TRUE(renamed());
        frame();
        *afterTick = nameState();
    }
    void openChatAndJoin() {
        openChat();
        ASSERT_TRUE(until([this] {
            return chat()->_connected && lines().contains(chat()->_name + ": joined.");
        })) << history().toStdString();
    }
    bool heardWhisper(const ChatPeer& p, const QString& text) {
        return until(
            [&] {
                for (const ChatPeer::Heard& h : p.whispers) {
                    if (h.text == text)
                        return true;
                }
                return false;
            },
            30);
    }
    // Whether any of the texts holds four or more characters in a row of the id, in any letter case.
    static bool showsPartOf(const QString& id, const QStringList& texts) {
        for (qsizetype at = 0; at + 4 <= id.size(); ++at) {
            const QString piece = id.mid(at, 4);
            for (const QString& t : texts) {
                if (t.contains(piece, Qt::CaseInsensitive))
                    return true;
            }
        }
        return false;
    }
};

// Another account holds "Alice": the profile refuses her name in every guise, while the player types and
// at the tick, and keeps the player's own; a free name is taken, and is then the player's alone.
TEST_F(NamesServerTest, AHeldNameCannotBeTakenInAnyGuise) {
    ChatPeer& alice = holder(QStringLiteral("ALICE-PHONE"), QStringLiteral("Alice"));
    ASSERT_TRUE(signIn());
    click(QStringLiteral("tabprofile"));
    const QString taken = english(NameTexts::taken());
    const QString reserved = english(NameTexts::reserved());
    const struct {
        const char* what;
        QString typed;
        QString said;
    } cases[] = {
        {"as she wrote it", QStringLiteral("Alice"), taken},
        {"in small letters", QStringLiteral("alice"), taken},
        {"in capitals", QStringLiteral("ALICE"), taken},
        {"with a Cyrillic A", QStringLiteral("\u0410lice"), taken},
        {"with Cyrillic a and e", QStringLiteral("\u0430lic\u0435"), taken},
        {"in full-width letters", QStringLiteral("\uFF21\uFF4C\uFF49\uFF43\uFF45"), taken},
        {"with a soft hyphen inside", QStringLiteral("Al\u00ADice"), taken},
        {"with a zero-width space inside", QStringLiteral("Al\u200Bice"), taken},
        {"between spaces", QStringLiteral("  Alice  "), taken},
        {"the nameless players' word", QStringLiteral("Player"), reserved},
        {"another player's tag", QStringLiteral("player #ab12"), reserved},
        {"a tag without its space", QStringLiteral("PLAYER#AB12"), reserved},
        {"a tag in full-width letters", QStringLiteral("\uFF30layer #0000"), reserved},
    };
    for (const auto& c : cases) {
        QString whileTyping, afterTick;
        ASSERT_NO_FATAL_FAILURE(tryName(c.typed, &whileTyping, &afterTick));
        EXPECT_EQ(whileTyping, c.said) << c.what;
        EXPECT_EQ(afterTick, c.said) << c.what;
        EXPECT_EQ(profileName(), kTag) << c.what;
        EXPECT_EQ(prefs.getString("AnotherName"), "") << c.what << ": the player stays nameless";
    }
    EXPECT_EQ(alice.takeName(vault, QStringLiteral("Alice")), "ok") << "the name is still hers";

    QString whileTyping, afterTick;
    ASSERT_NO_FATAL_FAILURE(tryName(QStringLiteral("Alicia"), &whileTyping, &afterTick));
    EXPECT_EQ(whileTyping, english(NameTexts::free()));
    EXPECT_EQ(afterTick, "");
    EXPECT_EQ(profileName(), "Alicia");
    EXPECT_EQ(alice.takeName(vault, QStringLiteral("alicia")), "taken");
}

// Two honest players choose the same name: the first has it, the second is told so, and a private message
// to that name reaches the first only.
TEST_F(NamesServerTest, OfTwoPlayersChoosingOneNameTheSecondIsRefused) {
    ChatPeer& bob = nameless(QStringLiteral("BOB-PHONE"), QStringLiteral("bob"));
    ChatPeer& carol = nameless(QStringLiteral("CAROL-PHONE"), QStringLiteral("carol"));
    ASSERT_TRUE(signIn());
    click(QStringLiteral("tabprofile"));
    QString whileTyping, afterTick;
    ASSERT_NO_FATAL_FAILURE(tryName(QStringLiteral("Zed"), &whileTyping, &afterTick));
    ASSERT_EQ(profileName(), "Zed");
    for (const char* same : {"Zed", "zed", "\uFF3A\uFF45\uFF44"})
        EXPECT_EQ(carol.takeName(vault, QString::fromUtf8(same)), "taken") << same;

    openChatAndJoin();
    EXPECT_EQ(chat()->_name, "Zed");
    bob.whisper(QStringLiteral("zed"), QStringLiteral("for Zed"));
    bob.whisper(carol.spokenName(), QStringLiteral("for carol"));
    ASSERT_TRUE(heardWhisper(carol, QStringLiteral("for carol")));
    // The service names the conversation; the line is the sender's and ends in the text.
    EXPECT_TRUE(until([&] {
        const QStringList shown = lines();
        return std::any_of(shown.cbegin(), shown.cend(), [&](const QString& l) {
            return l.startsWith(bob.spokenName() + QStringLiteral(" → ")) &&
                   l.endsWith(QStringLiteral(": for Zed"));
        });
    })) << history().toStdString();
    for (const ChatPeer::Heard& h : carol.whispers)
        EXPECT_NE(h.text, "for Zed");
}

// A private message goes to the one account a name belongs to; to a name nobody holds, or a tag of no one
// in the chat, it goes nowhere and the player is told.
TEST_F(NamesServerTest, APrivateMessageToNoOneIsRefused) {
    ChatPeer& bob = nameless(QStringLiteral("BOB-PHONE"), QStringLiteral("bob"));
    joinGame(QStringLiteral("Alice"));
    for (const QString& nobody : {QStringLiteral("Nobody"), QStringLiteral("Player #0000"), QString()}) {
        send(nobody + QStringLiteral("-anyone there?"));
        ASSERT_TRUE(until([this] { return !notice().isEmpty(); }, 30)) << nobody.toStdString();
        EXPECT_EQ(notice(), "No player goes by that name. Write the name, a hyphen, then your message.");
        EXPECT_EQ(input(), nobody + QStringLiteral("-anyone there?"));
        ui::setText(widget(QStringLiteral("_input")), QString());
        idle(5);  // the notice goes
    }
    send(bob.spokenName() + QStringLiteral("-you there?"));
    EXPECT_TRUE(heardWhisper(bob, QStringLiteral("you there?")));
    EXPECT_TRUE(chat()->_connected);
}

// Someone who does not hold "Alice" cannot speak under it nor read what is written to her: neither the game
// whose save names her (the tampered save is kept, the name is not given), nor a client that asks the chat
// for her name.
TEST_F(NamesServerTest, AnImpostorCannotSpeakAsTheHolderNorReadHerMessages) {
    ChatPeer& alice = holder(QStringLiteral("ALICE-PHONE"), QStringLiteral("Alice"));
    ChatPeer& bob = nameless(QStringLiteral("BOB-PHONE"), QStringLiteral("bob"));
    ChatPeer& mallory = nameless(QStringLiteral("MALLORY-PHONE"), QStringLiteral("Alice"));
    const QString malloryTag = PlayerName::tagOf(QStringLiteral("MALLORY-PHONE"));
    EXPECT_EQ(mallory.spokenName(), malloryTag);

    ASSERT_TRUE(signIn());
    prefs.setString(QStringLiteral("AnotherName"), QStringLiteral("Alice"));
    save();
    ASSERT_TRUE(settle());
    const std::optional<SaveData> kept = storedSnapshot(kAccount);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->name2, "Alice") << "a save is never refused for its name";
    openChatAndJoin();
    EXPECT_EQ(chat()->_name, kTag);
    EXPECT_TRUE(hears(alice, kTag + ": joined."));

    send(QStringLiteral("I am Alice"));
    mallory.say(QStringLiteral("No, I am Alice"));
    EXPECT_TRUE(hears(alice, kTag + ": I am Alice"));
    EXPECT_TRUE(hears(alice, malloryTag + ": No, I am Alice"));
    EXPECT_TRUE(gameShows(malloryTag + ": No, I am Alice"));
    for (const QString& line : alice.lines())
        EXPECT_FALSE(line.startsWith(QStringLiteral("Alice: "))) << line.toStdString();

    // Written to Alice, then to each impostor by its own name: once theirs are in, hers would be too.
    bob.whisper(QStringLiteral("Alice"), QStringLiteral("for Alice only"));
    bob.whisper(kTag, QStringLiteral("for the game"));
    bob.whisper(malloryTag, QStringLiteral("for mallory"));
    ASSERT_TRUE(heardWhisper(alice, QStringLiteral("for Alice only")));
    ASSERT_TRUE(gameShows(bob.spokenName() + " → " + kTag + ": for the game"));
    ASSERT_TRUE(heardWhisper(mallory, QStringLiteral("for mallory")));
    EXPECT_FALSE(history().contains(QStringLiteral("for Alice only"))) << history().toStdString();
    for (const ChatPeer::Heard& h : mallory.whispers)
        EXPECT_NE(h.text, "for Alice only");
}

// A save of an earlier run named the player after someone who holds that name now: the sign-in shows the
// player as nameless and says why; a name nobody holds is claimed for the account.
TEST_F(NamesServerTest, TheSignInKeepsAChosenNameOnlyWhileTheAccountCanHoldIt) {
    holder(QStringLiteral("ALICE-PHONE"), QStringLiteral("Alice"));
    const struct {
        const char* what;
        const char* saved;
        const char* shown;
        bool told;
    } cases[] = {
        {"another account holds it", "Alice", "Player #D8B5", true},
        {"nobody holds it", "Alicia", "Alicia", false},
    };
    for (const auto& c : cases) {
        SaveData d;
        d.name = QStringLiteral("test-device-1");
        d.name2 = QString::fromUtf8(c.saved);
        ASSERT_NO_FATAL_FAILURE(put(kAccount, d));
        restartGame();
        ASSERT_TRUE(signIn()) << c.what;
        idle(1);  // the sign-in's question about the name
        ASSERT_TRUE(renamed()) << c.what;
        click(QStringLiteral("tabprofile"));
        EXPECT_EQ(profileName(), c.shown) << c.what;
        EXPECT_EQ(nameState(), c.told ? english(NameTexts::taken()) : QString()) << c.what;
        EXPECT_EQ(text(QStringLiteral("profilepanel/IF")), c.saved) << c.what;
        openChatAndJoin();
        EXPECT_EQ(chat()->_name, c.shown) << c.what;
    }
}

// A player who never chose a name is "Player #D8B5" in the profile, the chat and the leaderboard, and no
// text there shows any part of the device's identifier or the account Id.
TEST_F(NamesServerTest, ANamelessPlayerIsShownByTagWithNothingOfTheIds) {
    GameOptions options;
    options.backend = vault.url().toString();
    options.backendServices = true;
    ASSERT_NO_FATAL_FAILURE(launch(options));
    SaveData other;
    other.rank = 3;
    other.name = QStringLiteral("p-noname");
    ASSERT_NO_FATAL_FAILURE(put(QStringLiteral("P-NONAME"), other));
    ChatPeer& bob = nameless(QStringLiteral("BOB-PHONE"), QStringLiteral("bob"));

    ASSERT_TRUE(signIn());
    save();  // on the board from the first save
    ASSERT_TRUE(settle());
    click(QStringLiteral("tabprofile"));
    QStringList shown = {text("playername"), text("playername2"), text("profilepanel/IF")};
    for (const QString& s : shown)
        EXPECT_EQ(s, kTag);

    openChatAndJoin();
    EXPECT_EQ(chat()->_name, kTag);
    EXPECT_TRUE(hears(bob, kTag + ": joined."));
    send(QStringLiteral("hello"));
    EXPECT_TRUE(hears(bob, kTag + ": hello"));
    shown += lines();
    shown += bob.lines();

    click(QStringLiteral("tabprofile"));
    MainMenu::mainMenu->LeaderBut();
    ASSERT_TRUE(until([] { return !ServicesPanels::servicesPanels->waiting(); }, 10));
    frame();
    QStringList board;
    for (QQuickItem* row : ui::children(ServicesPanels::servicesPanels->leaderlist)) {
        board.append(row->property("name").toString());
        if (row->property("self").toBool()) {
            EXPECT_EQ(row->property("name").toString(), kTag);
        }
    }
    EXPECT_TRUE(board.contains(kTag)) << board.join(", ").toStdString();
    EXPECT_TRUE(board.contains(PlayerName::tagOf(QStringLiteral("P-NONAME"))))
        << board.join(", ").toStdString();
    shown += board;

    EXPECT_FALSE(showsPartOf(QStringLiteral("test-device-1"), shown)) << shown.join(" | ").toStdString();
    EXPECT_FALSE(showsPartOf(QStringLiteral("P-NONAME"), board)) << board.join(" | ").toStdString();
}

// Rename, then open the chat at once: the chat joins under the new name, never refused or left blocked;
// a rename while joined moves the chat to the newer name.
TEST_F(NamesServerTest, RenamingThenOpeningTheChatAtOnceJoinsUnderTheNewName) {
    ChatPeer& bob = nameless(QStringLiteral("BOB-PHONE"), QStringLiteral("bob"));
    ASSERT_TRUE(signIn());
    click(QStringLiteral("tabprofile"));
    rename(QStringLiteral("Alice"));
    openChat();
    ASSERT_TRUE(until([this] { return chat()->_connected && lines().contains("Alice: joined."); }))
        << history().toStdString() << " / notice: " << notice().toStdString();
    EXPECT_EQ(chat()->_name, "Alice");
    EXPECT_FALSE(blocked());
    EXPECT_EQ(profileName(), "Alice");
    EXPECT_TRUE(hears(bob, "Alice: joined."));
    EXPECT_FALSE(bob.lines().contains(kTag + ": joined."));

    click(QStringLiteral("tabprofile"));
    rename(QStringLiteral("Alicia"));
    ASSERT_TRUE(renamed());
    ASSERT_EQ(profileName(), "Alicia");
    openChat();
    EXPECT_TRUE(chat()->_connected);
    send(QStringLiteral("still me"));
    EXPECT_TRUE(hears(bob, "Alicia: still me"));
    EXPECT_TRUE(gameShows("Alicia: still me"));
    EXPECT_EQ(notice(), "");
}

}  // namespace
