/*
 * Registers each CaseScript as the shared instance cs: the constructor overwrites the pointer, so
 * the newest object wins, and the destructor clears it only if it still points to the object being
 * destroyed. The other methods have empty bodies, and marker() returns a default RayHit.
 */
#include "CaseScript.h"

CaseScript* CaseScript::cs = nullptr;

CaseScript::CaseScript() { cs = this; }

CaseScript::~CaseScript() {
    if (cs == this) cs = nullptr;
}

void CaseScript::Awake() {}
void CaseScript::Update() {}
void CaseScript::caseBttn(int) {}
void CaseScript::caseBttnRew(int) {}
void CaseScript::SaveKnife() {}
void CaseScript::Sellknife() {}
void CaseScript::CLoseAll() {}
void CaseScript::startOpening(int) {}
void CaseScript::simulateCase() {}
void CaseScript::resolveDrop(QQuickItem*) {}
void CaseScript::itemDrop(QQuickItem*) {}
void CaseScript::knifeCaseDrop(QQuickItem*) {}
void CaseScript::coinCaseDrop(QQuickItem*) {}
void CaseScript::showKnife(QQuickItem*, const platform::Picture&) {}
void CaseScript::announceDrop() {}
void CaseScript::SearchWeap(const platform::Picture&, QQuickItem*) {}
void CaseScript::SearchWeap2(const platform::Picture&) {}
void CaseScript::releaseModelView() {}
platform::RayHit CaseScript::marker() const { return {}; }
