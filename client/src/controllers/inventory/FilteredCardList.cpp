#include "FilteredCardList.h"

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "controllers/presentation/Dropdowns.h"
#include "controllers/presentation/Pager.h"

namespace ui = platform::ui;

FilteredCardList::FilteredCardList(QString aquaCaption, QString showAllName)
    : aquaCaption_(std::move(aquaCaption)), showAllName_(std::move(showAllName)) {}

void FilteredCardList::hidePageButtons() {
    if (Pager* pager = listPager()) {
        ui::hide(pager->leftb);
        ui::hide(pager->rightb);
    }
}

void FilteredCardList::SearchWeap() {
    hidePageButtons();
    const QString needle = ui::text(searchField()).toLower();
    for (QQuickItem* c : filteredCards()) ui::setShown(c, weapNameOf(c).toLower().contains(needle));
    if (!needle.isEmpty()) return;
    switch (v) {
    case 0: firstPage(); break;
    case 2: ViewAqua(); break;
    case 3: ViewBlue(); break;
    case 4: ViewPurple(); break;
    case 5: ViewPink(); break;
    case 6: ViewRed(); break;
    case 7: ViewAll(); break;
    default: break;
    }
}

void FilteredCardList::firstPage() {
    Pager* pager = listPager();
    if (!pager) return;
    ui::hide(pager->leftb);
    ui::show(pager->rightb);
    pager->toFirstPage();
    pager->ChangePage();
}

void FilteredCardList::setCaption(int state, const QString& caption, const QColor& colour) {
    v = state;
    QQuickItem* label = captionWidget();
    ui::setText(label, caption);
    ui::setColor(label, colour);
    Dropdowns::closeOpenList();
}

void FilteredCardList::filterByTag(int state, const QString& caption, const QColor& colour, const QString& tag) {
    setCaption(state, caption, colour);
    hidePageButtons();
    for (QQuickItem* c : filteredCards()) ui::setShown(c, ui::tag(c) == tag);
}

void FilteredCardList::ViewAqua() {
    filterByTag(2, aquaCaption_, QColor::fromRgbF(0.5, 0.5, 0.5, 1), QStringLiteral("aqua"));
}
void FilteredCardList::ViewBlue() {
    filterByTag(3, QStringLiteral("Basic"), QColor::fromRgbF(0, 0, 1, 1), QStringLiteral("blue"));
}
void FilteredCardList::ViewPurple() {
    filterByTag(4, QStringLiteral("Professional"), QColor::fromRgbF(1, 0, 0, 1), QStringLiteral("purple"));
}
void FilteredCardList::ViewPink() {
    filterByTag(5, QStringLiteral("Legendary"), QColor::fromRgbF(1, 0, 1, 1), QStringLiteral("pink"));
}
void FilteredCardList::ViewRed() {
    filterByTag(6, QStringLiteral("Secret"), QColor::fromRgbF(1, 0.9215686, 0.01568628, 1), QStringLiteral("red"));
}

void FilteredCardList::ViewAll() {
    setCaption(7, ui::text(platform::Scene::current().find(showAllName_)), QColor::fromRgbF(0, 0, 0, 1));
    for (QQuickItem* c : filteredCards()) ui::show(c);
    firstPage();
}
