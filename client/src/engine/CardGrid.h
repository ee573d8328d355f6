#pragma once

#include <QList>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

namespace platform {

// A grid of list cards laid out as QtQuick's Grid lays out its children (left to right, `columns`
// to a row, each column as wide as its widest card and each row as tall as its tallest, `spacing`
// between them; hidden and empty children take no place), for lists of many thousands of cards of
// which a page shows a few: a layout costs one pass over the children, whatever changed. Grid
// itself looks every child up among those it laid out before, at every layout.
class CardGrid : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
    // Whether the grid has no child at all (as `children.length === 0` says, but told only when it
    // turns: a binding on the children of thousands of cards runs at every card that comes or goes).
    Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)
public:
    explicit CardGrid(QQuickItem* parent = nullptr);
    ~CardGrid() override;

    int columns() const { return columns_; }
    void setColumns(int columns);
    qreal spacing() const { return spacing_; }
    void setSpacing(qreal spacing);
    bool empty() const { return empty_; }

    // Lays the children out now, if anything changed since the last layout.
    Q_INVOKABLE void forceLayout();

signals:
    void columnsChanged();
    void spacingChanged();
    void emptyChanged();
    // A layout has placed the children.
    void positioningComplete();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void updatePolish() override;
    void componentComplete() override;

private:
    // Tells the grid of its children's changes of size, of shown state and of order.
    class Watcher;
    friend class Watcher;
    void watch(QQuickItem* child);
    void unwatch(QQuickItem* child);
    void relayout();
    void layout();
    void updateEmpty();

    std::unique_ptr<Watcher> watcher_;
    int columns_ = 1;
    qreal spacing_ = 0;
    bool dirty_ = true;
    bool empty_ = true;
    QList<qreal> columnWidths_, rowHeights_;
    // The children that take a place, in order, while a layout runs (as Grid decides: a child hidden
    // by itself, not through its parents, or without a size, takes none).
    std::vector<QQuickItem*> placed_;
};

}  // namespace platform
