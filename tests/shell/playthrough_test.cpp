// The whole climb through the real window, real timers and the event loop: start-up, eight levels
// shuffled and undone with right presses, the congratulation box, and Pattern Play.
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>

#include "game/texts.h"
#include "moves/moves.h"
#include "support/control_states.h"
#include "support/window_fixture.h"

namespace tessaloop {
namespace {

using testing_support::ControlMode;
using testing_support::mismatches;
using testing_support::WindowTest;

struct SeenBox {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::Information;
    int buttons = 0;
    bool modal = false;
    bool pollsOff = false;
};

// Dismisses the first message box that opens, noting what it showed.
class BoxCloser : public QObject {
  public:
    explicit BoxCloser(const shell::MainWindow& window) : window_(window) {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            SeenBox seen{box->windowTitle(),         box->text(),    box->icon(),
                         int(box->buttons().size()), box->isModal(), true};
            for (int t = 2; t <= kTimers; ++t)
                seen.pollsOff = seen.pollsOff && !window_.game().state().timerEnabled(t);
            boxes.push_back(seen);
            box->button(QMessageBox::Ok)->click();
        });
        timer_.start();
    }
    std::vector<SeenBox> boxes;

  private:
    const shell::MainWindow& window_;
    QTimer timer_;
};

// The All Rings items checked in Change > Colors > All Rings as each level waits for Shuffle, or
// "" for none: the start-up tick clears the marks of its eight schemes, a level reached by its
// goal keeps the mark of its base colour, and level 8 paints no base colour.
const char* const kAllRingsMarkOfLevel[kLevels] = {"",           "AllGreen", "AllMagenta", "AllRed",
                                                   "AllMagenta", "AllWhite", "AllBlue",    ""};

// Every All Rings item that is checked, by name.
QString checkedAllRingsItems(const QWidget& window) {
    QStringList names;
    for (const char* colour :
         {"Red", "Blue", "Green", "Yellow", "Gray", "Magenta", "Cyan", "White"}) {
        auto* a = window.findChild<QAction*>(QString("All") + colour);
        if (!a) return QString("no All%1 item").arg(colour);
        if (a->isChecked()) names << a->objectName();
    }
    return names.join(' ');
}

TEST_F(WindowTest, AllEightLevelsFromStartUpToPatternPlay) {
    waitForStartUp();
    BoxCloser closer(*window);
    for (int levelNumber = 1; levelNumber <= kLevels; ++levelNumber) {
        SCOPED_TRACE(testing::Message() << "level " << levelNumber);
        ASSERT_TRUE(s().levelFlag(levelNumber));
        ASSERT_EQ(mismatches(s(), ControlMode::Waiting), "");
        EXPECT_EQ(checkedAllRingsItems(*window).toStdString(),
                  kAllRingsMarkOfLevel[levelNumber - 1]);
        const std::vector<int> moves = testing_support::shuffleFor(levelNumber, s().board);
        shuffleWith(moves);
        ASSERT_EQ(mismatches(s(), ControlMode::InPlay), "");
        ASSERT_TRUE(find<QTimer>(("Timer" + std::to_string(levelNumber + 1)).c_str())->isActive());
        for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
            QPushButton* b = moveButton(*it);
            ASSERT_TRUE(b->isEnabled());
            QTest::mousePress(b, Qt::RightButton);
            QTest::mouseRelease(b, Qt::RightButton);
        }
        if (levelNumber < kLevels) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return s().levelFlag(levelNumber + 1); }, 5000));
            EXPECT_EQ(find<QLabel>("Label1")->text().toStdString(), level(levelNumber + 1).message);
        }
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return s().patternChecked; }, 5000));
    ASSERT_EQ(closer.boxes.size(), 1u);
    const SeenBox& box = closer.boxes[0];
    EXPECT_EQ(box.title, "Tessaloop is Beat!!! ");
    EXPECT_EQ(box.text.toStdString(), texts::kCongratulationPrompt);
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.buttons, 1);
    EXPECT_TRUE(box.modal);
    EXPECT_TRUE(box.pollsOff);

    EXPECT_EQ(mismatches(s(), ControlMode::Pattern), "");
    EXPECT_TRUE(button("Command1")->isVisible());
    EXPECT_TRUE(button("Command2")->isVisible());
    EXPECT_FALSE(button("cmdShuffle")->isVisible());
    EXPECT_TRUE(button("cmdReset")->isEnabled());
    for (int i = 0; i < kMoveButtons; ++i)
        EXPECT_FALSE(moveButton(i)->isEnabled());
    EXPECT_TRUE(find<QMenu>("Colors")->menuAction()->isEnabled());
    EXPECT_EQ(find<QLabel>("Label1")->text(), "This is the Pattern Game.");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QTest::qWait(120);  // two poll intervals: nothing more comes
    EXPECT_EQ(closer.boxes.size(), 1u);

    // Regular Game sets level 1 up afresh, and its base colour's mark stays.
    action("RegularGame")->trigger();
    EXPECT_EQ(checkedAllRingsItems(*window).toStdString(), "AllBlue");
}

TEST_F(WindowTest, HelpBoxesAreModalWithOneOkAndNoIcon) {
    waitForStartUp();
    BoxCloser closer(*window);
    action("How2Play")->trigger();
    action("About")->trigger();
    ASSERT_EQ(closer.boxes.size(), 2u);
    EXPECT_EQ(closer.boxes[0].title, "How To Play Tessaloop ");
    EXPECT_EQ(closer.boxes[0].text.size(), 758);
    EXPECT_EQ(closer.boxes[1].title, "Tessaloop ");
    EXPECT_EQ(closer.boxes[1].text, QString(35, ' ') + "Tessaloop");
    for (const SeenBox& b : closer.boxes) {
        EXPECT_EQ(b.icon, QMessageBox::NoIcon);
        EXPECT_EQ(b.buttons, 1);
        EXPECT_TRUE(b.modal);
    }
    EXPECT_EQ(mismatches(s(), ControlMode::Waiting), "");
}

TEST_F(WindowTest, ExitDuringAShuffleEndsItAtOnce) {
    waitForStartUp();
    std::vector<int> moves(80, 3);
    random.scriptShuffle(moves);
    // Exit is pressed while the shuffle pumps events between its moves.
    QTimer::singleShot(0, window.get(),
                       [&] { QTest::mouseClick(button("cmdExit"), Qt::LeftButton); });
    QTest::mouseClick(button("cmdShuffle"), Qt::LeftButton);
    EXPECT_TRUE(window->programEnded());
    EXPECT_FALSE(moveButton(0)->isEnabled()) << "the shuffle's last steps never ran";
    EXPECT_GT(random.draws.size(), 0u) << "the shuffle stopped before its last move";
    for (int n = 2; n <= kTimers; ++n)
        EXPECT_FALSE(s().timerEnabled(n));
}

TEST_F(WindowTest, ThePointerIsBusyWhileAShuffleRunsAndDefaultAfter) {
    waitForStartUp();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    std::vector<Qt::CursorShape> seen;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (QCursor* c = QGuiApplication::overrideCursor()) seen.push_back(c->shape());
    });
    probe.start();
    shuffleWith(std::vector<int>(60, 4));
    probe.stop();
    ASSERT_FALSE(seen.empty());
    for (Qt::CursorShape shape : seen)
        EXPECT_EQ(shape, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace tessaloop
