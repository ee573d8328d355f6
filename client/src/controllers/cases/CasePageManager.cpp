/*
 * Pages the case cards six at a time. Awake finds the buttons and contentCase, whose children
 * items() gives to the Pager base; Start relies on those lookups when it opens the first page.
 */
#include "CasePageManager.h"

#include "engine/Scene.h"
#include "engine/Widgets.h"

namespace ui = platform::ui;

CasePageManager* CasePageManager::casePageManager = nullptr;

CasePageManager::CasePageManager() : Pager(6) {
    casePageManager = this;
}

CasePageManager::~CasePageManager() {
    if (casePageManager == this)
        casePageManager = nullptr;
}

void CasePageManager::Awake() {
    findButtons(QStringLiteral("caseslist/leftb"), QStringLiteral("caseslist/rightb"));
    contentCase = platform::Scene::current().find(QStringLiteral("contentCase"));
}

void CasePageManager::Start() {
    toFirstPage();
    ui::hide(leftb);
    ChangePage();
}

QList<QQuickItem*> CasePageManager::items() const {
    return ui::children(contentCase);
}
