#include "DBManager.h"

DBManager* DBManager::dBManager = nullptr;

DBManager::DBManager() { dBManager = this; }

DBManager::~DBManager() {
    if (dBManager == this) dBManager = nullptr;
}

void DBManager::Awake() {}
void DBManager::Aut() {}
void DBManager::BUTTONFOR() {}
void DBManager::Reconnect() {}
