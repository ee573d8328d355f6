#pragma once

#include "engine/Engine.h"
#include "model/LanguageChoice.h"

#include <QVariantMap>

// The texts of the odds, history, statistics and daily-reward panels in the player's language (full
// choice), as one map the layout reads by name (PanelTexts.texts.odds): it follows a language change
// at the next frame.
class PanelTexts : public platform::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QVariant texts READ textsValue NOTIFY textsChanged)
    // The six quality names of the odds panel, "simple" ... "red".
    Q_PROPERTY(QStringList tiers READ tiers NOTIFY textsChanged)
public:
    PanelTexts();
    ~PanelTexts() override;
    static PanelTexts* panelTexts;

    void Awake() override;
    void Update() override;

    QVariantMap texts() const { return texts_; }
    QVariant textsValue() const { return texts_; }
    QStringList tiers() const { return tiers_; }
    localisation::Language language() const { return language_; }
    // A text in the player's language with its "%1" (and "%2") filled in.
    static QString text(const QString& name, const QStringList& args = {});

signals:
    void textsChanged();

private:
    void apply(localisation::Language language);

    localisation::Language language_ = localisation::Language::English;
    bool applied_ = false;
    QVariantMap texts_;
    QStringList tiers_;
};
