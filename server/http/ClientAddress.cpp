/*
 * Turns a peer address or an X-Forwarded-For header into what the limits per client need:
 * forwarded() parses an address out of the header, and key() reduces an address to the text that
 * clients are counted by.
 */
#include "ClientAddress.h"

#include <algorithm>

namespace asio = boost::asio;

std::string ClientAddress::key(const asio::ip::address& address) {
    if (address.is_v6()) {
        const asio::ip::address_v6 v6 = address.to_v6();
        if (v6.is_v4_mapped()) {
            return asio::ip::make_address_v4(asio::ip::v4_mapped, v6).to_string();
        }
        asio::ip::address_v6::bytes_type bytes = v6.to_bytes();
        // Zeroes bytes 8 to 15, the low half of the 16, so that all hosts of one /64 get the same
        // text.
        std::fill(bytes.begin() + 8, bytes.end(), 0);
        return asio::ip::make_address_v6(bytes).to_string() + "/64";
    }
    return address.to_string();
}

std::optional<asio::ip::address> ClientAddress::forwarded(std::string_view header) {
    const std::size_t comma = header.rfind(',');
    // Without a comma the whole header is the entry; an empty one fails to parse and gives
    // nothing.
    std::string_view last = comma == std::string_view::npos ? header : header.substr(comma + 1);
    while (!last.empty() && (last.front() == ' ' || last.front() == '\t')) {
        last.remove_prefix(1);
    }
    while (!last.empty() && (last.back() == ' ' || last.back() == '\t')) {
        last.remove_suffix(1);
    }
    boost::system::error_code ec;
    const asio::ip::address address = asio::ip::make_address(std::string(last), ec);
    if (ec) {
        return std::nullopt;
    }
    return address;
}
