#pragma once

#include <string>

// What the routes answer: a status and plain UTF-8 text.
struct HttpReply {
    unsigned status = 200;
    std::string body;
    std::string allow;  // the methods of the path, for a 405
};
