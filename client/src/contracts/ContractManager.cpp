/*
 * Keeps the static contractManager pointer on the newest instance; an older one destroyed later
 * leaves it alone. The lifecycle methods and screen operations have empty bodies.
 */
#include "ContractManager.h"

ContractManager* ContractManager::contractManager = nullptr;

ContractManager::ContractManager() { contractManager = this; }

ContractManager::~ContractManager() {
    if (contractManager == this) contractManager = nullptr;
}

void ContractManager::Awake() {}
void ContractManager::Start() {}
void ContractManager::Update() {}
void ContractManager::viewWeap() {}
void ContractManager::viewAllAgain() {}
void ContractManager::GoObmen() {}
void ContractManager::BackInv() {}
void ContractManager::BackParent() {}
void ContractManager::Advert() {}
