// Parses the command line before any window or display is opened, so --help and --version work
// anywhere, and Qt's own options (-platform, -display, -style ...) still reach Qt.
#include "shell/command_line.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

#ifndef TESSALOOP_VERSION
#error "TESSALOOP_VERSION gives the program's version"
#endif

namespace tessaloop::shell {
namespace {

// The options QGuiApplication, QApplication and the xcb platform read and take away from the
// arguments: with a value, and without.
constexpr const char* kQtValueOptions[] = {"platform",        "platformpluginpath",
                                           "platformtheme",   "plugin",
                                           "qwindowgeometry", "geometry",
                                           "qwindowtitle",    "title",
                                           "qwindowicon",     "icon",
                                           "display",         "name",
                                           "session",         "style",
                                           "stylesheet",      "qmljsdebugger",
                                           "visual"};
constexpr const char* kQtFlagOptions[] = {"reverse", "widgetcount", "nograb",
                                          "dograb",  "sync",        "testability"};

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine result;
    const QString program =
        arguments.isEmpty() ? QString("tessaloop") : QFileInfo(arguments.front()).fileName();

    QCommandLineParser parser;
    // Qt's options come with one dash, as in "-platform xcb"; ours work with one or two.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription("Tessaloop, a colour puzzle of five concentric rings.");
    const QCommandLineOption marks("color-marks",
                                   "Start with a mark on every cell that tells its colour by "
                                   "shape (Change > Shapes > Color Marks).");
    const QCommandLineOption help(QStringList{"h", "help"}, "Show this help and exit.");
    const QCommandLineOption version(QStringList{"v", "version"},
                                     "Show the program's version and exit.");
    parser.addOption(marks);
    parser.addOption(help);
    parser.addOption(version);
    for (const char* name : kQtValueOptions) {
        QCommandLineOption qt(name, QString(), "value");
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
    for (const char* name : kQtFlagOptions) {
        QCommandLineOption qt(name);
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }

    const bool parsed = parser.parse(arguments);
    if (parsed && parser.isSet(help)) {
        // Qt names the program after a running application's first argument, or not at all.
        result.out = parser.helpText();
        const qsizetype end = result.out.indexOf(" [options]");
        if (result.out.startsWith("Usage: ") && end > 7) result.out.replace(7, end - 7, program);
        result.exitStatus = 0;
    } else if (parsed && parser.isSet(version)) {
        result.out = QString("Tessaloop %1\n").arg(TESSALOOP_VERSION);
        result.exitStatus = 0;
    } else if (!parsed || !parser.positionalArguments().isEmpty()) {
        const QString why =
            !parsed
                ? parser.errorText()
                : QString("Unexpected argument '%1'.").arg(parser.positionalArguments().front());
        result.err = QString("%1: %2 Try '%1 --help'.\n").arg(program, why);
        result.exitStatus = 2;
    } else {
        result.colourMarks = parser.isSet(marks);
    }
    return result;
}

CommandLine readCommandLine(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine result = parseCommandLine(arguments);
    if (!result.out.isEmpty()) std::fputs(result.out.toLocal8Bit().constData(), stdout);
    if (!result.err.isEmpty()) std::fputs(result.err.toLocal8Bit().constData(), stderr);
    return result;
}

}  // namespace tessaloop::shell
