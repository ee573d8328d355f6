#pragma once

#include <string>

// One chat message on its way between servers and to the connections.
struct ChatMessage {
    std::string id;          // unique among all servers, to drop a message seen twice
    std::string channel;     // a channel message, or empty for a private one
    std::string target;      // a private message: the account it goes to
    std::string targetName;  // ... and that account's name, as the sender's copy and the frames show it
    std::string sender;      // the name of the connection that sent it, never the client's claim
    std::string origin;      // the connection that sent it (its own copy of a private message comes directly)
    std::string text;
};
