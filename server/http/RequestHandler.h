#pragma once

#include "HttpCall.h"
#include "HttpReply.h"

#include <functional>
#include <string>

// What the transport hands every plain request to once it has been read.
// The transport knows no path: the routes the program wires up behind this
// answer every call, the unknown ones included.
class RequestHandler {
public:
    using Done = std::function<void(HttpReply)>;

    virtual ~RequestHandler() = default;

    // Answers the call through done (exactly once, on any thread). The
    // account Id the call names, if any, goes into logId at once, for the
    // request's log line.
    virtual void handle(const HttpCall& call, std::string& logId, Done done) = 0;
};
