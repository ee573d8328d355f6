/*
 * Places the shown children in rows and columns and reports the resulting size as its implicit
 * size. A change to a child or to a property only marks the grid dirty and asks for a polish, so
 * many changes before a frame cost one layout. The layout runs from that polish or from
 * forceLayout, and both skip it when nothing has changed.
 */
#include "CardGrid.h"

#include <private/qquickitem_p.h>
#include <private/qquickitemchangelistener_p.h>

#include <algorithm>

namespace platform {

namespace {

constexpr QQuickItemPrivate::ChangeTypes kWatched =
    QQuickItemPrivate::Visibility | QQuickItemPrivate::SiblingOrder;

}  // namespace

class CardGrid::Watcher : public QQuickItemChangeListener {
public:
    explicit Watcher(CardGrid* grid) : grid_(grid) {}
    void itemGeometryChanged(QQuickItem*, QQuickGeometryChange change, const QRectF&) override {
        // The layout itself moves the children; answering to position changes too would make each
        // layout ask for the next.
        if (change.sizeChange())
            grid_->relayout();
    }
    void itemVisibilityChanged(QQuickItem*) override { grid_->relayout(); }
    void itemSiblingOrderChanged(QQuickItem*) override { grid_->relayout(); }

private:
    CardGrid* grid_;
};

CardGrid::CardGrid(QQuickItem* parent) : QQuickItem(parent), watcher_(std::make_unique<Watcher>(this)) {
    setFlag(ItemHasContents, false);
}

CardGrid::~CardGrid() {
    // The children hold a plain pointer to the watcher, so it must be taken off them before
    // watcher_ is destroyed.
    for (QQuickItem* child : childItems())
        unwatch(child);
}

void CardGrid::setColumns(int columns) {
    if (columns == columns_)
        return;
    columns_ = columns;
    relayout();
    emit columnsChanged();
}

void CardGrid::setSpacing(qreal spacing) {
    if (spacing == spacing_)
        return;
    spacing_ = spacing;
    relayout();
    emit spacingChanged();
}

void CardGrid::componentComplete() {
    QQuickItem::componentComplete();
    relayout();
}

void CardGrid::watch(QQuickItem* child) {
    QQuickItemPrivate* d = QQuickItemPrivate::get(child);
    d->addItemChangeListener(watcher_.get(), kWatched);
    d->updateOrAddGeometryChangeListener(watcher_.get(), QQuickGeometryChange::Size);
}

void CardGrid::unwatch(QQuickItem* child) {
    QQuickItemPrivate* d = QQuickItemPrivate::get(child);
    // Must name the same kinds of change that watch registered, or the child would go on calling
    // the watcher.
    d->removeItemChangeListener(watcher_.get(), kWatched);
    d->removeItemChangeListener(watcher_.get(), QQuickItemPrivate::Geometry);
}

void CardGrid::itemChange(ItemChange change, const ItemChangeData& data) {
    if (change == ItemChildAddedChange) {
        watch(data.item);
        relayout();
        updateEmpty();
    } else if (change == ItemChildRemovedChange) {
        unwatch(data.item);
        relayout();
        updateEmpty();
    } else if (change == ItemVisibleHasChanged && data.boolValue && dirty_) {
        relayout();
    }
    QQuickItem::itemChange(change, data);
}

// Counts hidden children too: a grid whose cards are all hidden takes no space but is not empty.
void CardGrid::updateEmpty() {
    // (The child is already in or out of the list when the change is told.)
    const bool empty = childItems().isEmpty();
    if (empty == empty_)
        return;
    empty_ = empty;
    emit emptyChanged();
}

void CardGrid::relayout() {
    dirty_ = true;
    // A hidden grid (its panel closed, say, while a drop is kept) is laid out once it is shown:
    // nothing of it is drawn before.
    if (isComponentComplete() && isVisible())
        polish();
}

void CardGrid::updatePolish() {
    if (dirty_)
        layout();
}

// Unlike relayout, this does not wait for the grid to be shown or complete.
void CardGrid::forceLayout() {
    if (dirty_)
        layout();
}

void CardGrid::layout() {
    // Cleared first, so a change that the layout itself sets off marks the grid dirty again
    // instead of being lost.
    dirty_ = false;
    const QList<QQuickItem*> children = childItems();
    // Zero or a negative count is laid out as one column, which also keeps the remainder below
    // from dividing by zero.
    const int columns = std::max(1, columns_);
    // First the column widths and row heights, then the places: each child is read once.
    columnWidths_.fill(0, columns);
    rowHeights_.clear();
    placed_.clear();
    for (QQuickItem* child : children) {
        if (!QQuickItemPrivate::get(child)->explicitVisible)
            continue;
        const qreal w = child->width();
        const qreal h = child->height();
        // Written as a negation so that a size that is not a number is skipped too.
        if (!(w > 0 && h > 0))
            continue;
        // The count of cards placed so far gives the next column: with 3 columns the seventh card
        // finds 6 placed, gets column 0 and opens a third row.
        const int column = int(placed_.size() % columns);
        if (column == 0)
            rowHeights_.append(0);
        columnWidths_[column] = std::max(columnWidths_[column], w);
        rowHeights_.last() = std::max(rowHeights_.last(), h);
        placed_.push_back(child);
    }
    const int placed = int(placed_.size());
    if (placed == 0) {
        setImplicitSize(0, 0);
        emit positioningComplete();
        return;
    }
    qreal x = 0;
    qreal y = 0;
    for (int at = 0; at < placed; ++at) {
        // With 3 columns 100 wide and spacing 10, cards 0 to 2 stand at x 0, 110 and 220; card 3
        // returns to x 0, below the tallest card of row 0.
        const int column = at % columns;
        if (column == 0) {
            x = 0;
            if (at > 0)
                y += rowHeights_[at / columns - 1] + spacing_;
        }
        placed_[std::size_t(at)]->setPosition(QPointF(x, y));
        x += columnWidths_[column] + spacing_;
    }
    placed_.clear();
    // Grid counts one empty column after the cards of a single short row.
    const int counted = placed < columns ? placed + 1 : columns;
    qreal width = 0;
    for (int j = 0; j < counted; ++j)
        width += (j ? spacing_ : 0) + columnWidths_[j];
    qreal height = 0;
    for (qsizetype i = 0; i < rowHeights_.size(); ++i)
        height += (i ? spacing_ : 0) + rowHeights_[i];
    setImplicitSize(width, height);
    emit positioningComplete();
}

}  // namespace platform
