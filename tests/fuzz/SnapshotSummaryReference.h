#pragma once

// The snapshot summary as the server first read it, through nlohmann's SAX
// parser: what the scanner of SnapshotSummary.cpp must agree with on every
// input, taken as the reference by fuzz_snapshot_summary.

#include "SnapshotSummary.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace reference {

// Streams through the snapshot without building it: only top-level scalar
// values are looked at, nested lists (the inventory) are skipped.
class SummaryReader : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit SummaryReader(SnapshotSummary& out) : out_(out) {}

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t v) override { return number(v); }
    bool number_unsigned(number_unsigned_t v) override {
        constexpr auto kMax = static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max());
        return number(static_cast<std::int64_t>(v > kMax ? kMax : v));
    }
    bool number_float(number_float_t v, const string_t&) override {
        // Whole part only; numbers beyond the 64-bit range stop at its ends.
        constexpr double kLimit = 9.2e18;
        if (!std::isfinite(v)) {
            return value();
        }
        if (v >= kLimit) {
            return number(std::numeric_limits<std::int64_t>::max());
        }
        if (v <= -kLimit) {
            return number(std::numeric_limits<std::int64_t>::min());
        }
        return number(static_cast<std::int64_t>(v));
    }
    bool string(string_t& v) override {
        if (depth_ == 1 && key_ == "name2") {
            out_.name = v;
        }
        return value();
    }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override {
        if (depth_ == 0) {
            topIsObject_ = true;
        }
        ++depth_;
        return true;
    }
    bool key(string_t& k) override {
        if (depth_ == 1) {
            key_ = k;
        }
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        ++depth_;
        return true;
    }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    bool topIsObject() const { return topIsObject_; }

private:
    bool value() { return true; }
    bool number(std::int64_t v) {
        if (depth_ == 1) {
            if (key_ == "rank") {
                out_.rank = v;
            } else if (key_ == "exp") {
                out_.exp = v;
            }
        }
        return true;
    }

    SnapshotSummary& out_;
    int depth_ = 0;
    bool topIsObject_ = false;
    std::string key_;
};

}  // namespace reference

inline SnapshotSummary referenceSummary(std::string_view text) {
    SnapshotSummary summary;
    reference::SummaryReader reader(summary);
    const bool ok = nlohmann::json::sax_parse(text, &reader, nlohmann::json::input_format_t::json, true);
    if (!ok || !reader.topIsObject()) {
        return SnapshotSummary{};
    }
    summary.isSnapshot = true;
    return summary;
}
