/*
 * Keeps a static pointer to the newest RankManager; the other methods have empty bodies.
 */
#include "RankManager.h"

RankManager* RankManager::rankManager = nullptr;

RankManager::RankManager() { rankManager = this; }

// Destroying an older instance must not clear the pointer a newer one has taken over.
RankManager::~RankManager() {
    if (rankManager == this) rankManager = nullptr;
}

void RankManager::Awake() {}
void RankManager::Start() {}
void RankManager::Update() {}
void RankManager::Levels() {}
void RankManager::UpdateName() {}
void RankManager::AchivBut() {}
void RankManager::GetTheAchiv(const QString&) {}
void RankManager::NoteRank() {}
void RankManager::Aut() {}
void RankManager::Authentification() {}
QString RankManager::achievementFor(int) { return {}; }
