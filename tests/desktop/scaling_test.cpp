// The window scaled up: on a client area larger than the design size every control, the board and
// the labels' fonts grow by one factor, keep their places relative to each other and sit centred.
#include <QLabel>

#include <cmath>
#include <string>

#include "shell/controls/board_widget.h"
#include "shell/window/places.h"
#include "support/caption_fonts.h"
#include "support/window_fixture.h"

namespace tessaloop {
namespace {

using testing_support::WindowTest;

// A client area as a multiple of the design size, and the one factor the layout must take.
struct ClientCase {
    double widthTimes, heightTimes;
    double scale;
};
void PrintTo(const ClientCase& c, std::ostream* o) {
    *o << c.widthTimes << " x " << c.heightTimes;
}

class ScaledWindow : public WindowTest, public testing::WithParamInterface<ClientCase> {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        waitForStartUp();  // the ring labels hold their colour words
        const QSize d = shell::designSize();
        client = QSize(int(std::lround(d.width() * GetParam().widthTimes)),
                       int(std::lround(d.height() * GetParam().heightTimes)));
        window->showNormal();
        window->resize(client + QSize(0, window->clientArea()->y()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->clientArea()->size() == client; }, 2000))
            << "client area " << window->clientArea()->width() << " x "
            << window->clientArea()->height();
        scale = window->currentLayout().scale;
        // The client's size is whole pixels, so the factor is the case's to a pixel's part.
        ASSERT_NEAR(scale, GetParam().scale, 0.005);
        const QSizeF used = QSizeF(d) * scale;
        origin =
            QPointF((client.width() - used.width()) / 2, (client.height() - used.height()) / 2);
    }
    // Where a twip of the design lands in the client area, in pixels.
    double px(int twips, double originPart) const { return originPart + twips * scale / 15; }

    QSize client;
    double scale = 1;
    QPointF origin;
};
INSTANTIATE_TEST_SUITE_P(Clients, ScaledWindow,
                         testing::Values(ClientCase{1, 1, 1}, ClientCase{2, 2, 2},
                                         ClientCase{1.5, 1.5, 1.5}, ClientCase{3, 2, 2},
                                         ClientCase{2, 2.6, 2}, ClientCase{1.37, 1.9, 1.37}));

TEST_P(ScaledWindow, EveryControlKeepsItsPlaceAndSizeTimesOneFactor) {
    for (const shell::ControlPlace& p : shell::kControlPlaces) {
        SCOPED_TRACE(p.name);
        auto* w = find<QWidget>(std::string(p.name).c_str());
        ASSERT_NE(w, nullptr);
        const QRect g = w->geometry();
        EXPECT_NEAR(g.left(), px(p.left, origin.x()), 1);
        EXPECT_NEAR(g.top(), px(p.top, origin.y()), 1);
        EXPECT_NEAR(g.height(), p.height * scale / 15, 1);
        if (p.width > 0) {
            EXPECT_NEAR(g.width(), p.width * scale / 15, 1);
        }
        if (p.fontPoints > 0) {
            // 20 twips to the point.
            EXPECT_NEAR(w->font().pixelSize(), p.fontPoints * 20 * scale / 15, 0.5);
        } else {
            // A button's caption grows with it from the desktop's own size.
            EXPECT_NEAR(w->font().pointSizeF(), QApplication::font(w).pointSizeF() * scale, 0.05);
        }
    }
}

TEST_P(ScaledWindow, TheBoardFillsItsSquareTimesTheSameFactor) {
    shell::BoardWidget* board = window->boardWidget();
    for (RowCol rc : {RowCol{0, 0}, RowCol{0, 9}, RowCol{9, 0}, RowCol{9, 9}, RowCol{4, 5}}) {
        SCOPED_TRACE(testing::Message() << rc.row << "," << rc.col);
        const QRectF cell(board->cellRect(rc).translated(board->pos()));
        const QRectF expected(px(1200 + 480 * rc.col, origin.x()),
                              px(720 + 480 * rc.row, origin.y()), 495 * scale / 15,
                              495 * scale / 15);
        EXPECT_NEAR(cell.center().x(), expected.center().x(), 1);
        EXPECT_NEAR(cell.center().y(), expected.center().y(), 1);
        EXPECT_NEAR(cell.width(), expected.width(), 2);
    }
    const QImage img = board->grab().toImage();
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c)
            EXPECT_EQ(img.pixel(board->cellRect({r, c}).center()) & 0xffffff,
                      s().board.at(RowCol{r, c}))
                << r << "," << c;
    // The cross through the middle: 3 pixels wide at the design size, as many times wider.
    const int y = board->cellRect({2, 4}).center().y();
    int black = 0;
    for (int x = board->cellRect({2, 4}).center().x(); x < board->cellRect({2, 5}).center().x();
         ++x)
        black += (img.pixel(x, y) & 0xffffff) == 0;
    EXPECT_NEAR(black, 3 * scale, 1);
}

TEST_P(ScaledWindow, RingHeadersStillEndBeforeTheirColourWords) {
    expectHeadersEndBeforeWords();
}

TEST_P(ScaledWindow, CaptionsThatFitKeepTheWindowsFontTheOthersShareOneNarrowedFont) {
    testing_support::expectCaptionFonts(*window);
}

}  // namespace
}  // namespace tessaloop
