#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One reply of the Redis protocol (RESP2).
struct RespValue {
    enum class Type { Simple, Error, Integer, Bulk, Null, Array };
    Type type = Type::Null;
    std::string text;  // Simple, Error, Bulk
    std::int64_t integer = 0;
    std::vector<RespValue> items;  // Array

    bool isError() const { return type == Type::Error; }
};
