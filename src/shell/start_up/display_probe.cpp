// Looks at the displays with plain sockets and one xcb connection, as Qt's plugins would.
#include "shell/start_up/display_probe.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <optional>
#include <thread>

#include "shell/start_up/descriptors.h"

namespace tessaloop::shell {
namespace {

// 0, or why xcb's connection failed.
int connectionError(const std::string& display, int& screen) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), &screen);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return error;
}

}  // namespace

bool unixSocketListens(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    if (path[0] == '@') address.sun_path[0] = '\0';
    const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
    const bool ok = connect(s, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    close(s);
    return ok;
}

bool tcpListens(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
    bool ok = false;
    for (addrinfo* a = found; a && !ok; a = a->ai_next) {
        const int s = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (s < 0) continue;
        ok = connect(s, a->ai_addr, a->ai_addrlen) == 0;
        close(s);
    }
    freeaddrinfo(found);
    return ok;
}

bool xServerListens(const std::string& display) {
    const std::optional<XServerAddress> address = xServerAddress(display);
    if (!address) return false;
    if (address->unixSockets.empty()) return tcpListens(address->host, address->port);
    for (const std::string& socket : address->unixSockets)
        if (unixSocketListens(socket)) return true;
    return false;
}

XAnswer xAnswer(const std::string& display, int& screen) {
    int error = connectionError(display, screen);
    // A server that Qt's attempt has just left without a client resets itself, and for a moment
    // closes new connections: one that listens is asked again, for up to a tenth of a second,
    // before its refusal is believed.
    for (int again = 0; again < 5 && error == XCB_CONN_ERROR && xServerListens(display); ++again) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        error = connectionError(display, screen);
    }
    switch (error) {
        case 0:
            return XAnswer::LetIn;
        case XCB_CONN_CLOSED_PARSE_ERR:
            return XAnswer::NotADisplayName;
        case XCB_CONN_CLOSED_INVALID_SCREEN:
            return XAnswer::NoSuchScreen;
        default:
            return XAnswer::Refused;
    }
}

bool LookingAround::outOfDescriptors() const {
    return shell::outOfDescriptors();
}

XAnswer LookingAround::xAnswer(const std::string& display, int& screen) const {
    return shell::xAnswer(display, screen);
}

}  // namespace tessaloop::shell
