// What assistive technology reads of the window: the board as a table of 100 cells named by row,
// column and colour that follow every move, and every button and menu item by its caption.
#include <QAccessible>
#include <QMenu>
#include <QMenuBar>

#include <map>

#include "shell/controls/board_widget.h"
#include "support/window_fixture.h"

namespace tessaloop {
namespace {

using testing_support::WindowTest;

// The palette's colour words, as a player reads them.
const std::map<Colour, const char*> kWords = {
    {0x808080, "Gray"}, {0x0000FF, "Blue"},    {0x00FF00, "Green"},  {0x00FFFF, "Cyan"},
    {0xFF0000, "Red"},  {0xFF00FF, "Magenta"}, {0xFFFF00, "Yellow"}, {0xFFFFFF, "White"},
};

// What the player reads for the cell at row r, column c counted from 0: both counted from 1.
std::string expectedName(int r, int c, Colour colour) {
    return "Row " + std::to_string(r + 1) + ", column " + std::to_string(c + 1) + ": " +
           kWords.at(colour);
}

class AccessibleWindow : public WindowTest {
  protected:
    QAccessibleInterface* board() const {
        return QAccessible::queryAccessibleInterface(window->boardWidget());
    }
    // Every cell's name as assistive technology reads it, and as the board's colours say it.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (int i = 0; i < kCells; ++i)
            out.push_back(board()->child(i)->text(QAccessible::Name).toStdString());
        return out;
    }
    std::vector<std::string> namesOf(const Board& b) const {
        std::vector<std::string> out;
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c)
                out.push_back(expectedName(r, c, b.at(RowCol{r, c})));
        return out;
    }
};

TEST_F(AccessibleWindow, TheBoardIsATableOfOneHundredCells) {
    waitForStartUp();
    QAccessibleInterface* table = board();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::Table);
    EXPECT_EQ(table->text(QAccessible::Name), "Board");
    ASSERT_EQ(table->childCount(), 100);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->tableInterface()->rowCount(), 10);
    EXPECT_EQ(table->tableInterface()->columnCount(), 10);
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) {
            SCOPED_TRACE(testing::Message() << r << "," << c);
            QAccessibleInterface* cell = table->tableInterface()->cellAt(r, c);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell, table->child(r * 10 + c));
            EXPECT_EQ(table->indexOfChild(cell), r * 10 + c);
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            EXPECT_EQ(cell->parent(), table);
            ASSERT_NE(cell->tableCellInterface(), nullptr);
            EXPECT_EQ(cell->tableCellInterface()->rowIndex(), r);
            EXPECT_EQ(cell->tableCellInterface()->columnIndex(), c);
            // Where the cell shows on screen, and the cell a screen reader finds there.
            const QRect onScreen = cell->rect();
            const QPoint centre = window->boardWidget()->mapToGlobal(
                window->boardWidget()->cellRect({r, c}).center());
            EXPECT_TRUE(onScreen.contains(centre));
            EXPECT_EQ(table->childAt(centre.x(), centre.y()), cell);
        }
}

TEST_F(AccessibleWindow, CellsAreNamedByRowColumnAndColourCountedFromOne) {
    waitForStartUp();
    // Level 1: rings 1 to 4 blue, the centre white.
    EXPECT_EQ(board()->child(0)->text(QAccessible::Name), "Row 1, column 1: Blue");
    EXPECT_EQ(board()->child(44)->text(QAccessible::Name), "Row 5, column 5: White");
    EXPECT_EQ(board()->child(99)->text(QAccessible::Name), "Row 10, column 10: Blue");
    EXPECT_EQ(board()->child(24)->text(QAccessible::Name), "Row 3, column 5: Blue");
    EXPECT_EQ(names(), namesOf(s().board));
}

TEST_F(AccessibleWindow, NamesFollowEveryMove) {
    waitForStartUp();
    names();  // the interfaces exist before the moves, as they do while a screen reader runs
    const Board before = s().board;
    shuffleWith(std::vector<int>(40, 3));  // forty turns of the lower right quadrant
    ASSERT_NE(s().board.cells, before.cells);
    EXPECT_EQ(names(), namesOf(s().board));
    for (int button : {0, 3, 4, 2, 5, 1}) {
        SCOPED_TRACE(button);
        const Board was = s().board;
        QTest::mouseClick(moveButton(button), Qt::LeftButton);
        ASSERT_NE(s().board.cells, was.cells);
        EXPECT_EQ(names(), namesOf(s().board));
        QTest::mousePress(moveButton(button), Qt::RightButton);
        EXPECT_EQ(names(), namesOf(was));
    }
    action("Pattern")->trigger();
    EXPECT_EQ(names(), namesOf(s().board));
}

QString withoutAccessKey(QString caption) {
    return caption.remove('&');
}

TEST_F(AccessibleWindow, EveryButtonIsNamedByItsCaption) {
    const auto buttons = window->clientArea()->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 11);
    for (QPushButton* b : buttons) {
        SCOPED_TRACE(b->objectName().toStdString());
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(b);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::Button);
        EXPECT_FALSE(iface->text(QAccessible::Name).trimmed().isEmpty());
        EXPECT_EQ(iface->text(QAccessible::Name), withoutAccessKey(b->text()));
    }
    // The window tells how to make the moves from the keyboard, once; no move button says it again
    // on every Tab. The two "Entire  Puzzle" buttons say where they lie, the others nothing more
    // than their captions. From Qt 6.8 on the control the focus lands on as the window is
    // activated carries the hint, and the window none of its own, which would be said as well.
    const QString hint =
        QAccessible::queryAccessibleInterface(window.get())->text(QAccessible::Description);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    EXPECT_TRUE(hint.contains("Space")) << hint.toStdString();
    EXPECT_TRUE(hint.contains("Shift+F10")) << hint.toStdString();
#else
    EXPECT_EQ(hint, "");
#endif
    const std::array<QString, kMoveButtons> where = {"Below the board", "", "", "", "",
                                                     "Above the board"};
    for (int i = 0; i < kMoveButtons; ++i)
        EXPECT_EQ(
            QAccessible::queryAccessibleInterface(moveButton(i))->text(QAccessible::Description),
            where[std::size_t(i)])
            << i;
}

// Walks a menu as assistive technology sees it, checking each item against its action.
void checkMenu(QAccessibleInterface* menu, const QList<QAction*>& actions, int& items) {
    ASSERT_EQ(menu->childCount(), actions.size());
    for (int i = 0; i < menu->childCount(); ++i) {
        QAction* a = actions[i];
        QAccessibleInterface* item = menu->child(i);
        SCOPED_TRACE(a->objectName().toStdString());
        ASSERT_NE(item, nullptr);
        if (a->isSeparator()) {
            EXPECT_EQ(item->role(), QAccessible::Separator);
            continue;
        }
        ++items;
        EXPECT_EQ(item->role(), QAccessible::MenuItem);
        EXPECT_FALSE(item->text(QAccessible::Name).trimmed().isEmpty());
        EXPECT_EQ(item->text(QAccessible::Name), withoutAccessKey(a->text()));
        if (a->menu())
            checkMenu(QAccessible::queryAccessibleInterface(a->menu()), a->menu()->actions(),
                      items);
    }
}

TEST_F(AccessibleWindow, EveryMenuItemIsNamedByItsCaption) {
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window->menuBar());
    ASSERT_NE(bar, nullptr);
    int items = 0;
    checkMenu(bar, window->menuBar()->actions(), items);
    // 4 menus, File's Exit, Change's 2 submenus, Colors' 6 submenus with 8 colours each,
    // 2 shapes and Color Marks, 2 games and 2 help items.
    EXPECT_EQ(items, 4 + 1 + 2 + 6 + 6 * 8 + 3 + 2 + 2);
}

}  // namespace
}  // namespace tessaloop
