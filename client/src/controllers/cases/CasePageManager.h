#pragma once

#include "controllers/presentation/Pager.h"

// The case list's pager: the case cards, the children of contentCase, 6 a page.
class CasePageManager : public Pager {
    Q_OBJECT
public:
    CasePageManager();
    ~CasePageManager() override;
    static CasePageManager* casePageManager;

    void Awake() override;
    void Start() override;

    QPointer<QQuickItem> contentCase;

protected:
    QList<QQuickItem*> items() const override;
};
