#pragma once

#include <boost/asio/ip/address.hpp>

#include <optional>
#include <string>
#include <string_view>

// Who a client is, as the limits per client address count it.
class ClientAddress {
public:
    // One subscriber's IPv6 network (/64) is one client, as is one IPv4
    // address (an IPv4 address mapped into IPv6 included).
    static std::string key(const boost::asio::ip::address& address);
    // The client's address a load balancer appended to X-Forwarded-For (the
    // entries before it come from the client and prove nothing).
    static std::optional<boost::asio::ip::address> forwarded(std::string_view header);
};
