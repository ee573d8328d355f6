#pragma once

#include "HttpAnswer.h"

#include <chrono>
#include <string>
#include <utility>
#include <vector>

using Fields = std::vector<std::pair<std::string, std::string>>;

// A test's HTTP client: one request per connection, every wait bounded.
class HttpProbe {
public:
    explicit HttpProbe(unsigned short port, std::chrono::milliseconds timeout = std::chrono::seconds(15));

    HttpAnswer get(const std::string& path);
    HttpAnswer post(const std::string& path, const Fields& fields);
    HttpAnswer request(const std::string& method, const std::string& path, const std::string& body,
                       const std::map<std::string, std::string>& headers = {});

    // The fields URL-encoded as a form ("%XX" for every byte outside A-Z a-z 0-9 - _ . ~).
    static std::string form(const Fields& fields);

private:
    unsigned short port_;
    std::chrono::milliseconds timeout_;
};
