// A real main window for tests, with a generator whose draws the test chooses, and bounded waits
// for the real timers.
#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "moves/moves.h"
#include "shell/window/main_window.h"
#include "support/control_states.h"
#include "support/scripted_random.h"

namespace tessaloop::testing_support {

// Closes any modal box that a test leaves open, so that it fails instead of hanging. A box is left
// open when the same box is still up at two of the watchdog's ticks in a row: the event loop has
// run between them, so every closer a test sets to a shorter interval has had its turn however
// slowly the machine runs.
class ModalWatchdog {
  public:
    explicit ModalWatchdog(int ms = 10000) {
        timer_.setInterval(ms);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (w && w == seen_) {
                ADD_FAILURE() << "a modal box was left open: " << w->windowTitle().toStdString();
                w->close();
                w = nullptr;
            }
            seen_ = w;
        });
        timer_.start();
    }

  private:
    QTimer timer_;
    QPointer<QWidget> seen_;
};

class WindowTest : public testing::Test {
  protected:
    void SetUp() override {
        window = std::make_unique<shell::MainWindow>(random);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override { window.reset(); }

    const WindowState& s() const { return window->game().state(); }

    template <typename T = QWidget>
    T* find(const char* name) const {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QPushButton* button(const char* name) const { return find<QPushButton>(name); }
    QPushButton* moveButton(int i) const {
        return window->findChild<QPushButton*>(QString("cmdMix(%1)").arg(i));
    }
    QAction* action(const char* name) const { return find<QAction>(name); }

    // Waits, with a bound, for the start-up tick of Timer1.
    void waitForStartUp() {
        ASSERT_TRUE(QTest::qWaitFor([&] { return s().levelFlag(1); }, 5000));
    }

    // The five ring headers share one font, and so do the five colour words; each header's text
    // ends at least a space's width before its colour word begins, and the word is shown.
    void expectHeadersEndBeforeWords() const {
        const QFont headerFont = find<QLabel>("lblRing1Header")->font();
        const QFont wordFont = find<QLabel>("lblRing1")->font();
        for (int k = 1; k <= kRings; ++k) {
            auto* header = find<QLabel>(("lblRing" + std::to_string(k) + "Header").c_str());
            auto* word = find<QLabel>(("lblRing" + std::to_string(k)).c_str());
            EXPECT_EQ(header->font(), headerFont)
                << "header " << k
                << " in a font of its own: " << header->font().toString().toStdString();
            EXPECT_EQ(word->font(), wordFont) << "word " << k;
            const QFontMetrics m(header->font());
            EXPECT_LE(header->x() + m.horizontalAdvance(header->text()) +
                          m.horizontalAdvance(QLatin1Char(' ')),
                      word->x())
                << k;
            EXPECT_FALSE(word->text().isEmpty()) << k;
            EXPECT_LE(word->geometry().right(), window->clientArea()->width()) << k;
        }
    }

    // Clicks Shuffle with draws that make these moves; the shuffle runs to its end in the click.
    void shuffleWith(const std::vector<int>& moves) {
        random.scriptShuffle(moves);
        QTest::mouseClick(button("cmdShuffle"), Qt::LeftButton);
    }

    // Shuffles with one fixed mix of 40 moves, so that every move shows; the level is then in play.
    void shuffleIntoPlay() {
        shuffleWith({3, 1, 4, 2, 3, 3, 1, 4, 4, 2, 5, 3, 1, 2, 4, 1, 3, 2, 4, 1,
                     2, 3, 1, 4, 3, 2, 1, 4, 4, 3, 2, 1, 3, 4, 1, 2, 2, 4, 3, 1});
        ASSERT_EQ(mismatches(s(), ControlMode::InPlay), "");
    }

    // The board these moves make of the one the game holds now.
    Board boardAfter(std::initializer_list<std::reference_wrapper<const Move>> moves) const {
        Board b = s().board;
        for (const Move& m : moves)
            applyMove(b, m);
        return b;
    }

    ScriptedRandom random;
    ModalWatchdog watchdog;
    std::unique_ptr<shell::MainWindow> window;
};

}  // namespace tessaloop::testing_support
