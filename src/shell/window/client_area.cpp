// Builds the client area's controls and puts them at their places.
#include "shell/window/client_area.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <algorithm>

#include "shell/controls/board_accessible.h"
#include "shell/controls/board_widget.h"
#include "shell/controls/button.h"
#include "shell/controls/move_button.h"
#include "shell/qt_values.h"
#include "shell/translations.h"

namespace tessaloop::shell {
namespace {

// cmdMix(0) .. cmdMix(5): three below the board and three above it. The captions, as all of the
// window's, are translated in context "MainWindow".
constexpr std::array<const char*, kMoveButtons> kMoveCaptions = {
    //: A move button below and above the board: it turns all five rings at once. The move
    //: buttons have no access key. The English captions have two spaces between their words;
    //: one is enough in a translation.
    QT_TRANSLATE_NOOP("MainWindow", "Entire  Puzzle"),
    //: A move button below the board, left: it turns the loops of the lower left quarter.
    QT_TRANSLATE_NOOP("MainWindow", "Lower  Left"),
    //: A move button below the board, right: it turns the loops of the lower right quarter.
    QT_TRANSLATE_NOOP("MainWindow", "Lower  Right"),
    //: A move button above the board, left: it turns the loops of the upper left quarter.
    QT_TRANSLATE_NOOP("MainWindow", "Upper  Left"),
    //: A move button above the board, right: it turns the loops of the upper right quarter.
    QT_TRANSLATE_NOOP("MainWindow", "Upper  Right"),
    QT_TRANSLATE_NOOP("MainWindow", "Entire  Puzzle")};

constexpr std::array<const char*, kRings> kRingHeaders = {
    //: A ring header: the ring's colour word follows it on the same line, written in that
    //: colour ("First Ring color = Blue"), so keep the "=" at the end. Ring 1 is the outermost,
    //: ring 5 the centre. About 18 characters fit before the colour word.
    QT_TRANSLATE_NOOP("MainWindow", "First Ring color ="),
    QT_TRANSLATE_NOOP("MainWindow", "Second Ring color ="),
    QT_TRANSLATE_NOOP("MainWindow", "Third Ring color ="),
    QT_TRANSLATE_NOOP("MainWindow", "Fourth Ring color ="),
    QT_TRANSLATE_NOOP("MainWindow", "Fifth Ring color =")};

// A disabled green button's caption: plainly lighter than the enabled black, and still above 3:1
// against the green (about 4.2:1), where the theme's light disabled grey would be about 1.3:1.
constexpr Colour kDisabledOnGreen = rgb(64, 112, 64);

// Green buttons draw their own captions: a dark theme's light text would not show on green.
void setGreen(QPushButton* button) {
    QPalette p = button->palette();
    p.setColor(QPalette::Button, qColour(kButtonGreen));
    p.setColor(QPalette::ButtonText, qColour(kBlack));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, qColour(kDisabledOnGreen));
    button->setPalette(p);
}

}  // namespace

void setInk(QWidget* w, Colour ink) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, qColour(ink));
    w->setPalette(p);
}

int textWidth(const QLabel& label) {
    // A line of plain text with nothing round it: the text's own width, as the toolkit measures
    // it for the hint, its alignment within the label left out. Anything else takes the hint.
    const QString& text = label.text();
    const bool plain = label.textFormat() == Qt::PlainText ||
                       (label.textFormat() == Qt::AutoText && !Qt::mightBeRichText(text));
    const bool selectable =
        label.textInteractionFlags() &
        (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable);
    if (text.isEmpty() || !plain || selectable || label.wordWrap() || label.margin() != 0 ||
        label.indent() >= 0 || label.frameWidth() != 0 || !label.contentsMargins().isNull() ||
        label.buddy())
        return label.sizeHint().width();
    const int flags = int(label.alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter));
    const int width = label.fontMetrics().boundingRect(0, 0, 2000, 2000, flags, text).width();
    return std::max(width, label.minimumWidth());
}

ClientArea ClientArea::build(QMainWindow& window, const WindowState& state) {
    ClientArea c;
    auto* client = new QWidget(&window);
    c.client = client;
    client->setObjectName("ClientArea");
    // Smaller than the design size the layout shrinks, so the window fits on any screen.
    client->setMinimumSize(designSize() / 4);
    client->setAutoFillBackground(true);
    client->setContextMenuPolicy(Qt::PreventContextMenu);
    // The window lays the controls out afresh as the client area's size changes.
    client->installEventFilter(&window);
    window.setCentralWidget(client);

    installBoardAccessibility();
    c.board = new BoardWidget(client);
    c.board->showBoard(state.board);

    auto place = [&](QWidget* w, int roomRight = 0) {
        c.placed.push_back({w, placeOf(w->objectName().toStdString()), roomRight});
    };
    for (int i = 0; i < kMoveButtons; ++i) {
        auto* b = new MoveButton(i, windowText(kMoveCaptions[static_cast<std::size_t>(i)]), client);
        b->setObjectName(QString("cmdMix(%1)").arg(i));
        c.cmdMix[static_cast<std::size_t>(i)] = b;
        place(b);
    }
    setGreen(c.cmdMix[2]);
    // The two "Entire  Puzzle" buttons are told apart by where they lie.
    //: What a screen reader says after the name of the "Entire  Puzzle" button below the board.
    c.cmdMix[0]->setAccessibleDescription(
        QCoreApplication::translate("Accessibility", "Below the board"));
    //: What a screen reader says after the name of the "Entire  Puzzle" button above the board.
    c.cmdMix[5]->setAccessibleDescription(
        QCoreApplication::translate("Accessibility", "Above the board"));

    auto button = [&](const char* name, const QString& text) {
        auto* b = new Button(text, client);
        b->setObjectName(name);
        place(b);
        return b;
    };
    //: Pattern Play's button that makes four quadrant moves at once. The window's buttons and the
    //: menu bar's titles share the Alt key: their access keys (the letter after "&") must all
    //: differ.
    c.command1 = button("Command1", QCoreApplication::translate("MainWindow", "4 &Quadrants"));
    //: The button that mixes the board at the start of a level.
    c.cmdShuffle = button("cmdShuffle", QCoreApplication::translate("MainWindow", "&Shuffle"));
    //: Pattern Play's button that turns the whole grid (all five rings) once.
    c.command2 = button("Command2", QCoreApplication::translate("MainWindow", "&Whole Grid"));
    //: The button that repaints every ring in its home colour (in Pattern Play).
    c.cmdReset = button("cmdReset", QCoreApplication::translate("MainWindow", "&Reset"));
    //: The button that ends the game at once.
    c.cmdExit = button("cmdExit", QCoreApplication::translate("MainWindow", "E&xit", "button"));
    setGreen(c.command1);
    c.command1->hide();
    c.command2->hide();

    c.label1 = new QLabel(client);
    c.label1->setObjectName("Label1");
    c.label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    c.label1->setWordWrap(true);
    setInk(c.label1, kBlack);
    place(c.label1);
    for (int k = 0; k < kRings; ++k) {
        const QString ring = QString("lblRing%1").arg(k + 1);
        auto* l = new QLabel(windowText(kRingHeaders[static_cast<std::size_t>(k)]), client);
        l->setObjectName(ring + "Header");
        l->setAlignment(Qt::AlignCenter);
        setInk(l, kBlack);
        // The header's text must end before its ring's colour word.
        place(l, placeOf(ring.toStdString()).left);
    }
    for (int k = 0; k < kRings; ++k) {
        auto* l = new QLabel(client);
        l->setObjectName(QString("lblRing%1").arg(k + 1));
        setInk(l, state.colours.labels[static_cast<std::size_t>(k)].fore);
        c.ringLabels[static_cast<std::size_t>(k)] = l;
        place(l);
    }

    // Keyboard order: Shuffle, Reset, Exit, the move buttons 0 to 4, the pattern buttons, then 5.
    const std::vector<QWidget*> order = {c.cmdShuffle, c.cmdReset,  c.cmdExit,   c.cmdMix[0],
                                         c.cmdMix[1],  c.cmdMix[2], c.cmdMix[3], c.cmdMix[4],
                                         c.command1,   c.command2,  c.cmdMix[5]};
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    c.label1->setFocusPolicy(Qt::NoFocus);
    return c;
}

void ClientArea::place(const Layout& layout, bool fontsFitted) const {
    for (const PlacedControl& p : placed) {
        if (p.place.width > 0) {
            p.widget->setGeometry(layout.rect(p.place));
        } else {
            // Until its font is fitted a label as wide as its text keeps the width it has: one
            // not placed at all would be sized by the toolkit as it is shown, to its text in a
            // font it never shows.
            const QRect r = layout.rect(p.place);
            const auto* label = qobject_cast<const QLabel*>(p.widget);
            const int width = !fontsFitted ? p.widget->width()
                              : label      ? textWidth(*label)
                                           : p.widget->sizeHint().width();
            p.widget->setGeometry(r.left(), r.top(), width, r.height());
        }
    }
}

}  // namespace tessaloop::shell
