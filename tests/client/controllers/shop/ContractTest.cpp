/*
 * Plays trade-up contracts through the real inventory scene: cards are tapped from the candidates
 * in "weap-list" into "contract-list", exchanged once ten are chosen, and the result is confirmed
 * with "okcontract". The tests follow three things that must agree, namely the container a card
 * sits in, the inventory records with their bought flag, and the saved snapshot. The exchange
 * saves at once, while the inventory on screen is brought in line when the player confirms or
 * leaves through a tab. Refused exchanges and contracts left early must leave the stock as it was.
 */
#include "ShopTestSupport.h"

#include "controllers/localisation/LokalizationManager.h"
#include "model/ItemIdentity.h"

namespace ui = platform::ui;

namespace {

class ContractTest : public ShopFixture {
protected:
    // The contract sub-tab, as the player opens it from the inventory.
    void openContract() {
        openInventorySubTab("contrbut");
        ASSERT_TRUE(visible("contrpan"));
    }
    // The frame after the tap lets the scene settle before a test reads the containers.
    void tap(QQuickItem* c) {
        ASSERT_TRUE(c);
        HolderItem::of(c)->ViewBuy();
        frame();
    }
    QList<QQuickItem*> in(const QString& container) const { return ui::children(widget(container)); }
    ContractManager* contract() const { return ContractManager::contractManager; }

    // Ten blue StatTrack items (cards 0-9) among others: blue without StatTrack, pink, red and aqua.
    void ownMixed() {
        // The cards follow this order: 0-9 blue StatTrack, 10-12 blue, 13-14 pink, 15 red, 16-17
        // aqua StatTrack, 18 in all. The tests below address cards by these positions and count on
        // the total.
        QList<Owned> items = several(10, "blue", true, 40);
        items += several(3, "blue", false, 20, 20);
        items += several(2, "pink", false, 90, 40);
        items += several(1, "red", false, 5000, 150);
        items += several(2, "aqua", true, 8, 126);
        own(items, 100);
    }
};

TEST_F(ContractTest, CandidatesAreEveryCardButPinkAndRed) {
    ownMixed();
    openContract();
    // 18 cards less two pink and one red leave 15 candidates. The other three stay in "Content2".
    EXPECT_EQ(in("weap-list").size(), 15);
    for (QQuickItem* c : in("weap-list"))
        EXPECT_TRUE(ui::tag(c) != "pink" && ui::tag(c) != "red");
    EXPECT_EQ(in("Content2").size(), 3);
    EXPECT_TRUE(in("contract-list").isEmpty());
    EXPECT_FALSE(shown("contrpan/obmen"));
    EXPECT_TRUE(shown("weapcontent"));
    EXPECT_TRUE(shown("contrpan/back"));
    EXPECT_FALSE(shown("contractdrop"));
    for (QQuickItem* c : inventory()->itemHolderList)
        EXPECT_TRUE(ui::shown(c)) << "every card visible again";
}

TEST_F(ContractTest, TheFirstCardFixesQualityAndStatTrack) {
    ownMixed();
    openContract();
    tap(card(0));
    EXPECT_EQ(in("contract-list"), QList<QQuickItem*>{card(0)});
    // Ten blue StatTrack cards less the chosen one.
    EXPECT_EQ(in("weap-list").size(), 9) << "only the other blue StatTrack cards remain";
    for (QQuickItem* c : in("weap-list")) {
        EXPECT_EQ(ui::tag(c), "blue");
        EXPECT_TRUE(HolderItem::of(c)->stattrack);
    }
    EXPECT_EQ(canvasChildrenNamed("Sell"), 0) << "a tap on the contract screen opens no large view";

    // A card in the contract goes back to the candidates on a tap.
    tap(card(0));
    EXPECT_TRUE(in("contract-list").isEmpty());
    // Ten and not 15: the cards sent away by the first choice don't return when the contract
    // becomes empty again.
    EXPECT_EQ(in("weap-list").size(), 10);
}

TEST_F(ContractTest, TenBlueStatTrackItemsGiveOnePurpleStatTrackItem) {
    ownMixed();
    // Both values are read before the exchange, because the checks below are relative to them.
    const int exp = prefs.getInt("Exp");
    const int count = prefs.getInt("WeapCount");
    openContract();
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(shown("contrpan/obmen")) << "fewer than ten";
        tap(card(i));
    }
    EXPECT_TRUE(shown("contrpan/obmen"));
    tap(card(10));  // a blue card without StatTrack is no candidate any more
    EXPECT_EQ(in("contract-list").size(), 10);

    // The draw takes a uniformly random one of the catalogue's purple StatTrack cards.
    QList<int> purpleStatTrack;
    // Gathered in catalogue order, the same order the draw must use for the forced index 3 to name
    // the same card here and in the game.
    for (const auto& c : Knifeshop::knifeshop->itemHolderList) {
        ItemHolder* h = ItemHolder::of(c);
        if (h->type == "purple" && h->statrack)
            purpleStatTrack.append(h->itemID);
    }
    // Index 3 needs at least four candidates.
    ASSERT_GT(purpleStatTrack.size(), 3);
    random.forceInts({3});
    const int expected = purpleStatTrack[3];
    ItemHolder* result = ItemHolder::of(shopCard(expected));
    // The log is cleared so that the number looked for below can only come from this exchange.
    platform::Log::clear();
    click("contrpan/obmen");
    // The exchange logs how many candidates it had to draw from.
    EXPECT_TRUE(logged(QString::number(purpleStatTrack.size())));
    EXPECT_TRUE(shown("contractdrop"));
    EXPECT_TRUE(shown("contrpan/blockimage"));
    EXPECT_EQ(ui::siblingIndex(widget("contrpan/blockimage")), 8);
    EXPECT_EQ(text("contractdrop/namedrop"), result->namedrop);
    EXPECT_EQ(text("contractdrop/qualitydrop"), "Professional quality");
    EXPECT_EQ(text("contractdrop/itemStatTrack"), "FireStat");
    // Saved at once: ten items fewer, the result more.
    ASSERT_TRUE(snapshot());
    EXPECT_EQ(snapshot()->shopList.size(), 18 - 10 + 1);
    // Ten cards out and one in make a net change of minus nine.
    EXPECT_EQ(prefs.getInt("WeapCount"), count - 9);
    // The ten are consumed at once: a second press in the same frame exchanges nothing.
    ContractManager::contractManager->GoObmen();
    EXPECT_EQ(snapshot()->shopList.size(), 18 - 10 + 1);
    frame();
    EXPECT_FALSE(shown("contrpan/obmen"));
    EXPECT_TRUE(in("contract-list").isEmpty());

    // Confirming leads back to the inventory tab, now built from what was saved at the exchange.
    click("okcontract");
    frame();
    EXPECT_FALSE(shown("contrpan"));
    EXPECT_TRUE(shown("inventorypan"));
    EXPECT_EQ(ui::picture(widget("InvAct")).name, "Active");
    ASSERT_EQ(inventory()->count(), 9);
    EXPECT_EQ(prefs.getInt("WeapCount"), count - 9);
    EXPECT_EQ(prefs.getInt("Exp"), exp + 100) << "a purple result";
    // The result is added at the end, so among the nine records it is the last one and its card is
    // number 8.
    const InvWeapon& got = inventory()->invitems.last();
    EXPECT_EQ(got.SpriteName, result->SpriteName);
    EXPECT_EQ(got.type, "purple");
    EXPECT_TRUE(got.stattrack);
    // The price comes from the catalogue card of the drawn item, not from the ten cards given.
    EXPECT_EQ(got.knifePrice, ui::text(result->itemPrice).toInt());
    EXPECT_EQ(ui::text(HolderItem::of(card(8))->itemStat), "FireStat");
    for (const InvWeapon& w : inventory()->invitems) {
        EXPECT_FALSE(w.bought);
        EXPECT_FALSE(w.type == "blue" && w.stattrack) << "every consumed item is gone";
    }
    // After the exchange no card may be left behind in either contract container.
    for (int i = 0; i < inventory()->count(); ++i)
        EXPECT_EQ(ui::parentOf(card(i)), widget("Content2"));
}

// Eleven like cards: ten go into the contract, the eleventh stays a candidate
// until one of the ten goes back.
TEST_F(ContractTest, AContractTakesTenCardsAndNoEleventh) {
    own(several(11, "blue", false, 20), 100);
    openContract();
    // The eleventh tap meets a full contract and must leave card 10 among the candidates.
    for (int i = 0; i < 11; ++i)
        tap(card(i));
    EXPECT_EQ(in("contract-list").size(), 10);
    EXPECT_EQ(ui::parentOf(card(10)), widget("weap-list")) << "the eleventh card is not taken";
    EXPECT_TRUE(shown("contrpan/obmen"));

    tap(card(3));  // back to the candidates: now the eleventh fits
    EXPECT_EQ(in("contract-list").size(), 9);
    tap(card(10));
    EXPECT_EQ(in("contract-list").size(), 10);
    EXPECT_EQ(ui::parentOf(card(3)), widget("weap-list"));

    click("contrpan/obmen");
    frame();
    click("okcontract");
    frame();
    // 11 - 10 + 1 = 2. The card left out keeps its place in front, and the result follows it.
    ASSERT_EQ(inventory()->count(), 2) << "ten consumed, the result and the card left out remain";
    EXPECT_EQ(inventory()->invitems[0].type, "blue");
    EXPECT_EQ(inventory()->invitems[1].type, "purple");
}

struct TradeUpCase {
    const char* what;
    const char* quality;  // of the ten cards
    bool stattrack;
    const char* result;   // the result's quality
    const char* caption;  // as the result panel shows it
    int exp;              // the experience the result gives
};

// Each case runs the whole exchange for one quality and StatTrack state.
class TradeUpTest : public ContractTest, public ::testing::WithParamInterface<TradeUpCase> {};

// Every quality that can trade up gives the very next one, with the ten cards' StatTrack state.
TEST_P(TradeUpTest, TenItemsGiveOneItemOfTheNextQuality) {
    const TradeUpCase c = GetParam();
    // Two different picks show that the quality holds for more than the first candidate in the
    // catalogue.
    for (const int pick : {0, 1}) {
        SCOPED_TRACE(pick ? "the second candidate drawn" : "the first candidate drawn");
        // The stock is set anew in each round, so the result of the round before isn't among the
        // ten.
        own(several(10, c.quality, c.stattrack, 10), 100);
        // Read inside the loop, because the experience of the first round is already added when
        // the second starts.
        const int exp = prefs.getInt("Exp");
        openContract();
        for (int i = 0; i < 10; ++i)
            tap(card(i));
        ASSERT_TRUE(shown("contrpan/obmen"));
        random.forceInts({pick});
        click("contrpan/obmen");
        EXPECT_EQ(text("contractdrop/qualitydrop"), c.caption);
        EXPECT_EQ(text("contractdrop/itemStatTrack"), c.stattrack ? "FireStat" : "");
        const std::optional<SaveData> saved = snapshot();
        ASSERT_TRUE(saved);
        // Ten consumed and one gained leave exactly the result in the snapshot.
        ASSERT_EQ(saved->shopList.size(), 1);
        const InvWeapon& got = saved->shopList[0];
        EXPECT_EQ(got.type, c.result);
        EXPECT_EQ(got.stattrack, c.stattrack);
        // The saved sprite name is looked up in the catalogue, so a record merely labelled with
        // the next quality wouldn't pass.
        const Knifes* entry = item::findEntry(Knifeshop::knifeshop->knifelist, got.SpriteName);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->type, c.result) << "drawn from the catalogue's items of that quality";
        // The experience is there before "okcontract" is pressed, so it is given at the exchange.
        EXPECT_EQ(prefs.getInt("Exp"), exp + c.exp);
        click("okcontract");
        frame();
    }
}

// The first field becomes the test's name suffix, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Qualities, TradeUpTest,
    ::testing::Values(TradeUpCase{"Aqua", "aqua", false, "blue", "Basic quality", 75},
                      TradeUpCase{"AquaStatTrack", "aqua", true, "blue", "Basic quality", 75},
                      TradeUpCase{"Blue", "blue", false, "purple", "Professional quality", 100},
                      TradeUpCase{"BlueStatTrack", "blue", true, "purple", "Professional quality", 100},
                      TradeUpCase{"Purple", "purple", false, "pink", "Legendary quality", 175},
                      TradeUpCase{"PurpleStatTrack", "purple", true, "pink", "Legendary quality", 175}),
    [](const ::testing::TestParamInfo<TradeUpCase>& info) { return std::string(info.param.what); });

struct TabCase {
    const char* tab;
};

class LeaveContractTest : public ContractTest, public ::testing::WithParamInterface<TabCase> {};

// Four chosen cards are too few for an exchange, so leaving must put them back and change nothing:
// 18 cards, 18 saved items and no record still marked as bought.
TEST_P(LeaveContractTest, LeavingThroughATabReturnsEveryChosenCard) {
    ownMixed();
    openContract();
    for (int i = 0; i < 4; ++i)
        tap(card(i));
    click(GetParam().tab);
    frame();
    EXPECT_FALSE(shown("contrpan"));
    for (int i = 0; i < inventory()->count(); ++i) {
        // Checked for the whole inventory, since the candidates that weren't chosen have to leave
        // "weap-list" as well.
        EXPECT_EQ(ui::parentOf(card(i)), widget("Content2")) << i;
    }
    EXPECT_EQ(inventory()->count(), 18);
    for (const InvWeapon& w : inventory()->invitems)
        EXPECT_FALSE(w.bought);
    EXPECT_EQ(snapshot()->shopList.size(), 18);
}

INSTANTIATE_TEST_SUITE_P(Tabs, LeaveContractTest,
                         ::testing::Values(TabCase{"tabprofile"}, TabCase{"tabcases"},
                                           TabCase{"tabinventory"}, TabCase{"tabsettings"},
                                           TabCase{"tabchat"}));

// Here "okcontract" is never pressed. The tab has to do the clean-up that confirming would do, or
// the ten consumed records would stay in the list beside the result.
TEST_F(ContractTest, LeavingThroughATabAfterTheExchangeKeepsTheResultWhole) {
    ownMixed();
    openContract();
    for (int i = 0; i < 10; ++i)
        tap(card(i));
    click("contrpan/obmen");
    frame();
    click("tabprofile");
    frame();
    // The inventory mirrors the snapshot again: the result with its full card, no consumed record.
    ASSERT_EQ(inventory()->count(), 9);
    for (const InvWeapon& w : inventory()->invitems)
        EXPECT_FALSE(w.bought);
    EXPECT_EQ(inventory()->invitems.last().type, "purple");
    EXPECT_FALSE(ui::text(holder(8)->itemPrice).isEmpty());
    EXPECT_EQ(ui::tag(card(8)), "purple");
}

class RefusedContractTest : public ContractTest {};

TEST_F(RefusedContractTest, TenSimpleItemsAreRefusedAndKept) {
    // Set before the contract opens, so that the refusal is first shown in French.
    prefs.setString("Language", "French");
    own(several(10, "simple", false), 100);
    openContract();
    for (int i = 0; i < 10; ++i)
        tap(card(i));
    // The button appears for any ten like cards; the refusal only comes when it is pressed.
    ASSERT_TRUE(shown("contrpan/obmen"));
    // The saved text is compared as a whole, so even a save with the same items in another form
    // would show.
    const QString before = prefs.getString("SaveData");
    click("contrpan/obmen");
    frame();
    EXPECT_EQ(text("notetxt"), "Les objets de cette qualité ne peuvent pas être échangés par contrat.");
    EXPECT_TRUE(shown("Note"));
    EXPECT_EQ(platform::AudioSource::played().last(), "error");
    EXPECT_FALSE(shown("contractdrop"));
    EXPECT_EQ(in("contract-list").size(), 10) << "the ten stay chosen";
    EXPECT_EQ(inventory()->count(), 10);
    for (const InvWeapon& w : inventory()->invitems)
        EXPECT_FALSE(w.bought);
    EXPECT_EQ(prefs.getString("SaveData"), before) << "nothing saved, nothing consumed";
    // The reason follows a language chosen while it shows.
    LokalizationManager::lokalizationManager->English();
    EXPECT_EQ(text("notetxt"), "Items of this quality cannot be exchanged in a contract.");
}

// A catalogue without any "pink" card: a contract of ten "purple" items has nothing to draw.
class NoPinkCatalogueFixture : public EditedCatalogueFixture {
protected:
    // The entries to keep are copied into a new array, so nothing is erased from the one being
    // walked.
    void edit(nlohmann::json& entries) override {
        nlohmann::json kept = nlohmann::json::array();
        for (auto& e : entries) {
            if (e["type"] != "pink")
                kept.push_back(e);
        }
        entries = kept;
    }
};

// The button is offered here too, and only the draw finds nothing. The refusal must come before
// any record is marked or saved.
TEST_F(NoPinkCatalogueFixture, ContractWithoutACandidateIsRefusedAndKept) {
    own(several(10, "purple", false), 100);
    openInventorySubTab("contrbut");
    // This fixture doesn't derive from ContractTest and has no tap(), so the cards are tapped
    // directly, with one frame after all ten.
    for (int i = 0; i < 10; ++i)
        HolderItem::of(card(i))->ViewBuy();
    frame();
    ASSERT_TRUE(shown("contrpan/obmen"));
    click("contrpan/obmen");
    frame();
    EXPECT_EQ(text("notetxt"), "There is no item of the next quality to receive. Nothing was exchanged.");
    EXPECT_FALSE(shown("contractdrop"));
    EXPECT_EQ(inventory()->count(), 10);
    for (const InvWeapon& w : inventory()->invitems)
        EXPECT_FALSE(w.bought);
    EXPECT_EQ(ui::children(widget("contract-list")).size(), 10);
}

}  // namespace
