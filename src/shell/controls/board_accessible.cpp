// The board's accessible table and its 100 cells. The cells are no widgets, so their interfaces
// are made here and registered with QAccessible, which hands them out by id.
#include "shell/controls/board_accessible.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>
#include <array>

#include "board/colour_marks.h"
#include "shell/controls/board_widget.h"
#include "shell/qt_values.h"
#include "shell/translations.h"

namespace tessaloop::shell {
namespace {

// A colour with a ColourItem gets its translated word; any other falls back to its number as six
// hex digits, zero-padded, so 255 reads as "#0000ff".
QString colourWord(Colour c) {
    if (const std::optional<ColourItem> item = colourItemOf(c))
        return gameText("Colours", wordOf(*item));
    return QString("#%1").arg(c, 6, 16, QChar('0'));  // never painted, but say what it is
}

class BoardAccessible;

// One cell as assistive technology sees it. It stores only its place and looks up colour and
// geometry on the board at each call, so a move or a new layout leaves nothing here to refresh.
// The table makes cells on demand and deletes them with itself.
class CellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
  public:
    CellAccessible(BoardWidget* board, BoardAccessible* table, RowCol rc)
        : board_(board), table_(table), rc_(rc) {}

    // board_ turns null by itself when the widget is destroyed, and QAccessible may still hold the
    // cell then; text(), rect(), state() and parent() therefore test it before use.
    bool isValid() const override { return !board_.isNull(); }
    // There is no QObject behind a cell, so events about one name the board widget and the cell's
    // child index, as BoardWidget::showBoard does.
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (!board_) return {};
        switch (t) {
            case QAccessible::Name:
                return cellAccessibleName(rc_, board_->shownBoard().at(rc_));
            case QAccessible::Description:
                //: A cell's description: the ring it belongs to, 1 the outermost, 5 the centre.
                return QCoreApplication::translate("Accessibility", "Ring %1")
                    .arg(boardCellOf(rc_).ring);
            default:
                return {};
        }
    }
    // Ignored: the name follows from the board's colours, and state() reports the cell as
    // read-only.
    void setText(QAccessible::Text, const QString&) override {}
    // Screen coordinates are expected here, while cellRect gives the widget's own, so the corner
    // is mapped and the size kept.
    QRect rect() const override {
        if (!board_) return {};
        const QRect r = board_->cellRect(rc_);
        return QRect(board_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !board_ || !board_->isVisible();
        return s;
    }
    // The cast must come before the conversion to void*: the table cell base lies at another
    // address in the object than the first base, and the caller casts the void* straight back to
    // the interface it asked for.
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return rc_.col; }
    int rowIndex() const override { return rc_.row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override;

    RowCol rowCol() const { return rc_; }
    const BoardAccessible* owner() const { return table_; }

  private:
    QPointer<BoardWidget> board_;
    // Not owned. It stays valid because the table's destructor deletes its cells.
    BoardAccessible* table_;
    RowCol rc_;
};

// The board's table interface. Children are numbered by CellId, the same numbers showBoard puts in
// its name-change events, so child() must keep to that numbering.
class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    explicit BoardAccessible(BoardWidget* board) : QAccessibleWidget(board, QAccessible::Table) {}
    // Registered cells belong to QAccessible's cache, so they are removed through it by id rather
    // than deleted directly; an id of 0 marks a cell nobody asked for.
    ~BoardAccessible() override {
        for (QAccessible::Id id : ids_)
            if (id) QAccessible::deleteAccessibleInterface(id);
    }

    // The unchecked cast relies on the constructor accepting nothing but a BoardWidget.
    BoardWidget* board() const { return static_cast<BoardWidget*>(widget()); }

    QString text(QAccessible::Text t) const override {
        // Whatever the base class finds, such as an accessible name set on the widget, wins over
        // the built-in wording.
        QString s = QAccessibleWidget::text(t);
        if (!s.isEmpty()) return s;
        //: The board's name, as a screen reader reads it: a table of 10 x 10 cells.
        if (t == QAccessible::Name) return QCoreApplication::translate("Accessibility", "Board");
        if (t == QAccessible::Description)
            //: The board's description, as a screen reader reads it.
            return QCoreApplication::translate("Accessibility",
                                               "Ten rows of ten cells in five square rings");
        return s;
    }
    int childCount() const override { return kCells; }
    // Creates a cell on first request and afterwards returns the same one through its stored id,
    // so a client sees one stable object per cell. The const_cast is needed because the cell hands
    // its table out as a non-const parent.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= kCells) return nullptr;
        const auto i = static_cast<std::size_t>(index);
        if (!ids_[i]) {
            auto* cell = new CellAccessible(board(), const_cast<BoardAccessible*>(this),
                                            rowColOf(static_cast<CellId>(index)));
            ids_[i] = QAccessible::registerAccessibleInterface(cell);
        }
        return QAccessible::accessibleInterface(ids_[i]);
    }
    // A null pointer or a foreign interface fails the dynamic_cast, and a cell of another board
    // fails the owner test; both give -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* cell = dynamic_cast<const CellAccessible*>(child);
        return cell && cell->owner() == this ? cellId(cell->rowCol()) : -1;
    }
    // Takes a screen position. A point inside the rectangles of both cell 4 and cell 5 gives cell
    // 5, and a point in no cell gives null.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint p = board()->mapFromGlobal(QPoint(x, y));
        // Neighbours overlap by a pixel; the later one is painted on top, so it wins.
        for (int i = kCells - 1; i >= 0; --i)
            if (board()->cellRect(rowColOf(static_cast<CellId>(i))).contains(p)) return child(i);
        return nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        // Row and column are checked separately, before they merge into one id, since child() can
        // only check the merged number.
        if (row < 0 || row >= kSide || column < 0 || column >= kSide) return nullptr;
        return child(cellId(RowCol{row, column}));
    }
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override {
        //: A column of the board, counted from 1 at the left.
        return QCoreApplication::translate("Accessibility", "Column %1").arg(column + 1);
    }
    QString rowDescription(int row) const override {
        //: A row of the board, counted from 1 at the top.
        return QCoreApplication::translate("Accessibility", "Row %1").arg(row + 1);
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return kSide; }
    int rowCount() const override { return kSide; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Nothing to update: the table's size is fixed, and each cell reads its colour afresh.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

  private:
    // Indexed by CellId, with 0 for a cell not made yet; mutable because the const child() fills
    // it in.
    mutable std::array<QAccessible::Id, kCells> ids_{};
};

// Defined down here because turning a BoardAccessible pointer into an interface pointer needs the
// complete class. With the board gone it gives null instead of a table without a widget.
QAccessibleInterface* CellAccessible::parent() const {
    return board_ ? table_ : nullptr;
}
QAccessibleInterface* CellAccessible::table() const {
    return parent();
}

// QAccessible offers each factory an object's class name, then those of its base classes; null
// leaves the object to other factories or Qt's own interfaces.
QAccessibleInterface* boardFactory(const QString& className, QObject* object) {
    if (className == BoardWidget::staticMetaObject.className())
        if (auto* board = qobject_cast<BoardWidget*>(object)) return new BoardAccessible(board);
    return nullptr;
}

}  // namespace

void installBoardAccessibility() {
    // The static's initialiser runs once, so later calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(boardFactory);
        return true;
    }();
    (void)installed;
}

// The three values go into a single arg() call, so a translation may reorder them and a "%1"
// inside a colour word would not be replaced in turn. Row 0, column 9 reads as "Row 1, column 10".
QString cellAccessibleName(RowCol rc, Colour colour) {
    //: A cell's name, as a screen reader reads it and again whenever its colour changes: its row
    //: (%1) and column (%2), both from 1 at the top left, and its colour word (%3, as translated
    //: under Colours). Order them as your language reads a place in a table.
    return QCoreApplication::translate("Accessibility", "Row %1, column %2: %3")
        .arg(QString::number(rc.row + 1), QString::number(rc.col + 1), colourWord(colour));
}

}  // namespace tessaloop::shell
