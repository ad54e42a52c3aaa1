// What the start-up probes see of real sockets: listeners this test opens itself on a Unix socket,
// an abstract one and a TCP port, an unresolvable host, and xcb's verdict on names it cannot read.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "shell/start_up/display_probe.h"

namespace tessaloop::shell {
namespace {

// A listening socket, closed with the object.
class Listener {
  public:
    // On a Unix socket; a leading '@' makes it abstract.
    explicit Listener(const std::string& path) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.data(), path.size());
        if (path[0] == '@') address.sun_path[0] = '\0';
        fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
        listening_ = bind(fd_, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
                     listen(fd_, SOMAXCONN) == 0;
    }
    // On 127.0.0.1 at this port.
    explicit Listener(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        listening_ = bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                     listen(fd_, SOMAXCONN) == 0;
    }
    ~Listener() { close(fd_); }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    bool listening() const { return listening_; }

  private:
    int fd_ = -1;
    bool listening_ = false;
};

// A temporary directory, removed with the object.
struct TemporaryDirectory {
    std::string path;
    TemporaryDirectory() {
        char name[] = "/tmp/tessaloop-probe-XXXXXX";
        path = mkdtemp(name) ? name : "";
    }
    ~TemporaryDirectory() {
        if (!path.empty()) std::filesystem::remove_all(path);
    }
};

TEST(DisplayProbe, AUnixSocketListensWhileSomethingAcceptsOnIt) {
    TemporaryDirectory dir;
    ASSERT_FALSE(dir.path.empty());
    const std::string path = dir.path + "/wayland-1";
    EXPECT_FALSE(unixSocketListens(path)) << "nothing there yet";
    {
        Listener listener(path);
        ASSERT_TRUE(listener.listening());
        EXPECT_TRUE(unixSocketListens(path));
        EXPECT_FALSE(unixSocketListens(dir.path + "/wayland-2"));
    }
    EXPECT_FALSE(unixSocketListens(path)) << "a socket file left behind answers nothing";
    EXPECT_FALSE(unixSocketListens(""));
    EXPECT_FALSE(unixSocketListens("/" + std::string(200, 'x'))) << "longer than a socket's name";
}

// An X server that listens only in the abstract namespace, as a container's often does; a TCP
// one on the loopback; a host that no resolver knows listens nowhere.
TEST(DisplayProbe, AnXServerListensWhereItsDisplayNameSays) {
    int number = 5000 + getpid() % 1000;
    while (xServerListens(":" + std::to_string(number)))
        ++number;
    const std::string display = ":" + std::to_string(number);
    {
        Listener abstract("@/tmp/.X11-unix/X" + std::to_string(number));
        ASSERT_TRUE(abstract.listening());
        EXPECT_TRUE(xServerListens(display));
        EXPECT_TRUE(xServerListens(display + ".0"));
        EXPECT_TRUE(xServerListens("unix" + display));
        EXPECT_FALSE(xServerListens("127.0.0.1" + display)) << "over TCP, nothing listens";
    }
    EXPECT_FALSE(xServerListens(display));

    int port = 6000 + number;
    std::unique_ptr<Listener> tcp;
    for (; port < 6000 + number + 100; ++port) {
        tcp = std::make_unique<Listener>(port);
        if (tcp->listening()) break;
    }
    ASSERT_TRUE(tcp->listening());
    EXPECT_TRUE(tcpListens("127.0.0.1", port));
    EXPECT_TRUE(xServerListens("127.0.0.1:" + std::to_string(port - 6000)));
    tcp.reset();
    EXPECT_FALSE(tcpListens("127.0.0.1", port));

    EXPECT_FALSE(tcpListens("nohost.invalid", 6000));
    EXPECT_FALSE(xServerListens("nohost.invalid:0"));
    EXPECT_FALSE(xServerListens("garbage"));
}

// What xcb says where no server can be asked: a name it cannot read, and no server at all.
TEST(DisplayProbe, XcbsAnswerWithoutAServer) {
    int number = 6000 + getpid() % 1000;
    while (xServerListens(":" + std::to_string(number)))
        ++number;
    struct Case {
        std::string display;
        XAnswer answer;
    };
    const Case cases[] = {
        {"garbage", XAnswer::NotADisplayName},
        {":" + std::to_string(number), XAnswer::Refused},
        {":" + std::to_string(number) + ".0", XAnswer::Refused},
        {"nohost.invalid:0", XAnswer::Refused},
    };
    for (const Case& c : cases) {
        int screen = -1;
        EXPECT_EQ(xAnswer(c.display, screen), c.answer) << c.display;
    }
}

}  // namespace
}  // namespace tessaloop::shell
