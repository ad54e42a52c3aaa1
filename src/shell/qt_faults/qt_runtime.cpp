// The Qt the program runs on: see qt_runtime.h.
#include "shell/qt_faults/qt_runtime.h"

#include <QGuiApplication>

namespace tessaloop::shell {
namespace {

// Answers questions about the Qt in use from its platform name and version; the version checks
// take the version as an argument, so they can be asked about any release.
const QVersionNumber kQt65(6, 5, 0);
const QVersionNumber kQt68(6, 8, 0);

}  // namespace

bool isWaylandPlatform(std::string_view name) {
    // substr stops at the name's end, so a shorter or empty name compares unequal and does not
    // throw.
    return name.substr(0, 7) == "wayland";
}

bool onWayland() {
    return isWaylandPlatform(QGuiApplication::platformName().toStdString());
}

QVersionNumber runningQt() {
    return QVersionNumber::fromString(QLatin1String(qVersion()));
}

void loadNoGraphicsDrivers() {
    // A GDK_GL that is set but empty counts as unset here and is overwritten.
    if (qEnvironmentVariableIsEmpty("GDK_GL")) qputenv("GDK_GL", "disable");
}

bool hasWaylandFrameRace(const QVersionNumber& qt) {
    return qt < kQt65;
}

bool hasWaylandShutdownHang(const QVersionNumber&) {
    return true;
}

bool loadsGlDriverForWaylandTitleBar(const QVersionNumber& qt) {
    // The bound is exclusive: 6.7.3 gives true, 6.8.0 false.
    return qt < kQt68;
}

bool tellsLateBridgeWhatItDropped(const QVersionNumber& qt) {
    return qt < kQt68;
}

bool switchesToUtf8CharacterType(const QVersionNumber& qt) {
    return qt >= kQt65;
}

}  // namespace tessaloop::shell
