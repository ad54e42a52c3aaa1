// What a screen reader may do with a cell of the board: read it, never walk into it, edit it or
// select it. Each of the 100 cells is a leaf, read-only and unselected, as the table says too.
#include <QAccessible>

#include "shell/controls/board_widget.h"
#include "support/window_fixture.h"

namespace tessaloop {
namespace {

using testing_support::WindowTest;

TEST_F(WindowTest, EveryCellIsAReadOnlyUnselectedLeaf) {
    waitForStartUp();
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(window->boardWidget());
    ASSERT_NE(board, nullptr);
    QAccessibleTableInterface* table = board->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->selectedCellCount(), 0);
    EXPECT_TRUE(table->selectedCells().isEmpty());
    for (int i = 0; i < kCells; ++i) {
        QAccessibleInterface* cell = board->child(i);
        ASSERT_NE(cell, nullptr) << i;
        const std::string name = cell->text(QAccessible::Name).toStdString();
        EXPECT_EQ(cell->childCount(), 0) << name << ": children a screen reader would walk into";
        EXPECT_EQ(cell->child(0), nullptr) << name;
        const QAccessible::State state = cell->state();
        EXPECT_TRUE(state.readOnly) << name << ": offered for editing";
        EXPECT_FALSE(state.editable) << name;
        EXPECT_FALSE(state.selected) << name;
        QAccessibleTableCellInterface* asCell = cell->tableCellInterface();
        ASSERT_NE(asCell, nullptr) << name;
        EXPECT_FALSE(asCell->isSelected()) << name << ": read as selected";
        const int row = i / kSide, column = i % kSide;
        EXPECT_EQ(table->cellAt(row, column), cell) << name;
        EXPECT_FALSE(table->isRowSelected(row)) << name;
        EXPECT_FALSE(table->isColumnSelected(column)) << name;
    }
}

}  // namespace
}  // namespace tessaloop
