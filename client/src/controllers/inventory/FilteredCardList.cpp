#include "FilteredCardList.h"

#include "model/LanguageChoice.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "controllers/presentation/Dropdowns.h"
#include "controllers/presentation/Pager.h"

namespace ui = platform::ui;
using localisation::Language;
using localisation::LanguageChoice;

namespace {

// What the quality filters write in the caption, by filter state 2 ("aqua") to 6 ("red"), in the
// player's language. The English caption of "aqua" is each list's own.
// clang-format off
const localisation::Messages kCaptions[5] = {
    {"Обычное", "Usually", "普通", "일반", "一般", "Común", "Comum", "Courant", "Gewöhnlich"},
    {"Базовое", "Basic", "基础", "기본", "ベーシック", "Básico", "Básico", "De base", "Basis"},
    {"Профессиональное", "Professional", "专业", "프로", "プロ", "Profesional", "Profissional", "Professionnel", "Profi"},
    {"Легендарное", "Legendary", "传奇", "전설", "レジェンド", "Legendario", "Lendário", "Légendaire", "Legendär"},
    {"Секретное", "Secret", "秘密", "비밀", "シークレット", "Secreto", "Secreto", "Secret", "Geheim"},
};
// clang-format on

}  // namespace

FilteredCardList::FilteredCardList(QString aquaCaption, QString showAllName)
    : aquaCaption_(std::move(aquaCaption)), showAllName_(std::move(showAllName)) {}

void FilteredCardList::hidePageButtons() {
    if (Pager* pager = listPager()) {
        ui::hide(pager->leftb);
        ui::hide(pager->rightb);
    }
}

bool FilteredCardList::narrowed() const {
    return !ui::text(searchField()).isEmpty() || (v >= 2 && v <= 6);
}

void FilteredCardList::SearchWeap() {
    hidePageButtons();
    const QString needle = ui::text(searchField()).toLower();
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
    countMatches();
}

void FilteredCardList::countMatches() {
    const QList<QQuickItem*> cards = filteredCards();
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
    // clang-format off
    static const localisation::Messages kNoName = {
        "Ничего не найдено по запросу «%1».",
        "Nothing matches “%1”.",
        "没有与“%1”匹配的物品。",
        "“%1”와(과) 일치하는 아이템이 없습니다.",
        "「%1」に一致するアイテムはありません。",
        "Nada coincide con «%1».",
        "Nada corresponde a “%1”.",
        "Aucun objet ne correspond à « %1 ».",
        "Nichts passt zu „%1“.",
    };
    static const localisation::Messages kNoQuality = {
        "Предметов этого качества пока нет.",
        "No items of this quality yet.",
        "还没有这种品质的物品。",
        "아직 이 등급의 아이템이 없습니다.",
        "この品質のアイテムはまだありません。",
        "Aún no hay objetos de esta calidad.",
        "Ainda não há itens desta qualidade.",
        "Aucun objet de cette qualité pour l'instant.",
        "Noch keine Gegenstände dieser Qualität.",
    };
    // clang-format on
    const QString search = ui::text(searchField());
    const localisation::Messages& table = search.isEmpty() ? kNoQuality : kNoName;
    const std::optional<Language> chosen = LanguageChoice::fromStoredName(language);
    const QString text = chosen ? LanguageChoice::text(table, *chosen) : LanguageChoice::fullChoice(table);
    return search.isEmpty() ? text : text.arg(search.trimmed());
}

QString FilteredCardList::captionOf(int state) const {
    if (state < 2 || state > 6)
        return QString();
    localisation::Messages table = kCaptions[state - 2];
    if (state == 2)
        table[static_cast<int>(Language::English)] = aquaCaption_;
    return LanguageChoice::fullChoice(table);
}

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
    for (QQuickItem* c : filteredCards()) ui::show(c);
    firstPage();
}
