// Whether the program can start where it is asked to, told in one line where it cannot: Qt itself
// decides whether a platform starts; when it gives up, this says what is known of why.
#include "shell/display_check.h"

#include <QGuiApplication>

#include <fcntl.h>
#include <netdb.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "shell/scale_check.h"

namespace tessaloop::shell {
namespace {

// Free descriptors the toolkit needs to start: a clean start on a bare server was seen to take 6
// on X and 15 on Wayland (its own event thread, and a descriptor for each buffer pool); with
// fewer, fonts and plugins go missing, and GLib's event loop or the Wayland connection fails
// half-way, some as a trap that leaves a core. Twice that leaves room for what a desktop adds
// (platform theme, input method, accessibility bus).
constexpr int kDescriptorsNeededOnX = 12;
constexpr int kDescriptorsNeededOnWayland = 30;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Qt's messages become one line: a message of several lines is joined into it.
std::string oneLine(const QString& text) {
    return text.simplified().toStdString();
}

// While Qt starts, what its libraries write to standard error themselves (libwayland, GLib,
// fontconfig) is caught in a file of its own, so that a failed start says one line only.
struct StandardError {
    int real = -1;  // the program's standard error while descriptor 2 is the catch
    int caught = -1;

    void catchWrites() {
        real = fcntl(2, F_DUPFD_CLOEXEC, 3);
        caught = memfd_create("tessaloop-start-up", MFD_CLOEXEC);
        if (real < 0 || caught < 0 || dup2(caught, 2) < 0) giveBack(false);
    }
    // Puts the real standard error back, with what was caught written to it, or not.
    void giveBack(bool written) {
        if (real >= 0) {
            dup2(real, 2);
            close(real);
            real = -1;
        }
        if (caught < 0) return;
        char buffer[4096];
        ssize_t n;
        lseek(caught, 0, SEEK_SET);
        while (written && (n = read(caught, buffer, sizeof buffer)) > 0)
            if (write(2, buffer, std::size_t(n)) != n) break;
        close(caught);
        caught = -1;
    }
};
StandardError standardError;

void report(const char* what, const std::string& why) {
    const std::string line = std::string("tessaloop: ") + what + " (" + why + ")\n";
    const int fd = standardError.real >= 0 ? standardError.real : 2;
    if (write(fd, line.data(), line.size()) < 0) return;  // nowhere left to tell it
}

// --- What the program is asked to start on ---

// The platforms and the X display that Qt is told to use: its -platform and -display arguments
// win over QT_QPA_PLATFORM and DISPLAY, as they do in Qt.
struct Asked {
    bool platformsNamed = false;  // by -platform, or a QT_QPA_PLATFORM that is not empty
    std::string platforms;
    std::string platformsSaid;  // how the player named them, for the message
    std::string display;
    std::string displaySaid;
};
Asked asked;

std::string quotedIfEmpty(const std::string& s) {
    return s.empty() ? "''" : s;
}

void readArguments(int argc, char* argv[]) {
    asked.platforms = environment("QT_QPA_PLATFORM");
    asked.platformsNamed = !asked.platforms.empty();
    asked.platformsSaid = "QT_QPA_PLATFORM=" + asked.platforms;
    asked.display = environment("DISPLAY");
    asked.displaySaid = "DISPLAY=" + asked.display;
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "-platform" || option == "--platform") {
            asked.platformsNamed = true;
            asked.platforms = value;
            asked.platformsSaid = "-platform " + quotedIfEmpty(value);
        }
        // Qt's xcb plugin falls back to DISPLAY when -display names nothing.
        if ((option == "-display" || option == "--display") && !value.empty()) {
            asked.display = value;
            asked.displaySaid = "-display " + value;
        }
    }
}

std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = s.find(by, start)) != std::string::npos; start = end + 1)
        parts.push_back(s.substr(start, end - start));
    parts.push_back(s.substr(start));
    return parts;
}

// The platforms Qt tries, in its order: the ones named, or else Wayland in a Wayland session
// (WAYLAND_DISPLAY set, or XDG_SESSION_TYPE=wayland), then X.
std::vector<std::string> platformsTried() {
    std::vector<std::string> tried;
    if (asked.platformsNamed) {
        for (const std::string& entry : split(asked.platforms, ';'))
            if (!entry.empty()) tried.push_back(entry.substr(0, entry.find(':')));
        return tried;
    }
    if (std::getenv("WAYLAND_DISPLAY") || environment("XDG_SESSION_TYPE") == "wayland")
        tried.push_back("wayland");
    tried.push_back("xcb");
    return tried;
}

// --- Qt's messages while QApplication starts ---

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};
std::vector<HeldMessage>& heldMessages() {
    static std::vector<HeldMessage> held;
    return held;
}

// Whether Qt said it has no plugin of this name.
bool pluginMissing(const std::string& name) {
    const QString said =
        QStringLiteral("Could not find the Qt platform plugin \"%1\"").arg(name.c_str());
    for (const HeldMessage& m : heldMessages())
        if (m.text.contains(said)) return true;
    return false;
}

// --- Why a platform could not start ---

struct Problem {
    std::string why;
    bool known;  // a cause found, not only that Qt's plugin gave up
};

bool outOfDescriptors() {
    const int fd = fcntl(0, F_DUPFD_CLOEXEC, 0);
    if (fd >= 0) {
        close(fd);
        return false;
    }
    return errno == EMFILE || errno == ENFILE;
}

// Whether something listens on this Unix socket; a leading '@' names an abstract one.
bool listensUnix(const std::string& path) {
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

// Whether an X server listens at host:number[.screen], the name xcb has read already.
bool xServerListens(const std::string& display) {
    const auto colon = display.rfind(':');
    if (colon == std::string::npos) return false;
    const std::string host = display.substr(0, colon);
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    if (number.empty() || number.size() > 5 ||
        number.find_first_not_of("0123456789") != std::string::npos)
        return false;
    if (host.empty() || host == "unix") {
        const std::string socket = "/tmp/.X11-unix/X" + number;
        return listensUnix(socket) || listensUnix("@" + socket);
    }
    return listensTcp(host, 6000 + std::stoi(number));
}

// What xcb makes of a connection to the display: 0, or why it failed.
int xConnectionError(int& screen) {
    xcb_connection_t* connection = xcb_connect(asked.display.c_str(), &screen);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return error;
}

// Asks the X server itself, as Qt's xcb plugin did.
Problem xProblem() {
    if (pluginMissing("xcb")) return {"Qt has no platform plugin named \"xcb\"", true};
    const std::string& said = asked.displaySaid;
    if (asked.display.empty()) return {"DISPLAY is not set", true};
    int screen = 0;
    int error = xConnectionError(screen);
    // A server that Qt's attempt has just left without a client resets itself, and for a moment
    // closes new connections: one that listens is asked again, for up to a tenth of a second,
    // before its refusal is believed.
    for (int again = 0; again < 5 && error == XCB_CONN_ERROR && xServerListens(asked.display);
         ++again) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        error = xConnectionError(screen);
    }
    switch (error) {
        case 0:
            return {"the X server at " + said + " lets this program in, but Qt's xcb platform " +
                        "plugin could not start",
                    false};
        case XCB_CONN_CLOSED_PARSE_ERR:
            return {said + " is not an X display name", true};
        case XCB_CONN_CLOSED_INVALID_SCREEN:
            return {"the X server at " + said + " has no screen " + std::to_string(screen), true};
        default:
            break;
    }
    if (outOfDescriptors()) return {"out of file descriptors", true};
    if (!xServerListens(asked.display)) return {"no X server answers at " + said, true};
    return {"the X server at " + said + " refused the connection", true};
}

// Finds the compositor the way libwayland does: WAYLAND_DISPLAY, or wayland-0, in
// XDG_RUNTIME_DIR unless it is a path.
Problem waylandProblem(const std::string& plugin) {
    if (pluginMissing(plugin)) return {"Qt has no platform plugin named \"" + plugin + "\"", true};
    if (!environment("WAYLAND_SOCKET").empty())
        return {"the Wayland connection handed over in WAYLAND_SOCKET could not be used", false};
    std::string name = environment("WAYLAND_DISPLAY");
    const std::string said =
        name.empty() ? "wayland-0 (WAYLAND_DISPLAY is not set)" : "WAYLAND_DISPLAY=" + name;
    if (name.empty()) name = "wayland-0";
    const std::string runtime = environment("XDG_RUNTIME_DIR");
    if (name[0] != '/' && runtime.empty()) return {"XDG_RUNTIME_DIR is not set", true};
    if (outOfDescriptors()) return {"out of file descriptors", true};
    if (!listensUnix(name[0] == '/' ? name : runtime + "/" + name))
        return {"no Wayland compositor answers at " + said, true};
    return {"the Wayland compositor at " + said + " could not be used", false};
}

Problem platformProblem(const std::string& name) {
    if (name == "xcb") return xProblem();
    if (name.rfind("wayland", 0) == 0) return waylandProblem(name);
    if (pluginMissing(name)) return {"Qt has no platform plugin named \"" + name + "\"", true};
    return {"Qt's " + name + " platform plugin could not start", false};
}

// Why none of the platforms Qt tried could start, each in its turn; known is whether a cause was
// found for every one.
Problem whyNoPlatform() {
    const std::vector<std::string> tried = platformsTried();
    if (tried.empty()) return {asked.platformsSaid + " names no platform", true};
    Problem all{"", true};
    for (const std::string& name : tried) {
        const Problem p = platformProblem(name);
        all.why += (all.why.empty() ? "" : "; ") + p.why;
        all.known = all.known && p.known;
    }
    return all;
}

// Qt's own rule for QT_FATAL_CRITICALS and QT_FATAL_WARNINGS: the n-th such message is fatal,
// and a value that is not a number counts as 1.
int fatalCountdown(const char* name) {
    const std::string value = environment(name);
    if (value.empty()) return 0;
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(value.c_str(), &end, 0);
    while (end && *end == ' ')
        ++end;
    return errno == 0 && end && *end == '\0' && n == int(n) ? int(n) : 1;
}

bool qtMakesFatal(QtMsgType type) {
    static int criticals = fatalCountdown("QT_FATAL_CRITICALS");
    static int warnings = fatalCountdown("QT_FATAL_WARNINGS");
    auto countDown = [](int& n) {
        const int was = n;
        if (n != 0) --n;
        return was == 1;
    };
    if (type == QtCriticalMsg) return countDown(criticals);
    if (type == QtWarningMsg) return countDown(warnings);
    return false;
}

// While QApplication starts: messages are held back; Qt's fatal one, or one that Qt is about to
// make fatal, ends the program with the one line and status 1 instead of an abort and a core.
void holdStartUpMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        if (text.contains(QLatin1String("no Qt platform plugin could be initialized")))
            report("cannot open a display", whyNoPlatform().why);
        else
            report("cannot start", "Qt stopped: " + oneLine(text));
        std::_Exit(1);
    }
    if (qtMakesFatal(type)) {
        // Where the display is plainly missing, that is the truer cause of the warning.
        const Problem p = whyNoPlatform();
        if (p.known) {
            report("cannot open a display", p.why);
        } else {
            const char* variable =
                type == QtCriticalMsg ? "QT_FATAL_CRITICALS" : "QT_FATAL_WARNINGS";
            report("cannot start", std::string(variable) + "=" + environment(variable) +
                                       " makes Qt's message fatal: " + oneLine(text));
        }
        std::_Exit(1);
    }
    heldMessages().push_back({type, context.category ? context.category : "default", text});
}

// A descriptor 0-2 that is closed would be the next one opened, the display connection's.
void openClosedStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int opened = open("/dev/null", O_RDWR);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

// How many more descriptors can be opened, counting up to `upTo`.
int freeDescriptors(int upTo) {
    std::vector<int> taken;
    while (int(taken.size()) < upTo) {
        const int fd = fcntl(0, F_DUPFD_CLOEXEC, 0);
        if (fd < 0) {
            if (errno != EMFILE && errno != ENFILE) taken.resize(std::size_t(upTo), -1);
            break;
        }
        taken.push_back(fd);
    }
    for (int fd : taken)
        if (fd >= 0) close(fd);
    return int(taken.size());
}

}  // namespace

StartUpGuard::StartUpGuard(int argc, char* argv[]) {
    openClosedStandardDescriptors();
    readArguments(argc, argv);
    int needed = kDescriptorsNeededOnX;
    for (const std::string& name : platformsTried())
        if (name.rfind("wayland", 0) == 0) needed = kDescriptorsNeededOnWayland;
    if (const int free = freeDescriptors(needed); free < needed) {
        report("cannot start", "out of file descriptors: " + std::to_string(free) + " free, " +
                                   std::to_string(needed) + " needed");
        std::_Exit(1);
    }
    standardError.catchWrites();
    previous_ = qInstallMessageHandler(holdStartUpMessage);
}

StartUpGuard::~StartUpGuard() {
    release();
}

void StartUpGuard::release() {
    if (released_) return;
    released_ = true;
    // Qt cannot open a window on a platform without a screen; it would abort at the first.
    if (qGuiApp && QGuiApplication::screens().isEmpty()) {
        report("cannot open a display", "Qt's " + QGuiApplication::platformName().toStdString() +
                                            " platform plugin found no screen");
        std::_Exit(1);
    }
    if (qGuiApp) {
        if (const std::optional<std::string> why = unusableScale()) {
            report("cannot start", *why);
            std::_Exit(1);
        }
    }
    standardError.giveBack(true);
    qInstallMessageHandler(previous_);
    // Straight to the handler: through qWarning() again, QT_FATAL_WARNINGS would count them twice.
    for (const HeldMessage& m : heldMessages()) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.c_str());
        if (previous_) previous_(m.type, context, m.text);
    }
    heldMessages().clear();
}

}  // namespace tessaloop::shell
