#pragma once

#include <string>

// What the routes answer: a status and plain UTF-8 text.
struct HttpReply {
    unsigned status = 200;
    std::string body;
    std::string allow;        // the methods of the path, for a 405
    unsigned retryAfter = 0;  // seconds, for a 503 or 504: when to try again (0: no Retry-After)
};
