/*
 * Starts redis-server on a free loopback port and stops it when the object goes. start returns
 * true only once the server has answered a PING, so callers can connect right away. The check uses
 * a plain socket and makes one attempt per call, which start repeats until its deadline.
 */
#include "RedisProcess.h"

#include "FreePort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

namespace {

// True when something on the port answers PING with PONG.
bool pong(unsigned short port) {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    // Without a receive limit, a process that accepts the connection but stays silent would hold
    // start past its deadline.
    timeval tv{1, 0};
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    bool ok = false;
    if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        const char ping[] = "PING\r\n";
        char reply[16] = {};
        // Sends 6 bytes, without the terminating zero of the array. At most 15 bytes are read into
        // the zeroed 16, so reply stays terminated.
        ok = send(s, ping, sizeof ping - 1, 0) == static_cast<ssize_t>(sizeof ping - 1) &&
             recv(s, reply, sizeof reply - 1, 0) > 0 && std::strncmp(reply, "+PONG", 5) == 0;
    }
    close(s);
    return ok;
}

}  // namespace

std::string RedisProcess::binary() {
    for (const char* p : {"/usr/bin/redis-server", "/usr/local/bin/redis-server"}) {
        if (std::filesystem::exists(p)) {
            return p;
        }
    }
    return "";
}

RedisProcess::RedisProcess(std::string logPath) : logPath_(std::move(logPath)) {}

RedisProcess::~RedisProcess() {
    stop();
}

bool RedisProcess::start(std::string* why) {
    port_ = freeLoopbackPort();
    if (!process_.spawn({binary(), "--port", std::to_string(port_), "--bind", "127.0.0.1", "--save", "",
                         "--appendonly", "no", "--daemonize", "no"},
                        logPath_)) {
        if (why) {
            *why = "cannot start redis-server";
        }
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Ends early when the process exits, for example because its port was taken, instead of using
    // up the ten seconds.
    while (std::chrono::steady_clock::now() < deadline && process_.running()) {
        if (pong(port_)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (why) {
        *why = "redis-server did not answer:\n" + ChildProcess::readFile(logPath_);
    }
    return false;
}
