#pragma once

#include <string>

// A request as the routes see it.
struct HttpCall {
    std::string method;
    std::string path;  // without the query
    std::string contentType;
    std::string body;
};
