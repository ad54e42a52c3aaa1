// Every box the game opens, as the X server and its window manager hold it: How to Play, About and
// the congratulation box after level 8, in the language and at the scale of the run, each read
// once the window manager has framed and placed it. The box's frame, title bar and all, lies inside
// the screen's available area, as the window manager tells it (or the whole screen where none
// runs), so that the player can see the box and take it by its title bar.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <xcb/xcb.h>

#include "moves/moves.h"
#include "shell/translations.h"
#include "support/control_states.h"
#include "support/window_fixture.h"

namespace tessaloop {
namespace {

xcb_connection_t* connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

template <class Reply>
std::unique_ptr<Reply, decltype(&std::free)> owned(Reply* reply) {
    return {reply, &std::free};
}

std::vector<std::uint32_t> cardinals(xcb_window_t window, const char* name) {
    xcb_connection_t* c = connection();
    auto atom = owned(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, std::uint16_t(std::strlen(name)), name), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE) return {};
    auto reply = owned(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window, atom->atom, XCB_ATOM_CARDINAL, 0, 64), nullptr));
    if (!reply || reply->format != 32) return {};
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {data, data + xcb_get_property_value_length(reply.get()) / 4};
}

xcb_window_t rootWindow() {
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

// What the X server holds of a box, in device pixels: where its frame lies (the window and the
// frame extents its window manager gave it) and the area windows may take.
struct Placed {
    QRect frame, available;
    bool framed = false;
    bool operator==(const Placed& o) const {
        return frame == o.frame && available == o.available && framed == o.framed;
    }
};

Placed readPlace(xcb_window_t window) {
    xcb_connection_t* c = connection();
    Placed p;
    auto geometry = owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    auto at = owned(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, rootWindow(), 0, 0), nullptr));
    if (!geometry || !at) return p;
    QRect client(at->dst_x, at->dst_y, geometry->width, geometry->height);
    const std::vector<std::uint32_t> extents = cardinals(window, "_NET_FRAME_EXTENTS");
    p.framed = extents.size() == 4;
    if (p.framed)
        client.adjust(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
    p.frame = client;
    auto root = owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, rootWindow()), nullptr));
    p.available = QRect(0, 0, root->width, root->height);
    const std::vector<std::uint32_t> work = cardinals(rootWindow(), "_NET_WORKAREA");
    if (work.size() >= 4)
        p.available = QRect(int(work[0]), int(work[1]), int(work[2]), int(work[3]));
    return p;
}

bool windowManagerRuns() {
    xcb_connection_t* c = connection();
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    auto atom =
        owned(xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE) return false;
    auto reply = owned(xcb_get_property_reply(
        c, xcb_get_property(c, 0, rootWindow(), atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr));
    return reply && xcb_get_property_value_length(reply.get()) == 4;
}

std::string describe(const QRect& r) {
    return std::to_string(r.width()) + " x " + std::to_string(r.height()) + " at " +
           std::to_string(r.x()) + "," + std::to_string(r.y());
}

struct SeenBox {
    bool opened = false;
    QString title;
    Placed place;
};

// Once the next box is shown, reads where it lies when it has held still (framed by the window
// manager where one runs) for five reads of 50 ms in a row, within 10 s; then closes it with OK.
class BoxReader : public QObject {
  public:
    BoxReader() {
        timer_.setInterval(50);
        connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        timer_.start();
    }
    std::vector<SeenBox> boxes;

  private:
    void look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !box->windowHandle() ||
            !box->windowHandle()->isExposed()) {
            box_ = nullptr;
            return;
        }
        if (box != box_) {
            box_ = box;
            still_ = 0;
            waited_.start();
        }
        const Placed now = readPlace(xcb_window_t(box->winId()));
        still_ = now == last_ && (now.framed || !windowManagerRuns()) ? still_ + 1 : 0;
        last_ = now;
        if (still_ < 5 && waited_.elapsed() < 10000) return;
        boxes.push_back({true, box->windowTitle(), now});
        if (still_ < 5) ADD_FAILURE() << box->windowTitle().toStdString() << ": never held still";
        box->button(QMessageBox::Ok)->click();
        box_ = nullptr;
    }

    QTimer timer_;
    QPointer<QMessageBox> box_;
    Placed last_;
    int still_ = 0;
    QElapsedTimer waited_;
};

TEST(BoxPlace, EveryBoxLiesOnTheScreenTitleBarAndAll) {
    ASSERT_TRUE(connection()) << "not on X";
    // BOX_LANGUAGE: de, fr, es or it; English otherwise.
    const char* language = std::getenv("BOX_LANGUAGE");
    const bool english = !language || std::strcmp(language, "en") == 0;
    const shell::Translations translations(english ? "" : language);
    testing_support::ScriptedRandom random;
    testing_support::ModalWatchdog watchdog(20000);
    shell::MainWindow window(random);
    window.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.game().state().levelFlag(1); }, 5000));

    BoxReader reader;
    window.findChild<QAction*>("How2Play")->trigger();
    window.findChild<QAction*>("About")->trigger();
    // The climb: each level shuffled, then undone with right presses; after level 8 the
    // congratulation box.
    for (int levelNumber = 1; levelNumber <= kLevels; ++levelNumber) {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return window.game().state().levelFlag(levelNumber); }, 5000));
        const std::vector<int> moves =
            testing_support::shuffleFor(levelNumber, window.game().state().board);
        random.scriptShuffle(moves);
        QTest::mouseClick(window.findChild<QPushButton*>("cmdShuffle"), Qt::LeftButton);
        for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
            auto* b = window.findChild<QPushButton*>(QString("cmdMix(%1)").arg(*it));
            QTest::mousePress(b, Qt::RightButton);
            QTest::mouseRelease(b, Qt::RightButton);
        }
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.game().state().patternChecked; }, 15000));

    ASSERT_EQ(reader.boxes.size(), 3u);
    for (const SeenBox& box : reader.boxes) {
        SCOPED_TRACE(box.title.toStdString());
        EXPECT_TRUE(box.place.available.contains(box.place.frame))
            << "the box's frame " << describe(box.place.frame) << " runs off the available area "
            << describe(box.place.available)
            << (box.place.frame.top() < box.place.available.top() ? ": its title bar above it"
                                                                  : "");
    }
}

}  // namespace
}  // namespace tessaloop
