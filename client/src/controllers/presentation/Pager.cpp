/*
 * Slides a window of one page over the list. Each step moves s, k1 and k2 together, and
 * ChangePage() alone applies them to the items and buttons, so toFirstPage() needs that call after
 * it.
 */
#include "Pager.h"

#include "engine/Scene.h"
#include "engine/Widgets.h"

#include <algorithm>

namespace ui = platform::ui;

Pager::Pager(int pageSize) : k1(pageSize), pageSize_(pageSize) {}

void Pager::toFirstPage() {
    s = 1;
    k1 = pageSize_;
    k2 = -1;
}

void Pager::findButtons(const QString& leftName, const QString& rightName) {
    leftb = platform::Scene::current().find(leftName);
    rightb = platform::Scene::current().find(rightName);
}

void Pager::ChangePage() {
    const QList<QQuickItem*> list = items();
    const qsizetype n = list.size();
    if (k1 == pageSize_ && n > pageSize_) {
        ui::hide(leftb);
        ui::show(rightb);
    } else if (n <= pageSize_) {
        ui::hide(leftb);
        ui::hide(rightb);
    } else {
        // With 25 items and pages of 10, page 2 gives 12.5 and keeps the right button; page 3
        // gives 8.3 and hides it.
        ui::show(leftb);
        // More items than the pages so far hold, on average: the list runs past this page.
        ui::setShown(rightb, s > 0 && float(n) / float(s) > float(pageSize_));
    }
    for (qsizetype i = 0; i < n; ++i)
        ui::setShown(list[i], k2 < i && i < k1);
    // Rounds up: 21 items at 10 a page make 3 pages.
    pages_ = std::max<int>(1, int((n + pageSize_ - 1) / pageSize_));
    emit pageChanged();
}

void Pager::GoRight() {
    s += 1;
    k1 += pageSize_;
    k2 += pageSize_;
    ChangePage();
}

void Pager::GoLeft() {
    s -= 1;
    k1 -= pageSize_;
    k2 -= pageSize_;
    ChangePage();
}
