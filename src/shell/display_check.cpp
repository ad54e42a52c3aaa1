// Whether the program can open a display, told in one line where it cannot, before Qt would abort.
#include "shell/display_check.h"

#include <QCoreApplication>

#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace tessaloop::shell {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The platforms and the X display that Qt is told to use: its -platform and -display arguments
// win over QT_QPA_PLATFORM and DISPLAY, as they do in Qt.
struct Asked {
    std::string platforms = environment("QT_QPA_PLATFORM");
    std::string display = environment("DISPLAY");
    // How the player named them, for the message.
    std::string platformsSaid = "QT_QPA_PLATFORM=" + platforms;
    std::string displaySaid = "DISPLAY=" + display;
};
Asked asked;

void readArguments(int argc, char* argv[]) {
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "-platform" || option == "--platform") {
            asked.platforms = value;
            asked.platformsSaid = "-platform " + value;
        }
        if (option == "-display" || option == "--display") {
            asked.display = value;
            asked.displaySaid = "-display " + value;
        }
    }
}

// Whether something listens on this Unix socket; a leading '@' names an abstract one.
bool listensUnix(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    if (path[0] == '@') address.sun_path[0] = '\0';
    const int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) return false;
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
    const bool ok = connect(s, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    close(s);
    return ok;
}

bool listensTcp(const std::string& host, int port) {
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

// Why no X server answers at DISPLAY (host:number.screen), or nothing when one listens or the
// name is one this check does not read: Qt itself then decides, and a server that refuses us is
// caught as Qt gives up.
std::optional<std::string> xProblem() {
    const std::string& display = asked.display;
    if (display.empty()) return "DISPLAY is not set";
    const auto colon = display.rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::string host = display.substr(0, colon);
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    if (number.empty() || number.size() > 5 ||
        number.find_first_not_of("0123456789") != std::string::npos ||
        host.find('/') != std::string::npos)
        return std::nullopt;
    bool reached = false;
    if (host.empty() || host == "unix") {
        const std::string socket = "/tmp/.X11-unix/X" + number;
        reached = listensUnix(socket) || listensUnix("@" + socket);
    } else {
        reached = listensTcp(host, 6000 + std::stoi(number));
    }
    if (!reached) return "no X server answers at " + asked.displaySaid;
    return std::nullopt;
}

// Why no Wayland compositor answers, or nothing when one does.
std::optional<std::string> waylandProblem() {
    if (!environment("WAYLAND_SOCKET").empty()) return std::nullopt;  // handed over already open
    const std::string name = environment("WAYLAND_DISPLAY");
    if (name.empty()) return "WAYLAND_DISPLAY is not set";
    const std::string runtime = environment("XDG_RUNTIME_DIR");
    if (name[0] != '/' && runtime.empty()) return "XDG_RUNTIME_DIR is not set";
    if (!listensUnix(name[0] == '/' ? name : runtime + "/" + name))
        return "no Wayland compositor answers at WAYLAND_DISPLAY=" + name;
    return std::nullopt;
}

std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = s.find(by, start)) != std::string::npos; start = end + 1)
        parts.push_back(s.substr(start, end - start));
    parts.push_back(s.substr(start));
    return parts;
}

// Why no display can be opened, or nothing when one can. QT_QPA_PLATFORM may name the platforms
// to try in turn; one that needs no display (offscreen, vnc, eglfs, ...) is Qt's to start.
std::optional<std::string> displayProblem() {
    std::vector<std::string> reasons;
    const std::string& platforms = asked.platforms;
    if (platforms.empty()) {
        // Qt's own choice on Linux: X, or Wayland in a Wayland session.
        const bool x = !asked.display.empty();
        const bool wayland =
            !environment("WAYLAND_DISPLAY").empty() || !environment("WAYLAND_SOCKET").empty();
        if (!x && !wayland) return "DISPLAY is not set";
        using Check = std::optional<std::string> (*)();
        for (auto [named, check] :
             {std::pair<bool, Check>{x, xProblem}, {wayland, waylandProblem}}) {
            if (!named) continue;
            const std::optional<std::string> problem = check();
            if (!problem) return std::nullopt;
            reasons.push_back(*problem);
        }
    }
    for (const std::string& entry : split(platforms, ';')) {
        const std::string name = entry.substr(0, entry.find(':'));
        if (name.empty()) continue;
        std::optional<std::string> problem;
        if (name == "xcb")
            problem = xProblem();
        else if (name.rfind("wayland", 0) == 0)
            problem = waylandProblem();
        if (!problem) return std::nullopt;
        reasons.push_back(*problem);
    }
    if (reasons.empty()) return std::nullopt;
    std::string out;
    for (const std::string& r : reasons)
        out += (out.empty() ? "" : "; ") + r;
    return out;
}

// What went wrong when the checks above passed and Qt still found no display.
std::string whyQtGaveUp() {
    if (const std::optional<std::string> problem = displayProblem()) return *problem;
    if (!asked.platforms.empty())
        return "no Qt platform plugin could be started for " + asked.platformsSaid;
    if (!asked.display.empty())
        return "the X server at " + asked.displaySaid + " refused the connection";
    return "the Wayland compositor at WAYLAND_DISPLAY=" + environment("WAYLAND_DISPLAY") +
           " could not be used";
}

void cannotOpenDisplay(const std::string& why) {
    std::fprintf(stderr, "tessaloop: cannot open a display (%s)\n", why.c_str());
    std::fflush(stderr);
}

// While QApplication starts: its messages are held back, and its fatal one, that no platform
// plugin could be started, becomes our one line and status 1 instead of an abort and a core.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};
std::vector<HeldMessage>& heldMessages() {
    static std::vector<HeldMessage> held;
    return held;
}

void holdStartUpMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        cannotOpenDisplay(whyQtGaveUp());
        std::_Exit(1);
    }
    heldMessages().push_back({type, context.category ? context.category : "", text});
}

// Passes the held messages on, now that the application has started.
void releaseStartUpMessages() {
    for (const HeldMessage& m : heldMessages()) {
        QMessageLogger logger(nullptr, 0, nullptr, m.category.c_str());
        switch (m.type) {
            case QtDebugMsg:
                logger.debug().noquote() << m.text;
                break;
            case QtInfoMsg:
                logger.info().noquote() << m.text;
                break;
            case QtWarningMsg:
                logger.warning().noquote() << m.text;
                break;
            default:
                logger.critical().noquote() << m.text;
                break;
        }
    }
    heldMessages().clear();
}

}  // namespace

void readDisplayArguments(int argc, char* argv[]) {
    readArguments(argc, argv);
}

std::optional<std::string> noDisplayReason() {
    return displayProblem();
}

void reportNoDisplay(const std::string& why) {
    cannotOpenDisplay(why);
}

StartUpGuard::StartUpGuard() : previous_(qInstallMessageHandler(holdStartUpMessage)) {}

StartUpGuard::~StartUpGuard() {
    release();
}

void StartUpGuard::release() {
    if (released_) return;
    released_ = true;
    qInstallMessageHandler(previous_);
    releaseStartUpMessages();
}

}  // namespace tessaloop::shell
