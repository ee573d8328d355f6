// The inventory's cards are drawn only while they are on screen: a page of the list has faces, the
// cards of the other pages, of a hidden tab, or out of the contract's scrolled candidate list have
// none; turning a page hands the faces on instead of making new ones, and what is on screen is
// found by name as before.
#include "ShopTestSupport.h"

#include "engine/OnScreen.h"

#include <QQmlListReference>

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

// Cards made or kept while the inventory's list is hidden (a drop kept on the cases tab) lie in its
// grid once the list is shown: five to a row, each page from the top left.
TEST_F(OnScreenCardsTest, CardsMadeWhileTheListIsHiddenLieInItsGridOnceShown) {
    own(several(22, "blue", false, 20));
    QQuickItem* grid = widget("Content2");
    ASSERT_TRUE(grid);
    const qreal spacing = grid->property("spacing").toReal();
    const QSizeF size = grid->property("cardSize").toSizeF();
    ASSERT_GT(size.width(), 0);
    auto expectGrid = [&](int first, int last, const char* where) {
        SCOPED_TRACE(where);
        for (int i = first; i < last; ++i) {
            const int at = i - first;
            EXPECT_EQ(card(i)->position(),
                      QPointF((at % 5) * (size.width() + spacing), (at / 5) * (size.height() + spacing)))
                << "card " << i;
        }
    };
    openInventory();
    expectGrid(0, 15, "the first page");
    InventoryManager::inventoryManager->GoRight();
    frame();
    expectGrid(15, 22, "the second page");

    // Back on the cases tab, more cards come while the list is hidden.
    click("tabcases");
    frame();
    const Knifes& e = Knifeshop::knifeshop->knifelist.first();
    for (int n = 0; n < 9; ++n) {
        inventory()->SavingWeap2(nullptr, inventory()->spritesNamed(e.SpriteName).value(0), false);
        frame();
    }
    ASSERT_EQ(inventory()->count(), 31);
    openInventory();
    InventoryManager::inventoryManager->GoRight();
    frame();
    expectGrid(15, 30, "the second page, kept while hidden");
    InventoryManager::inventoryManager->GoRight();
    frame();
    expectGrid(30, 31, "the third page");
}

// The texts and the picture source a face shows, found among its items.
QStringList faceShows(QQuickItem* item) {
    QStringList out;
    for (QQuickItem* c : item->childItems()) {
        for (const char* p : {"text", "source"}) {
            const QVariant v = c->property(p);
            if (v.isValid() && !v.toString().isEmpty())
                out << v.toString();
        }
        out << faceShows(c);
    }
    return out;
}

// What a card shows is kept by its controller, written by the game directly and by anything else
// (a script, a test) through the widget verbs: written either way, and in either order, the face
// on screen, the controller's own answers and the widget verbs all say the same.
TEST_F(OnScreenCardsTest, ACardsFaceShowsWhatItsControllerKeepsHoweverItIsWritten) {
    own(several(3, "blue", false, 20));
    openInventory();
    HolderItem* h = holder(1);
    ASSERT_TRUE(h);
    const platform::PictureList pictures = inventory()->sprites;
    ASSERT_GE(pictures.size(), 2);
    struct Write {
        const char* how;
        std::function<void()> write;
        QString price, mark;
        platform::Picture picture;
    };
    const QList<Write> writes = {
        {"the controller's fields",
         [&] {
             h->itemPrice.setText("111");
             h->itemStat.setText("FireStat");
             h->itemImage.setPicture(pictures[0]);
         },
         "111", "FireStat", pictures[0]},
        {"the widget verbs",
         [&] {
             ui::setText(h->itemPrice, "222");
             ui::setText(h->itemStat, "");
             ui::setPicture(h->itemImage, pictures[1]);
         },
         "222", "", pictures[1]},
        {"the fields again, once they are widgets",
         [&] {
             h->itemPrice.setText("333");
             h->itemStat.setText("FireStat");
             h->itemImage.setPicture(pictures[0]);
         },
         "333", "FireStat", pictures[0]},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.how);
        w.write();
        frame();
        EXPECT_EQ(h->itemPrice.text(), w.price);
        EXPECT_EQ(ui::text(h->itemPrice), w.price);
        EXPECT_EQ(h->priceText(), w.price);
        EXPECT_EQ(ui::text(h->itemStat), w.mark);
        EXPECT_EQ(h->statText(), w.mark);
        EXPECT_EQ(ui::picture(h->itemImage), w.picture);
        EXPECT_EQ(h->pictureSource(), w.picture.url);
        QQuickItem* face = screen().faceOf(card(1));
        ASSERT_TRUE(face);
        const QStringList shown = faceShows(face);
        EXPECT_TRUE(shown.contains(w.price)) << shown.join(" / ").toStdString();
        EXPECT_EQ(shown.contains("FireStat"), !w.mark.isEmpty()) << shown.join(" / ").toStdString();
        EXPECT_TRUE(shown.contains(w.picture.url.toString())) << shown.join(" / ").toStdString();
    }
}

// A card's controller is found among its resources, as scripts look for it, and a tap on the card
// (as scripts and the face make it) is its controller's.
TEST_F(OnScreenCardsTest, ACardsControllerIsItsResourceAndItsTapIsTheControllers) {
    own(several(2, "blue", false, 20));
    openInventory();
    QQmlListReference resources(card(0), "resources");
    ASSERT_TRUE(resources.isValid());
    ASSERT_EQ(resources.count(), 1);
    EXPECT_EQ(resources.at(0), holder(0));
    ASSERT_TRUE(QMetaObject::invokeMethod(card(0), "clicked"));
    frame();
    ASSERT_TRUE(holder(0)->sellbutton());
    EXPECT_TRUE(ui::shown(holder(0)->sellbutton())) << "the tap opened the card's large view";
    EXPECT_FALSE(holder(1)->sellbutton()) << "and no other";
}

}  // namespace
