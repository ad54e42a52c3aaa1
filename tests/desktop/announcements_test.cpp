// What the window gives a screen reader to say without being asked, as the toolkit tells it to the
// accessibility bridge: what each of the player's moves did, every message as it changes, a new
// level's message with the focus. Runs on X with the accessibility bus of a D-Bus session of its
// own (with_a11y_bus.sh), where the toolkit's accessibility is active as under a screen reader.
#include <QAccessible>
#include <QApplication>
#include <QStringList>
#include <QTest>

#include <utility>
#include <vector>

#include "support/window_fixture.h"

namespace tessaloop {
namespace {

using testing_support::WindowTest;

class AccessibleWindow : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The bridge comes up once it has found the accessibility bus.
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
            << "run on X under with_a11y_bus.sh with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1";
    }
};

// Collects, while it lives, what the window gives a screen reader to say without being asked: the
// toolkit's announcements (Qt 6.8 on), the name of a notification as it shows, and the
// description of a control as the focus comes to it, "name: description".
class Said {
  public:
    Said() {
        current_ = this;
        previous_ = QAccessible::installUpdateHandler(&Said::update);
    }
    ~Said() {
        QAccessible::installUpdateHandler(previous_);
        current_ = nullptr;
    }
    std::vector<QString> lines;
    // The lines since the last call, once the events due have been delivered, as they are
    // between one action of a player's and the next.
    std::vector<QString> take() {
        QCoreApplication::processEvents();
        return std::exchange(lines, {});
    }
    // One line since the last call, which ends in the message: said alone, or after the name of
    // the control the focus came to.
    void expectOnly(const QString& message) {
        const std::vector<QString> seen = take();
        EXPECT_TRUE(seen.size() == 1 && seen[0].endsWith(message))
            << QStringList(seen.begin(), seen.end()).join(" | ").toStdString();
    }

  private:
    static void update(QAccessibleEvent* event) {
        if (current_) current_->record(event);
    }
    void record(QAccessibleEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement)
            lines.push_back(static_cast<QAccessibleAnnouncementEvent*>(event)->message());
#endif
        QAccessibleInterface* iface = event->accessibleInterface();
        if (!iface) return;
        if (event->type() == QAccessible::ObjectShow && iface->role() == QAccessible::Notification)
            lines.push_back(iface->text(QAccessible::Name));
        if (event->type() == QAccessible::Focus && !iface->text(QAccessible::Description).isEmpty())
            lines.push_back(iface->text(QAccessible::Name) + ": " +
                            iface->text(QAccessible::Description));
    }
    static inline Said* current_ = nullptr;
    QAccessible::UpdateHandler previous_ = nullptr;
};

// Level 1's colours: rings 1 to 4 blue, the centre white.
QString levelOneProgress(const Board& board) {
    int cells = 0, rings = 0;
    for (int k = 1; k <= kRings; ++k) {
        const Colour home = k == 5 ? 0xffffff : 0x0000ff;
        int atHome = 0;
        for (int i = 0; i < ringSize(k); ++i)
            atHome += board.at(BoardCell{k, i}) == home;
        cells += atHome;
        rings += atHome == ringSize(k);
    }
    return QString("In place: %1 of 100 cells, %2 of 5 rings.").arg(cells).arg(rings);
}

TEST_F(AccessibleWindow, EveryMoveOfThePlayersSaysHowManyCellsAndRingsAreHome) {
    waitForStartUp();
    Said said;
    shuffleWith(std::vector<int>(40, 3));
    for (const QString& line : said.take())
        EXPECT_FALSE(line.startsWith("In place")) << "a shuffle's move: " << line.toStdString();
    for (int button : {0, 3, 4, 2, 5, 1}) {
        SCOPED_TRACE(button);
        QTest::mouseClick(moveButton(button), Qt::LeftButton);
        EXPECT_EQ(said.take(), std::vector<QString>{levelOneProgress(s().board)});
        QTest::mousePress(moveButton(button), Qt::RightButton);
        EXPECT_EQ(said.take(), std::vector<QString>{levelOneProgress(s().board)});
    }
}

TEST_F(AccessibleWindow, EveryMessageIsSaidAsItChangesAndAsALevelIsSetUpAfresh) {
    waitForStartUp();
    // Active, as the window a player plays in: the toolkit tells of the focus only there.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Said said;
    action("Pattern")->trigger();  // the focus goes from Shuffle to 4 Quadrants
    said.expectOnly("This is the Pattern Game.");
    // Nothing changes that a player could see or hear.
    action("Pattern")->trigger();
    EXPECT_EQ(said.take(), std::vector<QString>{});
    action("RegularGame")->trigger();
    said.expectOnly("This is the Real Game!");
    action("RegularGame")->trigger();
    EXPECT_EQ(said.take(), std::vector<QString>{});
    // Level 1 in play, then set up afresh: the same message, a new level.
    shuffleWith(std::vector<int>(40, 2));
    said.take();
    action("RegularGame")->trigger();
    said.expectOnly("This is the Real Game!");
    // A message that changes with the focus where it stays: said alone.
    button("cmdExit")->setFocus(Qt::TabFocusReason);
    said.take();
    action("Pattern")->trigger();
    EXPECT_EQ(said.take(), std::vector<QString>{"This is the Pattern Game."});
}

TEST_F(AccessibleWindow, ANewLevelsMessageIsSaidWithTheFocusOnShuffle) {
    waitForStartUp();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    shuffleWith(std::vector<int>(40, 1));  // "Lower  Left" 40 times: 8 right presses undo it
    moveButton(1)->setFocus(Qt::TabFocusReason);
    Said said;
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(moveButton(1), Qt::Key_Menu);
    ASSERT_TRUE(QTest::qWaitFor([&] { return s().levelFlag(2); }, 2000));
    std::vector<QString> lines = said.take();
    SCOPED_TRACE(QStringList(lines.begin(), lines.end()).join(" | ").toStdString());
    // The last move, then the message with the focus on Shuffle: no control on the way between.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.end()[-2], "In place: 100 of 100 cells, 5 of 5 rings.") << "the last move";
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    EXPECT_EQ(lines.back(), "Shuffle: This is Level 2!");
#else
    EXPECT_EQ(lines.back(), "This is Level 2!");
#endif
    EXPECT_EQ(QApplication::focusWidget(), button("cmdShuffle"));
}

}  // namespace
}  // namespace tessaloop
