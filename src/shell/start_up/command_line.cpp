// Parses the command line before any window or display is opened, so --help and --version work
// anywhere, and Qt's own options (-platform, -display, -style ...) still reach Qt.
#include "shell/start_up/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "shell/translations.h"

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

// Qt's own words for its parser, from Qt's translation.
QString qtText(const char* text) {
    const char* const context = "QCommandLineParser";
    return QCoreApplication::translate(context, text);
}

}  // namespace

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine result;
    const QString program =
        arguments.isEmpty() ? QString("tessaloop") : QFileInfo(arguments.front()).fileName();

    QCommandLineParser parser;
    // Qt's options come with one dash, as in "-platform xcb"; ours work with one or two.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    //: --help's first line after the usage.
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine", "Tessaloop, a colour puzzle of five concentric rings."));
    //: --help on --color-marks; the menu path as the menus are captioned in your translation.
    const QCommandLineOption marks(
        "color-marks", QCoreApplication::translate("CommandLine",
                                                   "Start with a mark on every cell that tells "
                                                   "its colour by shape (Change > Shapes > "
                                                   "Color Marks)."));
    //: --help on --help.
    const QCommandLineOption help(
        QStringList{"h", "help"},
        QCoreApplication::translate("CommandLine", "Show this help and exit."));
    //: --help on --version.
    const QCommandLineOption version(
        QStringList{"v", "version"},
        QCoreApplication::translate("CommandLine", "Show the program's version and exit."));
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
        // Qt names the program after a running application's first argument, or not at all; its
        // first line, in Qt's words, names it as it was started.
        result.out = parser.helpText();
        const QString usage = qtText("Usage: %1").arg(program + ' ' + qtText("[options]"));
        const qsizetype end = result.out.indexOf('\n');
        if (end > 0) result.out.replace(0, end, usage);
        result.exitStatus = 0;
    } else if (parsed && parser.isSet(version)) {
        result.out = QString("Tessaloop %1\n").arg(TESSALOOP_VERSION);
        result.exitStatus = 0;
    } else if (!parsed || !parser.positionalArguments().isEmpty()) {
        const QString why =
            !parsed ? parser.errorText()
                    //: A word on the command line that is no option; %1 is that word.
                    : QCoreApplication::translate("CommandLine", "Unexpected argument '%1'.")
                          .arg(parser.positionalArguments().front());
        //: The one line of a command-line mistake: %1 the program's name, %2 what was wrong (in
        //: Qt's words or the line above).
        result.err = QCoreApplication::translate("CommandLine", "%1: %2 Try '%1 --help'.")
                         .arg(program, why) +
                     '\n';
        result.exitStatus = 2;
    } else {
        result.colourMarks = parser.isSet(marks);
    }
    return result;
}

CommandLine readCommandLine(int argc, char* argv[], bool standardOutputClosed) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CommandLine result = parseCommandLine(arguments);
    if (result.out.isEmpty() && result.err.isEmpty()) return result;  // a start pays nothing
    // What is printed is printed in the player's language: read once more with the translations,
    // which need an application to be installed in, and which stay for the write error's line.
    const QString language = chooseLanguage(playersLanguages());
    int count = 1;
    char* first[] = {argv[0], nullptr};
    std::optional<QCoreApplication> core;
    std::optional<Translations> translations;
    if (!language.isEmpty() && !QCoreApplication::instance()) {
        core.emplace(count, first);
        translations.emplace(language);
        result = parseCommandLine(arguments);
    }
    if (!result.out.isEmpty()) {
        // A text that never reached its reader is a failure, told as the standard tools tell it.
        int error = EBADF;  // standard output was closed: /dev/null stands in for it
        if (!standardOutputClosed) {
            std::fputs(result.out.toLocal8Bit().constData(), stdout);
            error = std::fflush(stdout) != 0 || std::ferror(stdout) ? errno : 0;
        }
        if (error != 0) {
            const QString program = QFileInfo(arguments.value(0, "tessaloop")).fileName();
            //: The one line when --help's or --version's text could not be written: %1 the
            //: program's name, %2 the system's reason ("No space left on device"), in the
            //: player's language. The standard tools' own words for it.
            result.err = QCoreApplication::translate("CommandLine", "%1: write error: %2")
                             .arg(program, QString::fromLocal8Bit(std::strerror(error))) +
                         '\n';
            result.exitStatus = 1;
        }
    }
    if (!result.err.isEmpty()) std::fputs(result.err.toLocal8Bit().constData(), stderr);
    return result;
}

}  // namespace tessaloop::shell
