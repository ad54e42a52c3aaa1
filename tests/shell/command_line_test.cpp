// The command line as the game reads it: the options that start the game reach the window, Qt's
// own passed on.
#include <gtest/gtest.h>
#include <QStringList>

#include <optional>
#include <vector>

#include "shell/start_up/command_line.h"

namespace tessaloop {
namespace {

// The options that start the game, Qt's among them: what reaches the window. What ends it at the
// command line (--help, --version, mistakes) is desktop.command_line's table, on the built game.
struct CommandCase {
    std::vector<const char*> args;
    bool marks;
};
const CommandCase kCommands[] = {
    {{}, false},
    {{"--color-marks"}, true},
    {{"-color-marks"}, true},
    {{"-platform", "offscreen", "--color-marks"}, true},
    {{"-display", ":9", "-style", "fusion"}, false},
};

TEST(CommandLine, OptionsThatStartTheGame) {
    for (const CommandCase& c : kCommands) {
        QStringList args = {"/usr/games/tessaloop"};
        for (const char* a : c.args)
            args << a;
        SCOPED_TRACE(args.join(' ').toStdString());
        const shell::CommandLine got = shell::parseCommandLine(args);
        EXPECT_EQ(got.colourMarks, c.marks);
        EXPECT_EQ(got.exitStatus, std::nullopt);
        EXPECT_EQ(got.out.toStdString(), "");
        EXPECT_EQ(got.err.toStdString(), "");
    }
}

}  // namespace
}  // namespace tessaloop
