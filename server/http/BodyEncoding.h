#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The body of a request as its Content-Encoding says it was sent: as it is
// (no header, or "identity"), or compressed with "gzip" or "deflate" (a zlib
// stream, or a bare deflate stream as some clients send it). A compressed
// body is inflated piece by piece and never past the limit the server sets
// for bodies, so a small body that would inflate to gigabytes costs no more
// than the limit.
class BodyEncoding {
public:
    enum class Outcome {
        Plain,     // not compressed: the body stays as it came
        Inflated,  // the body now holds the inflated bytes
        TooLarge,  // it would inflate past the limit (nothing more was inflated)
        Broken,    // not a whole stream of that encoding
        Unknown,   // an encoding the server does not take
    };

    // Decodes `body` in place by the request's Content-Encoding `encoding`.
    static Outcome decode(std::string_view encoding, std::string& body, std::size_t limit);
};
