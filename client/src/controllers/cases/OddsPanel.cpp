/*
 * Presents the odds of one case as display-ready text in the panel "oddspan". Open makes the
 * figures from the case controller's odds, the case's catalogue entry and the shop's knife list,
 * and keeps them. fill turns the kept figures into the map that the layout reads through the sheet
 * property, so a language change rewrites the text without working the odds out again. Awake finds
 * the item that the other methods show, hide or test, so it has to come first.
 */
#include "OddsPanel.h"

#include "controllers/cases/CaseScript.h"
#include "controllers/localisation/PanelTexts.h"
#include "controllers/shop/Knifeshop.h"
#include "core/Log.h"
#include "core/Resources.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "model/ItemIdentity.h"

namespace ui = platform::ui;
using localisation::LanguageChoice;

OddsPanel* OddsPanel::oddsPanel = nullptr;

OddsPanel::OddsPanel() {
    oddsPanel = this;
}

OddsPanel::~OddsPanel() {
    // A later panel may already have taken the pointer over; only the current holder clears it.
    if (oddsPanel == this)
        oddsPanel = nullptr;
}

void OddsPanel::Awake() {
    oddsPanel = this;
    oddspan = platform::Scene::current().find(QStringLiteral("oddspan"));
    ui::hide(oddspan);
}

// language_ holds the language of the last fill, so a change costs one refill, not one per frame.
// A hidden panel is left stale, because Open fills it again anyway.
void OddsPanel::Update() {
    // The percentages are written the language's way.
    if (ui::shown(oddspan) && LanguageChoice::full() != language_)
        fill();
}

void OddsPanel::Open(int caseNumber) {
    CaseScript* cases = CaseScript::cs;
    const CaseInfo* info = cases ? cases->cases.find(caseNumber) : nullptr;
    // Returning here leaves the figures and the panel as they were.
    if (!info) {
        platform::Log::write(QStringLiteral("Odds: there is no case %1").arg(caseNumber));
        return;
    }
    const QList<Knifes> none;
    const QList<Knifes>& knifelist = Knifeshop::knifeshop ? Knifeshop::knifeshop->knifelist : none;
    caseNumber_ = caseNumber;
    figures_ = OddsSheet::make(cases->odds(caseNumber), *info, knifelist);
    // Filling needs caseNumber_ and figures_ set, and comes before showing so that the previous
    // case's rows do not appear.
    fill();
    ui::show(oddspan);
}

void OddsPanel::Close() {
    ui::hide(oddspan);
}

void OddsPanel::fill() {
    // Set first, because the percent lambda below reads it.
    language_ = LanguageChoice::full();
    const CaseInfo* info = CaseScript::cs ? CaseScript::cs->cases.find(caseNumber_) : nullptr;
    const OddsSheet& f = figures_;
    auto percent = [this](qint64 units, qint64 total, int decimals) {
        return OddsSheet::percent(units, total, decimals, language_);
    };
    QVariantMap m;
    m[QStringLiteral("number")] = f.caseNumber;
    m[QStringLiteral("name")] = info ? info->name : QString();
    m[QStringLiteral("price")] = f.price.value_or(0);
    // Tells a case without a price from one priced at 0, as both give 0 above.
    m[QStringLiteral("free")] = !f.price.has_value();
    m[QStringLiteral("coins")] = f.coins;
    m[QStringLiteral("knifeCase")] = f.knifeCase;
    m[QStringLiteral("empty")] = f.empty();
    QVariantList tiers;
    for (const OddsSheet::Tier& t : f.tiers) {
        tiers.append(QVariantMap{{QStringLiteral("tier"), t.tier},
                                 {QStringLiteral("type"), item::qualityTypes()[t.tier]},
                                 {QStringLiteral("percent"), percent(t.units, OddsSheet::kTierUnits, 2)}});
    }
    m[QStringLiteral("tiers")] = tiers;
    m[QStringLiteral("stattrack")] = percent(f.stattrackUnits, OddsSheet::kChanceUnits, 2);
    m[QStringLiteral("knife")] = percent(f.knifeUnits, OddsSheet::kChanceUnits, 2);
    QVariantList rows;
    for (const OddsSheet::Row& r : f.rows) {
        // Stays an empty URL when the picture cannot be resolved; the row is still listed.
        QUrl picture;
        if (r.anyKnife) {
            picture = platform::Resources::url(QStringLiteral("ui/secret.png"));
        } else if (const platform::Picture p = CaseCatalogue::resolve(r.picture); !p.isNull()) {
            picture = p.url;
        }
        rows.append(QVariantMap{{QStringLiteral("picture"), picture},
                                {QStringLiteral("pictureName"), r.picture},
                                {QStringLiteral("name"), r.name},
                                {QStringLiteral("type"), r.type},
                                {QStringLiteral("tier"), r.tier},
                                {QStringLiteral("stattrack"), r.stattrack},
                                {QStringLiteral("knife"), r.knife},
                                {QStringLiteral("anyKnife"), r.anyKnife},
                                {QStringLiteral("knives"), r.knives},
                                {QStringLiteral("value"), r.value},
                                {QStringLiteral("percent"), percent(r.units, OddsSheet::kItemUnits, 3)}});
    }
    m[QStringLiteral("rows")] = rows;
    m[QStringLiteral("expected")] = OddsSheet::coinValue(f.expectedValue, language_);
    // The ratio is passed in ten-thousandths: an expected value of 150 at a price of 200 gives
    // 7500 of 10000, or 75 percent. A missing or zero price gives empty text and avoids the
    // division.
    m[QStringLiteral("ofPrice")] = f.price && *f.price > 0
                                       ? percent(std::llround(f.expectedValue / *f.price * 10000), 10000, 1)
                                       : QString();
    // Stored before the signal, so that whoever reads the property in response gets the new map.
    sheet_ = m;
    emit sheetChanged();
}
