#pragma once

#include "engine/Engine.h"

#include <QList>
#include <QPointer>
#include <QQuickItem>

// A list shown a page at a time with a left and a right button. The pager does not own the items: it
// shows those of the current page, hides the others and decides the two buttons. Page s (from 1) shows
// the positions strictly between k2 and k1, that is P x (s - 1) to P x s - 1.
class Pager : public platform::Behaviour {
    Q_OBJECT
    Q_PROPERTY(int s MEMBER s)
    Q_PROPERTY(int k1 MEMBER k1)
    Q_PROPERTY(int k2 MEMBER k2)
    // "page / pages" beside the arrows: the page shown and how many the list fills.
    Q_PROPERTY(int page READ page NOTIFY pageChanged)
    Q_PROPERTY(int pages READ pages NOTIFY pageChanged)
public:
    explicit Pager(int pageSize);

    // Shows the current page and decides both buttons.
    Q_INVOKABLE void ChangePage();
    Q_INVOKABLE void GoRight();
    Q_INVOKABLE void GoLeft();

    int pageSize() const { return pageSize_; }
    // Back to page 1 (without showing it).
    void toFirstPage();
    int page() const { return s; }
    int pages() const { return pages_; }

signals:
    void pageChanged();

public:
    QPointer<QQuickItem> leftb, rightb;
    int s = 1;
    int k1 = 0;
    int k2 = -1;

protected:
    // The items of the list, in list order.
    virtual QList<QQuickItem*> items() const = 0;
    // The two buttons, by their names in the scene.
    void findButtons(const QString& leftName, const QString& rightName);

private:
    int pageSize_;
    int pages_ = 1;
};
