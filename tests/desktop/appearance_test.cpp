// The window under any palette and font the desktop brings: the labels keep the program's inks on
// the grey window, every caption's ink lies inside its button at every scale, and the green
// button's caption stays legible while disabled.
#include <QLabel>
#include <QMenuBar>

#include <cmath>
#include <string>

#include "support/caption_fonts.h"
#include "support/ink.h"
#include "support/window_fixture.h"

namespace tessaloop {
namespace {

using testing_support::WindowTest;

// These values have a zero alpha byte, so a pixel equals one of them only once its own alpha is
// masked off. QColor built from a QRgb ignores the alpha and comes out opaque.
constexpr QRgb kGrey = 0xc0c0c0;  // the window
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kBlue = 0x0000ff;
constexpr QRgb kWhite = 0xffffff;

// What KDE's dark colour scheme gives an application, and what qt6ct and other dark schemes look
// like: light text on dark windows and buttons.
QPalette darkPalette() {
    // The two-colour constructor takes the button colour first and the window colour second, and
    // derives the remaining roles from them; the calls below replace the ones that matter here.
    QPalette p(QColor(49, 54, 59), QColor(35, 38, 41));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(role, QColor(239, 240, 241));
    p.setColor(QPalette::Base, QColor(27, 30, 32));
    p.setColor(QPalette::Highlight, QColor(61, 174, 233));
    // This loop has to follow the one above: setColor without a group writes the role in every
    // colour group, so it would overwrite the disabled colours set here.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(QPalette::Disabled, role, QColor(98, 108, 118));
    return p;
}

// Every button the player sees, with the rectangle it covers in the client area's picture.
struct ShownButton {
    std::string name;
    QRect rect;
    bool enabled;
};

// Checks shared by the palette and font suites. The ones that judge pixels take the picture as an
// argument, so a test has to grab a new one after it changes the window, because an old picture no
// longer matches the buttons' present state.
class Appearance : public WindowTest {
  protected:
    QImage client() const { return window->clientArea()->grab().toImage(); }

    std::vector<ShownButton> shownButtons() const {
        std::vector<ShownButton> out;
        // The search goes through all descendants, while geometry() is relative to the direct
        // parent. The rectangles therefore fit the client area's picture only for buttons placed
        // directly on that area.
        for (auto* b : window->clientArea()->findChildren<QPushButton*>())
            if (b->isVisible())
                out.push_back({b->objectName().toStdString(), b->geometry(), b->isEnabled()});
        return out;
    }

    // Every visible caption's ink lies inside its button's frame, clear of its two sides.
    void expectCaptionsInside(const QImage& img) const {
        for (const ShownButton& b : shownButtons()) {
            SCOPED_TRACE(b.name);
            const QRect band = ink::captionBand(b.rect);
            // The focused button's dotted frame is not its caption: the caption lies inside it.
            const ink::Frame frame = ink::focusFrame(img, b.rect, kGrey);
            // Without a focus frame the search starts and ends three pixels outside the button, so
            // that a caption running over the edge is noticed and not cut off. For a button
            // covering columns 100 to 179, columns 97 to 182 are searched and the ink must lie
            // within 102 to 177.
            const int from = frame.found() ? frame.inside().left() : b.rect.left() - 3;
            const int to = frame.found() ? frame.inside().right() : b.rect.right() + 3;
            const ink::Span s = ink::inkColumns(img, from, to, band.top(), band.bottom());
            // An empty span has no edges to compare. The assertion leaves only this helper: the
            // remaining buttons go unchecked, but the calling test carries on.
            ASSERT_FALSE(s.empty()) << "no caption drawn";
            EXPECT_GE(s.left, b.rect.left() + 2) << "ink reaches the left edge";
            EXPECT_LE(s.right, b.rect.right() - 2) << "ink reaches the right edge";
        }
    }

    double captionContrast(const QImage& img, const char* name) const {
        const QRect band = ink::captionBand(button(name)->geometry());
        // The face colour is read from the picture, so no palette's button colour is assumed. This
        // relies on the caption covering fewer pixels than the face behind it.
        const QRgb face = ink::commonest(img, band);
        return ink::contrast(face, ink::strongest(img, band, face));
    }

    // The labels are drawn in the program's inks on the window's grey.
    void expectLabelInks(const QImage& img) const {
        // Clipping to the picture keeps the pixel reads in bounds when a label reaches past the
        // client area.
        auto box = [&](const char* name) { return find<QLabel>(name)->geometry() & img.rect(); };
        for (const char* name : {"Label1", "lblRing1Header", "lblRing2Header", "lblRing3Header",
                                 "lblRing4Header", "lblRing5Header"}) {
            SCOPED_TRACE(name);
            // The palette shows which ink the label was given and the pixels below show which ink
            // was drawn; each can be wrong without the other.
            EXPECT_EQ(find<QLabel>(name)->palette().color(QPalette::WindowText), QColor(kBlack));
            const QRect r = box(name);
            EXPECT_EQ(ink::commonest(img, r), kGrey);
            // The colour farthest from the grey stands for the text. Smoothed, thin strokes may
            // never reach the pure ink, hence a tolerance and not equality.
            EXPECT_LE(ink::distance(ink::farthest(img, r, kGrey), kBlack), 40)
                << "the text is black";
        }
        // Level 1: the first four rings blue, the fifth white.
        for (int k = 1; k <= kRings; ++k) {
            const std::string name = "lblRing" + std::to_string(k);
            SCOPED_TRACE(name);
            const QRgb word = k < 5 ? kBlue : kWhite;
            EXPECT_LE(ink::distance(ink::farthest(img, box(name.c_str()), kGrey), word), 40);
        }
    }
};

struct PaletteCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    bool dark;
};
// GoogleTest finds this through the argument's namespace and uses it to show the parameter in
// messages.
void PrintTo(const PaletteCase& c, std::ostream* o) {
    *o << c.name;
}

class PaletteWindow : public Appearance, public testing::WithParamInterface<PaletteCase> {
  protected:
    // The palette is set before the base class's set-up so that the window starts under it, as it
    // would on such a desktop.
    void SetUp() override {
        saved_ = QApplication::palette();
        if (GetParam().dark) QApplication::setPalette(darkPalette());
        Appearance::SetUp();
        waitForStartUp();
    }
    // The palette belongs to the whole application and would carry over into later tests in the
    // same process. It is put back only after the base class has finished with the window.
    void TearDown() override {
        Appearance::TearDown();
        QApplication::setPalette(saved_);
    }

  private:
    QPalette saved_;
};
INSTANTIATE_TEST_SUITE_P(Palettes, PaletteWindow,
                         testing::Values(PaletteCase{"toolkit", false}, PaletteCase{"dark", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PaletteWindow, TheWindowIsGreyAndTheLabelsKeepTheirInks) {
    const QImage img = client();
    EXPECT_EQ(ink::at(img, 2, 2), kGrey);
    // The third column from the right edge, halfway down: in a picture 400 pixels wide, x is 397.
    EXPECT_EQ(ink::at(img, img.width() - 3, img.height() / 2), kGrey);
    expectLabelInks(img);
}

TEST_P(PaletteWindow, EveryCaptionLiesInsideItsButton) {
    expectCaptionsInside(client());
    window->findChild<QAction*>("Pattern")->trigger();  // 4 Quadrants and Whole Grid shown
    // Proves that the extra buttons have appeared; otherwise the second pass would only repeat the
    // first.
    ASSERT_TRUE(button("Command1")->isVisible());
    expectCaptionsInside(client());
}

TEST_P(PaletteWindow, TheDisabledGreenCaptionIsLegibleAndTheEnabledOnesReadable) {
    // Without this the figure below could come from an enabled caption, and the comparison at the
    // end would mean nothing.
    ASSERT_FALSE(moveButton(2)->isEnabled()) << "level 1 waits for Shuffle";
    const QImage img = client();
    const double disabled = captionContrast(img, "cmdMix(2)");
    EXPECT_GE(disabled, 3.0);
    for (const char* name : {"cmdShuffle", "cmdExit"})
        EXPECT_GE(captionContrast(img, name), 4.5) << name;

    window->findChild<QAction*>("Pattern")->trigger();
    const QImage pattern = client();
    const double enabled = captionContrast(pattern, "Command1");  // green, enabled
    EXPECT_GE(enabled, 4.5);
    // The required gap grows with the disabled contrast: at 3.0 the enabled caption must exceed
    // 4.5, at 4.0 it must exceed 6.0.
    EXPECT_GT(enabled, disabled * 1.5) << "the disabled caption looks disabled";
}

TEST_P(PaletteWindow, TheMenuBarCaptionsAreReadable) {
    QMenuBar* bar = window->menuBar();
    const QImage img = bar->grab().toImage();
    // Two rows are left out at the top and at the bottom, so that a border line there is not taken
    // for a caption's ink.
    const QRect r = img.rect().adjusted(0, 2, 0, -2);
    const QRgb ground = ink::commonest(img, r);
    EXPECT_GE(ink::contrast(ground, ink::strongest(img, r, ground)), 4.5);
}

// The desktop's font at one size, and a client area as a multiple of the design size.
struct FontCase {
    double points;
    double times;
};
void PrintTo(const FontCase& c, std::ostream* o) {
    *o << c.points << " pt at " << c.times << " x";
}

class FontWindow : public Appearance, public testing::WithParamInterface<FontCase> {
  protected:
    // The font comes first, so that the window starts with it, and the size last, once start-up is
    // over. A fatal failure here skips the test body, but TearDown still runs and restores the
    // font.
    void SetUp() override {
        saved_ = QApplication::font();
        QFont f = saved_;
        f.setPointSizeF(GetParam().points);
        QApplication::setFont(f);
        Appearance::SetUp();
        waitForStartUp();
        const QSize d = shell::designSize();
        // The conversion drops fractions: a design width of 401 at 0.5 gives 200. The wait below
        // compares with this same truncated size.
        const QSize client(int(d.width() * GetParam().times), int(d.height() * GetParam().times));
        // Leaves any maximised state, in which the requested size might not be taken up.
        window->showNormal();
        // The window's height includes what lies above the client area, so that offset is added to
        // make the client area itself come out at the wanted size.
        window->resize(client + QSize(0, window->clientArea()->y()));
        // A resize may take effect only after events are processed, so this waits up to two
        // seconds for the exact size.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->clientArea()->size() == client; }, 2000))
            << window->clientArea()->width() << " x " << window->clientArea()->height();
    }
    void TearDown() override {
        Appearance::TearDown();
        QApplication::setFont(saved_);
    }

  private:
    QFont saved_;
};
// Pairs each of the six font sizes with each of the five scales, 30 cases in all.
std::vector<FontCase> fontCases() {
    std::vector<FontCase> cases;
    for (double points : {7.0, 9.0, 10.0, 11.0, 12.0, 14.0})
        for (double times : {0.5, 0.8, 1.0, 1.7, 2.5})
            cases.push_back({points, times});
    return cases;
}
INSTANTIATE_TEST_SUITE_P(Fonts, FontWindow, testing::ValuesIn(fontCases()));

TEST_P(FontWindow, EveryCaptionLiesInsideItsButtonAndStaysWhole) {
    // The texts are compared exactly, double spaces and mnemonic ampersands included, so a caption
    // cannot be made to fit by shortening it.
    const std::map<std::string, QString> captions = {{"cmdMix(0)", "Entire  Puzzle"},
                                                     {"cmdMix(1)", "Lower  Left"},
                                                     {"cmdMix(2)", "Lower  Right"},
                                                     {"cmdMix(3)", "Upper  Left"},
                                                     {"cmdMix(4)", "Upper  Right"},
                                                     {"cmdMix(5)", "Entire  Puzzle"},
                                                     {"cmdShuffle", "&Shuffle"},
                                                     {"cmdReset", "&Reset"},
                                                     {"cmdExit", "E&xit"}};
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(button(name.c_str())->text(), caption) << name;
    expectCaptionsInside(client());
    window->findChild<QAction*>("Pattern")->trigger();
    expectCaptionsInside(client());
}

TEST_P(FontWindow, RingHeadersStillEndBeforeTheirColourWords) {
    expectHeadersEndBeforeWords();
}

TEST_P(FontWindow, CaptionsThatFitKeepTheWindowsFontTheOthersShareOneNarrowedFont) {
    // The test at fractional pixel ratios calls this same check, so a change to its rule affects
    // both suites.
    testing_support::expectCaptionFonts(*window);
}

}  // namespace
}  // namespace tessaloop
