// The Qt the program runs on: see qt_runtime.h.
#include "shell/qt_runtime.h"

#include <QGuiApplication>

namespace tessaloop::shell {
namespace {

const QVersionNumber kQt65(6, 5, 0);

}  // namespace

bool onWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

QVersionNumber runningQt() { return QVersionNumber::fromString(QLatin1String(qVersion())); }

bool hasWaylandFrameRace(const QVersionNumber& qt) { return qt < kQt65; }

bool hasWaylandShutdownHang(const QVersionNumber& qt) { return qt < kQt65; }

bool switchesToUtf8CharacterType(const QVersionNumber& qt) { return qt >= kQt65; }

}  // namespace tessaloop::shell
