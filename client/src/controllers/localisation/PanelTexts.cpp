/*
 * Keeps the panel texts ready in the player's language. Update compares it each frame with the one
 * last applied; on a change apply replaces the map and the quality names together, then signals
 * once.
 */
#include "PanelTexts.h"

#include "model/FairPlayTexts.h"

using localisation::LanguageChoice;

PanelTexts* PanelTexts::panelTexts = nullptr;

PanelTexts::PanelTexts() {
    panelTexts = this;
    apply(localisation::Language::English);
}

PanelTexts::~PanelTexts() {
    if (panelTexts == this)
        panelTexts = nullptr;
}

void PanelTexts::Awake() {
    panelTexts = this;
    // Makes the next Update apply even if the language is still the constructor's English.
    applied_ = false;
}

void PanelTexts::Update() {
    const localisation::Language now = LanguageChoice::full();
    if (!applied_ || now != language_)
        apply(now);
}

void PanelTexts::apply(localisation::Language language) {
    language_ = language;
    applied_ = true;
    QVariantMap m;
    for (const FairPlayTexts::Entry& e : FairPlayTexts::all())
        m.insert(e.first, LanguageChoice::text(e.second, language));
    QStringList t;
    for (int tier = 0; tier < 6; ++tier)
        t.append(LanguageChoice::text(FairPlayTexts::tierName(tier), language));
    texts_ = m;
    tiers_ = t;
    emit textsChanged();
}

QString PanelTexts::text(const QString& name, const QStringList& args) {
    QString t = LanguageChoice::fullChoice(FairPlayTexts::table(name));
    // Each arg() fills the lowest marker left: "%1/%2" with 3 and 10 becomes 3/%2, then 3/10.
    for (const QString& a : args)
        t = t.arg(a);
    return t;
}
