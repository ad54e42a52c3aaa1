// Color Marks in the window, offscreen: the switch changes nothing but what the cells and the
// colour menus show, in every state of the game; the marks lie centred inside their cells in both
// styles; the colour items carry swatches.
#include <QAccessible>
#include <QMenu>

#include <sstream>
#include <string>
#include <vector>

#include "shell/controls/board_accessible.h"
#include "shell/controls/board_widget.h"
#include "support/window_fixture.h"

namespace tessaloop {
namespace {

using testing_support::ScriptedRandom;
using testing_support::WindowTest;

// Everything a player or the game can observe of the window, but the board's pixels: every
// control's state, every timer, the game's own state.
std::vector<std::string> observed(const shell::MainWindow& w) {
    // Each entry starts with the object's name, so a failed comparison shows which control
    // differs. Icons are not recorded, so the swatches that appear with the marks do not count as
    // a change.
    std::vector<std::string> out;
    auto add = [&](const QObject* o, const QString& what) {
        out.push_back((o->objectName() + ": " + what).toStdString());
    };
    for (const QAction* a : w.findChildren<QAction*>())
        if (a->objectName() != "ColorMarks")
            add(a, QString("%1 %2 %3 %4")
                       .arg(a->text())
                       .arg(a->isChecked())
                       .arg(a->isEnabled())
                       .arg(a->isVisible()));
    // isVisibleTo asks whether the button would show if the window did, so the answer does not
    // depend on the window itself being on screen.
    for (const QPushButton* b : w.findChildren<QPushButton*>())
        add(b, QString("%1 %2 %3").arg(b->text()).arg(b->isEnabled()).arg(b->isVisibleTo(&w)));
    for (const QLabel* l : w.findChildren<QLabel*>())
        add(l, l->text() + " " + l->palette().color(QPalette::WindowText).name() + " " +
                   QString::number(l->isVisibleTo(&w)));
    // Only whether a timer runs is recorded, not the time it has left, which would differ between
    // two snapshots of an unchanged window. Timers without a name are passed over, since an entry
    // for one could not say which it is.
    for (const QTimer* t : w.findChildren<QTimer*>())
        if (!t->objectName().isEmpty()) add(t, QString::number(t->isActive()));
    // The game's state goes into a single string: the cells, the holders, then the scalars and
    // flags in a fixed order. Two windows in the same state give equal strings.
    const WindowState& s = w.game().state();
    std::ostringstream game;
    for (Colour c : s.board.cells)
        game << c << ',';
    for (Colour c : s.board.holders)
        game << c << ',';
    game << int(s.board.style) << ' ' << s.label1 << ' ' << int(s.pointer);
    for (bool b : s.levelActive)
        game << b;
    for (bool b : s.ringDone)
        game << b;
    for (const auto& ring : s.colours.ringChecked)
        for (bool b : ring)
            game << b;
    for (bool b : s.colours.allChecked)
        game << b;
    // This entry must stay the last: the test that toggles inside a shuffle takes it with back()
    // to compare two windows by game state alone.
    out.push_back(game.str());
    return out;
}

class ColourMarksWindow : public WindowTest {
  protected:
    QAction* marks() const { return action("ColorMarks"); }
    // Switches the marks on and off from the menu; nothing else may change either time.
    void expectToggleChangesNothing(const char* when) {
        // The helper expects the marks to be off on entry and leaves them off, so calls can follow
        // one another. Both snapshots after a toggle are compared with the same first one, so a
        // change made by switching on and undone by switching off still fails. The helper does not
        // run the event loop itself, which keeps timer ticks from slipping in between.
        SCOPED_TRACE(when);
        const std::vector<std::string> before = observed(*window);
        marks()->trigger();
        EXPECT_TRUE(marks()->isChecked());
        EXPECT_TRUE(window->boardWidget()->colourMarks());
        EXPECT_EQ(observed(*window), before);
        marks()->trigger();
        EXPECT_FALSE(marks()->isChecked());
        EXPECT_FALSE(window->boardWidget()->colourMarks());
        EXPECT_EQ(observed(*window), before);
    }
    QImage boardImage() const {
        // RGB32 has no alpha of its own, so images from different grabs compare by colour alone.
        return window->boardWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // All eight colours at once: Pattern Play, the rings recoloured around two pattern moves.
    void showEightColours() {
        action("Pattern")->trigger();
        for (const char* item :
             {"FirstRed", "SecondGreen", "ThirdBlue", "FourthCyan", "FifthYellow"})
            action(item)->trigger();
        // The moves have to come between the two rounds of colouring. Five rings take one colour
        // each, so colouring alone shows at most five; the moves spread those five over the rings,
        // and the three new colours then bring the total to 5 + 3 = 8.
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        for (const char* item : {"FirstGray", "SecondMagenta", "FifthWhite"})
            action(item)->trigger();
    }
};

TEST_F(ColourMarksWindow, IsAtTheEndOfShapesAfterASeparatorAndOffAtStart) {
    QMenu* shapes = find<QMenu>("Shapes");
    const QList<QAction*> items = shapes->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[1]->objectName(), "RoundedSquares");
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(items[3], marks());
    EXPECT_EQ(marks()->text(), "Color &Marks");
    EXPECT_TRUE(marks()->isCheckable());
    EXPECT_FALSE(marks()->isChecked());
    // The board keeps a flag of its own beside the action's check mark, so both are checked.
    EXPECT_FALSE(window->boardWidget()->colourMarks());
}

TEST_F(ColourMarksWindow, TogglingChangesNoStateInAnyModeOrState) {
    // This call has to precede waitForStartUp, or the creation state would already be gone.
    expectToggleChangesNothing("creation state, before the start-up tick");
    waitForStartUp();
    expectToggleChangesNothing("level 1 waiting for Shuffle");
    // Forty scripted moves, the same number as the other shuffles in these tests use, make the
    // outcome repeatable.
    shuffleWith({3, 4, 1, 2, 5, 3, 4, 1, 2, 5, 3, 4, 1, 2, 5, 3, 4, 1, 2, 5,
                 3, 4, 1, 2, 5, 3, 4, 1, 2, 5, 3, 4, 1, 2, 5, 3, 4, 1, 2, 5});
    ASSERT_TRUE(moveButton(3)->isEnabled());
    expectToggleChangesNothing("level 1 in play");
    action("Squares")->trigger();
    expectToggleChangesNothing("square cells");
    action("Pattern")->trigger();
    expectToggleChangesNothing("Pattern Play");
}

TEST_F(ColourMarksWindow, TogglingInsideAShuffleLeavesItsResultAsWithout) {
    waitForStartUp();
    const std::vector<int> moves(40, 4);
    // Another window makes the same shuffle untouched.
    ScriptedRandom otherRandom;
    // The second window draws from its own scripted source, so neither shuffle uses up the other's
    // numbers. Both get the same forty fours and should end alike.
    shell::MainWindow other(otherRandom);
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.game().state().levelFlag(1); }, 5000));
    otherRandom.scriptShuffle(moves);
    QTest::mouseClick(other.findChild<QPushButton*>("cmdShuffle"), Qt::LeftButton);

    int toggles = 0;
    QTimer during;
    QObject::connect(&during, &QTimer::timeout, [&] {
        // A zero-interval timer fires whenever events are processed, so without the limit the
        // number of toggles would grow with the length of the shuffle. Up to three are made, and
        // the checks below accept any number from one.
        if (toggles < 3) {
            marks()->trigger();  // runs inside the shuffle's event pump
            ++toggles;
        }
    });
    during.start(0);
    shuffleWith(moves);
    during.stop();
    EXPECT_GE(toggles, 1) << "no toggle came inside the shuffle";
    // The marks start off, so their final state is the parity of the toggles: one or three leave
    // them on, two leave them off.
    EXPECT_EQ(marks()->isChecked(), toggles % 2 == 1);
    EXPECT_EQ(window->boardWidget()->colourMarks(), toggles % 2 == 1);
    std::vector<std::string> mine = observed(*window), theirs = observed(other);
    // Only the game's string is compared; the entries before it describe the controls of each
    // window.
    EXPECT_EQ(mine.back(), theirs.back()) << "the game's state after the shuffle";
}

TEST_F(ColourMarksWindow, MarksLieCentredInsideTheirCellsInBothStyles) {
    waitForStartUp();
    showEightColours();
    for (const char* style : {"RoundedSquares", "Squares"}) {
        SCOPED_TRACE(style);
        action(style)->trigger();
        // Grabbed with the marks off, then on, and switched off again afterwards, so that the
        // second style starts from the same state as the first.
        const QImage off = boardImage();
        marks()->trigger();
        const QImage on = boardImage();
        marks()->trigger();
        ASSERT_EQ(off.size(), on.size());
        // The grabbed image is measured in device pixels and cellRect in logical ones, so every
        // cell is scaled by this ratio before the two are compared.
        const double dpr = on.devicePixelRatio();
        // Every pixel the marks change lies in some cell, well inside its rounded corners.
        std::vector<QRect> changed(kCells);
        int outside = 0;
        for (int y = 0; y < on.height(); ++y)
            for (int x = 0; x < on.width(); ++x) {
                if (on.pixel(x, y) == off.pixel(x, y)) continue;
                bool inCell = false;
                for (int id = 0; id < kCells && !inCell; ++id) {
                    const QRect cell = window->boardWidget()->cellRect(rowColOf(CellId(id)));
                    const QRectF device(cell.x() * dpr, cell.y() * dpr, cell.width() * dpr,
                                        cell.height() * dpr);
                    const double inset = device.width() / 5;  // the corners' radius
                    // The half pixel tests the pixel's centre. For a cell 40 device pixels wide
                    // the inset is 8, so a changed pixel must lie in the middle 24 columns and
                    // rows.
                    if (device.adjusted(inset, inset, -inset, -inset).contains(x + 0.5, y + 0.5)) {
                        inCell = true;
                        // Uniting the pixels one by one grows the bounding box of the cell's mark;
                        // a cell with no changed pixel keeps an empty rectangle.
                        changed[std::size_t(id)] |= QRect(x, y, 1, 1);
                    }
                }
                outside += inCell ? 0 : 1;
            }
        EXPECT_EQ(outside, 0) << "pixels changed outside the cells' insides";
        for (int id = 0; id < kCells; ++id) {
            const RowCol rc = rowColOf(CellId(id));
            const QRect r = changed[std::size_t(id)];
            // Stops the test here, because an empty rectangle has no meaningful centre or width
            // for the checks below.
            ASSERT_FALSE(r.isEmpty()) << "no mark on " << rc.row << "," << rc.col;
            const QRect cell = window->boardWidget()->cellRect(rc);
            // The fill's centre: the cell's square less its outline on the far sides.
            const QPointF mid((cell.x() + cell.width() / 2.0) * dpr,
                              (cell.y() + cell.height() / 2.0) * dpr);
            const QPointF markMid(r.x() + r.width() / 2.0, r.y() + r.height() / 2.0);
            // The tolerance is in device pixels and leaves room for a mark whose size is odd where
            // the cell's is even, and for rounding.
            EXPECT_LE(std::abs(markMid.x() - mid.x()), 1.5) << rc.row << "," << rc.col;
            EXPECT_LE(std::abs(markMid.y() - mid.y()), 1.5) << rc.row << "," << rc.col;
            // A mark takes about half the cell's width: big enough to read, the colour around it.
            EXPECT_GE(r.width(), 0.35 * cell.width() * dpr) << rc.row << "," << rc.col;
            // In a cell 40 device pixels wide, the mark must be between 14 and 24.8 pixels across.
            EXPECT_LE(r.width(), 0.62 * cell.width() * dpr) << rc.row << "," << rc.col;
        }
    }
}

TEST_F(ColourMarksWindow, MarksFollowEveryChangeOfTheBoard) {
    // Switched on before the start-up tick, so every later change of the board is drawn with the
    // marks already showing.
    window->setColourMarks(true);
    // The middle of each cell, where its mark lies, as it shows now; cells of one colour must look
    // the same, wherever the colour came from, and cells of two colours differently.
    std::map<Colour, QImage> seen;
    auto expectMarksMatchColours = [&](const char* after) {
        SCOPED_TRACE(after);
        const QImage img = boardImage();
        const double dpr = img.devicePixelRatio();
        for (int id = 0; id < kCells; ++id) {
            const RowCol rc = rowColOf(CellId(id));
            const QRect cell = window->boardWidget()->cellRect(rc);
            const QPoint mid(int((cell.x() + cell.width() / 2.0) * dpr),
                             int((cell.y() + cell.height() / 2.0) * dpr));
            // The patch reaches 0.3 of the width to each side: a cell 40 pixels wide gives 12, so
            // a patch of 24 by 24, which leaves out the outline and the corners.
            const int half = int(cell.width() * dpr * 0.3);
            const QImage patch = img.copy(mid.x() - half, mid.y() - half, 2 * half, 2 * half);
            const Colour colour = s().board.at(rc);
            // emplace stores a patch only for a colour not met before, which then compares equal
            // to itself. Later cells of that colour are held to that first patch, also in later
            // calls, since the map outlives the lambda.
            auto [it, first] = seen.emplace(colour, patch);
            EXPECT_EQ(patch, it->second) << rc.row << "," << rc.col << " shows another mark";
        }
    };
    waitForStartUp();
    expectMarksMatchColours("level 1 set up");
    shuffleWith({3, 4, 1, 2, 5, 3, 4, 1, 2, 5, 3, 4, 1, 2, 5, 3, 4, 1, 2, 5,
                 3, 4, 1, 2, 5, 3, 4, 1, 2, 5, 3, 4, 1, 2, 5, 3, 4, 1, 2, 5});
    expectMarksMatchColours("a shuffle");
    QTest::mouseClick(moveButton(0), Qt::LeftButton);
    expectMarksMatchColours("a move");
    window->findChild<QAction*>("Pattern")->trigger();
    showEightColours();
    expectMarksMatchColours("Pattern Play, recoloured, two pattern moves");
    QTest::mouseClick(button("Command2"), Qt::LeftButton);
    expectMarksMatchColours("Whole Grid");
    QTest::mouseClick(button("cmdReset"), Qt::LeftButton);
    expectMarksMatchColours("Reset");
    action("RegularGame")->trigger();
    expectMarksMatchColours("level 1 set up again");
    // Counted over all the stages together, so that the checks below cover each of the eight
    // colours.
    EXPECT_EQ(seen.size(), 8u);
    for (const auto& [colour, patch] : seen) {
        int ink = 0;
        // Ink is any pixel that is not exactly the cell's colour; the mask drops the alpha byte
        // first. A patch of 24 by 24 has 576 pixels and needs at least 72 of ink.
        for (int y = 0; y < patch.height(); ++y)
            for (int x = 0; x < patch.width(); ++x)
                ink += (patch.pixel(x, y) & 0xffffff) != colour ? 1 : 0;
        EXPECT_GE(ink, patch.width() * patch.height() / 8) << std::hex << colour << ": no mark";
    }
    for (auto a = seen.begin(); a != seen.end(); ++a)
        for (auto b = std::next(a); b != seen.end(); ++b)
            EXPECT_NE(a->second, b->second) << std::hex << a->first << " and " << b->first;
}

TEST_F(ColourMarksWindow, ColourItemsShowASwatchOnlyWithMarks) {
    // Six menus of eight colours give 48 actions, whose names are the ordinal and the colour
    // joined, such as "ThirdGreen".
    std::vector<QAction*> items;
    for (const char* ordinal : {"All", "First", "Second", "Third", "Fourth", "Fifth"})
        for (const char* colour :
             {"Red", "Blue", "Green", "Yellow", "Gray", "Magenta", "Cyan", "White"})
            items.push_back(action((std::string(ordinal) + colour).c_str()));
    for (QAction* a : items)
        EXPECT_TRUE(a->icon().isNull()) << a->objectName().toStdString();
    marks()->trigger();
    // Each swatch: the colour at its edge, the mark's ink at its middle (the hollow frame and
    // ring show the colour there).
    const std::map<std::string, std::pair<QRgb, QRgb>> swatches = {
        {"Red", {0xff0000, 0x000000}},   {"Blue", {0x0000ff, 0xffffff}},
        {"Green", {0x00ff00, 0x000000}}, {"Yellow", {0xffff00, 0x000000}},
        {"Gray", {0x808080, 0x808080}},  {"Magenta", {0xff00ff, 0x000000}},
        {"Cyan", {0x00ffff, 0x00ffff}},  {"White", {0xffffff, 0x000000}}};
    for (QAction* a : items) {
        const std::string name = a->objectName().toStdString();
        ASSERT_FALSE(a->icon().isNull()) << name;
        const QImage img = a->icon().pixmap(32, 32).toImage();
        ASSERT_EQ(img.size(), QSize(32, 32)) << name;
        // The search for a colour's initial starts at 1, past the ordinal's own capital; the rest
        // of the ordinal is lower case. In "ThirdGreen" it stops at 5 and leaves "Green", the key
        // into the table.
        const std::string colour = name.substr(name.find_first_of("RBGYMCW", 1));
        // Column 3 at half height lies near the left edge, outside the mark; (16, 16) is the
        // middle of the 32-pixel swatch.
        EXPECT_EQ(img.pixel(3, 16) & 0xffffff, swatches.at(colour).first) << name;
        EXPECT_EQ(img.pixel(16, 16) & 0xffffff, swatches.at(colour).second) << name;
    }
    marks()->trigger();
    for (QAction* a : items)
        EXPECT_TRUE(a->icon().isNull()) << a->objectName().toStdString();
}

TEST_F(ColourMarksWindow, AccessibleNamesStayAsTheyAre) {
    waitForStartUp();
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(window->boardWidget());
    ASSERT_NE(board, nullptr);
    auto names = [&] {
        std::vector<QString> n;
        for (int i = 0; i < board->childCount(); ++i)
            n.push_back(board->child(i)->text(QAccessible::Name));
        // The items of a colour menu, swatches or not, are named by their captions.
        QAccessibleInterface* menu =
            QAccessible::queryAccessibleInterface(find<QMenu>("FirstRing"));
        // If the menu has no accessible interface the loop adds nothing, and the count of 108
        // below fails instead of a null pointer being followed.
        for (int i = 0; menu && i < menu->childCount(); ++i)
            n.push_back(menu->child(i)->text(QAccessible::Name));
        return n;
    };
    const std::vector<QString> before = names();
    ASSERT_EQ(before.size(), 108u);
    // Names run row by row from zero, ten to a row, so row 3, column 5 is 2 * 10 + 4 = 24. The
    // menu's eight items follow the hundred cells, which puts its second colour at 101.
    EXPECT_EQ(before[2 * 10 + 4], "Row 3, column 5: Blue");
    EXPECT_EQ(before[101], "Blue");
    marks()->trigger();
    EXPECT_EQ(names(), before);
}

}  // namespace
}  // namespace tessaloop
