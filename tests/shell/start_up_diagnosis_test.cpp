// The one line a terminal shows where the game cannot start, for what the game was asked and what
// it saw when it looked: no display server is started, the surroundings are a table's row.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shell/start_up/start_up_diagnosis.h"

namespace tessaloop::shell {
namespace {

// Surroundings as a row gives them: what Qt said, the X server's answer, the sockets that answer.
struct Surroundings : Seen {
    // The messages are searched for one naming a missing plugin. While this is empty, a platform
    // that failed is reported as "could not start", as in the offscreen row, and not as a plugin
    // Qt lacks.
    std::vector<std::string> said;
    bool noDescriptors = false;
    // Refused is the default and does not by itself mean that a server is there: with nothing in
    // `listening` the expected line is "no X server answers", and only with the display listed is
    // it "refused the connection".
    XAnswer answer = XAnswer::Refused;
    int screen = 0;
    // One set serves both lookups without a clash, as the display names in the rows start with a
    // colon and the socket paths with a slash.
    std::set<std::string> listening;  // X display names and Unix socket paths

    const std::vector<std::string>& qtSaid() const override { return said; }
    bool outOfDescriptors() const override { return noDescriptors; }
    // The display name is ignored, so a row has one answer for whatever display is asked about.
    // Rows that must tell two displays apart do it through `listening`: with DISPLAY=:0 and
    // "-display :700", only :0 listens, and the expected line names :700.
    XAnswer xAnswer(const std::string&, int& s) const override {
        s = screen;
        return answer;
    }
    bool xServerListens(const std::string& display) const override {
        return listening.count(display) != 0;
    }
    bool unixSocketListens(const std::string& path) const override {
        return listening.count(path) != 0;
    }
};

// "A=1 B= C" as the environment: A set to 1, B set and empty; arguments split at spaces, "''"
// for an empty one.
Environment environmentOf(const std::string& text) {
    Environment environment;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        // The first equals sign alone splits the word, so QT_QPA_PLATFORM=vnc:size=800x600;xcb:x=1
        // keeps everything from "vnc" on as its value. Values cannot hold spaces, because the
        // stream has already split the text at them.
        const auto equals = word.find('=');
        // A word without an equals sign becomes a name with an empty value: substr with npos takes
        // the whole word.
        environment[word.substr(0, equals)] =
            equals == std::string::npos ? "" : word.substr(equals + 1);
    }
    return environment;
}
std::vector<std::string> argumentsOf(const std::string& text) {
    // The program's name comes first, as in argv, so the options start at index 1.
    std::vector<std::string> arguments{"tessaloop"};
    std::istringstream words(text);
    // Stream extraction never yields an empty word, which is why an empty argument needs a
    // spelling of its own: "-platform ''" becomes "tessaloop", "-platform" and an empty string.
    for (std::string word; words >> word;)
        arguments.push_back(word == "''" ? "" : word);
    return arguments;
}

// Given with no variable's name, this message leads to the line about the display; another
// message, such as the one about QWidget further down, is quoted instead.
const char kNoPlugin[] =
    "This application failed to start because no Qt platform plugin could be initialized. "
    "Reinstalling the application may fix this problem.";

// Both tests over kRows read every row, so a new row needs a `why` and a `known` that agree:
// `known` is false as soon as one platform in the line merely "could not start" or "could not be
// used", even beside a plain cause such as "DISPLAY is not set".
struct Row {
    const char* name;
    const char* environment;
    const char* arguments;
    Surroundings seen;
    // With several platforms tried, their causes stand in the order of trying, joined by "; ".
    const char* why;  // the line is "tessaloop: cannot open a display (why)"
    bool known;       // whether a warning that Qt makes fatal gives this line too
};

// Surroundings has virtual functions and so is no aggregate: a row can write {} for the defaults,
// but setting a member inside the table takes a helper like this one.
Surroundings answering(XAnswer answer, int screen = 0) {
    Surroundings s;
    s.answer = answer;
    s.screen = screen;
    return s;
}
// With the default answer the place is there but does not let the program in. The row with an
// empty -platform passes LetIn instead, so that the display is no cause and the empty name must be
// the one reported.
Surroundings listeningAt(std::set<std::string> places, XAnswer answer = XAnswer::Refused) {
    Surroundings s;
    s.listening = std::move(places);
    s.answer = answer;
    return s;
}
Surroundings saying(std::string message) {
    Surroundings s;
    // The unrelated message in front makes sure that the diagnosis looks past the first thing Qt
    // said.
    s.said = {"some other message", std::move(message)};
    return s;
}
// The places still listen, so the shortage has to win over the other cause. DISPLAY=:5 with :5
// listening gives "refused the connection" through listeningAt, and "out of file descriptors"
// through this helper.
Surroundings outOfDescriptors(std::set<std::string> places = {}) {
    Surroundings s = listeningAt(std::move(places));
    s.noDescriptors = true;
    return s;
}

// This path is XDG_RUNTIME_DIR and WAYLAND_DISPLAY=wayland-1 joined by a slash. Both strings must
// stay above kRows, which copies them: objects at namespace scope are initialised from top to
// bottom.
const std::string kCompositor = "/run/user/1000/wayland-1";
// The name wayland-0 is what the diagnosis falls back on when WAYLAND_DISPLAY is unset or empty.
const std::string kWayland0 = "/run/user/1000/wayland-0";

// The rows pin which platforms count as tried. A non-empty list in -platform or QT_QPA_PLATFORM
// decides, the argument before the variable, split at semicolons and with the options after a
// colon dropped. Without one it is X, preceded by Wayland where WAYLAND_DISPLAY is set, even to
// nothing, or XDG_SESSION_TYPE is wayland. Likewise -display goes before DISPLAY unless it is
// empty.
const Row kRows[] = {
    {"nothing set", "", "", {}, "DISPLAY is not set", true},
    {"DISPLAY empty", "DISPLAY=", "", {}, "DISPLAY is not set", true},
    {"no X server", "DISPLAY=:700", "", {}, "no X server answers at DISPLAY=:700", true},
    {"no X server, screen named",
     "DISPLAY=:700.0",
     "",
     {},
     "no X server answers at DISPLAY=:700.0",
     true},
    {"no X server over TCP",
     "DISPLAY=nohost.invalid:0",
     "",
     {},
     "no X server answers at DISPLAY=nohost.invalid:0",
     true},
    {"no X server at Qt's -display", "DISPLAY=:0", "-display :700", listeningAt({":0"}),
     "no X server answers at -display :700", true},
    {"Qt's --display", "", "--display :700", {}, "no X server answers at -display :700", true},
    {"an empty -display leaves DISPLAY",
     "DISPLAY=:700",
     "-display ''",
     {},
     "no X server answers at DISPLAY=:700",
     true},
    {"an X server that refuses", "DISPLAY=:5", "", listeningAt({":5"}),
     "the X server at DISPLAY=:5 refused the connection", true},
    {"no such screen", "DISPLAY=:5.5", "", answering(XAnswer::NoSuchScreen, 5),
     "the X server at DISPLAY=:5.5 has no screen 5", true},
    {"not a display name", "DISPLAY=garbage", "", answering(XAnswer::NotADisplayName),
     "DISPLAY=garbage is not an X display name", true},
    {"X short of descriptors", "DISPLAY=:5", "", outOfDescriptors({":5"}),
     "out of file descriptors", true},
    {"an X server that lets in", "DISPLAY=:5", "", answering(XAnswer::LetIn),
     "the X server at DISPLAY=:5 lets this program in, but Qt's xcb platform plugin could not "
     "start",
     false},
    {"X asked for, none set", "QT_QPA_PLATFORM=xcb", "", {}, "DISPLAY is not set", true},
    {"X asked for by -platform", "", "-platform xcb", {}, "DISPLAY is not set", true},
    {"-platform wins over QT_QPA_PLATFORM",
     "QT_QPA_PLATFORM=wayland",
     "--platform xcb",
     {},
     "DISPLAY is not set",
     true},
    {"an empty -platform", "DISPLAY=:0", "-platform ''", listeningAt({":0"}, XAnswer::LetIn),
     "-platform '' names no platform", true},
    {"QT_QPA_PLATFORM of separators only",
     "QT_QPA_PLATFORM=;;",
     "",
     {},
     "QT_QPA_PLATFORM=;; names no platform",
     true},
    {"no xcb plugin", "DISPLAY=:0", "",
     saying("Could not find the Qt platform plugin \"xcb\" in \"\""),
     "Qt has no platform plugin named \"xcb\"", true},
    {"a platform Qt has not", "QT_QPA_PLATFORM=no-such-platform", "",
     saying("Could not find the Qt platform plugin \"no-such-platform\" in \"\""),
     "Qt has no platform plugin named \"no-such-platform\"", true},
    {"a platform that did not start",
     "QT_QPA_PLATFORM=offscreen",
     "",
     {},
     "Qt's offscreen platform plugin could not start",
     false},
    {"platforms with options",
     "QT_QPA_PLATFORM=vnc:size=800x600;xcb:x=1",
     "",
     {},
     "Qt's vnc platform plugin could not start; DISPLAY is not set",
     false},
    {"no compositor",
     "WAYLAND_DISPLAY=none-here XDG_RUNTIME_DIR=/run/user/1000",
     "",
     {},
     "no Wayland compositor answers at WAYLAND_DISPLAY=none-here; DISPLAY is not set",
     true},
    {"Wayland asked for, nothing at wayland-0",
     "QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=/run/user/1000", "", listeningAt({kCompositor}),
     "no Wayland compositor answers at wayland-0 (WAYLAND_DISPLAY is not set)", true},
    {"Wayland asked for, no runtime directory",
     "QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=",
     "",
     {},
     "XDG_RUNTIME_DIR is not set",
     true},
    {"Wayland at a path needs no runtime directory", "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=/w",
     "", listeningAt({"/w"}), "the Wayland compositor at WAYLAND_DISPLAY=/w could not be used",
     false},
    {"Wayland session, nothing at wayland-0",
     "XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR=/run/user/1000",
     "",
     {},
     "no Wayland compositor answers at wayland-0 (WAYLAND_DISPLAY is not set); DISPLAY is not set",
     true},
    {"Wayland session, empty WAYLAND_DISPLAY", "WAYLAND_DISPLAY= XDG_RUNTIME_DIR=/run/user/1000",
     "", listeningAt({kWayland0}),
     "the Wayland compositor at wayland-0 (WAYLAND_DISPLAY is not set) could not be used; "
     "DISPLAY is not set",
     false},
    {"Wayland then X",
     "QT_QPA_PLATFORM=wayland;xcb DISPLAY=:700 XDG_RUNTIME_DIR=/run/user/1000",
     "",
     {},
     "no Wayland compositor answers at wayland-0 (WAYLAND_DISPLAY is not set); no X server "
     "answers at DISPLAY=:700",
     true},
    {"Wayland session short of descriptors",
     "WAYLAND_DISPLAY=wayland-1 XDG_RUNTIME_DIR=/run/user/1000", "",
     outOfDescriptors({kCompositor}), "out of file descriptors; DISPLAY is not set", true},
    {"Wayland asked for, short of descriptors",
     "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-1 XDG_RUNTIME_DIR=/run/user/1000", "",
     outOfDescriptors({kCompositor}), "out of file descriptors", true},
    {"a compositor that Qt could not use",
     "QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=wayland-1 XDG_RUNTIME_DIR=/run/user/1000", "",
     listeningAt({kCompositor}),
     "the Wayland compositor at WAYLAND_DISPLAY=wayland-1 could not be used", false},
    {"a Wayland connection handed over",
     "QT_QPA_PLATFORM=wayland WAYLAND_SOCKET=5",
     "",
     {},
     "the Wayland connection handed over in WAYLAND_SOCKET could not be used",
     false},
    {"no wayland-egl plugin", "QT_QPA_PLATFORM=wayland-egl XDG_RUNTIME_DIR=/run/user/1000", "",
     saying("Could not find the Qt platform plugin \"wayland-egl\" in \"\""),
     "Qt has no platform plugin named \"wayland-egl\"", true},
};

Asked askedIn(const Row& row) {
    return readAsked(environmentOf(row.environment), argumentsOf(row.arguments));
}

// Qt gives up: its fatal message ends the program with the diagnosis as the one line.
TEST(StartUpDiagnosis, QtGivesUpWithTheLineOfWhatWasSeen) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        // The empty second argument says that no variable made the message fatal. Every row then
        // gives its `why`, whatever its `known` says.
        EXPECT_EQ(fatalMessageLine(kNoPlugin, "", askedIn(row), row.seen),
                  std::string("tessaloop: cannot open a display (") + row.why + ")\n");
    }
}

// A warning that QT_FATAL_WARNINGS or QT_FATAL_CRITICALS makes fatal: where the display is plainly
// missing, that is the line; where no cause is known, Qt's message is.
TEST(StartUpDiagnosis, AMessageMadeFatalGivesTheKnownCauseOrTheMessage) {
    for (const char* variable : {"QT_FATAL_WARNINGS", "QT_FATAL_CRITICALS"}) {
        for (const Row& row : kRows) {
            SCOPED_TRACE(std::string(row.name) + ", " + variable);
            // The variable is added to the row's own environment, since its value is quoted in the
            // line. The space in front does no harm where that environment is empty, as the stream
            // skips it.
            std::string environment = std::string(row.environment) + " " + variable + "=1";
            const Asked asked = readAsked(environmentOf(environment), argumentsOf(row.arguments));
            const std::string line =
                fatalMessageLine("qt.qpa: a warning", variable, asked, row.seen);
            if (row.known) {
                EXPECT_EQ(line,
                          std::string("tessaloop: cannot open a display (") + row.why + ")\n");
            } else {
                // The line shows the variable with its value, then Qt's message unchanged, and
                // leaves out the row's `why`.
                EXPECT_EQ(line, std::string("tessaloop: cannot start (") + variable +
                                    "=1 makes Qt's message fatal: qt.qpa: a warning)\n");
            }
        }
    }
}

TEST(StartUpDiagnosis, QtStoppingForAnotherReasonIsQuoted) {
    const Asked asked = readAsked(environmentOf("DISPLAY=:0"), argumentsOf(""));
    // Nothing listens at :0 here, so a cause to do with the display could be found; the message
    // must be quoted all the same, because it is not about a platform plugin.
    EXPECT_EQ(fatalMessageLine("QWidget: Must construct a QApplication before a QWidget", "", asked,
                               Surroundings{}),
              "tessaloop: cannot start (Qt stopped: QWidget: Must construct a QApplication "
              "before a QWidget)\n");
    // X lets the program in, so no plain cause is left and the message is shown. The value appears
    // as it was set, "yes", not as the number it counts for.
    EXPECT_EQ(fatalMessageLine(
                  "a message", "QT_FATAL_WARNINGS",
                  readAsked(environmentOf("DISPLAY=:0 QT_FATAL_WARNINGS=yes"), argumentsOf("")),
                  answering(XAnswer::LetIn)),
              "tessaloop: cannot start (QT_FATAL_WARNINGS=yes makes Qt's message fatal: a "
              "message)\n");
}

TEST(StartUpDiagnosis, APlatformWithoutAScreen) {
    EXPECT_EQ(noScreenLine("linuxfb"),
              "tessaloop: cannot open a display (Qt's linuxfb platform plugin found no screen)\n");
}

// Short of descriptors before Qt starts: X wants 12 free, Wayland (tried at all) 30.
TEST(StartUpDiagnosis, DescriptorsNeededOnThePlatformsTried) {
    struct Case {
        const char* environment;
        const char* arguments;
        int free;
        const char* line;  // empty: the start goes on
    };
    // The cases sit on the limits: 12 free is enough for X, while 29 is short for Wayland and 30
    // is enough. In a list the greatest need counts, so xcb;wayland-egl with 20 free is short
    // although X alone would start. With -platform xcb, WAYLAND_DISPLAY no longer matters and 12
    // will do.
    const Case cases[] = {
        {"DISPLAY=:0", "", 9,
         "tessaloop: cannot start (out of file descriptors: 9 free, 12 needed)\n"},
        {"DISPLAY=:0", "", 1,
         "tessaloop: cannot start (out of file descriptors: 1 free, 12 needed)\n"},
        {"DISPLAY=:0", "", 12, ""},
        {"WAYLAND_DISPLAY=wayland-1", "", 21,
         "tessaloop: cannot start (out of file descriptors: 21 free, 30 needed)\n"},
        {"WAYLAND_DISPLAY=", "", 29,
         "tessaloop: cannot start (out of file descriptors: 29 free, 30 needed)\n"},
        {"XDG_SESSION_TYPE=wayland", "", 12,
         "tessaloop: cannot start (out of file descriptors: 12 free, 30 needed)\n"},
        {"WAYLAND_DISPLAY=wayland-1", "", 30, ""},
        {"QT_QPA_PLATFORM=xcb;wayland-egl", "", 20,
         "tessaloop: cannot start (out of file descriptors: 20 free, 30 needed)\n"},
        {"WAYLAND_DISPLAY=wayland-1", "-platform xcb", 12, ""},
        {"XDG_SESSION_TYPE=x11", "", 12, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.environment) + " " + c.arguments + ", " +
                     std::to_string(c.free) + " free");
        const Asked asked = readAsked(environmentOf(c.environment), argumentsOf(c.arguments));
        const int needed = descriptorsNeeded(platformsTried(asked));
        // An empty optional means that enough descriptors are free; value_or turns it into the
        // empty line that the table uses for that.
        EXPECT_EQ(descriptorShortage(c.free, needed).value_or(""), c.line);
    }
}

// The message Qt makes fatal, counted as Qt counts: QT_FATAL_WARNINGS=n makes the n-th fatal.
TEST(StartUpDiagnosis, WhichMessageQtMakesFatal) {
    struct Case {
        const char* value;
        int countdown;
    };
    // A hexadecimal prefix and a trailing space are accepted. Text that is no number, or has
    // letters after the digits, counts as 1, and so does a number too large for an int; -1 stays
    // -1.
    const Case cases[] = {{"", 0},   {"0", 0},   {"1", 1},  {"2", 2},           {"0x3", 3},
                          {"2 ", 2}, {"yes", 1}, {"2x", 1}, {"99999999999", 1}, {"-1", -1}};
    // The quotation marks in the failure text make an empty value or a trailing space visible.
    for (const Case& c : cases)
        EXPECT_EQ(fatalCountdown(c.value), c.countdown) << '"' << c.value << '"';
}

// Where the diagnosis looks for an X server: its Unix sockets, or a host's TCP port.
TEST(StartUpDiagnosis, WhereAnXServerListens) {
    struct Case {
        const char* display;
        const char* where;  // "unix N", "tcp host:port", or "" for no display name
    };
    // A TCP port is 6000 plus the display number, so localhost:700 gives 6700. A screen after the
    // dot is dropped, and the host "unix" means the local sockets just as no host does. The digits
    // in :123456 are refused as a display name.
    const Case cases[] = {
        {":0", "unix 0"},
        {":700.0", "unix 700"},
        {"unix:12.3", "unix 12"},
        {"localhost:700", "tcp localhost:6700"},
        {"nohost.invalid:0", "tcp nohost.invalid:6000"},
        {"garbage", ""},
        {":", ""},
        {":x", ""},
        {":123456", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        const auto address = xServerAddress(c.display);
        std::string where;
        const std::string prefix = "/tmp/.X11-unix/X";
        // Sockets in the address mean a local display, none mean a host and port. Without an
        // address `where` stays empty, which is what the table expects for a name that is no
        // display.
        if (address && !address->unixSockets.empty()) {
            const std::string& first = address->unixSockets.front();
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the path begins with the prefix. It has to be an ASSERT: the substr below
            // would throw on a path shorter than the prefix.
            ASSERT_EQ(first.rfind(prefix, 0), 0u) << first;
            // The file system's socket first, then the abstract one of the same name.
            EXPECT_EQ(address->unixSockets, (std::vector<std::string>{first, "@" + first}));
            where = "unix " + first.substr(prefix.size());
        } else if (address) {
            where = "tcp " + address->host + ":" + std::to_string(address->port);
        }
        EXPECT_EQ(where, c.where);
    }
}

}  // namespace
}  // namespace tessaloop::shell
