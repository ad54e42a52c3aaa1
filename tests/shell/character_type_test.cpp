// The character type chosen before Qt starts: once Qt applies the environment as it does (its
// setlocale(LC_ALL, "")), the character type is UTF-8 and nothing else of the locale differs
// from what Qt alone would have made of it; and the Qt versions each answer of the shell's is for.
#include <gtest/gtest.h>
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "shell/qt_faults/character_type.h"
#include "shell/qt_faults/qt_runtime.h"

namespace {

using tessaloop::shell::selectUtf8CharacterType;

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "-";
}

// What the toolkit reads of the environment for the player's language (LC_ALL, else LC_MESSAGES,
// else LANG; then LANGUAGE), and what the C library makes of each category once applied.
std::string locale() {
    std::string language = variable("LC_ALL");
    if (language == "-") language = variable("LC_MESSAGES");
    if (language == "-") language = variable("LANG");
    std::string seen = "language=" + language + " LANGUAGE=" + variable("LANGUAGE");
    for (int category : {LC_MESSAGES, LC_NUMERIC, LC_TIME, LC_COLLATE, LC_MONETARY})
        seen += std::string(" ") + std::setlocale(category, nullptr);
    return seen;
}

struct Case {
    const char* what;
    const char* environment[3];  // NAME=value, as many as needed
    const char* chosen;          // the character type chosen, "" for none
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

class CharacterType : public testing::TestWithParam<Case> {
  protected:
    // Each case forks: the environment and the locale it changes are the child's alone.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "fast"); }
};

TEST_P(CharacterType, IsUtf8OnceQtAppliesTheEnvironmentAndNothingElseChanges) {
    const Case& c = GetParam();
    EXPECT_EXIT(
        {
            for (const char* name : {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANG", "LANGUAGE"})
                unsetenv(name);
            for (const char* setting : c.environment)
                if (setting) putenv(const_cast<char*>(setting));
            // Qt alone: the environment applied, or, where a locale is missing, nothing.
            std::setlocale(LC_ALL, "");
            const std::string alone = locale();
            std::setlocale(LC_ALL, "C");
            const std::string chosen = selectUtf8CharacterType();
            std::setlocale(LC_ALL, "");  // what Qt does next
            const std::string codeset = nl_langinfo(CODESET);
            std::fprintf(stderr, "chosen '%s', %s%s\n", chosen.c_str(),
                         codeset == "UTF-8" ? "UTF-8" : ("not UTF-8 but " + codeset).c_str(),
                         locale() == alone ? "" : (", " + alone + " became " + locale()).c_str());
            std::fflush(stderr);
            _exit(0);
        },
        testing::ExitedWithCode(0), "^chosen '" + std::string(c.chosen) + "', UTF-8\n$");
}

INSTANTIATE_TEST_SUITE_P(
    Environments, CharacterType,
    testing::Values(Case{"Unset", {}, "C.UTF-8"}, Case{"C", {"LANG=C"}, "C.UTF-8"},
                    Case{"Posix", {"LANG=POSIX", "LANGUAGE=de"}, "C.UTF-8"},
                    Case{"MissingLocale", {"LANG=xx_XX.UTF-8"}, "C.UTF-8"},
                    Case{"MissingCharacterTypeOnly", {"LANG=C", "LC_CTYPE=xx_XX"}, "C.UTF-8"},
                    Case{"AllC", {"LC_ALL=C", "LANG=de_DE.UTF-8", "LANGUAGE=de"}, "C.UTF-8"},
                    Case{"MessagesOwn", {"LANG=C", "LC_MESSAGES=POSIX"}, "C.UTF-8"},
                    Case{"Utf8Already", {"LANG=C.UTF-8"}, ""},
                    Case{"Utf8Spelt", {"LC_ALL=C.utf8"}, ""}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

TEST(QtRuntime, EachAnswerIsForTheQtVersionsThatNeedIt) {
    using namespace tessaloop::shell;
    // Qt version | frame race | shutdown hang | switches to a UTF-8 character type | the GL driver
    // loaded for a Wayland title bar | the window's activation told again to a late bridge
    const struct {
        QVersionNumber qt;
        bool race, hang, switches, glForTitleBar, retells;
    } cases[] = {
        {{6, 2, 4}, true, true, false, true, true},   {{6, 4, 2}, true, true, false, true, true},
        {{6, 4, 3}, true, true, false, true, true},   {{6, 5, 0}, false, true, true, true, true},
        {{6, 7, 3}, false, true, true, true, true},   {{6, 8, 0}, false, true, true, false, false},
        {{6, 8, 2}, false, true, true, false, false}, {{6, 11, 2}, false, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.qt.toString().toStdString());
        EXPECT_EQ(hasWaylandFrameRace(c.qt), c.race);
        EXPECT_EQ(hasWaylandShutdownHang(c.qt), c.hang);
        EXPECT_EQ(switchesToUtf8CharacterType(c.qt), c.switches);
        EXPECT_EQ(loadsGlDriverForWaylandTitleBar(c.qt), c.glForTitleBar);
        EXPECT_EQ(tellsLateBridgeWhatItDropped(c.qt), c.retells);
    }
    EXPECT_EQ(runningQt().majorVersion(), 6);
}

TEST(QtRuntime, WaylandIsEachOfQtsWaylandPluginsAndNoOther) {
    using tessaloop::shell::isWaylandPlatform;
    for (const char* name : {"wayland", "wayland-egl", "wayland-xcomposite-egl"})
        EXPECT_TRUE(isWaylandPlatform(name)) << name;
    for (const char* name : {"xcb", "offscreen", "minimal", "eglfs", "vnc", "", "waylan"})
        EXPECT_FALSE(isWaylandPlatform(name)) << name;
}

}  // namespace
