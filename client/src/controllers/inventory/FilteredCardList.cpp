/*
 * Chooses which cards of a list are shown by setting their shown flags; no card is moved or
 * removed. A quality filter or the show-all entry records its state in v, writes the caption and
 * sets the flags, while a search sets them by name and leaves v alone. That is how clearing the
 * search can call the recorded filter again. Once the flags are set, countMatches reads them back
 * and signals whether the narrowed list came out empty, so it has to run last.
 */
#include "FilteredCardList.h"

#include "model/LanguageChoice.h"
#include "model/Texts.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "controllers/presentation/Dropdowns.h"
#include "controllers/presentation/Pager.h"

namespace ui = platform::ui;
using localisation::Language;
using localisation::LanguageChoice;

FilteredCardList::FilteredCardList(QString aquaCaption, QString showAllName)
    : aquaCaption_(std::move(aquaCaption)), showAllName_(std::move(showAllName)) {}

void FilteredCardList::hidePageButtons() {
    if (Pager* pager = listPager()) {
        ui::hide(pager->leftb);
        ui::hide(pager->rightb);
    }
}

bool FilteredCardList::narrowed() const {
    // States 0 and 7 page through the whole list, so with them only text in the search field
    // narrows it.
    return !ui::text(searchField()).isEmpty() || (v >= 2 && v <= 6);
}

void FilteredCardList::SearchWeap() {
    hidePageButtons();
    const QString needle = ui::text(searchField()).toLower();
    // An empty needle is contained in every name, so a cleared search first shows all cards; the
    // switch below then applies the filter held in v.
    for (QQuickItem* c : filteredCards())
        ui::setShown(c, nameLineOf(c).toLower().contains(needle));
    if (!needle.isEmpty()) {
        // A search looks through every quality: so says the caption, until the search is cleared
        // and the filter chosen last comes back.
        retitle();
        countMatches();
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
    countMatches();
}

void FilteredCardList::setCaption(int state, const QString& caption, const QColor& colour) {
    // Set before the cards are counted: countMatches asks narrowed(), which reads v.
    v = state;
    QQuickItem* label = captionWidget();
    ui::setText(label, caption);
    ui::setColor(label, colour);
    Dropdowns::closeOpenList();
}

void FilteredCardList::filterByTag(int state, const QString& caption, const QColor& colour, const QString& tag) {
    setCaption(state, caption, colour);
    hidePageButtons();
    // The tag alone decides here: text still in the search field does not hold a card back.
    for (QQuickItem* c : filteredCards()) ui::setShown(c, ui::tag(c) == tag);
    countMatches();
}

void FilteredCardList::countMatches() {
    const QList<QQuickItem*> cards = filteredCards();
    // Starts true only for a narrowed list that has cards, and the first shown card makes it
    // false. With v at 3 and no card tagged "blue" it stays true; an empty list gives false.
    bool none = narrowed() && !cards.isEmpty();
    for (QQuickItem* c : cards) {
        if (none && ui::shown(c))
            none = false;
    }
    nothingMatches_ = none;
    // Told every time: the search text the message quotes may have changed.
    emit matchesChanged();
}

QString FilteredCardList::noMatchText(const QString& language) const {
    const QString search = ui::text(searchField());
    const localisation::Messages& table =
        search.isEmpty() ? localisation::text("filter.noQuality") : localisation::text("filter.noMatch");
    // A name that matches no stored language gives no value, and the text then follows the full
    // choice.
    const std::optional<Language> chosen = LanguageChoice::fromStoredName(language);
    const QString text = chosen ? LanguageChoice::text(table, *chosen) : LanguageChoice::fullChoice(table);
    // Trimmed only for the quote: SearchWeap compares the text with its spaces, so " ak" finds
    // only names with a space before "ak".
    return search.isEmpty() ? text : text.arg(search.trimmed());
}

QString FilteredCardList::captionOf(int state) const {
    if (state < 2 || state > 6)
        return QString();
    // What the quality filters write in the caption, by filter state 2 ("aqua") to 6 ("red"), in the
    // player's language. The English caption of "aqua" is each list's own.
    const localisation::Messages* const captions[5] = {
        &localisation::text("filter.aqua"), &localisation::text("filter.blue"),
        &localisation::text("filter.purple"), &localisation::text("filter.pink"),
        &localisation::text("filter.red")};
    // A copy, so that this list's own English caption for "aqua" does not reach the shared table.
    // The index is the state less 2: state 5 takes captions[3], "pink".
    localisation::Messages table = *captions[state - 2];
    if (state == 2)
        table[static_cast<int>(Language::English)] = aquaCaption_;
    return LanguageChoice::fullChoice(table);
}

// The colour goes by state, not by the tag's name: state 4 ("purple") gives pure red and state 6
// ("red") a yellow. States 0 and 7 fall to black.
QColor FilteredCardList::colourOf(int state) {
    switch (state) {
        case 2:
            return QColor::fromRgbF(0.5, 0.5, 0.5, 1);
        case 3:
            return QColor::fromRgbF(0, 0, 1, 1);
        case 4:
            return QColor::fromRgbF(1, 0, 0, 1);
        case 5:
            return QColor::fromRgbF(1, 0, 1, 1);
        case 6:
            return QColor::fromRgbF(1, 0.9215686, 0.01568628, 1);
        default:
            return QColor::fromRgbF(0, 0, 0, 1);
    }
}

void FilteredCardList::ViewAqua() {
    filterByTag(2, captionOf(2), colourOf(2), QStringLiteral("aqua"));
}
void FilteredCardList::ViewBlue() {
    filterByTag(3, captionOf(3), colourOf(3), QStringLiteral("blue"));
}
void FilteredCardList::ViewPurple() {
    filterByTag(4, captionOf(4), colourOf(4), QStringLiteral("purple"));
}
void FilteredCardList::ViewPink() {
    filterByTag(5, captionOf(5), colourOf(5), QStringLiteral("pink"));
}
void FilteredCardList::ViewRed() {
    filterByTag(6, captionOf(6), colourOf(6), QStringLiteral("red"));
}

void FilteredCardList::retitle() {
    QQuickItem* label = captionWidget();
    // The search comes before the filter, as in SearchWeap. With no search and v at 0 or 7 the
    // caption is left as it is.
    if (!ui::text(searchField()).isEmpty()) {
        ui::setText(label, ui::text(platform::Scene::current().find(showAllName_)));
        ui::setColor(label, colourOf(7));
    } else if (v >= 2 && v <= 6) {
        ui::setText(label, captionOf(v));
        ui::setColor(label, colourOf(v));
    }
}

void FilteredCardList::ViewAll() {
    setCaption(7, ui::text(platform::Scene::current().find(showAllName_)), QColor::fromRgbF(0, 0, 0, 1));
    // The pager's first page sets the shown flag of every card (thousands of them): showing them
    // all before would only flip them back. Without a pager they are all shown.
    if (!listPager()) {
        for (QQuickItem* c : filteredCards()) ui::show(c);
    }
    // Returns at once without a pager, which is why the cards are shown above in that case.
    firstPage();
}
