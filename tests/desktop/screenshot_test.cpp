// The built game on a real X server (Xvfb, with or without a window manager), driven with xdotool
// and read back with ImageMagick's import: its title, and the pixels of its board at start-up and
// after Game > Pattern Play and 4 Quadrants, chosen with the access keys. Each run may bring a
// desktop theme (SCREENSHOT_THEME: gtk3-light, gtk3-dark, kde-dark) and a scale factor
// (SCREENSHOT_SCALE_FACTOR); whatever they bring, the window is grey, the labels keep their inks,
// every caption lies inside its button, the focused button (Shuffle, 4 Quadrants, then
// "Entire  Puzzle" after a shuffle) shows a dotted frame clear of its caption, and the whole
// window lies on the screen. SCREENSHOT_KEEP=<directory> keeps the pictures of the focus. On a real
// Wayland compositor (weston, headless, under with_weston.sh) the same checks of the title and
// the board at start-up, read back with weston-debug's scene graph and weston-screenshooter.
#include <QFile>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <algorithm>

#include "shell/translations.h"
#include "shell/window/caption_fonts.h"
#include "support/game_on_screen.h"
#include "support/graphics_drivers.h"
#include "support/ink.h"

namespace tessaloop {
namespace {

// What a dark KDE colour scheme writes, read by Qt's own KDE theme.
constexpr const char* kKdeDarkGlobals = R"([Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241

[Colors:Window]
BackgroundNormal=35,38,41
ForegroundNormal=239,240,241

[Colors:View]
BackgroundNormal=27,30,32
ForegroundNormal=239,240,241

[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=252,252,252
)";

// The language the game is started in (SCREENSHOT_LANGUAGE, English unless given), and the keys
// a player of it presses: Alt and the Game menu's letter, its Pattern Play item's, then the
// buttons 4 Quadrants and Exit with Alt.
struct Language {
    const char* code;
    const char* lang;  // LANG for the game; "" leaves the environment's
    const char* gameMenu;
    const char* patternItem;
    const char* fourQuadrants;
    const char* exit;
};
constexpr Language kLanguages[] = {
    {"", "", "alt+g", "a", "alt+q", "alt+x"},
    {"de", "de_DE.UTF-8", "alt+s", "m", "alt+q", "alt+b"},  // Spiel, Musterspiel, Beenden
    {"fr", "fr_FR.UTF-8", "alt+j", "m", "alt+4", "alt+q"},  // Jeu, Jeu de motifs, Quitter
    {"es", "es_ES.UTF-8", "alt+j", "p", "alt+4", "alt+s"},  // Juego, Juego de patrones, Salir
    {"it", "it_IT.UTF-8", "alt+g", "m", "alt+4", "alt+e"},  // Gioco, Gioco dei motivi, Esci
};
const Language& language() {
    const QByteArray code = qgetenv("SCREENSHOT_LANGUAGE");
    for (const Language& l : kLanguages)
        if (code == l.code) return l;
    ADD_FAILURE() << "no language " << code.toStdString();
    return kLanguages[0];
}

// A button the player sees, at its place in twips.
struct Button {
    const char* name;
    int left, top;
};

// The game on X under a desktop theme, maybe with a window manager and on a small screen.
class GameOnXDesktop : public GameOnX {
  protected:
    void adjustEnvironment(QProcessEnvironment& env) override {
        env.remove("QT_QPA_PLATFORMTHEME");
        const QString theme = qEnvironmentVariable("SCREENSHOT_THEME");
        if (theme == "gtk3-light" || theme == "gtk3-dark") {
            env.insert("QT_QPA_PLATFORMTHEME", "gtk3");
            env.insert("GTK_THEME", theme == "gtk3-dark" ? "Adwaita:dark" : "Adwaita");
        } else if (theme == "kde-dark") {
            ASSERT_TRUE(config_.isValid());
            QFile globals(config_.filePath("kdeglobals"));
            ASSERT_TRUE(globals.open(QIODevice::WriteOnly));
            globals.write(kKdeDarkGlobals);
            globals.close();
            env.insert("QT_QPA_PLATFORMTHEME", "kde");
            env.insert("KDE_SESSION_VERSION", "5");
            env.insert("XDG_CONFIG_HOME", config_.path());
        } else {
            ASSERT_TRUE(theme.isEmpty()) << theme.toStdString();
        }
        env.insert("QT_LOGGING_RULES", "qt.qpa.theme.dbus=false");
        env.remove("GDK_GL");
        if (!playersGdkGl().isEmpty()) env.insert("GDK_GL", playersGdkGl());
        if (*language().lang) {
            for (const char* v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
                env.remove(v);
            env.insert("LANG", language().lang);
        }
    }

    // GDK_GL as the player has set it for GTK (SCREENSHOT_GDK_GL), empty where they have not.
    static QString playersGdkGl() { return qEnvironmentVariable("SCREENSHOT_GDK_GL"); }

    // The game paints with Qt's raster engine: whatever the desktop theme brings, no GL driver is
    // mapped, unless the player's own GDK_GL asks GTK for GL, which then opens Mesa's GLX driver
    // where it is installed, as GTK does for its own programs.
    void checkGraphicsDrivers() {
        const QStringList drivers = mappedGraphicsDrivers(game.processId());
        if (playersGdkGl().isEmpty()) {
            EXPECT_TRUE(drivers.isEmpty())
                << "the game maps GL drivers: " << drivers.join(' ').toStdString();
            return;
        }
        if (!glVendorInstalled("libGLX_mesa.so.0")) return;
        EXPECT_FALSE(drivers.filter("/libGLX_mesa.so").isEmpty())
            << "GDK_GL=" << playersGdkGl().toStdString()
            << " set by the player, yet GTK opened no GLX driver: "
            << drivers.join(' ').toStdString();
    }

    // The whole client area lies on the screen, at the design size where the screen has room.
    void checkOnScreen(const QImage& img) {
        // A pixel's part either way: the corners come from where the lines' centres lie.
        const QRect design =
            QRect(onScreen(0, 0), onScreen(9615, 6255) - QPoint(1, 1)).adjusted(1, 1, -1, -1);
        EXPECT_TRUE(img.rect().contains(design))
            << "client area " << design.x() << "," << design.y() << " to " << design.right() << ","
            << design.bottom() << " on " << img.width() << " x " << img.height();
        const double scale = map.perTwip * 15 / dpr;
        if (small) {
            EXPECT_LT(scale, 1.0) << "the layout shrinks on a small screen";
        } else if (!managed) {
            EXPECT_NEAR(scale, 1.0, 0.01) << "restored at the design size";
        }
    }

    // The window's grey, the labels' inks: black text, and each ring's word in its colour.
    void checkGreyAndLabels(const QImage& img, const std::array<Colour, kRings>& words) {
        for (auto [x, y] : {std::pair{600, 3000}, std::pair{6600, 3500}, std::pair{9000, 4800}})
            EXPECT_EQ(at(img, onScreen(x, y)), kWindowGrey) << "window at " << x << "," << y;
        struct Box {
            const char* name;
            int left, top, right;
            Colour ink;
        };
        const int wordLeft[] = {8040, 8400, 8040, 8280, 8040};
        std::vector<Box> boxes = {{"Label1", 6120, 0, 9495, kBlack}};
        for (int k = 0; k < kRings; ++k) {
            const int top = k == 0 ? 1320 : 1320 + 360 * k;
            boxes.push_back({"header", k == 0 ? 6210 : 6240, top, wordLeft[k], kBlack});
            boxes.push_back({"word", wordLeft[k], top, 9495, words[std::size_t(k)]});
        }
        for (const Box& b : boxes) {
            SCOPED_TRACE(testing::Message() << b.name << " at " << b.left << "," << b.top);
            const QRect r(onScreen(b.left, b.top), onScreen(b.right, b.top + (b.top ? 300 : 1335)));
            EXPECT_EQ(ink::commonest(img, r), kWindowGrey);
            const QRgb ink = ink::farthest(img, r, kWindowGrey);
            EXPECT_LE(ink::distance(ink, b.ink), 60)
                << std::hex << "ink " << ink << ", wanted " << b.ink;
        }
        // The menu bar's captions stand out from it: right above the design's corner where the
        // window has the design size.
        if (managed || small) return;
        const QPoint corner = onScreen(0, 0);
        const QRect bar(corner.x() + 2, corner.y() - int(16 * dpr), int(180 * dpr), int(12 * dpr));
        const QRgb ground = ink::commonest(img, bar);
        EXPECT_GE(ink::contrast(ground, ink::strongest(img, bar, ground)), 4.5) << "menu bar";
    }

    // The five ring headers are one family, in the game's language: their ink as tall as each
    // other's and as wide for its text in one font; and a clear gap of at least a space of that
    // font between each header's ink and its colour word's.
    void checkRingHeaders(const QImage& img) {
        const shell::Translations translations(language().code);
        const char* const english[] = {
            "First Ring color =", "Second Ring color =", "Third Ring color =",
            "Fourth Ring color =", "Fifth Ring color ="};
        // The labels' font at the layout's scale: 12 pt, 20 twips a point.
        const double scale = map.perTwip * 15 / dpr;
        const QFontMetricsF metrics(
            shell::labelFont(std::max(1, int(std::lround(12 * 20 * scale / 15)))));
        const double space = metrics.horizontalAdvance(QLatin1Char(' ')) * dpr;
        auto chroma = [](QRgb c) {
            return std::max({qRed(c), qGreen(c), qBlue(c)}) -
                   std::min({qRed(c), qGreen(c), qBlue(c)});
        };
        // The headers' black, smoothed into the grey; the level's words blue, or white brighter
        // than the grey.
        auto headerInk = [&](QRgb c) { return chroma(c) < 24 && qGreen(c) < 150; };
        auto wordInk = [&](QRgb c) {
            return chroma(c) >= 48 || std::min({qRed(c), qGreen(c), qBlue(c)}) > 224;
        };
        std::vector<double> perAdvance;
        std::vector<int> heights;
        for (int k = 0; k < kRings; ++k) {
            SCOPED_TRACE(testing::Message() << "ring header " << k + 1);
            const int top = 1320 + 360 * k;
            const QPoint from = onScreen(6100, top);  // clear of the board's right edge
            const QPoint to = onScreen(9495, top + 300);
            int hLeft = to.x(), hRight = -1, hTop = to.y(), hBottom = -1, wLeft = to.x() + 1;
            for (int x = from.x(); x <= to.x(); ++x)
                for (int y = from.y(); y <= to.y(); ++y) {
                    const QRgb c = at(img, QPoint(x, y));
                    if (headerInk(c) && x < wLeft) {
                        hLeft = std::min(hLeft, x);
                        hRight = std::max(hRight, x);
                        hTop = std::min(hTop, y);
                        hBottom = std::max(hBottom, y);
                    } else if (wordInk(c)) {
                        wLeft = std::min(wLeft, x);
                    }
                }
            ASSERT_GE(hRight, hLeft) << "no header ink";
            ASSERT_LE(wLeft, to.x()) << "no colour word";
            EXPECT_GE(wLeft - hRight - 1, space - 1)
                << "the header's ink ends at " << hRight << ", its word's begins at " << wLeft
                << ": less than a space (" << space << " pixels) between them";
            const QString text = QCoreApplication::translate("MainWindow", english[k]);
            perAdvance.push_back((hRight - hLeft + 1) / (metrics.horizontalAdvance(text) * dpr));
            heights.push_back(hBottom - hTop + 1);
        }
        const auto [narrowest, widest] = std::minmax_element(perAdvance.begin(), perAdvance.end());
        EXPECT_LE(*widest / *narrowest, 1.04)
            << "the headers' ink is " << *narrowest << " to " << *widest
            << " times their texts' width in one font: not one font";
        const auto [lowest, tallest] = std::minmax_element(heights.begin(), heights.end());
        EXPECT_LE(*tallest - *lowest, 1) << "the headers' ink is " << *lowest << " to " << *tallest
                                         << " pixels tall: not one size";
    }

    // Every caption's ink lies inside its button, clear of both sides.
    void checkCaptions(const QImage& img, const std::vector<Button>& shown) {
        const int inset = int(std::lround(2 * dpr));
        for (const Button& b : shown) {
            SCOPED_TRACE(b.name);
            const QRect r = map.rect(b.left, b.top, 1215, 495);
            const QRect band = ink::captionBand(r);
            // The focused button's dotted frame is not its caption: the caption lies inside it.
            const ink::Frame frame = focusFrame(img, r);
            const int from = frame.found() ? frame.inside().left() : r.left() - 3;
            const int to = frame.found() ? frame.inside().right() : r.right() + 3;
            const ink::Span s = ink::inkColumns(img, from, to, band.top(), band.bottom());
            ASSERT_FALSE(s.empty()) << "no caption";
            EXPECT_GE(s.left, r.left() + inset) << "ink reaches the left edge";
            EXPECT_LE(s.right, r.right() - inset) << "ink reaches the right edge";
        }
    }
    // The frame drawn in a button in its caption's ink, if it has one.
    static ink::Frame focusFrame(const QImage& img, const QRect& button) {
        return ink::focusFrame(img, button, kWindowGrey);
    }
    // The focused button shows a dotted frame, clear of its caption's ink all round.
    void checkFocusFrame(const QImage& img, const Button& b) {
        SCOPED_TRACE(testing::Message() << "focus frame of " << b.name);
        const QRect r = map.rect(b.left, b.top, 1215, 495);
        const ink::Frame f = focusFrame(img, r);
        // To look at: SCREENSHOT_KEEP=<directory> keeps each picture whose frame is checked.
        if (const QString keep = qEnvironmentVariable("SCREENSHOT_KEEP"); !keep.isEmpty()) {
            const QString run = qEnvironmentVariable("SCREENSHOT_RUN", "run");
            img.save(
                QDir(keep).filePath(run + "-" + QString(b.name).remove('(').remove(')') + ".png"));
        }
        ASSERT_TRUE(f.found()) << "no frame on all four sides";
        SCOPED_TRACE(testing::Message()
                     << "frame " << f.outer.x() << "," << f.outer.y() << " " << f.outer.width()
                     << "x" << f.outer.height() << ", lines " << f.top << " " << f.bottom << " "
                     << f.left << " " << f.right);
        EXPECT_TRUE(f.dotted) << "a line of the frame is solid";
        EXPECT_TRUE(r.contains(f.outer)) << "the frame runs outside the button";
        ASSERT_FALSE(f.caption.isEmpty()) << "no caption inside the frame";
        const QRect clear = f.inside().adjusted(1, 1, -1, -1);
        EXPECT_TRUE(clear.contains(f.caption))
            << "the caption's ink " << f.caption.x() << "," << f.caption.y() << " "
            << f.caption.width() << "x" << f.caption.height() << " touches the frame, inside "
            << clear.x() << "," << clear.y() << " " << clear.width() << "x" << clear.height();
    }
    double captionContrast(const QImage& img, int left, int top) {
        const QRect band = ink::captionBand(map.rect(left, top, 1215, 495));
        const QRgb face = ink::commonest(img, band);
        return ink::contrast(face, ink::strongest(img, band, face));
    }

  private:
    QTemporaryDir config_;
};

const std::vector<Button> kMoveAndActionButtons = {
    {"cmdMix(3)", 1320, 120},  {"cmdMix(5)", 3000, 120},  {"cmdMix(4)", 4680, 120},
    {"cmdMix(1)", 1320, 5640}, {"cmdMix(0)", 3000, 5640}, {"cmdMix(2)", 4680, 5640},
    {"cmdReset", 7080, 5040},  {"cmdExit", 7080, 5640}};

TEST_F(GameOnXDesktop, TitleStartUpPatternPlayAndFourQuadrants) {
    EXPECT_EQ(run("xdotool", {"getwindowname", id}).out, " Tessaloop\n");

    QImage img = waitForBoard(startUp);  // after the start-up tick: level 1
    checkGraphicsDrivers();
    checkOnScreen(img);
    // The left border lies where the layout puts it, 1200 twips from the client area's left.
    EXPECT_EQ(at(img, onScreen(1200, 720 + 240)), kBlack);
    checkBoard(img, startUp);
    checkGreyAndLabels(img, {0x0000ff, 0x0000ff, 0x0000ff, 0x0000ff, 0xffffff});
    checkRingHeaders(img);
    std::vector<Button> shown = kMoveAndActionButtons;
    shown.push_back({"cmdShuffle", 7080, 4440});
    checkCaptions(img, shown);
    checkFocusFrame(img, {"cmdShuffle", 7080, 4440});
    EXPECT_GE(captionContrast(img, 4680, 5640), 3.0) << "Lower Right, disabled, on green";
    EXPECT_GE(captionContrast(img, 7080, 4440), 3.0) << "Shuffle";

    key(language().gameMenu);     // Game
    key(language().patternItem);  // Pattern Play
    img = waitForBoard(pattern);
    checkBoard(img, pattern);
    shown = kMoveAndActionButtons;
    shown.push_back({"Command1", 7080, 3840});
    shown.push_back({"Command2", 7080, 4440});
    checkCaptions(img, shown);
    // Shuffle has gone: the focus moved to 4 Quadrants, on green.
    checkFocusFrame(img, {"Command1", 7080, 3840});
    EXPECT_GE(captionContrast(img, 7080, 3840), 4.5) << "4 Quadrants, on green";

    key(language().fourQuadrants);  // 4 Quadrants
    img = waitForBoard(quadrants);
    checkBoard(img, quadrants);

    // Back to level 1 and shuffled: the focus moves to the first move button, "Entire  Puzzle",
    // the widest caption, once the shuffle has ended (in English: the keys are its own).
    const Button entire{"cmdMix(0)", 3000, 5640};
    if (!*language().code) {
        key("alt+g");  // Game
        key("r");      // Regular Game
        waitForBoard(startUp);
        key("alt+s");  // Shuffle
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                img = xScreen();
                // Enabled, its caption as strong as an enabled one, and framed.
                const QRect r = map.rect(entire.left, entire.top, 1215, 495);
                const QRect band = ink::captionBand(r);
                const QRgb face = ink::face(img, band);
                return ink::contrast(face, ink::strongest(img, band, face)) >= 4.5 &&
                       focusFrame(img, r).found();
            },
            kTimeoutMs))
            << "the first move button never showed the focus";
        checkFocusFrame(img, entire);
    }

    key(language().exit);  // Exit
    EXPECT_TRUE(game.waitForFinished(kTimeoutMs));
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game.exitCode(), 0);
}

// The title as weston knows it from the xdg-toplevel, the window maximized on the output, and
// the board at start-up in device pixels, at the output's scale.
TEST_F(GameOnWayland, TitleAndStartUp) {
    EXPECT_EQ(onWayland.title, " Tessaloop");
    EXPECT_EQ(onWayland.appId, "io.github.tessaloop.Tessaloop");
    EXPECT_EQ(onWayland.rect, QRect(0, 0, 1280, 1024)) << "maximized on weston's output";

    const QImage img = waitForBoard(startUp);  // after the start-up tick: level 1
    EXPECT_EQ(img.size(), QSize(1280, 1024) * onWayland.outputScale);
    // Maximized, the layout is scaled up: the board's outer square is larger than 320 pixels.
    EXPECT_GT(map.perTwip * 15, onWayland.outputScale * dpr);
    checkBoard(img, startUp);
}

}  // namespace
}  // namespace tessaloop
