#include "SyncFixture.h"

#include "controllers/localisation/LokalizationManager.h"
#include "controllers/menu/MainMenu.h"
#include "controllers/state/AccountTransfer.h"

namespace {

namespace ui = platform::ui;

// The profile's control and the sign-in panel's entry, as the player uses them.
template <class Base>
class TransferSteps : public Base {
protected:
    // Opens the profile, asks for a code and waits for the answer: the code shown, or "".
    QString askForCode() {
        MainMenu::mainMenu->profile();
        this->click(QStringLiteral("movebut"));
        EXPECT_TRUE(this->shown(QStringLiteral("movepan")));
        this->runUntil([this] { return !this->shown(QStringLiteral("movepan/movebusy")); }, 30);
        return this->text(QStringLiteral("movecode"));
    }
    QString codeInfo() const { return this->text(QStringLiteral("moveinfo")); }
    // Types a code on the sign-in panel and sends it; true once the game is signed in with the account.
    bool enterCode(const QString& typed) {
        if (!this->shown(QStringLiteral("codeentry")))
            this->click(QStringLiteral("codeopen"));
        ui::setText(this->widget(QStringLiteral("codefield")), typed);
        this->click(QStringLiteral("codesend"));
        const RankManager* r = RankManager::rankManager;
        this->runUntil(
            [r] {
                return !AccountTransfer::accountTransfer->claiming() && !DBManager::dBManager->signingIn() &&
                       (!ui::shown(r->autpan) || ui::shown(r->podklbut));
            },
            30);
        return !ui::shown(r->autpan);
    }
    static bool inLog(const QString& secret) {
        for (const QString& line : platform::Log::lines()) {
            if (line.contains(secret, Qt::CaseInsensitive))
                return true;
        }
        return false;
    }
};

// Against the real backend: a code moves the account to another phone, once.
using TransferTest = TransferSteps<VaultFixture>;

TEST_F(TransferTest, ACodeMovesTheAccountOnceAndIsRefusedASecondTime) {
    const SaveData d = threeItems();
    put(kAccount, d);
    ASSERT_TRUE(signIn());
    const QString code = askForCode();
    ASSERT_FALSE(code.isEmpty()) << codeInfo().toStdString();
    EXPECT_EQ(AccountTransfer::normalisedCode(code), code);
    EXPECT_TRUE(codeInfo().startsWith("Valid until ")) << codeInfo().toStdString();
    click("moveclose");
    EXPECT_FALSE(shown("movepan"));
    EXPECT_EQ(text("movecode"), "") << "the code leaves the screen with its panel";

    // The new phone keeps its own identity; the player types the code as it comes.
    useDevice(QStringLiteral("new-phone"));
    keepOwnIdentity();
    restartGame();
    QString typed = code.toLower();
    typed.replace(u'-', u' ');
    ASSERT_TRUE(enterCode(typed)) << signInNote().toStdString();
    EXPECT_EQ(id(), kAccount);
    EXPECT_EQ(inventoryPictures(), pictures(d));
    EXPECT_EQ(prefs.getInt("Coins"), 777);
    EXPECT_EQ(DeviceIdentity::current().id.toUpper(), kAccount);
    // It stays the new phone's account at the next start.
    restartGame();
    ASSERT_TRUE(signIn());
    EXPECT_EQ(id(), kAccount);
    prefs.setInt("Coins", 778);
    save();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(shown("errorpan"));
    EXPECT_EQ(storedSnapshot(kAccount)->money, 778);

    // The code is spent: a third phone is refused, and nothing changes hands.
    useDevice(QStringLiteral("third-phone"));
    keepOwnIdentity();
    restartGame();
    EXPECT_FALSE(enterCode(code));
    EXPECT_EQ(signInNote(), english(InterfaceTexts::codeUnknown()));
    EXPECT_NE(DeviceIdentity::current().id.toUpper(), kAccount);

    // The old phone's key no longer opens the account, and it is told why.
    useDevice(QStringLiteral("phone"));
    device.setUniqueId(QStringLiteral("test-device-1"));
    restartGame();
    EXPECT_FALSE(signIn());
    EXPECT_EQ(signInNote(), english(InterfaceTexts::keyMismatch(), {kAccount}));
    useDevice(QStringLiteral("new-phone"));
    EXPECT_EQ(storedSnapshot(kAccount)->money, 778);
    EXPECT_FALSE(inLog(code));
    EXPECT_FALSE(inLog(QString(code).remove(u'-')));
}

// The answers a claim can get, each with its message; none of them moves
// anything.
struct ClaimReply {
    const char* name;
    FakeBackend::Reply reply;
    const localisation::Messages& (*message)();
};
// gtest names a failing case by it.
void PrintTo(const ClaimReply& c, std::ostream* os) {
    *os << c.name;
}

const ClaimReply kClaims[] = {
    {"UnknownCode", FakeBackend::text("unknown code", 404), &InterfaceTexts::codeUnknown},
    {"Expired", FakeBackend::text("code expired", 410), &InterfaceTexts::codeExpired},
    {"TooManyAttempts", FakeBackend::text("too many attempts", 429), &InterfaceTexts::tooManyAttempts},
    {"Malformed", FakeBackend::text("malformed Code", 400), &InterfaceTexts::codeMalformed},
    {"ConnectionReset", FakeBackend::reset(), &InterfaceTexts::transferNoConnection},
    {"Stalled", FakeBackend::stall(), &InterfaceTexts::transferNoConnection},
    {"ServerError", FakeBackend::text("storage unavailable", 503), &InterfaceTexts::transferNoConnection},
    {"MovedWithoutAnAccount", FakeBackend::text("moved "), &InterfaceTexts::transferNoConnection},
    {"AProxysPage", FakeBackend::html("<html><body>moved</body></html>", 200),
     &InterfaceTexts::transferNoConnection},
};

class ClaimReplyTest : public TransferSteps<FakeFixture>, public ::testing::WithParamInterface<ClaimReply> {};

TEST_P(ClaimReplyTest, ARefusedCodeMovesNothingAndSaysWhy) {
    keepOwnIdentity();
    const QString before = DeviceIdentity::current().id;
    backend.answer(kClaim, GetParam().reply);
    EXPECT_FALSE(enterCode(QStringLiteral("k7qf 3mzd 9txa")));
    EXPECT_EQ(signInNote(), english(GetParam().message()));
    // Once (Qt sends a request again, once, when the connection drops before any answer).
    ASSERT_GE(backend.count(kClaim), 1);
    ASSERT_LE(backend.count(kClaim), 2);
    const FakeBackend::Request sent = backend.requests(kClaim).last();
    EXPECT_EQ(sent.field("Code"), "K7QF-3MZD-9TXA");
    EXPECT_EQ(sent.field("Id"), before.toUpper());
    EXPECT_EQ(sent.field("Key"), deviceKey());
    EXPECT_EQ(DeviceIdentity::current().id, before);
    EXPECT_EQ(backend.count(kRegister), 0);
    EXPECT_TRUE(visible("codesend"));
    EXPECT_FALSE(inLog("K7QF-3MZD-9TXA"));
    EXPECT_FALSE(inLog("K7QF3MZD9TXA"));
}

INSTANTIATE_TEST_SUITE_P(Replies, ClaimReplyTest, ::testing::ValuesIn(kClaims),
                         [](const auto& info) { return std::string(info.param.name); });

using ClaimTest = TransferSteps<FakeFixture>;

TEST_F(ClaimTest, WhatCannotBeACodeIsNotSent) {
    for (const QString& typed : {QString(), QStringLiteral("K7QF-3MZD"), QStringLiteral("K7QF-3MZD-9TXA-22"),
                                 QStringLiteral("K7QF-3MZD-9TX0"), QStringLiteral("K7QF-3MZD-9TXI"),
                                 QStringLiteral("K7QF_3MZD_9TXA"), QStringLiteral("К7QF-3MZD-9TXA")}) {
        SCOPED_TRACE(typed.toStdString());
        EXPECT_FALSE(enterCode(typed));
        EXPECT_EQ(signInNote(), english(InterfaceTexts::codeMalformed()));
    }
    EXPECT_EQ(backend.count(kClaim), 0);
}

TEST_F(ClaimTest, AClaimedAccountIsAdoptedAndSignedIn) {
    keepOwnIdentity();
    const SaveData d = threeItems();
    backend.answer(kClaim, FakeBackend::text("moved OLD-PHONE-7"));
    backend.answer(kRegister, FakeBackend::text("exists"));
    backend.answer(QStringLiteral("/vault/lognew2.php"), FakeBackend::text(d.toJson().toUtf8()));
    ASSERT_TRUE(enterCode(QStringLiteral("K7QF-3MZD-9TXA")));
    EXPECT_EQ(id(), "OLD-PHONE-7");
    EXPECT_EQ(backend.requests(kRegister).last().field("Id"), "OLD-PHONE-7");
    EXPECT_EQ(inventoryPictures(), pictures(d));
    EXPECT_EQ(DeviceIdentity::current().id, "OLD-PHONE-7");
    EXPECT_FALSE(inLog("K7QF-3MZD-9TXA"));
}

// The answers a request for a code can get.
struct CodeReply {
    const char* name;
    FakeBackend::Reply reply;
    const localisation::Messages* message;  // none: the code is shown
};
// gtest names a failing case by it.
void PrintTo(const CodeReply& c, std::ostream* os) {
    *os << c.name;
}

const CodeReply kCodes[] = {
    {"ACode", FakeBackend::text("K7QF-3MZD-9TXA"), nullptr},
    {"TooManyCodes", FakeBackend::text("too many codes", 429), &InterfaceTexts::tooManyCodes()},
    {"UnknownAccount", FakeBackend::text(""), &InterfaceTexts::notOnServerYet()},
    {"AProxysPage", FakeBackend::html("<html>K7QF-3MZD-9TXA</html>", 200),
     &InterfaceTexts::transferNoConnection()},
    {"ConnectionReset", FakeBackend::reset(), &InterfaceTexts::transferNoConnection()},
    {"ServerError", FakeBackend::text("storage unavailable", 503), &InterfaceTexts::transferNoConnection()},
};

class CodeReplyTest : public TransferSteps<FakeFixture>, public ::testing::WithParamInterface<CodeReply> {};

TEST_P(CodeReplyTest, TheCodeIsShownToItsOwnerOnlyOrThePlayerIsToldWhyNot) {
    const CodeReply& c = GetParam();
    backend.answer(kTransfer, c.reply);
    ASSERT_TRUE(signIn());
    const QString code = askForCode();
    ASSERT_GE(backend.count(kTransfer), 1);
    ASSERT_LE(backend.count(kTransfer), 2);
    EXPECT_EQ(backend.requests(kTransfer).last().field("Id"), kAccount);
    EXPECT_EQ(backend.requests(kTransfer).last().field("Key"), deviceKey());
    if (!c.message) {
        EXPECT_EQ(code, "K7QF-3MZD-9TXA");
        EXPECT_TRUE(codeInfo().startsWith("Valid until ")) << codeInfo().toStdString();
    } else {
        EXPECT_EQ(code, "");
        EXPECT_EQ(codeInfo(), english(*c.message));
    }
    EXPECT_FALSE(inLog("K7QF-3MZD-9TXA"));
    // In the player's language, at once.
    LokalizationManager::lokalizationManager->Japanese();
    frame();
    EXPECT_EQ(codeInfo().isEmpty(), false);
    EXPECT_FALSE(codeInfo().startsWith("Valid")) << codeInfo().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Replies, CodeReplyTest, ::testing::ValuesIn(kCodes),
                         [](const auto& info) { return std::string(info.param.name); });

// The panel closed and opened again while the code is on its way: one request,
// and the code shows in the panel that is open; closed, it shows nowhere.
TEST_F(ClaimTest, ACodeOnItsWayShowsOnlyInAnOpenPanel) {
    backend.answer(kTransfer, FakeBackend::text("K7QF-3MZD-9TXA"));
    ASSERT_TRUE(signIn());
    AccountTransfer* t = AccountTransfer::accountTransfer;
    t->MakeCode();
    t->CloseCode();
    t->MakeCode();
    EXPECT_TRUE(shown("movepan/movebusy"));
    ASSERT_TRUE(runUntil([this] { return !shown("movepan/movebusy"); }, 10));
    EXPECT_EQ(text("movecode"), "K7QF-3MZD-9TXA");
    EXPECT_EQ(backend.count(kTransfer), 1);

    t->CloseCode();
    t->MakeCode();
    t->CloseCode();
    frames(5);
    EXPECT_FALSE(shown("movepan"));
    EXPECT_EQ(text("movecode"), "");
    EXPECT_EQ(backend.count(kTransfer), 2);
}

TEST_F(ClaimTest, NoCodeIsAskedForBeforeTheAccountIsSignedIn) {
    backend.answer(kTransfer, FakeBackend::text("K7QF-3MZD-9TXA"));
    AccountTransfer::accountTransfer->MakeCode();
    frame();
    EXPECT_TRUE(shown("movepan"));
    EXPECT_EQ(text("moveinfo"), english(InterfaceTexts::notOnServerYet()));
    EXPECT_EQ(text("movecode"), "");
    EXPECT_EQ(backend.count(kTransfer), 0);
}

}  // namespace
