// The Qt the program runs on: the platform it draws on, and which of Qt's own faults and habits
// the shell answers there. Decided at run time, from qVersion(): a program built on Qt 6.4 may
// run on a newer Qt, and the other way round.
#pragma once

#include <QVersionNumber>

#include <string_view>

namespace tessaloop::shell {

// Whether a platform plugin's name is one of Qt's Wayland plugins ("wayland", "wayland-egl",
// "wayland-xcomposite-glx" ...): the shell's one test for Wayland, also for the platform asked
// for before Qt starts.
bool isWaylandPlatform(std::string_view name);
// Whether the application runs on one of them.
bool onWayland();

// The Qt library the program runs on, as qVersion() tells it.
QVersionNumber runningQt();

// The game paints with Qt's raster engine alone, on every platform: this tells the toolkits, in
// the environment they read as they start, to load no GL driver for it. Called before the
// application object is made (Qt's platform and theme plugins start with it); a variable the
// player has set stays as they set it. On X: GTK's GDK, which Qt's gtk3 platform theme starts to
// read the desktop's settings, opens GLX on the display as it starts (to choose the visuals its
// own GL drawing would want), and so maps Mesa's GLX driver, with libgallium and libLLVM on Mesa
// 25, in every game a GNOME desktop starts; GDK_GL=disable leaves GL out. Qt's own xcb plugin
// loads its GL integration only for a window that asks for OpenGL, which the game's never do.
void loadNoGraphicsDrivers();

// Qt 6.4's Wayland plugin aborts when a window is hidden just as the compositor answers its frame
// (frame_settle.h). Seen on 6.4.2 (platform.wayland_frame_race: about half of its runs abort);
// never on 6.8.2 or 6.11.2. Answered on every Qt before 6.5.
bool hasWaylandFrameRace(const QVersionNumber& qt);

// Qt's Wayland plugin can wait forever as the application object goes (shutdown_bound.h). Seen
// on 6.4.2 and on 6.11.2 (its display's destructor waiting for an event thread left in
// wl_display_read_events()); no Qt is known to be mended. Answered on every Qt.
bool hasWaylandShutdownHang(const QVersionNumber& qt);

// Qt 6.4 to 6.7's Wayland plugin draws a window's title bar only where a client buffer
// integration has started (qwaylanddisplay.cpp, supportsWindowDecoration()): the one it ships,
// wayland-egl, starts EGL, which loads the GL driver (Mesa's swrast_dri.so with LLVM: about
// 58 MiB resident on Qt 6.4.2), though the window paints in shared memory. Without a working
// integration the window has no title bar; the integrations are Qt's private interface, whose
// headers Debian 12 does not ship, so the program cannot offer one of its own. Qt 6.8 draws the
// title bar without starting one and starts it only for a surface that draws with GL.
bool loadsGlDriverForWaylandTitleBar(const QVersionNumber& qt);

// Qt's AT-SPI bridge drops every accessibility event until it has joined the accessibility bus
// (qspiaccessiblebridge.cpp, notifyAccessibilityUpdate: nothing without its adaptor), and joins it
// only as the bus's launcher answers GetAddress, asked as the bridge starts (dbusconnection.cpp);
// the window's activation it takes from the application's events only from then on
// (qspiapplicationadaptor.cpp, sendEvents). Where the window manager activates the window first,
// as on a busy machine, the screen reader hears nothing of the window, its focus or a message said
// meanwhile; where the bridge joins after the first level's message, that message (late_bridge.h).
// Seen on 6.4.2 with Orca 43, where the window's description carries the move keys' hint (the
// desktop.orca.late_bridge tests hold the bus's launcher to force it). Answered on every Qt
// before 6.8. The bridges of 6.8 and later join the bus the same way, but there the hint goes
// with the focus and Orca 48 reads a window's activation otherwise: not answered there.
bool tellsLateBridgeWhatItDropped(const QVersionNumber& qt);

// Qt 6.5 and later switch a character type that is not UTF-8 (LANG unset or C, or a locale the C
// library lacks) to a UTF-8 one as the application object is made, and say so on stderr in four
// lines, fatal under QT_FATAL_WARNINGS (character_type.h). Qt 6.4 does neither.
bool switchesToUtf8CharacterType(const QVersionNumber& qt);

}  // namespace tessaloop::shell
