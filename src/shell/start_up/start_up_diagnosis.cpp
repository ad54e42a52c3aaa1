// Why the program cannot start: Qt itself decides whether a platform starts; when it gives up,
// this says what is known of why.
#include "shell/start_up/start_up_diagnosis.h"

#include <cerrno>
#include <cstdlib>

namespace tessaloop::shell {
namespace {

// Free descriptors the toolkit needs to start: a clean start on a bare server was seen to take 6
// on X and 15 on Wayland (its own event thread, and a descriptor for each buffer pool); with
// fewer, fonts and plugins go missing, and GLib's event loop or the Wayland connection fails
// half-way, some as a trap that leaves a core. Twice that leaves room for what a desktop adds
// (platform theme, input method, accessibility bus).
constexpr int kDescriptorsNeededOnX = 12;
constexpr int kDescriptorsNeededOnWayland = 30;

// Searching back from position 0 tests the prefix alone, so "wayland-egl" counts as well as
// "wayland".
bool isWayland(const std::string& platform) {
    return platform.rfind("wayland", 0) == 0;
}

std::string quotedIfEmpty(const std::string& s) {
    return s.empty() ? "''" : s;
}

// Empty parts are kept: "a;;b" gives "a", "" and "b", and an empty string gives one empty part.
// The caller drops them.
std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = s.find(by, start)) != std::string::npos; start = end + 1)
        parts.push_back(s.substr(start, end - start));
    parts.push_back(s.substr(start));
    return parts;
}

// Whether Qt said it has no plugin of this name.
bool pluginMissing(const Seen& seen, const std::string& name) {
    // The closing quote belongs to the search, so a message about "wayland-egl" is not taken for
    // one about "wayland". The match hangs on the wording of Qt's message.
    const std::string said = "Could not find the Qt platform plugin \"" + name + "\"";
    for (const std::string& message : seen.qtSaid())
        if (message.find(said) != std::string::npos) return true;
    return false;
}

// Asks the X server itself, as Qt's xcb plugin did.
Problem xProblem(const Asked& asked, const Seen& seen) {
    if (pluginMissing(seen, "xcb")) return {"Qt has no platform plugin named \"xcb\"", true};
    const std::string& said = asked.displaySaid;
    if (asked.display.empty()) return {"DISPLAY is not set", true};
    int screen = 0;
    switch (seen.xAnswer(asked.display, screen)) {
        case XAnswer::LetIn:
            // The connection worked, so the display is not the cause. It stays unknown, and
            // fatalMessageLine() then keeps to Qt's message where a variable made it fatal.
            return {"the X server at " + said + " lets this program in, but Qt's xcb platform " +
                        "plugin could not start",
                    false};
        case XAnswer::NotADisplayName:
            return {said + " is not an X display name", true};
        case XAnswer::NoSuchScreen:
            return {"the X server at " + said + " has no screen " + std::to_string(screen), true};
        case XAnswer::Refused:
            break;
    }
    // Comes before the look for a listener: without a free descriptor that look could open no
    // socket either, and a running server would be reported as absent.
    if (seen.outOfDescriptors()) return {"out of file descriptors", true};
    if (!seen.xServerListens(asked.display)) return {"no X server answers at " + said, true};
    return {"the X server at " + said + " refused the connection", true};
}

Problem waylandProblem(const Asked& asked, const Seen& seen, const std::string& plugin) {
    if (pluginMissing(seen, plugin))
        return {"Qt has no platform plugin named \"" + plugin + "\"", true};
    // With a connection handed over, the socket path says nothing about the failure, so none is
    // looked at.
    if (!asked.variable("WAYLAND_SOCKET").empty())
        return {"the Wayland connection handed over in WAYLAND_SOCKET could not be used", false};
    const std::string name = asked.variable("WAYLAND_DISPLAY");
    const std::string said =
        name.empty() ? "wayland-0 (WAYLAND_DISPLAY is not set)" : "WAYLAND_DISPLAY=" + name;
    const std::optional<std::string> path = waylandSocketPath(asked);
    if (!path) return {"XDG_RUNTIME_DIR is not set", true};
    if (seen.outOfDescriptors()) return {"out of file descriptors", true};
    if (!seen.unixSocketListens(*path)) return {"no Wayland compositor answers at " + said, true};
    // Something accepts connections there, so why Qt's plugin gave up is not known.
    return {"the Wayland compositor at " + said + " could not be used", false};
}

// X and Wayland have a server that can be asked. For other platforms a missing plugin is the one
// cause that can be told.
Problem platformProblem(const Asked& asked, const Seen& seen, const std::string& name) {
    if (name == "xcb") return xProblem(asked, seen);
    if (isWayland(name)) return waylandProblem(asked, seen, name);
    if (pluginMissing(seen, name))
        return {"Qt has no platform plugin named \"" + name + "\"", true};
    return {"Qt's " + name + " platform plugin could not start", false};
}

}  // namespace

// Unset and empty look the same here; where the difference matters, as for WAYLAND_DISPLAY in
// platformsTried(), isSet() tells it.
std::string Asked::variable(const std::string& name) const {
    const auto it = environment.find(name);
    return it == environment.end() ? std::string() : it->second;
}

bool Asked::isSet(const std::string& name) const {
    return environment.count(name) != 0;
}

// The environment is read first and the arguments overwrite it, so of several -platform options
// the last one counts. The "said" texts change along with the values, so that the line names the
// setting that won.
Asked readAsked(const Environment& environment, const std::vector<std::string>& arguments) {
    Asked asked;
    asked.environment = environment;
    asked.platforms = asked.variable("QT_QPA_PLATFORM");
    asked.platformsNamed = !asked.platforms.empty();
    asked.platformsSaid = "QT_QPA_PLATFORM=" + asked.platforms;
    asked.display = asked.variable("DISPLAY");
    asked.displaySaid = "DISPLAY=" + asked.display;
    // Starts after the program's name and stops one short of the end: an option standing last has
    // no value and is passed over.
    for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
        const std::string &option = arguments[i], &value = arguments[i + 1];
        if (option == "-platform" || option == "--platform") {
            // Set even for an empty value: no default platform is then tried, and the line reads
            // "-platform '' names no platform".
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
    return asked;
}

std::vector<std::string> platformsTried(const Asked& asked) {
    std::vector<std::string> tried;
    if (asked.platformsNamed) {
        // Only the name before the colon is kept, without the plugin's options: "wayland;xcb:a=b"
        // gives "wayland" and "xcb".
        for (const std::string& entry : split(asked.platforms, ';'))
            if (!entry.empty()) tried.push_back(entry.substr(0, entry.find(':')));
        return tried;
    }
    // A WAYLAND_DISPLAY that is set but empty still puts Wayland first.
    if (asked.isSet("WAYLAND_DISPLAY") || asked.variable("XDG_SESSION_TYPE") == "wayland")
        tried.push_back("wayland");
    tried.push_back("xcb");
    return tried;
}

// One Wayland platform in the list is enough for the higher need, even where X is tried as well.
int descriptorsNeeded(const std::vector<std::string>& tried) {
    for (const std::string& name : tried)
        if (isWayland(name)) return kDescriptorsNeededOnWayland;
    return kDescriptorsNeededOnX;
}

std::optional<XServerAddress> xServerAddress(const std::string& display) {
    // The last colon ends the host, so a host with colons of its own stays whole: "::1:0" gives
    // "::1" and display 0.
    const auto colon = display.rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::string host = display.substr(0, colon);
    // The dot is looked for after the colon, so dots in the host do not count. "localhost:10.0"
    // has its colon at 9 and the dot at 12: two characters, "10", and so port 6010. Without a dot
    // the length runs past the end and substr() stops there.
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    // Digits only, and at most five, keep std::stoi() below from throwing.
    if (number.empty() || number.size() > 5 ||
        number.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    XServerAddress address;
    if (host.empty() || host == "unix") {
        const std::string socket = "/tmp/.X11-unix/X" + number;
        address.unixSockets = {socket, "@" + socket};
    } else {
        address.host = host;
        address.port = 6000 + std::stoi(number);
    }
    return address;
}

std::optional<std::string> waylandSocketPath(const Asked& asked) {
    std::string name = asked.variable("WAYLAND_DISPLAY");
    if (name.empty()) name = "wayland-0";
    // An absolute path needs no XDG_RUNTIME_DIR, so it is returned before that is read. The name
    // is not empty by now, which makes name[0] a real character.
    if (name[0] == '/') return name;
    const std::string runtime = asked.variable("XDG_RUNTIME_DIR");
    if (runtime.empty()) return std::nullopt;
    return runtime + "/" + name;
}

Problem whyNoPlatform(const Asked& asked, const Seen& seen) {
    const std::vector<std::string> tried = platformsTried(asked);
    if (tried.empty()) return {asked.platformsSaid + " names no platform", true};
    // Starts as known and stays so only while each platform has a cause found. With Wayland
    // lacking XDG_RUNTIME_DIR and an X server that lets the program in, both reasons are joined by
    // "; " and known is false.
    Problem all{"", true};
    for (const std::string& name : tried) {
        const Problem p = platformProblem(asked, seen, name);
        all.why += (all.why.empty() ? "" : "; ") + p.why;
        all.known = all.known && p.known;
    }
    return all;
}

std::string startUpLine(const std::string& what, const std::string& why) {
    return "tessaloop: " + what + " (" + why + ")\n";
}

std::optional<std::string> descriptorShortage(int free, int needed) {
    if (free >= needed) return std::nullopt;
    return startUpLine("cannot start", "out of file descriptors: " + std::to_string(free) +
                                           " free, " + std::to_string(needed) + " needed");
}

// Base 0 reads "0x10" as 16 and "010" as 8, and spaces after the number are skipped. "yes" leaves
// text unread and gives 1, as does a number too large for int; "0" gives 0.
int fatalCountdown(const std::string& value) {
    if (value.empty()) return 0;
    char* end = nullptr;
    // strtol() sets errno on overflow but does not clear it, so an older error would otherwise
    // make a good number count as 1.
    errno = 0;
    const long n = std::strtol(value.c_str(), &end, 0);
    while (end && *end == ' ')
        ++end;
    return errno == 0 && end && *end == '\0' && n == int(n) ? int(n) : 1;
}

std::string fatalMessageLine(const std::string& message, const std::string& madeFatalBy,
                             const Asked& asked, const Seen& seen) {
    if (madeFatalBy.empty()) {
        // Of Qt's own fatal messages only this one leads to a look at the displays; the others are
        // passed on as they are.
        if (message.find("no Qt platform plugin could be initialized") != std::string::npos)
            return startUpLine("cannot open a display", whyNoPlatform(asked, seen).why);
        return startUpLine("cannot start", "Qt stopped: " + message);
    }
    // Where the display is plainly missing, that is the truer cause of the warning.
    const Problem p = whyNoPlatform(asked, seen);
    // A cause that is merely guessed at does not displace the message: unless every platform's
    // failure is explained, the line names the variable and its value.
    if (p.known) return startUpLine("cannot open a display", p.why);
    return startUpLine("cannot start", madeFatalBy + "=" + asked.variable(madeFatalBy) +
                                           " makes Qt's message fatal: " + message);
}

std::string noScreenLine(const std::string& platformName) {
    return startUpLine("cannot open a display",
                       "Qt's " + platformName + " platform plugin found no screen");
}

}  // namespace tessaloop::shell
