#include "CardGrid.h"

#include <private/qquickitem_p.h>
#include <private/qquickitemchangelistener_p.h>

#include <algorithm>

namespace platform {

namespace {

// As Grid decides: a child hidden by itself (not through its parents), or without a size, takes no place.
bool takesPlace(QQuickItem* child) {
    const QQuickItemPrivate* d = QQuickItemPrivate::get(child);
    return d->explicitVisible && child->width() > 0 && child->height() > 0;
}

constexpr QQuickItemPrivate::ChangeTypes kWatched =
    QQuickItemPrivate::Visibility | QQuickItemPrivate::SiblingOrder;

}  // namespace

class CardGrid::Watcher : public QQuickItemChangeListener {
public:
    explicit Watcher(CardGrid* grid) : grid_(grid) {}
    void itemGeometryChanged(QQuickItem*, QQuickGeometryChange change, const QRectF&) override {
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
    d->removeItemChangeListener(watcher_.get(), kWatched);
    d->removeItemChangeListener(watcher_.get(), QQuickItemPrivate::Geometry);
}

void CardGrid::itemChange(ItemChange change, const ItemChangeData& data) {
    if (change == ItemChildAddedChange) {
        watch(data.item);
        relayout();
    } else if (change == ItemChildRemovedChange) {
        unwatch(data.item);
        relayout();
    }
    QQuickItem::itemChange(change, data);
}

void CardGrid::relayout() {
    dirty_ = true;
    if (isComponentComplete())
        polish();
}

void CardGrid::updatePolish() {
    if (dirty_)
        layout();
}

void CardGrid::forceLayout() {
    if (dirty_)
        layout();
}

void CardGrid::layout() {
    dirty_ = false;
    const QList<QQuickItem*> children = childItems();
    const int columns = std::max(1, columns_);
    // First the column widths and row heights, then the places.
    columnWidths_.fill(0, columns);
    rowHeights_.clear();
    int placed = 0;
    for (QQuickItem* child : children) {
        if (!takesPlace(child))
            continue;
        const int column = placed % columns;
        if (column == 0)
            rowHeights_.append(0);
        columnWidths_[column] = std::max(columnWidths_[column], child->width());
        rowHeights_.last() = std::max(rowHeights_.last(), child->height());
        ++placed;
    }
    if (placed == 0) {
        setImplicitSize(0, 0);
        emit positioningComplete();
        return;
    }
    int at = 0;
    qreal x = 0;
    qreal y = 0;
    for (QQuickItem* child : children) {
        if (!takesPlace(child))
            continue;
        const int column = at % columns;
        if (column == 0) {
            x = 0;
            if (at > 0)
                y += rowHeights_[at / columns - 1] + spacing_;
        }
        child->setPosition(QPointF(x, y));
        x += columnWidths_[column] + spacing_;
        ++at;
    }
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
