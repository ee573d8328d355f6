#pragma once

#include <chrono>

class ChatHub;
class Vault;

// What every chat connection of a server shares: the hub of this server's
// connections, the way to the accounts a connect is checked against, and how
// long a client may take to say who it is.
struct ChatContext {
    ChatHub& chat;
    Vault& vault;
    std::chrono::seconds timeout{30};
};
