// vault-load: load for vault-server. Saves or fetches of 1,000 players'
// snapshots over N kept-alive connections, and chat fan-out to 1,000 clients.
//
//   vault-load prepare --port P [--players 1000] [--items 50]
//   vault-load saves   --port P --connections N [--seconds 10] [--players 1000] [--items 50]
//   vault-load fetches --port P --connections N [--seconds 10] [--players 1000]
//   vault-load accounts --port P --prefix CHAT --count 1000
//   vault-load chat    --port P [--port Q ...] [--clients 1000] [--senders 50] [--messages 200] [--prefix
//   CHAT]
//
// Each run prints one line: requests per second, p50 and p99 latency.

#include "ChatLoad.h"
#include "FormFields.h"
#include "HttpLoad.h"
#include "VaultProtocol.h"

#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace field = protocol::field;
namespace path = protocol::path;

// HTTP/1.1 keeps a connection open unless told otherwise, so no Connection header is needed to
// send request after request on it.
std::string post(const std::string& path, const std::string& body) {
    return "POST " + path +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" +
           "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The modes rebuild ids and keys from the index alone, so fetches asks for the accounts that
// prepare saved. Adding 100000 keeps the number at six digits up to index 899,999.
std::string playerId(unsigned i) {
    return "LOAD" + std::to_string(100000 + i);
}

std::string playerKey(unsigned i) {
    return "load-key-" + std::to_string(i) + "-0123456789abcdef";
}

// A snapshot as the game writes it: 50 items come to about 7 KB.
std::string snapshot(unsigned player, unsigned items) {
    // ordered_json writes the keys in the order given here; plain json would sort them.
    nlohmann::ordered_json shop = nlohmann::ordered_json::array();
    for (unsigned i = 0; i < items; ++i) {
        // Players get different stretches of the 40 sprite names: item 3 of player 38 is (38 + 3)
        // % 40, tide_1.
        shop.push_back({{"knifeID", i},
                        {"SpriteName", "tide_" + std::to_string((player + i) % 40)},
                        {"knifePrice", 1200 + i * 7},
                        {"bought", false},
                        {"stattrack", i % 5 == 0},
                        {"type", "purple"},
                        {"weapName", "Rivet | Tide"},
                        {"model", "rivet-2"}});
    }
    nlohmann::ordered_json promo = nlohmann::ordered_json::array({{{"boolean", 1}, {"name", "FIRSTSPIN"}}});
    // Rank runs from 3 to 42 and exp from 0 to 996: player 100 gets 3 + 20 = 23 and 1300 % 997 =
    // 303.
    return nlohmann::ordered_json{{"shopList", shop},
                                  {"promo", promo},
                                  {"rank", 3 + player % 40},
                                  {"exp", player * 13 % 997},
                                  {"money", 25000},
                                  {"weaps", items},
                                  {"cases", 140},
                                  {"dailyrew", 0},
                                  {"today", 0},
                                  {"name", "DEVICE" + std::to_string(player)},
                                  {"name2", "Player " + std::to_string(player)}}
        .dump();
}

std::string saveRequest(unsigned i, unsigned items) {
    return post(path::kSave, FormFields::encode({{field::kId, playerId(i)},
                                                 {field::kSaveFile, snapshot(i, items)},
                                                 {field::kLastSeen, ""},
                                                 {field::kCoins, "25000"},
                                                 {field::kDonateTime, protocol::value::kDonateSave},
                                                 {field::kKey, playerKey(i)}}));
}

std::string fetchRequest(unsigned i) {
    return post(
        path::kFetch,
        FormFields::encode({{field::kId, playerId(i)}, {field::kSaveFile, ""}, {field::kKey, playerKey(i)}}));
}

// Takes the result by non-const reference because percentileMs() sorts the latencies in place. The
// rate divides by the measured seconds, without the warm-up.
void report(const char* what, unsigned connections, HttpLoad::Result& r) {
    std::printf("%s connections=%u requests=%llu failed=%llu per_second=%.0f p50_ms=%.2f p99_ms=%.2f\n", what,
                connections, static_cast<unsigned long long>(r.ok), static_cast<unsigned long long>(r.failed),
                static_cast<double>(r.ok) / r.seconds, r.latencies.percentileMs(50),
                r.latencies.percentileMs(99));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr
            << "usage: vault-load prepare|saves|fetches|accounts|chat --port P [options] (see the source)\n";
        return 2;
    }
    const std::string mode = argv[1];
    std::vector<unsigned short> ports;
    std::map<std::string, std::string> opt = {{"players", "1000"}, {"items", "50"},     {"connections", "64"},
                                              {"seconds", "10"},   {"clients", "1000"}, {"senders", "50"},
                                              {"messages", "200"}, {"prefix", "CHAT"},  {"count", "1000"},
                                              {"threads", "4"},    {"warmup", "1"}};
    // Options come in pairs, and a last name with no value is skipped. The first two characters
    // are dropped unread; ports are kept apart because --port may be given several times.
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string name = std::string(argv[i]).substr(2);
        if (name == "port") {
            ports.push_back(static_cast<unsigned short>(std::atoi(argv[i + 1])));
        } else {
            opt[name] = argv[i + 1];
        }
    }
    if (ports.empty()) {
        std::cerr << "vault-load: give --port\n";
        return 2;
    }
    // Each connection takes a file descriptor, so the soft limit is raised to the hard one, which
    // a process may do without privileges.
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);

    // Values stay text until they are used; stoul throws on one that does not start with a number,
    // which ends the program.
    const auto num = [&](const char* k) { return static_cast<unsigned>(std::stoul(opt[k])); };
    const unsigned players = num("players");
    const unsigned threads = num("threads");
    const auto saved = [](unsigned status, const std::string& body) {
        return status == 200 && body == protocol::reply::kSaved;
    };
    // The timed run of the saves and the fetches: connection `conn` sends the
    // players' requests in turn, each connection starting at a player of its own.
    const auto measure = [&](const std::vector<std::string>& requests, HttpLoad::Check check) {
        const unsigned c = num("connections");
        // The requests are built beforehand and handed out by reference, so the timed loop spends
        // nothing on encoding. The lambda spells out its return type because it would otherwise
        // return a copy, and the reference to that would dangle.
        return HttpLoad::run(
            ports[0], c, std::stod(opt["warmup"]), std::stod(opt["seconds"]),
            [&requests, c, players](unsigned conn, std::uint64_t n) -> const std::string& {
                // With 64 connections and 1,000 players, connection 3 sends players 3, 67, 131 and
                // so on, wrapping from 963 to 27. Connections in the same round take different
                // players as long as they do not outnumber them.
                return requests[(conn + n * c) % players];
            },
            std::move(check), threads);
    };

    if (mode == "prepare" || mode == "saves") {
        std::vector<std::string> requests;
        for (unsigned i = 0; i < players; ++i) {
            requests.push_back(saveRequest(i, num("items")));
        }
        if (mode == "prepare") {
            // Every player saves once, so fetches find a snapshot.
            std::atomic<unsigned> next{0};
            auto r = HttpLoad::run(
                ports[0], 16, 0, 3600,
                [&](unsigned, std::uint64_t) -> const std::string& {
                    // Static, because the returned reference must outlive the call; C++ lets only
                    // one of the pool threads initialize it.
                    static const std::string done = post(path::kHealth, "");
                    const unsigned i = next++;
                    return i < players ? requests[i] : done;
                },
                [&](unsigned status, const std::string&) {
                    // next counts requests handed out, not answered: with 1,000 players, the first
                    // reply to find 1,016 handed out ends the whole process from a pool thread,
                    // without waiting for the 3,600 s to pass.
                    if (next >= players + 16) {
                        std::exit(0);
                    }
                    return status == 200;
                },
                threads);
            return r.failed == 0 ? 0 : 1;
        }
        auto r = measure(requests, saved);
        // No newline here, as report() goes on with the same line. The size is that of player 0's
        // JSON, before form encoding.
        std::printf("snapshot_bytes=%zu ", snapshot(0, num("items")).size());
        report("saves", num("connections"), r);
        return 0;
    }
    if (mode == "fetches") {
        std::vector<std::string> requests;
        for (unsigned i = 0; i < players; ++i) {
            requests.push_back(fetchRequest(i));
        }
        // A 200 needs a body over 1,000 bytes to count. The default 50 items are well above that,
        // but a snapshot of two or three items would be shorter.
        auto r = measure(requests, [](unsigned status, const std::string& body) {
            return status == 200 && body.size() > 1000;
        });
        report("fetches", num("connections"), r);
        return 0;
    }
    if (mode == "accounts") {
        const unsigned count = num("count");
        std::vector<std::string> requests;
        for (unsigned i = 0; i < count; ++i) {
            // The chat mode connects with the same prefix, index and accountKey(), so its --prefix
            // must match the one given here and each of its clients needs an account.
            requests.push_back(
                post(path::kRegister, FormFields::encode({{field::kId, opt["prefix"] + std::to_string(i)},
                                                          {field::kSaveFile, ""},
                                                          {field::kKey, ChatLoad::accountKey(i)}})));
        }
        std::atomic<unsigned> next{0};
        std::atomic<unsigned> answered{0};
        // The index wraps since connections go on asking until the process exits: with a count of
        // 1,000, the 1,001st request is account 0's again.
        HttpLoad::run(
            ports[0], 16, 0, 3600,
            [&](unsigned, std::uint64_t) -> const std::string& { return requests[next++ % count]; },
            [&](unsigned status, const std::string&) {
                if (status != 200) {
                    std::cerr << "vault-load: register failed with " << status << "\n";
                    std::exit(1);
                }
                // Leaves from inside the callback because run() would otherwise go on for its
                // 3,600 s.
                if (++answered >= count) {
                    std::exit(0);
                }
                return true;
            },
            threads);
        return 0;
    }
    if (mode == "chat") {
        ChatLoad::Result r =
            ChatLoad::run(ports, num("clients"), num("senders"), num("messages"), opt["prefix"], threads);
        // expected is messages times joined clients, so dividing gives the messages planned after
        // rounding up; with nobody joined the division is skipped.
        std::printf(
            "chat servers=%zu clients=%llu messages=%llu delivered=%llu/%llu refused=%llu p50_ms=%.2f "
            "p99_ms=%.2f\n",
            ports.size(), static_cast<unsigned long long>(r.joined),
            static_cast<unsigned long long>(r.joined ? r.expected / r.joined : 0),
            static_cast<unsigned long long>(r.delivered), static_cast<unsigned long long>(r.expected),
            static_cast<unsigned long long>(r.refused), r.latencies.percentileMs(50),
            r.latencies.percentileMs(99));
        // Both tests are needed: expected counts only clients that joined, so 990 of 1,000 could
        // still receive all of theirs.
        return r.delivered == r.expected && r.joined == num("clients") ? 0 : 1;
    }
    std::cerr << "vault-load: unknown mode " << mode << "\n";
    return 2;
}
