/*
 * Checks how the inventory, shop and case lists are split into pages: which items show, which
 * arrows appear and what the page indicator reads. A table case builds plain items under one
 * holder, hands them to a list, goes to the first page and steps right to the wanted page. The
 * inventory and shop lists belong to controllers reached through static pointers, so the tear-down
 * takes the test items out again. Two smaller tests cover stepping left and the arrows each pager
 * is bound to.
 */
#include "../GameFixture.h"
#include "controllers/cases/CasePageManager.h"
#include "controllers/inventory/InventoryManager.h"
#include "controllers/inventory/SaveWeapon.h"
#include "controllers/shop/Knifeshop.h"
#include "controllers/shop/ShopManager.h"

namespace ui = platform::ui;

namespace {

// The three pagers of the real scene, each given a list of plain items in place of its cards.
class PagersTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        holder = std::make_unique<QQuickItem>();
    }
    // The order matters: the lists let go of the test items while the game still exists, then the
    // game ends, and only then does the holder free the items it still owns. The null checks are
    // needed because GoogleTest runs this even after a failed set-up.
    void TearDown() override {
        if (SaveWeapon::saveWeapon)
            SaveWeapon::saveWeapon->itemHolderList.clear();
        if (Knifeshop::knifeshop)
            Knifeshop::knifeshop->itemHolderList = shopCards;
        GameFixture::TearDown();
        holder.reset();
    }

    // The holder is the QObject parent, so items left behind by a failed ASSERT are still freed
    // with it. An entry turns null once its item is deleted.
    QList<QPointer<QQuickItem>> makeItems(int n) {
        QList<QPointer<QQuickItem>> out;
        for (int i = 0; i < n; ++i) {
            auto* it = new QQuickItem(holder.get());
            it->setParentItem(holder.get());
            out.append(it);
        }
        return out;
    }

    // Which positions the pager shows, as a first-last range ("" for none, "a-b" or "a").
    static QString shownRange(const QList<QPointer<QQuickItem>>& items) {
        int first = -1, last = -1;
        for (int i = 0; i < items.size(); ++i) {
            if (!ui::shown(items[i]))
                continue;
            // Positions only grow, so first keeps the earliest hit and last the latest: item 30
            // alone gives "30".
            if (first < 0)
                first = i;
            last = i;
        }
        if (first < 0)
            return "";
        return first == last ? QString::number(first) : QString("%1-%2").arg(first).arg(last);
    }

    std::unique_ptr<QQuickItem> holder;
    QList<QPointer<QQuickItem>> shopCards;
};

TEST_F(PagersTest, PagesAndButtonsByListLength) {
    // The rows sit on both sides of a page's edge: 15 and 16 items, 30 and 31, and 6 and 7 for the
    // cases. With 15 to a page, 31 items make three pages, the last holding only position 30. An
    // empty list still counts as one page.
    const struct {
        const char* pager;
        int items;
        int page;
        const char* shown;
        bool left, right;
        int pages;
    } cases[] = {
        {"inventory", 0, 1, "", false, false, 1},      {"inventory", 15, 1, "0-14", false, false, 1},
        {"inventory", 16, 1, "0-14", false, true, 2},  {"inventory", 16, 2, "15", true, false, 2},
        {"inventory", 30, 2, "15-29", true, false, 2}, {"inventory", 31, 2, "15-29", true, true, 3},
        {"inventory", 31, 3, "30", true, false, 3},    {"shop", 16, 1, "0-14", false, true, 2},
        {"shop", 31, 2, "15-29", true, true, 3},       {"cases", 6, 1, "0-5", false, false, 1},
        {"cases", 7, 1, "0-5", false, true, 2},        {"cases", 7, 2, "6", true, false, 2},
    };
    ASSERT_TRUE(SaveWeapon::saveWeapon && Knifeshop::knifeshop);
    // Kept before the loop puts test items in the shop's list, so that the tear-down can put the
    // real cards back.
    shopCards = Knifeshop::knifeshop->itemHolderList;
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QString("%1 with %2 items, page %3").arg(c.pager).arg(c.items).arg(c.page).toStdString());
        const QList<QPointer<QQuickItem>> items = makeItems(c.items);
        Pager* pager = nullptr;
        // As a QString the comparisons below go by text; two const char pointers would compare
        // addresses.
        const QString kind = c.pager;
        if (kind == "inventory") {
            pager = InventoryManager::inventoryManager;
        } else if (kind == "shop") {
            pager = ShopManager::shopManager;
        } else {
            // This pager is given a container instead of a list: the items reach it as children of
            // the holder.
            auto* cases = CasePageManager::casePageManager;
            cases->contentCase = holder.get();
            pager = cases;
        }
        ASSERT_TRUE(pager);
        // The list's tab, as the player has it open.
        const QStringList controls = kind == "inventory" ? QStringList{"tabinventory", "invbut"}
                                     : kind == "shop"    ? QStringList{"tabinventory", "shopbut"}
                                                         : QStringList{"tabcases"};
        for (const QString& control : controls)
            ASSERT_TRUE(QMetaObject::invokeMethod(widget(control), "clicked")) << control.toStdString();
        if (kind == "inventory")
            SaveWeapon::saveWeapon->itemHolderList = items;
        else if (kind == "shop")
            Knifeshop::knifeshop->itemHolderList = items;
        // Page 1 as the lists reset it, then the right button as often as needed.
        pager->toFirstPage();
        pager->ChangePage();
        // Page 3 takes two steps, and the right arrow must be showing before each one, as a player
        // could not go on without it.
        for (int p = 1; p < c.page; ++p) {
            ASSERT_TRUE(ui::shown(pager->rightb)) << "no way to page " << p + 1;
            pager->GoRight();
        }
        EXPECT_EQ(shownRange(items), c.shown);
        EXPECT_EQ(ui::shown(pager->leftb), c.left);
        EXPECT_EQ(ui::shown(pager->rightb), c.right);
        // Page 2 of the inventory expects 30 here and 14 below, the positions just outside the
        // visible 15-29.
        EXPECT_EQ(pager->k1, pager->pageSize() * c.page);
        EXPECT_EQ(pager->k2, pager->pageSize() * (c.page - 1) - 1);
        // Beside the arrows, while there are arrows: the page on view of how many.
        const QString list = kind == "inventory" ? "inventorypan" : kind == "shop" ? "Shop" : "caseslist";
        QQuickItem* indicator = widget(list + "/pageindicator");
        ASSERT_TRUE(indicator);
        // With a single page neither arrow shows and the indicator must be inactive, yet its text
        // is still checked, as "1 / 1".
        EXPECT_EQ(ui::activeInHierarchy(indicator), c.left || c.right);
        EXPECT_EQ(ui::text(ui::find(indicator, "pagetext")), QString("%1 / %2").arg(c.page).arg(c.pages));
        // The holder serves all the cases, so items left in it would add to the next case's
        // children.
        for (auto& it : items)
            delete it.data();
    }
}

// Two steps right from page 1 of 31 items reach page 3, so the first step left must land on 15-29
// and the second on 0-14, where only the right arrow is left.
TEST_F(PagersTest, GoingLeftReturnsToThePreviousPage) {
    const QList<QPointer<QQuickItem>> items = makeItems(31);
    SaveWeapon::saveWeapon->itemHolderList = items;
    InventoryManager* pager = InventoryManager::inventoryManager;
    pager->toFirstPage();
    pager->GoRight();
    pager->GoRight();
    pager->GoLeft();
    EXPECT_EQ(pager->s, 2);
    EXPECT_EQ(shownRange(items), "15-29");
    pager->GoLeft();
    EXPECT_EQ(shownRange(items), "0-14");
    EXPECT_FALSE(ui::shown(pager->leftb));
    EXPECT_TRUE(ui::shown(pager->rightb));
}

TEST_F(PagersTest, TheArrowsAreTheOnesOfEachList) {
    // The arrows share their names between lists, so each is looked up by its panel's path.
    EXPECT_EQ(InventoryManager::inventoryManager->leftb, widget("inventorypan/leftb"));
    EXPECT_EQ(InventoryManager::inventoryManager->rightb, widget("inventorypan/rightb"));
    EXPECT_EQ(ShopManager::shopManager->leftb, widget("Shop/leftb"));
    EXPECT_EQ(CasePageManager::casePageManager->rightb, widget("caseslist/rightb"));
    EXPECT_EQ(CasePageManager::casePageManager->contentCase, widget("contentCase"));
    // Two null pointers would also compare equal, so this makes sure that an arrow was really
    // found.
    EXPECT_TRUE(InventoryManager::inventoryManager->leftb);
}

}  // namespace
