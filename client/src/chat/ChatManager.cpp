/*
 * Keeps the static chatManager pointer on the newest instance; both chat operations have empty
 * bodies.
 */
#include "ChatManager.h"

ChatManager* ChatManager::chatManager = nullptr;

ChatManager::ChatManager() {
    chatManager = this;
}

ChatManager::~ChatManager() {
    if (chatManager == this)
        chatManager = nullptr;
}

void ChatManager::Chatst() {}
void ChatManager::SendMessage2() {}
