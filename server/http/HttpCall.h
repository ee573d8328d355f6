#pragma once

#include <string>

// A request as the routes see it.
struct HttpCall {
    std::string method;
    std::string path;  // without the query
    std::string contentType;
    std::string body;
    // Who sent it, for the limits per client: an IPv4 address, or the /64
    // network of an IPv6 one (the part one subscriber gets).
    std::string client;
};
