// The game's own surfaces on a real Wayland compositor: menus' popups, message boxes and the
// window at the end, each going while frames come and go. Run under wayland_frames_test.sh,
// whose protocol log shows that none went while the compositor's answer to its frame was due.
// None of them loads a GL driver where Qt draws the title bar without one.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QWindow>

#include <fstream>
#include <regex>
#include <string>

#include "shell/qt_faults/qt_runtime.h"
#include "support/window_fixture.h"

namespace tessaloop {
namespace {

using testing_support::WindowTest;

// A real compositor on a busy machine can take seconds; only an answer that never comes takes 30.
constexpr int kServerMs = 30000;

// Whether the widget's surface is on the screen.
bool shown(QWidget* w) {
    return w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
}

// The libraries of a GL driver this process maps: Mesa's EGL, a DRI or gallium driver, LLVM.
std::string glDriverLibraries() {
    std::ifstream maps("/proc/self/maps");
    const std::regex driver(R"(/(libEGL_mesa[^/]*|[^/]*_dri\.so|libLLVM[^/]*|libgallium[^/]*)$)");
    std::string line, found;
    while (std::getline(maps, line)) {
        std::smatch m;
        if (std::regex_search(line, m, driver) && found.find(m[1].str()) == std::string::npos)
            found += m[1].str() + " ";
    }
    return found;
}

// Opens the menu's popup below its caption in the menu bar and waits until it is on the screen.
void openMenu(QMenu* menu) {
    QWidget* bar = menu->parentWidget();
    menu->popup(bar->mapToGlobal(QPoint(0, bar->height())));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown(menu); }, kServerMs)) << "the menu's popup";
}

// Clicks OK in the next message box once it is on the screen.
class BoxCloser final : public QObject {
  public:
    BoxCloser() { startTimer(5); }
    int closed = 0;

  protected:
    void timerEvent(QTimerEvent*) override {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && shown(box)) {
            ++closed;
            box->button(QMessageBox::Ok)->click();
        }
    }
};

TEST_F(WindowTest, PopupsBoxesAndTheEndGoWithNoFrameOutstanding) {
    ASSERT_TRUE(shell::onWayland());
    waitForStartUp();
    auto* help = window->findChild<QMenu*>("Help");
    ASSERT_NE(help, nullptr);
    BoxCloser closer;
    constexpr int kRounds = 8;
    for (int i = 0; i < kRounds; ++i) {
        // A popup closed as Escape closes it, then one whose item is chosen: the About box.
        openMenu(help);
        help->close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !help->isVisible(); }, kServerMs));
        openMenu(help);
        action("About")->activate(QAction::Trigger);
        help->close();
        EXPECT_EQ(closer.closed, i + 1) << "the About box came and went";
        EXPECT_FALSE(QApplication::activeModalWidget());
    }
    if (!shell::loadsGlDriverForWaylandTitleBar(shell::runningQt())) {
        EXPECT_EQ(glDriverLibraries(), "")
            << "the window, its popups and boxes paint in shared memory";
    }
    // The end with a menu still open: the window goes, and the popup with it.
    openMenu(help);
    window->close();
    EXPECT_TRUE(window->programEnded());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(help->isVisible());
    EXPECT_FALSE(QApplication::activePopupWidget());
}

}  // namespace
}  // namespace tessaloop
