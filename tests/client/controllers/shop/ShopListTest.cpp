/*
 * Checks how the catalogue becomes shop cards and which of them the list shows. The first tests
 * compare the cards with the entries they were built from: order, prices, quality, pictures and
 * logos. The later ones switch quality filters, search, turn pages and measure the layout, then
 * read back the visible cards in list order. The chosen filter, the page number and the search
 * text act together, so the order of steps matters: clearing a search leads back to the filter or
 * page state that the earlier steps left.
 */
#include "ShopTestSupport.h"

#include <QColor>

namespace ui = platform::ui;

namespace {

// Shared lookups for the list tests. Cards are found through the live shop object and its pager,
// so nothing is cached between two steps of a test.
class ShopListTest : public ShopCatalogueFixture {
protected:
    const Knifes& entry(int id) const {
        for (const Knifes& e : Knifeshop::knifeshop->knifelist) {
            if (e.knifeID == id)
                return e;
        }
        // An unknown id yields a default entry instead of a failure. It is static so that the
        // returned reference outlives the call.
        static const Knifes none;
        return none;
    }
    static ItemHolder* h(QQuickItem* c) { return ItemHolder::of(c); }
    // Keeps the order of itemHolderList, so first() is the earliest visible card and two results
    // can be compared as whole lists.
    QList<QQuickItem*> shownCards() const {
        QList<QQuickItem*> out;
        for (const auto& c : Knifeshop::knifeshop->itemHolderList) {
            if (ui::shown(c))
                out.append(c);
        }
        return out;
    }
    ShopManager* pager() const { return ShopManager::shopManager; }
    // The shop sub-tab of the inventory tab, as the player opens it.
    void openShop() { openInventorySubTab("shopbut"); }
};

TEST_F(ShopListTest, EveryEntryGetsACardAndMostAStatTrackCardRightAfterIt) {
    const auto& cards = Knifeshop::knifeshop->itemHolderList;
    int expected = 0;
    // An entry with the StatTrack flag counts for two cards, any other for one.
    for (const Knifes& e : Knifeshop::knifeshop->knifelist)
        expected += e.statrack ? 2 : 1;
    // Asserted because the walk below indexes cards without a bounds check; with this count, i
    // ends exactly at the end of the list.
    ASSERT_EQ(cards.size(), expected);
    EXPECT_EQ(ui::children(widget("Shop/Content")).size(), expected);

    // Catalogue order, each entry followed by its StatTrack card (id + 1000).
    qsizetype i = 0;
    for (const Knifes& e : Knifeshop::knifeshop->knifelist) {
        ASSERT_EQ(h(cards[i])->itemID, e.knifeID);
        ++i;
        // The flag moves the position a second time: entry 20 is matched by cards 20 and 1020,
        // entry 126 by card 126 alone.
        if (e.statrack) {
            ASSERT_EQ(h(cards[i])->itemID, e.knifeID + 1000);
            ++i;
        }
    }
    // An "aqua" entry has none.
    ASSERT_TRUE(shopCard(126));
    EXPECT_FALSE(shopCard(1126));
    EXPECT_FALSE(entry(126).statrack);
}

TEST_F(ShopListTest, PurpleEntryPricedThreeHundred) {
    ItemHolder* n = h(shopCard(20));
    ItemHolder* d = h(shopCard(1020));
    ASSERT_TRUE(n && d);
    EXPECT_TRUE(entry(20).statrack) << "written into the catalogue";
    EXPECT_FALSE(entry(20).bought);

    EXPECT_EQ(ui::text(n->itemPrice), "300");
    EXPECT_EQ(ui::text(d->itemPrice), "600");
    // The price is held twice, as the card's text and as the button's number, and both must be
    // doubled on the StatTrack card: 300 and 600.
    EXPECT_EQ(n->buybutton->temp, 300);
    EXPECT_EQ(d->buybutton->temp, 600);
    EXPECT_EQ(n->buybutton->KnifeId, 20);
    EXPECT_EQ(d->buybutton->KnifeId, 1020);
    EXPECT_EQ(d->buybutton->cost, "600");
    EXPECT_EQ(n->itemStat, "");
    EXPECT_EQ(n->itemStat2, "");
    EXPECT_EQ(d->itemStat, "FireStat");
    EXPECT_EQ(d->itemStat2, "FireStat");
    EXPECT_FALSE(n->statrack) << "the ordinary card keeps the data's flag";
    EXPECT_TRUE(d->statrack);
    // Apart from price and StatTrack mark, the two cards of an entry share their quality, name
    // line, tag, picture and logo.
    for (ItemHolder* c : {n, d}) {
        EXPECT_EQ(c->collection, "Professional quality");
        EXPECT_EQ(c->namedrop, "SPIRA | Hydra Reign");
        EXPECT_EQ(ui::tag(c->card()), "purple");
        EXPECT_EQ(c->type, "purple");
        EXPECT_EQ(ui::picture(c->itemImage).name, "dragon_8");
        EXPECT_EQ(c->collectImage.name, "dragon");
    }
}

TEST_F(ShopListTest, KnifeIdsAreSecretKnivesWhateverTheirData) {
    // Id 150 says "blue" and StatTrack; id 149 says "blue" only.
    for (int id : {150, 149}) {
        SCOPED_TRACE(id);
        // The entry itself is checked before its card, since the type in the catalogue is changed
        // from "blue" to "red" too.
        const Knifes& e = entry(id);
        EXPECT_TRUE(e.bought);
        EXPECT_EQ(e.type, "red");
        ItemHolder* c = h(shopCard(id));
        ASSERT_TRUE(c);
        EXPECT_EQ(c->type, "red");
        EXPECT_EQ(ui::tag(c->card()), "red");
        EXPECT_TRUE(c->bought);
        EXPECT_EQ(c->collection, "Secret quality");
        EXPECT_EQ(c->collectImage.name, "bayonet") << "its collection's logo over the default";
    }
    // The StatTrack card depends on the entry's own flag: 150 has it and gets 1150, while 149 gets
    // no second card although both are red knives.
    EXPECT_TRUE(shopCard(1150)) << "StatTrack in the data";
    EXPECT_FALSE(shopCard(1149)) << "a knife gets no StatTrack card of its own";
    EXPECT_FALSE(entry(149).statrack);
    EXPECT_EQ(ui::tag(shopCard(1150)), "red");
}

TEST_F(ShopListTest, EntryWithoutArtKeepsTheTemplatesPictureAndLogo) {
    ItemHolder* c = h(shopCard(295));
    ASSERT_TRUE(c);
    EXPECT_TRUE(ui::picture(c->itemImage).name.isEmpty());
    EXPECT_TRUE(c->collectImage.name.isEmpty());
    EXPECT_EQ(c->collection, "Usual quality");
    EXPECT_FALSE(shopCard(1295));
    // A knife of a collection without a logo shows the default one.
    ItemHolder* knife = h(shopCard(257));
    ASSERT_TRUE(knife);
    EXPECT_TRUE(ui::picture(knife->itemImage).name.isEmpty());
    // Both the name and the whole picture are compared, so the card must carry the shop's default
    // logo itself and not merely one of the same name.
    EXPECT_EQ(knife->collectImage.name, "emblem");
    EXPECT_EQ(knife->collectImage, Knifeshop::knifeshop->defaultLogo());
}

// One quality filter and what it must leave behind. The filter is a pointer to a Knifeshop method,
// so one test body can call each of them; tag is the quality its cards carry.
struct FilterCase {
    void (Knifeshop::*filter)();
    int v;
    const char* caption;
    QColor colour;
    const char* tag;
};

class ShopFilterTest : public ShopListTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(ShopFilterTest, FilterShowsExactlyItsQualityWithoutPaging) {
    const FilterCase f = GetParam();
    openShop();
    (Knifeshop::knifeshop->*f.filter)();
    frame();
    EXPECT_EQ(Knifeshop::knifeshop->v, f.v);
    EXPECT_EQ(text("dropdlabel2"), f.caption);
    EXPECT_EQ(ui::color(widget("dropdlabel2")).rgba(), f.colour.rgba());
    EXPECT_FALSE(ui::shown(pager()->leftb));
    EXPECT_FALSE(ui::shown(pager()->rightb));
    int matching = 0;
    for (const auto& c : Knifeshop::knifeshop->itemHolderList) {
        // Compared in both directions: a card of the quality must be shown, and a card of another
        // quality must be hidden.
        const bool match = ui::tag(c) == QLatin1String(f.tag);
        matching += match;
        ASSERT_EQ(ui::shown(c), match) << h(c)->itemID;
    }
    // A page holds 15 cards, so a larger number proves that the filter is not cut to one page.
    EXPECT_GT(matching, 15) << "more than a page, all shown at once";
}

INSTANTIATE_TEST_SUITE_P(
    Qualities, ShopFilterTest,
    ::testing::Values(
        FilterCase{&Knifeshop::ViewBlue, 3, "Basic", QColor::fromRgbF(0, 0, 1, 1), "blue"},
        FilterCase{&Knifeshop::ViewPurple, 4, "Professional", QColor::fromRgbF(1, 0, 0, 1), "purple"},
        FilterCase{&Knifeshop::ViewPink, 5, "Legendary", QColor::fromRgbF(1, 0, 1, 1), "pink"},
        FilterCase{&Knifeshop::ViewRed, 6, "Secret", QColor::fromRgbF(1, 0.9215686, 0.01568628, 1), "red"}));

TEST_F(ShopListTest, AquaFilterKeepsItsOwnSpelling) {
    Knifeshop::knifeshop->ViewAqua();
    EXPECT_EQ(text("dropdlabel2"), "Ussually");
    EXPECT_EQ(ui::color(widget("dropdlabel2")).rgba(), QColor::fromRgbF(0.5, 0.5, 0.5, 1).rgba());
    EXPECT_EQ(shownCards().size(), 10) << "nine aqua entries and the one without art";
}

TEST_F(ShopListTest, ClearingTheSearchRestoresTheFilter) {
    openShop();
    Knifeshop::knifeshop->ViewPink();
    // Remembered as the filter left it, to be compared card by card once the search is cleared.
    const QList<QQuickItem*> pink = shownCards();
    ASSERT_FALSE(pink.isEmpty());

    // Any letter case, any quality, no page buttons.
    type("Shop/IF", "hYdRa rEi");
    const QList<QQuickItem*> found = shownCards();
    // Cards 20 and 1020 are purple, so the search looks past the pink filter that is still set.
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(h(found[0])->itemID, 20);
    EXPECT_EQ(h(found[1])->itemID, 1020);
    EXPECT_FALSE(ui::shown(pager()->leftb));
    EXPECT_FALSE(ui::shown(pager()->rightb));

    type("Shop/IF", "");
    // The same cards in the same order as before the search, without choosing the filter again.
    EXPECT_EQ(shownCards(), pink);
    EXPECT_EQ(Knifeshop::knifeshop->v, 5);
}

TEST_F(ShopListTest, SearchFindsTheModelHalfOfTheNameLine) {
    openShop();
    type("Shop/IF", "Karambit");
    const QList<QQuickItem*> found = shownCards();
    ASSERT_FALSE(found.isEmpty());
    for (QQuickItem* c : found)
        EXPECT_EQ(h(c)->modelName, "karambit") << h(c)->namedrop.toStdString();
    // Counted over the whole list, hidden cards included. The loop above shows that nothing else
    // was found, and the equal counts show that none was missed.
    int karambits = 0;
    for (const auto& c : Knifeshop::knifeshop->itemHolderList)
        karambits += h(c)->modelName == "karambit";
    EXPECT_EQ(found.size(), karambits) << "every karambit card";
    EXPECT_FALSE(visible("nomatch2"));
    type("Shop/IF", "no such knife at all");
    // The hint for an empty result appears with the search that finds nothing and goes when the
    // field is cleared.
    EXPECT_TRUE(visible("nomatch2"));
    type("Shop/IF", "");
    EXPECT_FALSE(visible("nomatch2"));
}

TEST_F(ShopListTest, ClearingTheSearchBeforeAnyFilterShowsThePageOne) {
    openShop();
    // Two clicks lead to page 3, so that the page 1 expected below cannot simply be the page left
    // before the search.
    click("Shop/rightb");
    click("Shop/rightb");
    type("Shop/IF", "zzz-no-such-weapon");
    EXPECT_TRUE(shownCards().isEmpty());
    type("Shop/IF", "");
    EXPECT_EQ(pager()->s, 1);
    EXPECT_EQ(shownCards().size(), 15);
    // On the first page there is no way back, so the left button is hidden while the right one
    // stays.
    EXPECT_FALSE(ui::shown(pager()->leftb));
    EXPECT_TRUE(ui::shown(pager()->rightb));
}

TEST_F(ShopListTest, ShowAllFromPageThreeReturnsToPageOne) {
    openShop();
    click("Shop/rightb");
    click("Shop/rightb");
    EXPECT_EQ(pager()->s, 3);
    // Page 3 starts at index 30, after two pages of 15.
    EXPECT_EQ(h(shownCards().first())->itemID, h(Knifeshop::knifeshop->itemHolderList[30])->itemID);
    click("showall2");
    frame();
    EXPECT_EQ(Knifeshop::knifeshop->v, 7);
    EXPECT_EQ(pager()->s, 1);
    EXPECT_EQ(shownCards().size(), 15);
    EXPECT_EQ(shownCards().first(), Knifeshop::knifeshop->itemHolderList.first());
    EXPECT_FALSE(ui::shown(pager()->leftb));
    EXPECT_TRUE(ui::shown(pager()->rightb));
    // The caption is compared with the button's own text, so the check does not depend on the
    // wording.
    EXPECT_EQ(text("dropdlabel2"), text("showall2"));
    EXPECT_EQ(ui::color(widget("dropdlabel2")).rgba(), QColor::fromRgbF(0, 0, 0, 1).rgba());
    // Clearing a search after it restores the whole list, paged.
    type("Shop/IF", "ghost");
    type("Shop/IF", "");
    EXPECT_EQ(shownCards().size(), 15);
}

// Page 1 of the inventory and of the shop, three full rows of five: every card lies whole on the
// 1560 x 720 screen, under the list's tools, and none covers another.
TEST_F(ShopListTest, EveryCardOfAPageShowsWhole) {
    // More than one page of items, so the inventory, like the shop, fills its page with 15 cards.
    own(several(20, "blue", false));
    QQuickItem* canvas = platform::Scene::current().canvas();
    const struct {
        const char* subTab;
        const char* tools;  // a control of the list's tool row
        // A function rather than a list, because the cards are to be collected after the sub-tab
        // has been opened.
        std::function<QList<QQuickItem*>()> cards;
    } lists[] = {
        {"invbut", "inventorypan/IF",
         [&] {
             QList<QQuickItem*> out;
             for (const auto& c : inventory()->itemHolderList)
                 out << c;
             return out;
         }},
        {"shopbut", "Shop/IF", [&] { return shownCards(); }},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.subTab);
        openInventorySubTab(list.subTab);
        frame();
        QList<QRectF> placed;
        for (QQuickItem* c : list.cards()) {
            // Rectangles are mapped to the canvas, so cards, tools and screen edges are compared
            // in the same coordinates whatever the scroll view's offset.
            if (ui::activeInHierarchy(c))
                placed << c->mapRectToItem(canvas, QRectF(0, 0, c->width(), c->height()));
        }
        // Without this count the loops below would pass on an empty list.
        ASSERT_EQ(placed.size(), 15);
        const QRectF tools = widget(list.tools)
                                 ->mapRectToItem(canvas, QRectF(0, 0, widget(list.tools)->width(),
                                                                widget(list.tools)->height()));
        for (const QRectF& r : placed) {
            EXPECT_TRUE(QRectF(0, 0, 1560, 720).contains(r))
                << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
            EXPECT_GE(r.top(), tools.bottom()) << "under the tools";
            for (const QRectF& other : placed) {
                // Compared by address, so a card skips itself alone; two cards lying at the same
                // place would still fail. Rectangles that merely share an edge do not intersect.
                if (&other != &r) {
                    EXPECT_FALSE(r.intersects(other));
                }
            }
        }
    }
}

TEST_F(ShopListTest, ShopTabShowsTheShopInPlaceOfTheInventory) {
    openShop();
    EXPECT_TRUE(visible("Shop/content1"));
    EXPECT_FALSE(shown("inventorypan"));
    EXPECT_FALSE(shown("casepan"));
    // The marker pictures show which sub-tab is active: exactly one of the four carries "Active".
    EXPECT_EQ(ui::picture(widget("ShopAct")).name, "Active");
    for (const char* marker : {"InvAct", "CaseAct", "ContrAct"}) {
        EXPECT_EQ(ui::picture(widget(marker)).name, "Noactive") << marker;
    }
    EXPECT_EQ(shownCards().size(), 15) << "the first page";
}

TEST_F(ShopListTest, LargePictureComesFromTheCollectionOfTheCardsId) {
    openShop();
    // A knife's StatTrack card: the bayonet set.
    tapShopCard(shopCard(1150));
    ItemHolder* knife = h(shopCard(1150));
    // Card 1150 is the StatTrack card of knife 150 and gets its large picture from the same
    // collection as the knife.
    EXPECT_EQ(knife->itemim2.name, "bayonet_8");
    EXPECT_FALSE(knife->itemim2.url.isEmpty());
    // The first panel is closed before another card is tapped.
    click("buycancel");
    frame();
    // Id 141 belongs to no collection: no large picture.
    tapShopCard(shopCard(141));
    ItemHolder* none = h(shopCard(141));
    // The card's ordinary picture is there all the same, so it is just the large one that depends
    // on the collection.
    EXPECT_EQ(ui::picture(none->itemImage).name, "alpha_11");
    EXPECT_TRUE(none->itemim2.name.isEmpty());
}

}  // namespace
