/*
 * Narrows a list of cards by quality tag or by a search in their names, showing and hiding cards
 * without removing them. `v` holds the filter chosen last; setCaption stores it, and SearchWeap
 * reads it to bring that filter back when the search field is empty. A narrowed list hides the
 * page buttons, while the full list goes back to the pager's first page.
 */
#include "FilteredCardList.h"

#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "presentation/Dropdowns.h"
#include "presentation/Pager.h"

namespace ui = platform::ui;

FilteredCardList::FilteredCardList(QString aquaCaption, QString showAllName)
    : aquaCaption_(std::move(aquaCaption)), showAllName_(std::move(showAllName)) {}

void FilteredCardList::hidePageButtons() {
    if (Pager* pager = listPager()) {
        ui::hide(pager->leftb);
        ui::hide(pager->rightb);
    }
}

bool FilteredCardList::narrowed() const {
    // States 2 to 6 are the single qualities, aqua to red; 0 and 7 leave the list whole.
    return !ui::text(searchField()).isEmpty() || (v >= 2 && v <= 6);
}

void FilteredCardList::SearchWeap() {
    hidePageButtons();
    const QString needle = ui::text(searchField()).toLower();
    // Both sides are lower-cased, so "DRA" finds "Dragon". An empty needle is contained in every
    // name, which shows all cards again before the switch below applies the filter.
    for (QQuickItem* c : filteredCards()) ui::setShown(c, weapNameOf(c).toLower().contains(needle));
    if (!needle.isEmpty()) {
        // A search looks through every quality: so says the caption, until the search is cleared
        // and the filter chosen last comes back.
        QQuickItem* label = captionWidget();
        // The label is written directly because setCaption would overwrite `v`, and the filter to
        // come back to would be lost.
        ui::setText(label, ui::text(platform::Scene::current().find(showAllName_)));
        ui::setColor(label, QColor::fromRgbF(0, 0, 0, 1));
        return;
    }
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
    // Cards hidden by an earlier filter or search are shown again before the pager takes over.
    for (QQuickItem* c : filteredCards()) ui::show(c);
    firstPage();
}
