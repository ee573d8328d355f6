// How a request body is decoded by its Content-Encoding: every encoding the server takes, the
// limit (a body inflating to exactly the limit is taken, one byte more is not), and damaged streams.

#include "BodyEncoding.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace {

using Outcome = BodyEncoding::Outcome;

// Compresses the data in a single call; windowBits picks the wrapper around the deflate stream.
std::string deflated(const std::string& data, int windowBits) {
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // With Z_FINISH and one output buffer, deflate reaches Z_STREAM_END only if everything fits,
    // so the buffer is sized from zlib's upper bound.
    std::string out(deflateBound(&zs, static_cast<uLong>(data.size())) + 32, '\0');
    // zlib's next_in may be declared without const; deflate only reads from it.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    // Drops the unused tail. Left in, its zeros would be extra bytes after the stream, which one
    // of the cases below expects to be refused.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

// zlib's convention: 15 is the largest window with a zlib header, adding 16 asks for a gzip
// wrapper, and a negative value means no wrapper at all.
constexpr int kGzip = 15 + 16, kZlib = 15, kRaw = -15;

TEST(BodyEncodingTest, EachEncodingAndTheLimit) {
    // 200,000 bytes that do not compress to nothing: a form of many fields.
    std::string text;
    for (int i = 0; text.size() < 200000; ++i) {
        text += "f" + std::to_string(i) + "=" + std::to_string(i * 7919 % 1000) + "&";
    }
    // The loop stops somewhere past 200,000; the exact length matters because the limits 200000
    // and 199999 below are set right at and one under it.
    text.resize(200000);
    const struct {
        const char* name;
        const char* coding;
        std::string body;
        // Bounds the inflated size only: the plain cases pass 200,000 bytes under a limit of 10.
        std::size_t limit;
        Outcome outcome;
    } cases[] = {
        {"no encoding", "", text, 10, Outcome::Plain},
        {"identity", "identity", text, 10, Outcome::Plain},
        {"gzip", "gzip", deflated(text, kGzip), 1u << 20, Outcome::Inflated},
        {"x-gzip, spaced", " x-gzip ", deflated(text, kGzip), 1u << 20, Outcome::Inflated},
        {"deflate as a zlib stream", "deflate", deflated(text, kZlib), 1u << 20, Outcome::Inflated},
        {"deflate as a bare stream", "Deflate", deflated(text, kRaw), 1u << 20, Outcome::Inflated},
        {"exactly the limit", "gzip", deflated(text, kGzip), 200000, Outcome::Inflated},
        {"one byte past the limit", "gzip", deflated(text, kGzip), 199999, Outcome::TooLarge},
        {"far past the limit", "deflate", deflated(text, kZlib), 1000, Outcome::TooLarge},
        {"not compressed at all", "gzip", text, 1u << 20, Outcome::Broken},
        {"cut short", "gzip", deflated(text, kGzip).substr(0, 500), 1u << 20, Outcome::Broken},
        {"bytes after the end", "gzip", deflated(text, kGzip) + "!", 1u << 20, Outcome::Broken},
        {"empty", "gzip", "", 1u << 20, Outcome::Broken},
        {"an encoding not taken", "br", deflated(text, kGzip), 1u << 20, Outcome::Unknown},
        {"two encodings", "gzip, gzip", deflated(deflated(text, kGzip), kGzip), 1u << 20, Outcome::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // decode replaces the body in place, so it works on a copy and the case keeps the original
        // for comparison.
        std::string body = c.body;
        EXPECT_EQ(BodyEncoding::decode(c.coding, body, c.limit), c.outcome);
        if (c.outcome == Outcome::Plain || c.outcome == Outcome::Inflated) {
            EXPECT_EQ(body, text);
        } else {
            EXPECT_EQ(body, c.body) << "a body refused is left as it came";
        }
    }
}

}  // namespace
