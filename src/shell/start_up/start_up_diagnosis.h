// Why the program cannot start where it is asked to, as one line: a function of what was asked
// (environment and Qt's arguments) and what was seen when the program looked, with no Qt in it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tessaloop::shell {

// The variables of the environment that were set, empty ones included.
using Environment = std::map<std::string, std::string>;

// The platforms and the X display that Qt is told to use: its -platform and -display arguments
// win over QT_QPA_PLATFORM and DISPLAY, as they do in Qt.
struct Asked {
    Environment environment;
    bool platformsNamed = false;  // by -platform, or a QT_QPA_PLATFORM that is not empty
    std::string platforms;
    std::string platformsSaid;  // how the player named them, for the line
    std::string display;
    std::string displaySaid;

    std::string variable(const std::string& name) const;  // empty where it is not set
    bool isSet(const std::string& name) const;
};

// Reads what Qt will be asked, from the environment and main()'s arguments (the program's name
// first).
Asked readAsked(const Environment& environment, const std::vector<std::string>& arguments);

// The platforms Qt tries, in its order: the ones named, or else Wayland in a Wayland session
// (WAYLAND_DISPLAY set, or XDG_SESSION_TYPE=wayland), then X.
std::vector<std::string> platformsTried(const Asked& asked);

// Free descriptors the toolkit needs to start on these platforms.
int descriptorsNeeded(const std::vector<std::string>& tried);

// Where an X server for host:number[.screen] listens: a Unix socket (a leading '@' names an
// abstract one), or a host and TCP port. None where the name is not one xcb can read.
struct XServerAddress {
    std::vector<std::string> unixSockets;  // tried in this order
    std::string host;                      // TCP, where unixSockets is empty
    int port = 0;
};
std::optional<XServerAddress> xServerAddress(const std::string& display);

// Where libwayland finds the compositor: WAYLAND_DISPLAY, or wayland-0, in XDG_RUNTIME_DIR unless
// it is a path. None where XDG_RUNTIME_DIR is needed and not set.
std::optional<std::string> waylandSocketPath(const Asked& asked);

// What xcb made of a connection to the display; Refused stands for every other failure.
enum class XAnswer { LetIn, NotADisplayName, NoSuchScreen, Refused };

// What the program sees when it looks; the diagnosis asks only what its answer depends on, so
// that nothing is connected to that does not matter.
class Seen {
  public:
    virtual ~Seen() = default;
    // What Qt said while it started, one message a string.
    virtual const std::vector<std::string>& qtSaid() const = 0;
    virtual bool outOfDescriptors() const = 0;
    // The X server's answer to a connection; `screen` is the screen xcb read from the name.
    virtual XAnswer xAnswer(const std::string& display, int& screen) const = 0;
    virtual bool xServerListens(const std::string& display) const = 0;
    virtual bool unixSocketListens(const std::string& path) const = 0;
};

struct Problem {
    std::string why;
    bool known;  // a cause found, not only that Qt's plugin gave up
};

// Why none of the platforms Qt tried could start, each in its turn; known is whether a cause was
// found for every one.
Problem whyNoPlatform(const Asked& asked, const Seen& seen);

// The one line the program ends with, its newline included.
std::string startUpLine(const std::string& what, const std::string& why);

// Too few descriptors free for the toolkit to start: the line, or none where enough are free.
std::optional<std::string> descriptorShortage(int free, int needed);

// Qt's rule for QT_FATAL_CRITICALS and QT_FATAL_WARNINGS: the n-th such message is fatal (0:
// none), and a value that is not a number counts as 1.
int fatalCountdown(const std::string& value);

// The line for a message of Qt's that ends the program while QApplication starts: Qt's own fatal
// one (`madeFatalBy` empty), or one that the variable named makes fatal.
std::string fatalMessageLine(const std::string& message, const std::string& madeFatalBy,
                             const Asked& asked, const Seen& seen);

// The line where Qt's platform started without a screen.
std::string noScreenLine(const std::string& platformName);

}  // namespace tessaloop::shell
