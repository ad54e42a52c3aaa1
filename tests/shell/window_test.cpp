// The main window as built: controls, places, captions, fonts, menus, timers, icon and exits.
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>

#include <functional>
#include <string>

#include "shell/controls/board_widget.h"
#include "shell/icon.h"
#include "support/window_fixture.h"

namespace tessaloop {
namespace {

using testing_support::WindowTest;

// At the design size a logical pixel is 15 twips.
QRect twips(int left, int top, int width, int height) {
    // Integer division drops any remainder, so the tables must hold multiples of 15 for a place to
    // be exact: 1320 gives 88, and the button size 1215 by 495 gives 81 by 33.
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

// One expected button as it stands at creation. left and top are in twips; the size is left out
// because the buttons share one, 1215 by 495. green tells whether the button colour must be pure
// green.
struct ButtonCase {
    const char* name;
    int left, top;
    const char* caption;
    bool visible;
    bool green;
};
// cmdShuffle and Command2 have the same place, so just one of the two may be visible at a time; at
// creation it is cmdShuffle. Captions are compared character by character, so the double spaces
// and the & that marks the shortcut letter both count.
const ButtonCase kButtons[] = {
    {"cmdMix(3)", 1320, 120, "Upper  Left", true, false},
    {"cmdMix(5)", 3000, 120, "Entire  Puzzle", true, false},
    {"cmdMix(4)", 4680, 120, "Upper  Right", true, false},
    {"cmdMix(1)", 1320, 5640, "Lower  Left", true, false},
    {"cmdMix(0)", 3000, 5640, "Entire  Puzzle", true, false},
    {"cmdMix(2)", 4680, 5640, "Lower  Right", true, true},
    {"Command1", 7080, 3840, "4 &Quadrants", false, true},
    {"cmdShuffle", 7080, 4440, "&Shuffle", true, false},
    {"Command2", 7080, 4440, "&Whole Grid", false, false},
    {"cmdReset", 7080, 5040, "&Reset", true, false},
    {"cmdExit", 7080, 5640, "E&xit", true, false},
};

TEST_F(WindowTest, TheWindowHasItsCaptionBackgroundAndName) {
    EXPECT_EQ(window->objectName(), "frmTessaloop");
    EXPECT_EQ(window->windowTitle(), " Tessaloop");
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(192, 192, 192));
    // The palette only says which colour is asked for; this pixel near the corner shows that the
    // client area is really painted with it.
    EXPECT_EQ(window->clientArea()->grab().toImage().pixelColor(2, 2), QColor(192, 192, 192));
}

TEST_F(WindowTest, EveryButtonIsAtItsPlaceWithItsCaptionInTheCreationState) {
    for (const ButtonCase& c : kButtons) {
        SCOPED_TRACE(c.name);
        QPushButton* b = button(c.name);
        // The assertion leaves the whole test when a button is missing, which keeps the lines
        // below from using a null pointer; the rows after it then go unchecked.
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->geometry(), twips(c.left, c.top, 1215, 495));
        EXPECT_EQ(b->text(), c.caption);
        // Qt reports a widget as visible only when its ancestors are shown too, so the rows marked
        // true need the window to be on screen.
        EXPECT_EQ(b->isVisible(), c.visible);
        EXPECT_TRUE(b->isEnabled());
        // Comparing the two truth values tests both directions: a row marked true must be exactly
        // (0, 255, 0), and a row marked false may have any colour but that one.
        EXPECT_EQ(b->palette().color(QPalette::Button) == QColor(0, 255, 0), c.green);
    }
}

TEST_F(WindowTest, LabelsHaveTheirPlacesFontsAndTexts) {
    struct LabelCase {
        const char* name;
        int left, top;
        const char* text;
        // In twips these are 195 and 240, which at 15 twips to the pixel give 13 and 16.
        int fontPixels;  // 9.75 pt and 12 pt at 20 twips to the point
    };
    const LabelCase cases[] = {
        {"Label1", 6120, 0, "", 13},
        {"lblRing1Header", 6210, 1320, "First Ring color =", 16},
        {"lblRing2Header", 6240, 1680, "Second Ring color =", 16},
        {"lblRing3Header", 6240, 2040, "Third Ring color =", 16},
        {"lblRing4Header", 6240, 2400, "Fourth Ring color =", 16},
        {"lblRing5Header", 6240, 2760, "Fifth Ring color =", 16},
        {"lblRing1", 8040, 1320, "", 16},
        {"lblRing2", 8400, 1680, "", 16},
        {"lblRing3", 8040, 2040, "", 16},
        {"lblRing4", 8280, 2400, "", 16},
        {"lblRing5", 8040, 2760, "", 16},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* l = find<QLabel>(c.name);
        ASSERT_NE(l, nullptr);
        // Only the place is compared here, so the size passed to twips is zero and just the top
        // left corner is used.
        EXPECT_EQ(l->pos(), twips(c.left, c.top, 0, 0).topLeft());
        EXPECT_EQ(l->text(), c.text);
        EXPECT_EQ(l->font().pixelSize(), c.fontPixels);
        // Label1 has a fixed size and wraps its text, so it is checked on its own after the loop.
        // The name is turned into a std::string because comparing two char pointers would compare
        // addresses, not letters.
        if (std::string(c.name) != "Label1") {
            EXPECT_EQ(l->height(), 20);
            EXPECT_EQ(l->width(), l->sizeHint().width()) << "sized to its text";
        }
    }
    auto* label1 = find<QLabel>("Label1");
    EXPECT_EQ(label1->size(), QSize(225, 89));
    EXPECT_TRUE(label1->wordWrap());
    EXPECT_TRUE(label1->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(find<QLabel>("lblRing1")->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

TEST_F(WindowTest, RingHeadersEndBeforeTheirColourWords) {
    // The ring colour labels are still empty at creation, as the label test above shows, so the
    // start-up has to run before there are words to measure against.
    waitForStartUp();
    expectHeadersEndBeforeWords();
}

TEST_F(WindowTest, TheClientAreaNeverShrinksBelowWhatHoldsEveryControl) {
    // Leaves any maximized or full-screen state first, so that the resize below acts on a normal
    // window.
    window->showNormal();
    window->resize(200, 150);
    // Lets pending resize and layout events be handled before the client rectangle is read.
    QApplication::processEvents();
    const QRect client = window->clientArea()->rect();
    // geometry() is relative to a widget's parent, so only direct children can be compared with
    // the client area's own rectangle; deeper widgets would be measured from another origin.
    for (QWidget* w : window->clientArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(client.contains(w->geometry())) << w->objectName().toStdString();
    EXPECT_TRUE(client.contains(find<QLabel>("Label1")->geometry()));
}

TEST_F(WindowTest, TabOrderRunsFromShuffleToTheUpperEntirePuzzle) {
    // cmdMix(5) is the upper of the two Entire Puzzle buttons. Command1 and Command2 are in the
    // list although hidden at creation, since hiding a widget does not take it out of the focus
    // chain.
    const char* order[] = {"cmdShuffle", "cmdReset",  "cmdExit",   "cmdMix(0)",
                           "cmdMix(1)",  "cmdMix(2)", "cmdMix(3)", "cmdMix(4)",
                           "Command1",   "Command2",  "cmdMix(5)"};
    QWidget* w = button(order[0]);
    for (std::size_t i = 1; i < std::size(order); ++i) {
        w = w->nextInFocusChain();
        // The chain also holds widgets that are not buttons, and these are passed over. It is
        // circular and the walk starts at a button, so the loop ends at the latest when it comes
        // round to that one. A push button missing from the list would turn up here and fail the
        // name check.
        while (!qobject_cast<QPushButton*>(w))
            w = w->nextInFocusChain();
        EXPECT_EQ(w->objectName(), order[i]);
    }
}

TEST_F(WindowTest, TimersAreNamedAndOnlyTimer1RunsAtCreation) {
    for (int n = 1; n <= 9; ++n) {
        // The joined name is a temporary string that lives until the end of this statement, so the
        // pointer from c_str() stays valid during the lookup.
        auto* t = find<QTimer>(("Timer" + std::to_string(n)).c_str());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->interval(), 50);
        // For Timer1 the expected state follows levelFlag(1): running while the flag is false,
        // stopped once it is true. For Timer2 to Timer9 the expected value is false whatever the
        // flag says.
        EXPECT_EQ(t->isActive(), n == 1 && !s().levelFlag(1)) << n;
    }
}

// The menu tree as the player reads it: name, caption, depth; "-" is a separator.
struct MenuRow {
    std::string name;
    std::string caption;
    int depth;
    // Compares all three fields, which lets two whole vectors of rows be compared with EXPECT_EQ.
    bool operator==(const MenuRow&) const = default;
};
// GoogleTest uses this to print rows when a comparison fails. Each level of depth indents by two
// spaces, so a row at depth 2 starts after four.
std::ostream& operator<<(std::ostream& o, const MenuRow& r) {
    return o << std::string(static_cast<std::size_t>(r.depth) * 2, ' ') << r.name << " \""
             << r.caption << "\"";
}

// Lists the tree depth first, each parent directly before its children, which is the order
// collect() produces. It comes to 72 rows: 5 at the start, 8 colours, a separator, 5 rings of 9
// rows each, and 13 at the end.
std::vector<MenuRow> expectedMenus() {
    std::vector<MenuRow> rows = {{"File", "&File", 0},
                                 {"mnuExit", "E&xit", 1},
                                 {"ChangeColors", "&Change ", 0},
                                 {"Colors", "&Colors", 1},
                                 {"AllRings", "&All Rings", 2}};
    // The same eight colours appear under All Rings and under each ring; the item name is the
    // prefix joined to the colour, as in AllRed or FirstRed.
    const char* colours[][2] = {{"Red", "&Red"},       {"Blue", "&Blue"},  {"Green", "&Green"},
                                {"Yellow", "&Yellow"}, {"Gray", "Gr&ay"},  {"Magenta", "&Magenta"},
                                {"Cyan", "&Cyan"},     {"White", "&White"}};
    for (auto& c : colours)
        rows.push_back({std::string("All") + c[0], c[1], 3});
    rows.push_back({"Bar2", "-", 2});
    const char* rings[][2] = {{"First", "&First Ring"},
                              {"Second", "&Second Ring"},
                              {"Third", "&Third Ring"},
                              {"Fourth", "F&ourth Ring"},
                              {"Fifth", "F&ifth Ring"}};
    for (auto& r : rings) {
        rows.push_back({std::string(r[0]) + "Ring", r[1], 2});
        for (auto& c : colours) {
            const std::string name = std::string(r[0]) + c[0];
            // FirstGray alone has a trailing space in its caption, and the comparison is exact, so
            // it needs its own text.
            rows.push_back({name, name == "FirstGray" ? "Gr&ay " : c[1], 3});
        }
    }
    // Bar1 goes back to depth 1, which closes the Colors submenu and makes the separator and
    // Shapes its siblings under ChangeColors.
    const std::vector<MenuRow> rest = {
        {"Bar1", "-", 1},
        {"Shapes", "&Shapes", 1},
        {"Squares", "S&quares", 2},
        {"RoundedSquares", "&Rounded Squares", 2},
        {"BarMarks", "-", 2},
        {"ColorMarks", "Color &Marks", 2},
        {"Game", "&Game", 0},
        {"Pattern", "P&attern Play", 1},
        {"RegularGame", "&Regular Game", 1},
        {"Help", "&Help", 0},
        {"How2Play", "&How to Play", 1},
        {"bar", "-", 1},
        {"About", "&About", 1},
    };
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

// Adds each action before going into its submenu, one level deeper, so the flat list keeps the
// tree's order. The name is read from the action, so for a submenu it is the one set on the menu's
// own action. A separator is recorded as "-" whatever text it has.
void collect(const QList<QAction*>& actions, int depth, std::vector<MenuRow>& rows) {
    for (QAction* a : actions) {
        rows.push_back({a->objectName().toStdString(),
                        a->isSeparator() ? "-" : a->text().toStdString(), depth});
        if (a->menu()) collect(a->menu()->actions(), depth + 1, rows);
    }
}

TEST_F(WindowTest, TheMenuTreeHasEveryItemInOrder) {
    std::vector<MenuRow> rows;
    collect(window->menuBar()->actions(), 0, rows);
    // Vector equality also covers the number of rows, so an extra, missing or moved item fails as
    // well as a wrong caption.
    EXPECT_EQ(rows, expectedMenus());
}

TEST_F(WindowTest, NoMenuItemIsCheckedOrDisabledAtCreation) {
    std::vector<MenuRow> rows;
    // The search is recursive, so it also reaches separators and the actions that open submenus.
    for (QAction* a : window->findChildren<QAction*>()) {
        EXPECT_FALSE(a->isChecked()) << a->objectName().toStdString();
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    }
}

TEST_F(WindowTest, CheckMarksAreTheProgramsAndIndependent) {
    waitForStartUp();
    action("Pattern")->trigger();
    action("FirstRed")->trigger();
    EXPECT_TRUE(action("FirstRed")->isChecked());
    EXPECT_TRUE(action("SecondBlue")->isChecked()) << "checking one item unchecks no other ring's";
    action("FirstRed")->trigger();  // already checked: its handler keeps it checked
    EXPECT_TRUE(action("FirstRed")->isChecked());
    // Two triggers in a row: an item that merely toggled would end up unchecked. Pattern is tested
    // the same way, once at the top of this test and once below.
    action("Squares")->trigger();
    action("Squares")->trigger();
    EXPECT_TRUE(action("Squares")->isChecked());
    EXPECT_FALSE(action("RoundedSquares")->isChecked());
    action("Pattern")->trigger();
    EXPECT_TRUE(action("Pattern")->isChecked());
    EXPECT_FALSE(action("RegularGame")->isChecked());
}

TEST_F(WindowTest, ShapesSwitchEveryCellAndKeepTheColours) {
    waitForStartUp();
    action("Pattern")->trigger();
    QTest::mouseClick(button("Command1"), Qt::LeftButton);
    const auto cells = window->boardWidget()->shownBoard().cells;
    // Must be grabbed before Squares is triggered, as it is the picture the square style is
    // compared with.
    const QImage rounded = window->boardWidget()->grab().toImage();
    action("Squares")->trigger();
    EXPECT_EQ(window->boardWidget()->shownBoard().style, CellStyle::Square);
    EXPECT_EQ(window->boardWidget()->shownBoard().cells, cells);
    const QImage square = window->boardWidget()->grab().toImage();
    // This cell is white after the click on Command1, which is why its filled corner is expected
    // to be white below; on the start-up board it would be blue.
    const QRect cell = window->boardWidget()->cellRect({2, 2});
    // A rounded cell leaves the grey backing in its corner; a square one fills it.
    const QPoint corner = cell.topLeft() + QPoint(1, 1);
    EXPECT_EQ(rounded.pixelColor(corner), QColor(128, 128, 128));
    EXPECT_EQ(square.pixelColor(corner), QColor(255, 255, 255));
    EXPECT_EQ(square.pixelColor(cell.center()), rounded.pixelColor(cell.center()));
    EXPECT_TRUE(action("Squares")->isChecked());
    action("RoundedSquares")->trigger();
    EXPECT_TRUE(action("RoundedSquares")->isChecked());
    EXPECT_FALSE(action("Squares")->isChecked());
}

TEST_F(WindowTest, TheBoardShowsBackingCellsAndQuadrantLines) {
    waitForStartUp();
    const QImage img = window->boardWidget()->grab().toImage();
    const shell::BoardWidget* board = window->boardWidget();
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) {
            // At start-up the 2 by 2 block in rows and columns 4 and 5 is white and every other
            // cell is blue. Centres are sampled to stay clear of the lines and of rounded corners.
            const QColor expected =
                (r >= 4 && r <= 5 && c >= 4 && c <= 5) ? QColor(255, 255, 255) : QColor(0, 0, 255);
            EXPECT_EQ(img.pixelColor(board->cellRect({r, c}).center()), expected) << r << "," << c;
        }
    // The cross through the middle and the border are black lines 3 pixels wide.
    const QRect mid = board->cellRect({4, 4});
    // The vertical line is centred on the left edge of column 5, so it covers the offsets -1, 0
    // and 1. It is sampled at the height of row 4, between two white cells.
    const int crossX = board->cellRect({0, 5}).left();
    for (int dx = -1; dx <= 1; ++dx)
        EXPECT_EQ(img.pixelColor(crossX + dx, mid.center().y()), QColor(0, 0, 0));
    // Three pixels to the right the line must be over: in row 2 that point already shows the blue
    // of the cell.
    EXPECT_EQ(img.pixelColor(crossX + 3, board->cellRect({2, 5}).center().y()), QColor(0, 0, 255));
}

TEST_F(WindowTest, TheIconIsNestedBandsRoundAGreyCentre) {
    const QImage icon = shell::iconImage(32);
    ASSERT_EQ(icon.size(), QSize(32, 32));
    // A run of pixels counted inwards from the edge, with both ends included.
    struct Band {
        int from, to;
        QColor colour;
    };
    // The bands are 4, 3, 3, 3 and 3 pixels wide and so cover 0 to 15, half of the 32 pixels,
    // without a gap.
    const Band bands[] = {{0, 3, QColor(0, 0, 255)},
                          {4, 6, QColor(255, 0, 0)},
                          {7, 9, QColor(255, 255, 0)},
                          {10, 12, QColor(0, 255, 0)},
                          {13, 15, QColor(128, 128, 128)}};
    for (const Band& b : bands)
        for (int i = b.from; i <= b.to; ++i) {
            EXPECT_EQ(icon.pixelColor(i, 16), b.colour)
                << i;  // along the left half of the middle row
            // Mirrors the index: 0 becomes 31 and 15 becomes 16, so the two halves meet in the
            // middle.
            EXPECT_EQ(icon.pixelColor(31 - i, 16), b.colour) << i;  // and the right half
            EXPECT_EQ(icon.pixelColor(16, i), b.colour) << i;  // the top half of the middle column
        }
    // The grey centre runs from 13 to 18 both ways, 18 being the mirror of 13. These two points
    // are its opposite corners, and (12, 12) just outside must be green, so the corners are
    // square.
    EXPECT_EQ(icon.pixelColor(13, 13), QColor(128, 128, 128));
    EXPECT_EQ(icon.pixelColor(18, 18), QColor(128, 128, 128));
    EXPECT_EQ(icon.pixelColor(12, 12), QColor(0, 255, 0));
    EXPECT_FALSE(window->windowIcon().isNull());
    // The mask drops the alpha byte, leaving red, green and blue; 0x0000ff is the blue of the
    // outer band.
    EXPECT_EQ(window->windowIcon().pixmap(32).toImage().pixel(0, 0) & 0xffffff, 0x0000ffu);
}

// --- Exit ---------------------------------------------------------------------------------------

// Every way out ends the program the same way, at once or after the start-up tick: the window
// gone and no timer left running.
struct ExitWay {
    // name only labels failures; take performs the exit on the window it is given.
    const char* name;
    std::function<void(shell::MainWindow&)> take;
};
const ExitWay kExitWays[] = {
    {"the Exit button",
     [](shell::MainWindow& w) {
         QTest::mouseClick(w.findChild<QPushButton*>("cmdExit"), Qt::LeftButton);
     }},
    {"File > Exit", [](shell::MainWindow& w) { w.findChild<QAction*>("mnuExit")->trigger(); }},
    {"closing the window", [](shell::MainWindow& w) { w.close(); }},
};

TEST_F(WindowTest, EveryWayOutEndsTheProgram) {
    for (bool afterStartUp : {false, true})
        for (const ExitWay& way : kExitWays) {
            SCOPED_TRACE(std::string(way.name) +
                         (afterStartUp ? ", after the start-up tick" : ", at once"));
            // Each of the six passes needs a fresh window, because the one before it has been
            // ended. The assignment builds the new window first and then destroys the old one.
            window = std::make_unique<shell::MainWindow>(random);
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
            if (afterStartUp) waitForStartUp();
            way.take(*window);
            EXPECT_TRUE(window->programEnded());
            EXPECT_FALSE(window->isVisible());
            // The unique_ptr still owns the window after it has closed, so its timers can be
            // looked up and must all have stopped.
            for (int n = 1; n <= 9; ++n)
                EXPECT_FALSE(find<QTimer>(("Timer" + std::to_string(n)).c_str())->isActive()) << n;
        }
}

}  // namespace
}  // namespace tessaloop
