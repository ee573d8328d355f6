/*
 * Drives the shop's buy panel through its own controls and checks what a purchase changes: coins,
 * inventory items, experience, the notice, the log, the sounds and the stored snapshot. A test
 * sets its coins with own(), opens a card's panel, clicks or types, and lets a frame pass before
 * most of its checks. The log and the sound list are shared state, emptied as a panel opens, so
 * later checks see what followed the opening. Two parameterised suites cover the edges of the
 * price and of the quantity field.
 */
#include "ShopTestSupport.h"

namespace ui = platform::ui;

namespace {

// Buying through the buy panel of a card: the entry with id 20 costs 300, its
// StatTrack card 1020 costs 600.
class PurchaseTest : public ShopCatalogueFixture {
protected:
    // The base fixture comes first, because the sub-tab is opened on the scene it prepares.
    void SetUp() override {
        ShopCatalogueFixture::SetUp();
        openInventorySubTab("shopbut");
    }
    // Log and sounds are cleared after the tap, so the sound indexes and log searches in the tests
    // start from the open panel. ASSERT_TRUE needs a void function, and its failure leaves this
    // helper, not the calling test.
    void openPanel(int id) {
        tapShopCard(shopCard(id));
        ASSERT_TRUE(visible("quantity")) << "the buy panel is open";
        platform::Log::clear();
        platform::AudioSource::clearPlayed();
    }
    // Reads the static pointer anew at each call. A test that opens another card's panel and still
    // needs the first button has to keep its own pointer.
    Buybutton* current() const { return Buybutton::buybutton; }
    // Taken from the button's own input field, while text("quantity") goes through the widget's
    // name; the quantity test compares both.
    QString quantity() const { return ui::text(current()->IF); }
    QString total() const { return current()->cost; }
};

TEST_F(PurchaseTest, ThreeAtThreeHundredWithAThousandCoins) {
    own({}, 1000);
    openPanel(20);
    // The panel opens at quantity 1, so two clicks make 3, and 3 x 300 = 900 leaves 100 of the
    // 1000 coins.
    click("buyplus");
    click("buyplus");
    EXPECT_EQ(quantity(), "3");
    EXPECT_EQ(text("buytotal"), "900");
    click("buyknife");
    frame();

    EXPECT_EQ(prefs.getInt("Coins"), 100);
    EXPECT_EQ(text("notetxt"), "Hydra Reign (3) has bought for 900");
    EXPECT_TRUE(shown("Note"));
    ASSERT_EQ(inventory()->count(), 3);
    // A purchase of three adds three separate records, numbered 0 to 2 by position, each with the
    // unit price 300 and not the total of 900.
    for (int i = 0; i < 3; ++i) {
        const InvWeapon& r = inventory()->invitems[i];
        EXPECT_EQ(r.knifeID, i);
        EXPECT_EQ(r.SpriteName, "dragon_8");
        EXPECT_EQ(r.knifePrice, 300);
        EXPECT_FALSE(r.stattrack);
        EXPECT_EQ(r.type, "purple");
    }
    EXPECT_EQ(prefs.getInt("Exp"), 300) << "100 a purple item";
    // Asserted rather than expected, because the next lines dereference the snapshot.
    ASSERT_TRUE(snapshot());
    EXPECT_EQ(snapshot()->shopList.size(), 3);
    EXPECT_EQ(snapshot()->money, 100);
    EXPECT_EQ(quantity(), "1") << "the purchase resets the quantity";
    // Index 2 is the third sound since openPanel() emptied the list; two others come before the
    // purchase sound.
    EXPECT_EQ(platform::AudioSource::played().value(2), "purchase");
}

TEST_F(PurchaseTest, TooFewCoinsBuysNothing) {
    own({}, 500);
    openPanel(20);
    // Two cost 600, more than the 500 owned, though one alone would be affordable. The total
    // decides, and the refusal does not fall back to a smaller quantity.
    click("buyplus");
    click("buyknife");
    frame();
    EXPECT_EQ(prefs.getInt("Coins"), 500);
    EXPECT_EQ(inventory()->count(), 0);
    EXPECT_EQ(text("notetxt"), "You have not enough coins!");
    EXPECT_TRUE(shown("Note"));
    EXPECT_TRUE(logged("NOT ENOUGH MONEY!"));
    EXPECT_EQ(platform::AudioSource::played().last(), "error");
}

TEST_F(PurchaseTest, StatTrackCardCostsDoubleAndRecordsStatTrack) {
    own({}, 1000);
    openPanel(1020);
    click("buyknife");
    frame();
    // 1000 - 600 = 400: the StatTrack card's own price is charged, and the same 600 is recorded in
    // the item below.
    EXPECT_EQ(prefs.getInt("Coins"), 400);
    ASSERT_EQ(inventory()->count(), 1);
    EXPECT_TRUE(inventory()->invitems[0].stattrack);
    EXPECT_EQ(inventory()->invitems[0].knifePrice, 600);
    EXPECT_EQ(ui::text(holder(0)->itemStat), "FireStat");
}

// The buy panel's controls say what they do in every language: buy, and cancel.
TEST_F(PurchaseTest, TheBuyPanelsLabelsNameTheirActions) {
    const struct {
        const char* language;
        const char* buy;
        const char* cancel;
    } rows[] = {
        {"Russian", "Купить", "Отмена"},
        {"English", "Buy", "Cancel"},
        {"Chinese", "购买", "取消"},
        {"Korean", "구매하기", "취소"},
        {"Japanese", "購入する", "キャンセル"},
        {"Spanish", "Comprar", "Cancelar"},
        {"Portuguese", "Comprar", "Cancelar"},
        {"French", "Acheter", "Annuler"},
        {"German", "Kaufen", "Abbrechen"},
    };
    own({}, 1000);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        // Stored before the panel opens, so the labels checked below are those of this row's
        // language.
        prefs.setString("Language", row.language);
        openPanel(20);
        EXPECT_EQ(ItemHolder::of(shopCard(20))->TempText, QString::fromUtf8(row.buy));
        EXPECT_EQ(ItemHolder::of(shopCard(20))->TempText2, QString::fromUtf8(row.cancel));
        // Closes the panel, so that the next row opens it afresh under its own language.
        click("buycancel");
        frame();
    }
}

TEST_F(PurchaseTest, KeyedNoticeInTheStoredLanguage) {
    prefs.setString("Language", "Japanese");
    own({}, 1000);
    openPanel(20);
    EXPECT_EQ(ItemHolder::of(shopCard(20))->TempText, "購入する");
    EXPECT_EQ(ItemHolder::of(shopCard(20))->TempText2, "キャンセル");
    click("buyknife");
    EXPECT_EQ(text("notetxt"), "Hydra Reign (1) 買いました 300");
    // A stored value that is none of the languages writes no text, and the notice still shows.
    prefs.setString("Language", "Klingon");
    // A marker text: if it is still there after the purchase, the notice was shown without its
    // text being written.
    ui::setText(widget("notetxt"), "earlier");
    click("buyknife");
    // 1000 - 2 x 300 = 400, so the second purchase went through as well, although its language is
    // unknown.
    EXPECT_EQ(prefs.getInt("Coins"), 400);
    EXPECT_EQ(text("notetxt"), "earlier");
    EXPECT_TRUE(shown("Note"));
}

// One row of the price edge: what is bought with how many coins, and what must remain. The field
// what becomes part of the test's name, so it must be unique and hold no spaces.
struct CoinsCase {
    const char* what;
    int card;  // 20 costs 300, its StatTrack card 1020 costs 600
    int quantity;
    int coins;
    int left;    // the coins afterwards
    int bought;  // the items added
};

class CoinsTest : public PurchaseTest, public ::testing::WithParamInterface<CoinsCase> {};

// Exactly the total buys, and leaves nothing; one coin less buys nothing and changes nothing.
TEST_P(CoinsTest, ExactlyEnoughCoinsBuysAndOneCoinShortBuysNothing) {
    const CoinsCase c = GetParam();
    own({}, c.coins);
    openPanel(c.card);
    // Starts at 1 because the panel does: a quantity of 3 takes two clicks, a quantity of 1 none.
    for (int i = 1; i < c.quantity; ++i)
        click("buyplus");
    ASSERT_EQ(quantity(), QString::number(c.quantity));
    click("buyknife");
    frame();
    EXPECT_EQ(prefs.getInt("Coins"), c.left);
    EXPECT_EQ(inventory()->count(), c.bought);
    ASSERT_TRUE(snapshot());
    // Holds for both outcomes: after a refusal the stored list must be empty, like the inventory.
    EXPECT_EQ(snapshot()->shopList.size(), c.bought);
    if (c.bought == 0) {
        EXPECT_EQ(text("notetxt"), "You have not enough coins!");
        EXPECT_TRUE(logged("NOT ENOUGH MONEY!"));
        EXPECT_EQ(platform::AudioSource::played().last(), "error");
    } else {
        EXPECT_EQ(snapshot()->money, c.left);
        EXPECT_TRUE(platform::AudioSource::played().contains("purchase"));
    }
}

// Each price comes as a pair around its edge: 900 coins for three at 300 leave 0, while 899 stay
// 899 and add nothing.
INSTANTIATE_TEST_SUITE_P(Edges, CoinsTest,
                         ::testing::Values(CoinsCase{"OneAtExactlyItsPrice", 20, 1, 300, 0, 1},
                                           CoinsCase{"OneAtOneCoinShort", 20, 1, 299, 299, 0},
                                           CoinsCase{"ThreeAtExactlyTheirTotal", 20, 3, 900, 0, 3},
                                           CoinsCase{"ThreeAtOneCoinShort", 20, 3, 899, 899, 0},
                                           CoinsCase{"StatTrackAtExactlyItsPrice", 1020, 1, 600, 0, 1},
                                           CoinsCase{"StatTrackAtOneCoinShort", 1020, 1, 599, 599, 0}),
                         [](const ::testing::TestParamInfo<CoinsCase>& info) {
                             return std::string(info.param.what);
                         });

// One row of quantity input: the steps taken in order, then the field, the total and the items a
// purchase adds.
struct QuantityCase {
    const char* what;
    QList<const char*> steps;  // "+", "-", or a text typed into the field
    const char* field;         // the quantity afterwards
    const char* total;         // the total shown afterwards
    int bought;                // what a purchase then adds (0: refused, coins untouched)
};

class QuantityTest : public PurchaseTest, public ::testing::WithParamInterface<QuantityCase> {};

TEST_P(QuantityTest, QuantityStaysFromOneToTwentyAndNothingElseIsBought) {
    const QuantityCase c = GetParam();
    // Far more than the largest total, 20 x 300 = 6000, so a refusal here comes from the quantity
    // and not from the coins.
    own({}, 100000);
    openPanel(20);
    for (const char* step : c.steps) {
        if (QLatin1String(step) == "+") {
            click("buyplus");
        } else if (QLatin1String(step) == "-") {
            click("buyminus");
        } else {
            type("quantity", QString::fromUtf8(step));
        }
    }
    EXPECT_EQ(quantity(), c.field);
    EXPECT_EQ(text("quantity"), c.field) << "the field shows the quantity";
    EXPECT_EQ(total(), c.total);
    click("buyknife");
    frame();
    EXPECT_EQ(inventory()->count(), c.bought);
    // One formula serves both outcomes: 20 bought leave 94000, and a refused purchase leaves
    // 100000.
    EXPECT_EQ(prefs.getInt("Coins"), 100000 - 300 * c.bought);
    if (c.bought == 0) {
        EXPECT_EQ(text("notetxt"), "Choose a quantity from 1 to 20.");
        // The log quotes the field exactly as it stands, so an emptied field appears as a pair of
        // quotes with nothing between.
        EXPECT_TRUE(logged(QStringLiteral("Неверное количество: \"") + c.field + "\""));
        EXPECT_EQ(platform::AudioSource::played().last(), "error");
    }
}

// Whole numbers outside the range are pulled to its ends, 0 to 1 and 25 to 20. A negative number,
// a fraction or other text stays as typed, shows the price of one and is refused; plus and minus
// leave "abc" alone, but plus turns an emptied field into 1.
INSTANTIATE_TEST_SUITE_P(Edges, QuantityTest,
                         ::testing::Values(QuantityCase{"TwentyPlusOne", {"20", "+"}, "20", "6000", 20},
                                           QuantityCase{"OneMinusOne", {"-"}, "1", "300", 1},
                                           QuantityCase{"PlusThenMinus", {"+", "+", "-"}, "2", "600", 2},
                                           QuantityCase{"TypedZero", {"0"}, "1", "300", 1},
                                           QuantityCase{"TypedTwentyFive", {"25"}, "20", "6000", 20},
                                           QuantityCase{"TypedSeven", {"7"}, "7", "2100", 7},
                                           QuantityCase{"TypedMinusFive", {"-5"}, "-5", "300", 0},
                                           QuantityCase{"MinusOnMinusFive", {"-5", "-"}, "-5", "300", 0},
                                           QuantityCase{"TypedText", {"abc", "+", "-"}, "abc", "300", 0},
                                           QuantityCase{"TypedFraction", {"2.5"}, "2.5", "300", 0},
                                           QuantityCase{"Emptied", {""}, "", "300", 0},
                                           QuantityCase{"EmptiedThenPlus", {"", "+"}, "1", "300", 1}),
                         [](const ::testing::TestParamInfo<QuantityCase>& info) {
                             return std::string(info.param.what);
                         });

TEST_F(PurchaseTest, CancelBringsTheQuantityBackToOne) {
    own({}, 1000);
    openPanel(20);
    for (int i = 0; i < 4; ++i)
        click("buyplus");
    EXPECT_EQ(quantity(), "5");
    // Kept across the cancel and the opening of card 1020, so the checks below read the button of
    // card 20 whichever panel came last.
    Buybutton* twenty = current();
    click("buycancel");
    frame();
    EXPECT_EQ(ui::text(twenty->IF), "1");
    EXPECT_EQ(twenty->cost, "300");
    EXPECT_FALSE(widget("quantity")) << "the panel is closed";
    // Cancelling puts the panel back under its own card.
    EXPECT_EQ(ui::parentOf(ItemHolder::of(shopCard(20))->buyt), shopCard(20));
    EXPECT_FALSE(shown("MainMenu/leftblock"));
    EXPECT_EQ(prefs.getInt("Coins"), 1000);

    // Another card's panel, then this one again: the panel opened is the one that resets.
    openPanel(1020);
    click("buycancel");
    frame();
    openPanel(20);
    click("buyplus");
    click("buyplus");
    click("buycancel");
    frame();
    EXPECT_EQ(ui::text(twenty->IF), "1");
    openPanel(20);
    EXPECT_EQ(text("quantity"), "1");
}

}  // namespace
