#pragma once

#include "engine/Engine.h"
#include "model/OddsSheet.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariantMap>

// The odds of a case before it is opened: the panel "oddspan" over the case's detail view or its
// confirmation. Its figures are the case's OddsSheet, made from the odds the case controller rolls the
// strip by (CaseScript::odds), and follow a language change.
class OddsPanel : public platform::Behaviour {
    Q_OBJECT
    // What the panel shows: number, name, price, coins, knifeCase, tiers [{tier, type, percent}],
    // stattrack, knife (percentages), rows [{picture, name, type, stattrack, knife, anyKnife, knives,
    // value, percent}], expected, ofPrice, empty.
    Q_PROPERTY(QVariant sheet READ sheetValue NOTIFY sheetChanged)
public:
    OddsPanel();
    ~OddsPanel() override;
    static OddsPanel* oddsPanel;

    void Awake() override;
    void Update() override;

    // The "Odds" control of a case.
    Q_INVOKABLE void Open(int caseNumber);
    Q_INVOKABLE void Close();

    QVariantMap sheet() const { return sheet_; }
    QVariant sheetValue() const { return sheet_; }
    // The figures behind what is shown (nothing until a case's odds are opened).
    const OddsSheet& figures() const { return figures_; }

    QPointer<QQuickItem> oddspan;

signals:
    void sheetChanged();

private:
    void fill();

    int caseNumber_ = -1;
    OddsSheet figures_;
    QVariantMap sheet_;
    localisation::Language language_ = localisation::Language::English;
};
