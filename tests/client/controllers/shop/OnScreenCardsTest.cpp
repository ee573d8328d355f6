// The inventory's cards are drawn only while they are on screen: a page of the list has faces, the
// cards of the other pages, of a hidden tab, or out of the contract's scrolled candidate list have
// none; turning a page hands the faces on instead of making new ones, and what is on screen is
// found by name as before.
#include "ShopTestSupport.h"

#include "engine/OnScreen.h"

namespace ui = platform::ui;

namespace {

class OnScreenCardsTest : public ShopFixture {
protected:
    platform::OnScreen& screen() const { return platform::OnScreen::instance(); }
    // The positions of the cards that have a face now.
    QList<int> drawn() const {
        QList<int> out;
        for (int i = 0; i < inventory()->count(); ++i) {
            if (screen().faceOf(card(i)))
                out << i;
        }
        return out;
    }
    static QList<int> range(int from, int to) {
        QList<int> out;
        for (int i = from; i < to; ++i)
            out << i;
        return out;
    }
    void openInventory() {
        click("tabinventory");
        frame();
        click("invbut");
        frame();
    }
};

TEST_F(OnScreenCardsTest, APageHasFacesAndTheOtherPagesNone) {
    own(several(40, "blue", false, 20));
    EXPECT_TRUE(drawn().isEmpty()) << "the inventory tab is not shown yet";

    openInventory();
    EXPECT_EQ(drawn(), range(0, 15));
    const int made = screen().faces() + screen().pooled();

    InventoryManager::inventoryManager->GoRight();
    frame();
    EXPECT_EQ(drawn(), range(15, 30));
    InventoryManager::inventoryManager->GoRight();
    frame();
    EXPECT_EQ(drawn(), range(30, 40));
    EXPECT_EQ(screen().faces() + screen().pooled(), made) << "the faces were handed on, none made";

    // A face draws its card: its picture is the card's.
    QQuickItem* face = screen().faceOf(card(31));
    ASSERT_TRUE(face);
    EXPECT_EQ(face->property("holder").value<QObject*>(), holder(31));

    // A search that finds nothing leaves nothing drawn; the tab hidden, neither.
    ui::setText(inventory()->IF, "no such blade");
    inventory()->SearchWeap();
    frame();
    EXPECT_TRUE(drawn().isEmpty());
    ui::setText(inventory()->IF, "");
    inventory()->SearchWeap();
    frame();
    EXPECT_EQ(drawn(), range(0, 15));
    click("tabcases");
    frame();
    EXPECT_TRUE(drawn().isEmpty());
}

TEST_F(OnScreenCardsTest, TheContractsCandidatesAreDrawnWhereTheListIsScrolledTo) {
    own(several(60, "blue", false, 20));
    openInventorySubTab("contrbut");
    ASSERT_EQ(ui::children(widget("weap-list")).size(), 60);
    const QList<int> first = drawn();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_LT(first.size(), 60) << "only the rows in view";
    EXPECT_EQ(first.first(), 0);

    // Scrolled to the end: the last candidates are drawn, the first ones no longer.
    QQuickItem* list = widget("weap-list");
    QQuickItem* view = list->parentItem() ? list->parentItem()->parentItem() : nullptr;
    ASSERT_TRUE(view && view->property("contentHeight").isValid());
    view->setProperty("contentY", view->property("contentHeight").toReal() - view->height());
    frame();
    const QList<int> last = drawn();
    ASSERT_FALSE(last.isEmpty());
    EXPECT_EQ(last.last(), 59);
    EXPECT_FALSE(last.contains(0));

    // Chosen for the contract, a card is drawn where it now lies.
    HolderItem* h = holder(59);
    h->ViewBuy();
    frame();
    EXPECT_EQ(ui::parentOf(card(59)), widget("contract-list"));
    EXPECT_TRUE(screen().faceOf(card(59)));
}

}  // namespace
