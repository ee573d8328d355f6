#pragma once

#include <map>
#include <string>

// What came back from the server.
struct HttpAnswer {
    int status = 0;  // 0: no reply (the connection closed or timed out)
    std::string body;
    std::map<std::string, std::string> headers;  // names in lower case
};
