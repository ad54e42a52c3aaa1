// The guard around QApplication's start: Qt's messages are held and read, and a start that fails
// ends with the diagnosis' one line instead of an abort.
#include "shell/start_up/display_check.h"

#include <QGuiApplication>

#include <cstdlib>
#include <string>
#include <vector>

#include "shell/start_up/descriptors.h"
#include "shell/start_up/display_probe.h"
#include "shell/start_up/scale_check.h"
#include "shell/start_up/standard_error.h"
#include "shell/start_up/start_up_diagnosis.h"

extern char** environ;

namespace tessaloop::shell {

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

struct StartUpGuard::Held {
    std::vector<std::string> arguments;  // main()'s, before QApplication takes Qt's own away
    StandardErrorHold standardError;
    QtMessageHandler previous = nullptr;
    bool released = false;
    int criticalsToFatal = 0;  // as Qt counts them down: the message that finds 1 is fatal
    int warningsToFatal = 0;
    std::vector<HeldMessage> messages;
    std::vector<std::string> qtSaid;  // the messages' texts, for the diagnosis

    void report(const std::string& line) const { standardError.writeReal(line); }
    // Whether Qt makes this message fatal, counting it as Qt does.
    bool madeFatal(QtMsgType type) {
        auto countDown = [](int& n) {
            const int was = n;
            if (n != 0) --n;
            return was == 1;
        };
        if (type == QtCriticalMsg) return countDown(criticalsToFatal);
        if (type == QtWarningMsg) return countDown(warningsToFatal);
        return false;
    }
};

namespace {

// Qt's message handler is a plain function: it reaches the guard that stands while Qt starts.
StartUpGuard::Held* holding = nullptr;

Environment currentEnvironment() {
    Environment environment;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string variable = *entry;
        const auto equals = variable.find('=');
        if (equals != std::string::npos)
            environment.emplace(variable.substr(0, equals), variable.substr(equals + 1));
    }
    return environment;
}

// Qt's messages become one line: a message of several lines is joined into it.
std::string oneLine(const QString& text) {
    return text.simplified().toStdString();
}

// While QApplication starts: messages are held back; Qt's fatal one, or one that Qt is about to
// make fatal, ends the program with the one line and status 1 instead of an abort and a core.
void holdStartUpMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    StartUpGuard::Held& held = *holding;
    if (type == QtFatalMsg || held.madeFatal(type)) {
        const char* madeFatalBy = type == QtFatalMsg      ? ""
                                  : type == QtCriticalMsg ? "QT_FATAL_CRITICALS"
                                                          : "QT_FATAL_WARNINGS";
        // The environment as it is now: libwayland takes WAYLAND_SOCKET away once it has read it.
        const Asked asked = readAsked(currentEnvironment(), held.arguments);
        const LookingAround seen(held.qtSaid);
        held.report(fatalMessageLine(oneLine(text), madeFatalBy, asked, seen));
        std::_Exit(1);
    }
    held.messages.push_back({type, context.category ? context.category : "default", text});
    held.qtSaid.push_back(text.toStdString());
}

}  // namespace

StartUpGuard::StartUpGuard(int argc, char* argv[]) : held_(std::make_unique<Held>()) {
    held_->arguments.assign(argv, argv + argc);
    const Asked asked = readAsked(currentEnvironment(), held_->arguments);
    const int needed = descriptorsNeeded(platformsTried(asked));
    if (const auto line = descriptorShortage(freeDescriptors(needed), needed)) {
        held_->report(*line);
        std::_Exit(1);
    }
    held_->criticalsToFatal = fatalCountdown(asked.variable("QT_FATAL_CRITICALS"));
    held_->warningsToFatal = fatalCountdown(asked.variable("QT_FATAL_WARNINGS"));
    held_->standardError.catchWrites();
    holding = held_.get();
    held_->previous = qInstallMessageHandler(holdStartUpMessage);
}

StartUpGuard::~StartUpGuard() {
    release();
}

void StartUpGuard::release() {
    if (held_->released) return;
    held_->released = true;
    // Qt cannot open a window on a platform without a screen; it would abort at the first.
    if (qGuiApp && QGuiApplication::screens().isEmpty()) {
        held_->report(noScreenLine(QGuiApplication::platformName().toStdString()));
        std::_Exit(1);
    }
    // A scale factor that leaves the screen nothing to show: Qt would run on with no window.
    if (qGuiApp) {
        if (const std::optional<std::string> why = unusableScale()) {
            held_->report(startUpLine("cannot start", *why));
            std::_Exit(1);
        }
    }
    held_->standardError.giveBack(true);
    qInstallMessageHandler(held_->previous);
    holding = nullptr;
    // Straight to the handler: through qWarning() again, QT_FATAL_WARNINGS would count them twice.
    for (const HeldMessage& m : held_->messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.c_str());
        if (held_->previous) held_->previous(m.type, context, m.text);
    }
    held_->messages.clear();
}

}  // namespace tessaloop::shell
