#pragma once

// Bodies compressed as a client sends them, for the tests of compressed requests.

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

// Stream kinds by zlib's window bits: a gzip stream, a zlib stream, a bare deflate stream.
constexpr int kGzip = 15 + 16, kZlib = 15, kRaw = -15;

// `data` compressed as the stream `windowBits` names.
inline std::string deflated(const std::string& data, int windowBits, int level = Z_DEFAULT_COMPRESSION) {
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&zs, static_cast<uLong>(data.size())) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}
