/*
 * Puts the same children through the same changes in QtQuick's Grid and in the card grid, and
 * fails where sizes, child order or positions differ. Each row of a case table gets a fresh scene
 * with both grids; its children go into both, and after each step both are laid out and compared,
 * so Grid itself supplies the expected values. The last test leaves layout aside and counts
 * emptiness signals while cards move between two card grids.
 */
#include "TestScene.h"
#include "engine/CardGrid.h"
#include "engine/Widgets.h"

#include <QQmlEngine>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace grids {

// A card grid beside QtQuick's Grid with the same columns and spacing: given the same children and the
// same changes, both place every child alike and take the same size.
const QByteArray kGridsScene = R"(
import QtQuick
import Casesim.Engine
Item {
    width: 1560; height: 720
    Grid { objectName: "grid"; columns: 5; spacing: 12 }
    CardGrid { objectName: "cards"; y: 360; columns: 5; spacing: 12 }
}
)";

struct Child {
    qreal w, h;
    bool visible;
};

// A change to child `index` of both grids.
struct Step {
    enum Kind { Hide, Show, Resize, Remove, Add, Columns, Restack } kind;
    // A position among the current children for most kinds; for Columns the new column count, for
    // Add the place to insert at (-1 for the end). Restack doesn't read it.
    int index = 0;
    qreal w = 0, h = 0;
};

struct Case {
    const char* name;
    std::vector<Child> children;
    std::vector<Step> steps;
};

// Borrows both grids from the scene, which has to outlive it. The other methods use the pointers
// unchecked, so ok() is to be asked first.
class Pair {
public:
    explicit Pair(const TestScene& scene)
        : grid_(scene.find(QStringLiteral("grid"))), cards_(scene.find(QStringLiteral("cards"))) {}
    bool ok() const { return grid_ && cards_; }

    void add(const Child& c, int at = -1) {
        // Twins share a name. The counter isn't lowered on removal, so no name comes twice in a
        // pair and children can be matched by it.
        const QString name = QString::number(made_++);
        for (QQuickItem* parent : {grid_, cards_}) {
            auto* item = new QQuickItem();
            item->setObjectName(name);
            item->setSize(QSizeF(c.w, c.h));
            item->setVisible(c.visible);
            item->setParentItem(parent);
            // The new item is already the last child here, so size - 1 counts the older ones. With
            // 19 older children and at = 3 it goes before the fourth; with none and at = 0 the
            // test 0 < 0 fails and it stays last.
            if (at >= 0 && at < int(parent->childItems().size()) - 1)
                item->stackBefore(parent->childItems().at(at));
        }
    }
    void apply(const Step& s) {
        // Handled before the child look-up below, since index is a column count here.
        if (s.kind == Step::Columns) {
            grid_->setProperty("columns", s.index);
            cards_->setProperty("columns", s.index);
            return;
        }
        if (s.kind == Step::Restack) {
            // Every other child, from the last one back, to the end: taken out and put back in
            // under Grid, restacked under the card grid.
            QList<QQuickItem*> order;
            const QList<QQuickItem*> now = cards_->childItems();
            // With 11 children this takes positions 10, 8, 6, 4, 2, 0 in that order, leaving 1, 3,
            // 5, 7, 9 ahead of them.
            for (qsizetype i = now.size() - 1; i >= 0; i -= 2)
                order.append(now[i]);
            for (QQuickItem* c : order) {
                QQuickItem* twin = nullptr;
                for (QQuickItem* g : grid_->childItems())
                    twin = g->objectName() == c->objectName() ? g : twin;
                ASSERT_TRUE(twin);
                // Setting the parent an item already has does nothing, so the twin must leave
                // first to rejoin as the last child.
                twin->setParentItem(nullptr);
                twin->setParentItem(grid_);
            }
            platform::ui::restack(cards_, order);
            return;
        }
        if (s.kind == Step::Add) {
            add(Child{s.w, s.h, true}, s.index);
            return;
        }
        for (QQuickItem* parent : {grid_, cards_}) {
            // Found by its present position, which must be in range: after Remove 0, the former
            // child 1 answers to index 0.
            QQuickItem* item = parent->childItems().at(s.index);
            switch (s.kind) {
                case Step::Hide:
                    item->setVisible(false);
                    break;
                case Step::Show:
                    item->setVisible(true);
                    break;
                case Step::Resize:
                    item->setSize(QSizeF(s.w, s.h));
                    break;
                case Step::Remove:
                    delete item;
                    break;
                default:
                    break;
            }
        }
    }
    // Both laid out, as the window's polish would.
    void layout() {
        QMetaObject::invokeMethod(grid_, "forceLayout");
        QMetaObject::invokeMethod(cards_, "forceLayout");
    }
    void expectAlike(const std::string& where) const {
        SCOPED_TRACE(where);
        EXPECT_EQ(grid_->implicitWidth(), cards_->implicitWidth());
        EXPECT_EQ(grid_->implicitHeight(), cards_->implicitHeight());
        EXPECT_EQ(grid_->width(), cards_->width());
        EXPECT_EQ(grid_->height(), cards_->height());
        const QList<QQuickItem*> a = grid_->childItems();
        const QList<QQuickItem*> b = cards_->childItems();
        ASSERT_EQ(a.size(), b.size());
        // childItems() counts hidden children too, so a grid whose children are all hidden isn't
        // empty.
        EXPECT_EQ(cards_->property("empty").toBool(), a.isEmpty());
        for (qsizetype i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i]->objectName(), b[i]->objectName()) << "child " << i;
            // Hidden and zero-sized children are compared as well, so even a child that takes no
            // cell must have the same position in both.
            EXPECT_EQ(a[i]->position(), b[i]->position()) << "child " << i;
        }
    }

private:
    QQuickItem* grid_;
    QQuickItem* cards_;
    int made_ = 0;
};

bool registerGrid() {
    // The static local runs the registration once per process, though both tests call this.
    static const bool registered = [] {
        qmlRegisterType<platform::CardGrid>("Casesim.Engine", 1, 0, "CardGrid");
        return true;
    }();
    return registered;
}

TEST(CardGrid, PlacesChildrenAsGridDoes) {
    const Child card{140, 180, true};
    const Child hidden{140, 180, false};
    // Grid's answers can be worked out by hand: 13 cards in 5 columns make rows of 5, 5 and 3, so
    // 5 * 140 + 4 * 12 = 748 wide and 3 * 180 + 2 * 12 = 564 high. Where sizes differ, the widest
    // child sets its column: child 6 sits under child 1 and widens that column to 500 on the last
    // step.
    const std::vector<Case> cases = {
        {"empty", {}, {{Step::Add, 0, 140, 180}, {Step::Remove, 0}}},
        {"one short row", {card, card, card}, {}},
        {"rows and a part row",
         std::vector<Child>(13, card),
         {{Step::Hide, 2}, {Step::Show, 2}, {Step::Remove, 0}}},
        {"hidden among shown",
         {card, hidden, card, hidden, hidden, card, card, card, card, card, hidden, card},
         {{Step::Show, 1}, {Step::Hide, 0}, {Step::Hide, 5}}},
        {"all hidden", {hidden, hidden, hidden}, {{Step::Show, 2}, {Step::Hide, 2}}},
        {"sizes differ",
         {{140, 180, true},
          {200, 90, true},
          {60, 300, true},
          {140, 180, true},
          {10, 10, true},
          {220, 20, true},
          {140, 180, true}},
         {{Step::Resize, 1, 40, 400}, {Step::Resize, 6, 500, 50}}},
        {"empty sizes take no place",
         {card, {0, 180, true}, card, {140, 0, true}, card, card},
         {{Step::Resize, 1, 140, 180}, {Step::Resize, 0, 0, 0}}},
        {"children come and go",
         std::vector<Child>(20, card),
         {{Step::Remove, 7},
          {Step::Add, 3, 140, 180},
          {Step::Add, -1, 140, 180},
          {Step::Hide, 0},
          {Step::Remove, 0},
          {Step::Columns, 3},
          {Step::Columns, 1}}},
        {"restacked",
         {card,
          {200, 90, true},
          hidden,
          card,
          {60, 300, true},
          card,
          hidden,
          card,
          {10, 10, true},
          card,
          card},
         {{Step::Restack}, {Step::Hide, 4}, {Step::Restack}, {Step::Remove, 2}, {Step::Restack}}},
    };
    ASSERT_TRUE(registerGrid());
    for (const Case& c : cases) {
        TestScene scene(kGridsScene);
        ASSERT_TRUE(scene.ok()) << c.name;
        Pair pair(scene);
        ASSERT_TRUE(pair.ok());
        for (const Child& child : c.children)
            pair.add(child);
        pair.layout();
        pair.expectAlike(std::string(c.name) + ", as made");
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            pair.apply(c.steps[i]);
            pair.layout();
            pair.expectAlike(std::string(c.name) + ", after step " + std::to_string(i));
        }
    }
}

// Whether a grid is empty is told once when it turns, however many children come and go: cards
// moved between two grids one by one, children deleted, the last one taken out.
TEST(CardGrid, TellsItsEmptinessOnlyWhenItTurns) {
    ASSERT_TRUE(registerGrid());
    TestScene scene(R"(
import QtQuick
import Casesim.Engine
Item {
    CardGrid { objectName: "from"; columns: 3 }
    CardGrid { objectName: "to"; columns: 3 }
}
)");
    ASSERT_TRUE(scene.ok());
    QQuickItem* from = scene.find(QStringLiteral("from"));
    QQuickItem* to = scene.find(QStringLiteral("to"));
    ASSERT_TRUE(from && to);
    int fromTurns = 0, toTurns = 0;
    QObject::connect(qobject_cast<platform::CardGrid*>(from), &platform::CardGrid::emptyChanged,
                     [&] { ++fromTurns; });
    QObject::connect(qobject_cast<platform::CardGrid*>(to), &platform::CardGrid::emptyChanged,
                     [&] { ++toTurns; });
    const auto empty = [](QQuickItem* g) { return g->property("empty").toBool(); };
    EXPECT_TRUE(empty(from));
    // Declared after the counters, so cards still held at the end are destroyed first and any
    // signal they cause finds the counters alive.
    std::vector<std::unique_ptr<QQuickItem>> cards;
    for (int i = 0; i < 6; ++i) {
        cards.push_back(std::make_unique<QQuickItem>());
        cards.back()->setSize(QSizeF(10, 10));
        cards.back()->setParentItem(from);
    }
    // No layout is forced in this test, so the property has to be right straight after a change of
    // parent.
    EXPECT_FALSE(empty(from));
    EXPECT_EQ(fromTurns, 1);
    for (int i = 0; i < 5; ++i)
        cards[i]->setParentItem(to);
    EXPECT_FALSE(empty(from));
    EXPECT_FALSE(empty(to));
    EXPECT_EQ(fromTurns, 1) << "one card still there";
    EXPECT_EQ(toTurns, 1);
    // Deleting cards 0 and 1 leaves 2, 3 and 4 in the second grid, so it doesn't turn.
    cards[0].reset();
    cards[1].reset();
    EXPECT_EQ(toTurns, 1);
    cards[5]->setParentItem(nullptr);
    EXPECT_TRUE(empty(from));
    EXPECT_EQ(fromTurns, 2);
    // The first move fills the first grid again and the last one empties the second, so each count
    // rises by one.
    for (int i = 2; i < 5; ++i)
        cards[i]->setParentItem(from);
    EXPECT_TRUE(empty(to));
    EXPECT_FALSE(empty(from));
    EXPECT_EQ(toTurns, 2);
    EXPECT_EQ(fromTurns, 3);
}

}  // namespace grids
