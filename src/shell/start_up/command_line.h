// The command line: --color-marks, --help and --version, with Qt's own options passed on to Qt.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace tessaloop::shell {

struct CommandLine {
    bool colourMarks = false;
    std::optional<int> exitStatus;  // set when the program ends here, without a window
    QString out;                    // what to print on standard output, then on standard error
    QString err;
};

// Reads the arguments, the program's name first. --help and --version give their text and status
// 0; an option the program does not know, or any other argument, one line and status 2.
CommandLine parseCommandLine(const QStringList& arguments);

// The same for main()'s arguments, with the texts printed; where standard output takes no text
// (a full disk, a closed pipe, a descriptor that was closed when the program started), one line on
// standard error says so, in the player's language, and the status is 1.
CommandLine readCommandLine(int argc, char* argv[], bool standardOutputClosed = false);

}  // namespace tessaloop::shell
