// The opening history and statistics, kept beside the snapshot and on the backend (and an older backend
// that does not know them), and the daily reward by the backend's clock, against the real vault-server.
#include "SyncFixture.h"

#include "controllers/cases/CaseScript.h"
#include "controllers/cases/casechoose.h"
#include "controllers/contracts/ContractManager.h"
#include "controllers/inventory/HolderItem.h"
#include "controllers/menu/MainMenu.h"
#include "controllers/progression/DailyReward.h"
#include "controllers/progression/PlayerHistory.h"
#include "controllers/state/AccountTransfer.h"
#include "model/OpeningHistory.h"

#include <QFile>

namespace ui = platform::ui;

namespace {

const QString kHistoryPath = QStringLiteral("/vault/history.php");
const QString kSaveHistoryPath = QStringLiteral("/vault/savehistory.php");

template <class Base>
class PlaySteps : public Base {
protected:
    // Ten blue StatTrack items for a contract, and coins.
    static SaveData tenForAContract() {
        const QList<Knifes>& list = Knifeshop::knifeshop->knifelist;
        SaveData d;
        for (int i = 0; i < 10; ++i) {
            const Knifes& e = list[40 + i];
            d.shopList.append(
                InvWeapon(e.SpriteName, i, QStringLiteral("blue"), e.weapName, 80, true, e.model));
        }
        d.money = 1000;
        d.rank = 1;
        d.name2 = QStringLiteral("Ann");
        return d;
    }
    // A paid opening (as the player confirms it) run to rest.
    void openPaid(int n) {
        MainMenu::mainMenu->caseandshop();
        casechoose::Casechoose->opencase(n);
        casechoose::Casechoose->podtv(n);
        this->click(QStringLiteral("podtvYes"));
        rest();
    }
    void openFree(int n) {
        MainMenu::mainMenu->caseandshop();
        casechoose::Casechoose->opencase(n);
        CaseScript::cs->caseBttnRew(n);
        rest();
    }
    void rest() {
        this->click(QStringLiteral("skipbttn"));
        ASSERT_TRUE(this->runUntil([] { return CaseScript::cs->temp == 1; }, 20));
        this->frames(2);
    }
    void contract() {
        MainMenu::mainMenu->invent();
        MainMenu::mainMenu->Contract();
        this->frame();
        for (int i = 0; i < 10; ++i) {
            QQuickItem* c = SaveWeapon::saveWeapon->itemHolderList.value(i);
            ASSERT_TRUE(c);
            HolderItem::of(c)->ViewBuy();
            this->frame();
        }
        ASSERT_TRUE(this->shown(QStringLiteral("contrpan/obmen")));
        this->click(QStringLiteral("contrpan/obmen"));
        this->frame();
        MainMenu::mainMenu->profile();
        this->frame();
    }
    bool historySettled() {
        return this->runUntil(
            [] {
                return PlayerHistory::playerHistory->ready() && !PlayerHistory::playerHistory->uploading();
            },
            30);
    }
    static const OpeningHistory& record() { return PlayerHistory::playerHistory->record(); }
    QString enterCode(const QString& code) {
        this->click(QStringLiteral("codeopen"));
        ui::setText(this->widget(QStringLiteral("codefield")), code);
        this->click(QStringLiteral("codesend"));
        const RankManager* r = RankManager::rankManager;
        this->runUntil(
            [r] {
                return !AccountTransfer::accountTransfer->claiming() && !DBManager::dBManager->signingIn() &&
                       (!ui::shown(r->autpan) || ui::shown(r->podklbut));
            },
            30);
        return this->id();
    }
};

using HistorySyncTest = PlaySteps<VaultFixture>;

// A run of openings, sales and a contract: every figure is counted, the record is on the backend
// beside the snapshot (whose text is as before), and a second phone that takes the account over gets it.
TEST_F(HistorySyncTest, TheHistoryIsCountedSavedAndRestoredOnASecondPhone) {
    put(kAccount, tenForAContract());
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(historySettled());
    EXPECT_EQ(record().stats.openings, 0);

    openPaid(7);
    const int sold = CaseScript::cs->sellcost;
    CaseScript::cs->Sellknife();
    openPaid(9);
    const QString kept = record().entries.last().picture;
    const int keptValue = record().entries.last().value;
    CaseScript::cs->SaveKnife();
    openFree(2);  // the coin chest pays at once
    const int chest = CaseScript::cs->sellcost;
    contract();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(historySettled());

    const OpeningHistory& h = record();
    EXPECT_EQ(h.stats.openings, 3);
    EXPECT_EQ(h.stats.perCase.value(7), 1);
    EXPECT_EQ(h.stats.spent, 90 + 70);
    EXPECT_EQ(h.stats.sales, sold);
    EXPECT_EQ(h.stats.keptValue, keptValue);
    EXPECT_EQ(h.stats.coinCases, chest);
    EXPECT_EQ(h.stats.contracts, 1);
    ASSERT_EQ(h.entries.size(), 3);
    EXPECT_EQ(h.entries[0].outcome, OpeningHistory::Outcome::Sold);
    EXPECT_EQ(h.entries[1].outcome, OpeningHistory::Outcome::Kept);
    EXPECT_EQ(h.entries[1].picture, kept);
    EXPECT_TRUE(h.entries[2].free);
    EXPECT_EQ(h.entries[2].outcome, OpeningHistory::Outcome::Coins);
    EXPECT_GT(h.stats.expected, 0);

    // The panels show it, newest first.
    click("histbut");
    EXPECT_TRUE(shown("histpan"));
    const QVariantList rows = PlayerHistory::playerHistory->rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toMap()["outcome"].toString(), "coins");
    EXPECT_EQ(rows[2].toMap()["outcome"].toString(), "sold");
    click("histpanclose");
    click("statsbut");
    EXPECT_TRUE(shown("statspan"));
    EXPECT_EQ(PlayerHistory::playerHistory->stats()["openings"].toInt(), 3);
    click("statspanclose");

    // On the backend: the record as the device keeps it, and the snapshot with its keys as always.
    const platform::FormFields ask = {{"Id", kAccount}, {"Key", deviceKey()}};
    const platform::HttpResult stored = vault.post(kHistoryPath, ask);
    ASSERT_TRUE(stored.ok) << stored.error.toStdString();
    EXPECT_EQ(OpeningHistory::fromJson(stored.text), h);
    const QString snapshotText = this->snapshot();
    EXPECT_TRUE(SaveData::isComplete(snapshotText));
    EXPECT_EQ(SaveData::fromJson(snapshotText)->toJson(), snapshotText) << "keys and order as before";
    EXPECT_FALSE(snapshotText.contains("openings"));

    // The account moves to a new phone, whose data folder is empty: the history comes from the backend.
    MainMenu::mainMenu->profile();
    click("movebut");
    runUntil([this] { return !shown("movepan/movebusy"); }, 30);
    const QString code = text("movecode");
    ASSERT_FALSE(code.isEmpty());
    const OpeningHistory before = h;
    useDevice(QStringLiteral("new-phone"));
    keepOwnIdentity();
    restartGame();
    ASSERT_EQ(enterCode(code), kAccount);
    ASSERT_TRUE(historySettled());
    EXPECT_EQ(record(), before);
}

using OlderServerTest = PlaySteps<ProxiedVaultFixture>;

// A backend from before the history answers its paths 404: the game plays and saves as ever, and
// keeps the history on the device.
TEST_F(OlderServerTest, ABackendWithoutTheRecordKeepsWorking) {
    proxy.answer(kHistoryPath, FakeBackend::text("not found", 404));
    proxy.answer(kSaveHistoryPath, FakeBackend::text("not found", 404));
    put(kAccount, tenForAContract());
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(historySettled());
    openPaid(6);
    CaseScript::cs->SaveKnife();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(historySettled());
    EXPECT_FALSE(shown("errorpan"));
    EXPECT_EQ(storedSnapshot(kAccount)->money, 1000 - 70);
    EXPECT_EQ(record().stats.openings, 1);
    EXPECT_EQ(proxy.count(kSaveHistoryPath), 0) << "nothing is sent where nothing is kept";
    const QJsonObject kept = QJsonDocument::fromJson(readDeviceFile(PlayerHistory::fileName())).object();
    EXPECT_EQ(kept["Id"].toString(), kAccount);
    const auto onDevice = OpeningHistory::fromJson(kept["History"].toString());
    ASSERT_TRUE(onDevice);
    EXPECT_EQ(*onDevice, record());

    // The next start on this phone still has it.
    restartGame();
    ASSERT_TRUE(signIn());
    ASSERT_TRUE(historySettled());
    EXPECT_EQ(record().stats.openings, 1);
}

// The daily reward, by the backend's clock (the test sets it), never the phone's.
class DailyRewardTest : public PlaySteps<ProxiedVaultFixture> {
protected:
    void SetUp() override {
        PlaySteps<ProxiedVaultFixture>::SetUp();
        clock_ = devices_.filePath(QStringLiteral("clock.txt"));
        setClock("2024-05-01 10:00:00");
        vault.stop();
        vault.setExtraArgs({QStringLiteral("--test-clock"), clock_});
        bringVaultBack();
    }
    void setClock(const char* when) {
        QFile f(clock_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(when);
    }
    // Starts the game again and signs in; true once the backend's day is known (or the time request failed).
    void startDay() {
        restartGame();
        ASSERT_TRUE(signIn());
        runUntil([] { return DailyReward::dailyReward->serverDay().has_value(); }, 10);
        frames(2);
    }
    std::optional<SaveData> onBackend() { return storedSnapshot(kAccount); }
    QString clock_;
};

TEST_F(DailyRewardTest, ConsecutiveDaysGrowAMissedDayStartsAgainAndThePhonesClockGainsNothing) {
    SaveData d = tenForAContract();
    d.money = 100;
    put(kAccount, d);

    // Day one.
    startDay();
    ASSERT_TRUE(DailyReward::dailyReward->offered());
    EXPECT_TRUE(shown("dailypan"));
    EXPECT_EQ(DailyReward::dailyReward->coins(), 50);
    click("dailyclaim");
    EXPECT_FALSE(shown("dailypan"));
    EXPECT_EQ(prefs.getInt("Coins"), 150);
    ASSERT_TRUE(settle());
    EXPECT_EQ(onBackend()->dailyrew, 1);
    EXPECT_EQ(onBackend()->today, 19844);
    EXPECT_EQ(onBackend()->money, 150);

    // The same day again: nothing.
    startDay();
    EXPECT_EQ(DailyReward::dailyReward->serverDay(), 19844);
    EXPECT_FALSE(DailyReward::dailyReward->offered());
    EXPECT_FALSE(shown("dailypan"));

    // The phone's clock three days on: still nothing (and the history does see the phone's date).
    device.setClockShift(3 * 86400);
    startDay();
    EXPECT_FALSE(DailyReward::dailyReward->offered());
    EXPECT_FALSE(shown("dailybut"));
    device.setClockShift(0);

    // The next day by the backend: the second reward.
    setClock("2024-05-02 00:00:05");
    startDay();
    ASSERT_TRUE(DailyReward::dailyReward->offered());
    EXPECT_EQ(DailyReward::dailyReward->coins(), 75);
    EXPECT_EQ(DailyReward::dailyReward->days()[1].toMap()["state"].toString(), "today");
    click("dailyclaim");
    EXPECT_EQ(prefs.getInt("Coins"), 225);
    ASSERT_TRUE(settle());
    EXPECT_EQ(onBackend()->dailyrew, 2);

    // A day missed: the streak starts again.
    setClock("2024-05-04 18:00:00");
    startDay();
    ASSERT_TRUE(DailyReward::dailyReward->offered());
    EXPECT_EQ(DailyReward::dailyReward->coins(), 50);
    // Later leaves it on offer behind the profile's control.
    click("dailylater");
    EXPECT_FALSE(shown("dailypan"));
    EXPECT_TRUE(shown("dailybut"));
    click("dailybut");
    click("dailyclaim");
    ASSERT_TRUE(settle());
    EXPECT_EQ(onBackend()->dailyrew, 1);
    EXPECT_EQ(onBackend()->today, 19847);
}

TEST_F(DailyRewardTest, WithoutTheBackendsTimeNoRewardIsOffered) {
    put(kAccount, tenForAContract());
    // Signed in, but the time request gets no answer: a new day cannot be known.
    proxy.answer(kTime, FakeBackend::reset());
    setClock("2024-05-09 12:00:00");
    restartGame();
    ASSERT_TRUE(signIn());
    run(2);
    EXPECT_FALSE(DailyReward::dailyReward->serverDay());
    EXPECT_FALSE(DailyReward::dailyReward->offered());
    EXPECT_FALSE(shown("dailypan"));
    DailyReward::dailyReward->Claim();  // pressed anyway: nothing
    EXPECT_EQ(prefs.getInt("Coins"), 1000);

    // Back online, the next time answer brings the offer.
    proxy.forget(kTime);
    DBManager::dBManager->CheckOnline();
    ASSERT_TRUE(runUntil([] { return DailyReward::dailyReward->offered(); }, 10));
    EXPECT_EQ(DailyReward::dailyReward->coins(), 50);
}

}  // namespace
