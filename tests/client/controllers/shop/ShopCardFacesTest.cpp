// The shop's cards are drawn only while they are on screen, through the real scene: after every step
// of what a player does (pages, quality filters, a search, a scroll, a language change), the cards of
// the page have a face and no other card has one, and every face draws its own card: the card's
// name line, quality caption, price, StatTrack mark, picture and logo, not those of a card it drew
// before. Faces are handed on from card to card, so turning pages makes no new ones.
#include "ShopTestSupport.h"

#include "controllers/localisation/LokalizationManager.h"
#include "engine/OnScreen.h"

#include <QQuickWindow>

namespace ui = platform::ui;

namespace {

struct FaceStep {
    const char* what;
    std::function<void()> run;
};

class ShopCardFacesTest : public ShopFixture {
public:
    platform::OnScreen& screen() const { return platform::OnScreen::instance(); }
    const QList<QPointer<QQuickItem>>& cards() const { return Knifeshop::knifeshop->itemHolderList; }

    // The texts and pictures a face draws now, as the player sees them (shown, not empty).
    static QStringList drawnBy(QQuickItem* face) {
        QStringList out;
        QList<QQuickItem*> items{face};
        for (qsizetype i = 0; i < items.size(); ++i) {
            QQuickItem* it = items[i];
            if (!it->isVisible())
                continue;
            items += it->childItems();
            if (it->inherits("QQuickText") && !it->property("text").toString().isEmpty())
                out << "text " + it->property("text").toString();
            if (it->inherits("QQuickImage") && !it->property("source").toUrl().isEmpty())
                out << "picture " + it->property("source").toUrl().toString();
        }
        out.sort();
        return out;
    }
    // What the card's controller says the card shows (and the coin beside the price, its letter).
    static QStringList expectedOf(ItemHolder* h) {
        QStringList out{"text C", "text " + h->namedrop, "text " + h->collection, "text " + h->priceText(),
                        "picture " + h->pictureSource().toString()};
        if (!h->itemStat.isEmpty())
            out << "text " + h->itemStat;
        if (!h->collectImageSource().isEmpty())
            out << "picture " + h->collectImageSource().toString();
        out.sort();
        return out;
    }

    // The positions of the cards drawn now. Every card drawn is shown and draws what its controller
    // keeps; every card shown inside the list's view is drawn.
    QList<int> checkFaces() {
        QList<int> drawn;
        QQuickItem* view = widget("Shop/pm");
        const QRectF inView = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
        for (qsizetype i = 0; i < cards().size(); ++i) {
            QQuickItem* c = cards()[i];
            ItemHolder* h = ItemHolder::of(c);
            QQuickItem* face = screen().faceOf(c);
            const bool seen = c->isVisible() && inView.contains(c->mapRectToScene(c->boundingRect()));
            if (seen) {
                EXPECT_TRUE(face) << "card " << i << " is on screen without a face";
            }
            if (!face)
                continue;
            drawn << int(i);
            EXPECT_TRUE(c->isVisible()) << "card " << i << " is hidden but drawn";
            EXPECT_EQ(face->parentItem(), c);
            EXPECT_EQ(face->property("holder").value<QObject*>(), h);
            EXPECT_EQ(drawnBy(face), expectedOf(h)) << "card " << i << " (" << h->itemID << ")";
        }
        return drawn;
    }
    QList<int> shownCards() const {
        QList<int> out;
        for (qsizetype i = 0; i < cards().size(); ++i) {
            if (ui::shown(cards()[i]))
                out << int(i);
        }
        return out;
    }
    void scrollToEnd() {
        QQuickItem* view = widget("Shop/pm");
        view->setProperty("contentY", view->property("contentHeight").toReal() - view->height());
    }
};

TEST_F(ShopCardFacesTest, EveryStepDrawsThePageOnScreenAndOnlyIt) {
    const QList<FaceStep> steps{
        {"the shop opened", [this] { openInventorySubTab("shopbut"); }},
        {"page 2", [this] { click("Shop/rightb"); }},
        {"page 3", [this] { click("Shop/rightb"); }},
        {"page 2 again", [this] { click("Shop/leftb"); }},
        {"the red filter", [] { Knifeshop::knifeshop->ViewRed(); }},
        {"scrolled to its end", [this] { scrollToEnd(); }},
        {"the purple filter", [] { Knifeshop::knifeshop->ViewPurple(); }},
        {"a search", [this] { type("Shop/IF", "karambit"); }},
        {"a search that finds nothing", [this] { type("Shop/IF", "no such knife"); }},
        {"the search cleared", [this] { type("Shop/IF", ""); }},
        {"Russian", [] { LokalizationManager::lokalizationManager->Russian(); }},
        {"show all", [this] { click("showall2"); }},
        {"page 2 in Russian", [this] { click("Shop/rightb"); }},
        {"the cases tab", [this] { click("tabcases"); }},
        {"the shop again", [this] { openInventorySubTab("shopbut"); }},
    };
    EXPECT_TRUE(checkFaces().isEmpty()) << "the shop is not on the first screen";
    for (const FaceStep& s : steps) {
        SCOPED_TRACE(s.what);
        const int made = screen().faces() + screen().pooled();
        s.run();
        frame();
        const QList<int> drawn = checkFaces();
        const QList<int> shown = shownCards();
        const bool onScreen = ui::activeInHierarchy(widget("Shop/Content"));
        if (!onScreen) {
            EXPECT_TRUE(drawn.isEmpty());
        } else if (shown.size() <= 15) {
            EXPECT_EQ(drawn, shown) << "a page, or all a filter or search finds, and nothing else";
        } else {
            // A filter lists all its cards, scrolled: the rows in view are drawn, and those within a
            // card's height of it (for the next scroll), not the rest.
            QQuickItem* view = widget("Shop/pm");
            const qreal margin = cards().first()->height();
            const QRectF near = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()))
                                    .adjusted(-margin, -margin, margin, margin);
            EXPECT_FALSE(drawn.isEmpty());
            EXPECT_LT(drawn.size(), shown.size());
            for (int i : drawn) {
                EXPECT_TRUE(shown.contains(i));
                EXPECT_TRUE(near.intersects(cards()[i]->mapRectToScene(cards()[i]->boundingRect()))) << i;
            }
        }
        // Pages change which cards are drawn, not how many faces there are.
        if (std::string(s.what).rfind("page", 0) == 0) {
            EXPECT_EQ(screen().faces() + screen().pooled(), made) << "faces were made for a page";
        }
    }
    // The shop shown again draws its page again.
    EXPECT_EQ(checkFaces(), shownCards());
    EXPECT_EQ(shownCards().size(), 15);
}

// A card opened from a face: its buy panel is made then, under the card, and shows the card's own
// texts; the face it was opened from is the card's.
TEST_F(ShopCardFacesTest, TheBuyPanelIsMadeWhenACardIsFirstOpened) {
    own({}, 1000);
    openInventorySubTab("shopbut");
    frame();
    QQuickItem* c = cards()[3];
    ItemHolder* h = ItemHolder::of(c);
    EXPECT_FALSE(h->buyt) << "no card has a buy panel before it is opened";
    QQuickItem* face = screen().faceOf(c);
    ASSERT_TRUE(face);
    QMetaObject::invokeMethod(face->property("card").value<QObject*>(), "clicked");
    frame();
    ASSERT_TRUE(h->buyt);
    EXPECT_TRUE(ui::shown(h->buyt));
    EXPECT_EQ(ui::name(ui::parentOf(h->buyt)), "Shop");
    EXPECT_EQ(text("quantity"), "1");
    click("buyplus");
    EXPECT_EQ(text("quantity"), "2");
    EXPECT_EQ(h->buybutton->cost, QString::number(2 * h->buybutton->temp));
    click("buycancel");
    frame();
    EXPECT_EQ(ui::parentOf(h->buyt), c);
    EXPECT_FALSE(ui::shown(h->buyt));
    for (int i = 0; i < int(cards().size()); ++i) {
        if (i != 3) {
            EXPECT_FALSE(ItemHolder::of(cards()[i])->buyt) << "card " << i;
        }
    }
}

}  // namespace
