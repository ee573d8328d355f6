/*
 * Sends one HTTP/1.1 request to the loopback address and collects the reply. Connect, write and
 * read are chained handlers, each started by the one before, and io.run() returns when the chain
 * ends. A failed step starts nothing further, so the answer keeps its status 0.
 */
#include "HttpProbe.h"

#include "FormFields.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <functional>
#include <optional>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

tcp::endpoint loopback(unsigned short port) {
    return {asio::ip::make_address("127.0.0.1"), port};
}

}  // namespace

HttpProbe::HttpProbe(unsigned short port, std::chrono::milliseconds timeout)
    : port_(port), timeout_(timeout) {}

std::string HttpProbe::form(const Fields& fields) {
    return FormFields::encode(fields);
}

HttpAnswer HttpProbe::get(const std::string& path) {
    return request("GET", path, "");
}

HttpAnswer HttpProbe::post(const std::string& path, const Fields& fields) {
    return request("POST", path, form(fields), {{"Content-Type", "application/x-www-form-urlencoded"}});
}

// The request, parser and buffer are locals used by reference in the handlers; that holds because
// io.run() finishes before they go out of scope.
HttpAnswer HttpProbe::request(const std::string& method, const std::string& path, const std::string& body,
                              const std::map<std::string, std::string>& headers) {
    asio::io_context io;
    beast::tcp_stream stream(io);
    http::request<http::string_body> req;
    req.method_string(method);
    req.target(path);
    req.version(11);
    req.set(http::field::host, "127.0.0.1");
    for (const auto& [name, value] : headers) {
        // Replaces a field of the same name, so a caller can override Host.
        req.set(name, value);
    }
    req.body() = body;
    // Must follow the body, since it derives the Content-Length from it.
    req.prepare_payload();
    req.keep_alive(false);

    HttpAnswer answer;
    beast::flat_buffer buffer;
    auto res = std::make_shared<http::response_parser<http::string_body>>();
    // Allows 64 * 1024 * 1024 = 67108864 bytes; a longer body fails the read and leaves status 0.
    res->body_limit(64u << 20);
    // Set once, so connecting, writing and reading share a single time limit. The limit applies to
    // asynchronous operations, hence the handlers.
    stream.expires_after(timeout_);
    stream.async_connect(loopback(port_), [&](beast::error_code ec) {
        if (ec) {
            return;
        }
        http::async_write(stream, req, [&](beast::error_code e, std::size_t) {
            if (e) {
                return;
            }
            http::async_read(stream, buffer, *res, [&](beast::error_code r, std::size_t) {
                if (r) {
                    return;
                }
                const auto& m = res->get();
                answer.status = static_cast<int>(m.result_int());
                answer.body = m.body();
                for (const auto& f : m) {
                    std::string name(f.name_string());
                    for (char& c : name) {
                        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                    }
                    // Lower-case names let tests look headers up by one spelling; of a repeated
                    // header the last value stays.
                    answer.headers[name] = std::string(f.value());
                }
            });
        });
    });
    io.run();
    return answer;
}
