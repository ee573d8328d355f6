#include "BodyEncoding.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>

namespace {

constexpr std::size_t kChunk = 64 * 1024;

std::string lowerTrimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Inflates `in` as a stream of the given zlib window bits into `out`, at most `limit` bytes.
BodyEncoding::Outcome inflateAll(const std::string& in, int windowBits, std::size_t limit, std::string& out) {
    z_stream zs{};
    if (inflateInit2(&zs, windowBits) != Z_OK) {
        return BodyEncoding::Outcome::Broken;
    }
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    zs.avail_in = static_cast<uInt>(in.size());
    out.clear();
    BodyEncoding::Outcome outcome = BodyEncoding::Outcome::Broken;
    for (;;) {
        // Room for one more piece, and one byte past the limit to tell a body of exactly the limit
        // from a larger one.
        const std::size_t room = std::min(kChunk, limit + 1 - out.size());
        const std::size_t at = out.size();
        out.resize(at + room);
        zs.next_out = reinterpret_cast<Bytef*>(out.data() + at);
        zs.avail_out = static_cast<uInt>(room);
        const int rc = inflate(&zs, Z_NO_FLUSH);
        out.resize(at + (room - zs.avail_out));
        if (out.size() > limit) {
            outcome = BodyEncoding::Outcome::TooLarge;
            break;
        }
        if (rc == Z_STREAM_END) {
            // Bytes after the stream's end are no part of it: a body that has any is not one stream.
            outcome = zs.avail_in == 0 ? BodyEncoding::Outcome::Inflated : BodyEncoding::Outcome::Broken;
            break;
        }
        if (rc != Z_OK || (zs.avail_in == 0 && zs.avail_out != 0)) {
            break;  // damaged, or the stream stops short
        }
    }
    inflateEnd(&zs);
    if (outcome != BodyEncoding::Outcome::Inflated) {
        out.clear();
        out.shrink_to_fit();
    }
    return outcome;
}

}  // namespace

BodyEncoding::Outcome BodyEncoding::decode(std::string_view encoding, std::string& body, std::size_t limit) {
    const std::string coding = lowerTrimmed(encoding);
    if (coding.empty() || coding == "identity") {
        return Outcome::Plain;
    }
    std::string inflated;
    Outcome outcome = Outcome::Unknown;
    if (coding == "gzip" || coding == "x-gzip") {
        outcome = inflateAll(body, 15 + 16, limit, inflated);
    } else if (coding == "deflate") {
        outcome = inflateAll(body, 15, limit, inflated);
        if (outcome == Outcome::Broken) {
            outcome = inflateAll(body, -15, limit, inflated);
        }
    }
    if (outcome == Outcome::Inflated) {
        body = std::move(inflated);
    }
    return outcome;
}
