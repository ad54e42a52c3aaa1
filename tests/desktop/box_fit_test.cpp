// How to Play and About on small and scaled screens (one screen and factor a run, from the
// offscreen platform's configuration, whose windows get frames), in every language: the box, frame
// and all, lies on the screen, its OK button is clicked with the mouse, and its whole text can be
// scrolled to; the menu bar's titles all stay within reach.
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWindow>

#include <string>

#include "shell/translations.h"
#include "support/window_fixture.h"

namespace tessaloop {
namespace {

struct SeenBox {
    bool opened = false;
    QRect frame, ok, available;
    bool okClicked = false;
    bool textReachable = false;
    std::string text;  // how the text lies, where it is out of reach
};

// Opens the box of this item; once it is shown, notes where it lies and clicks its OK with the
// mouse.
SeenBox openAndClickOk(QAction* item) {
    SeenBox seen;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || !QTest::qWaitForWindowExposed(box, 0)) return;
        closer.stop();
        seen.opened = true;
        seen.available = box->screen()->availableGeometry();
        seen.frame = box->frameGeometry();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        seen.ok = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        // The text: whole in the box, or in a pane that scrolls to its end.
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        if (auto* pane = box->findChild<QScrollArea*>()) {
            QScrollBar* bar = pane->verticalScrollBar();
            QApplication::processEvents();  // the pane's range follows its text's last layout
            bar->setValue(bar->maximum());
            QApplication::processEvents();
            const QRect shown = pane->viewport()->rect();
            const QRect end(label->mapTo(pane->viewport(), QPoint(0, label->height() - 1)),
                            QSize(label->width(), 1));
            seen.textReachable =
                label->wordWrap() && shown.intersects(end) && label->width() <= shown.width();
            seen.text = "text " + std::to_string(label->width()) + " x " +
                        std::to_string(label->height()) + " in a pane of " +
                        std::to_string(shown.width()) + " x " + std::to_string(shown.height()) +
                        ", scrolled to " + std::to_string(bar->value());
        } else {
            seen.textReachable =
                box->rect().contains(QRect(label->mapTo(box, QPoint(0, 0)), label->size()));
        }
        if (seen.available.contains(seen.ok.center())) {
            QTest::mouseClick(ok, Qt::LeftButton);
            seen.okClicked = !box->isVisible();
        }
        if (box->isVisible()) box->reject();  // so that the test goes on
    });
    closer.start();
    item->trigger();  // the box's own loop runs until it is closed
    return seen;
}

std::string describe(const QRect& r) {
    return std::to_string(r.width()) + " x " + std::to_string(r.height()) + " at " +
           std::to_string(r.x()) + "," + std::to_string(r.y());
}

TEST(BoxFit, HowToPlayAndAboutLieOnTheScreenInEveryLanguage) {
    for (const char* language : {"", "de", "fr", "es", "it"}) {
        SCOPED_TRACE(std::string("language '") + language + "'");
        const shell::Translations translations(language);
        testing_support::ScriptedRandom random;
        testing_support::ModalWatchdog watchdog;
        shell::MainWindow window(random);
        window.showMaximized();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.game().state().levelFlag(1); }, 5000));
        for (const char* item : {"How2Play", "About"}) {
            SCOPED_TRACE(item);
            const SeenBox box = openAndClickOk(window.findChild<QAction*>(item));
            ASSERT_TRUE(box.opened);
            EXPECT_TRUE(box.available.contains(box.frame))
                << "the box " << describe(box.frame) << " on " << describe(box.available);
            EXPECT_TRUE(box.available.contains(box.ok))
                << "OK " << describe(box.ok) << " on " << describe(box.available);
            EXPECT_TRUE(box.okClicked) << "a click on OK did not close the box";
            EXPECT_TRUE(box.textReachable) << "the text cannot be read to its end: " << box.text;
        }
        // Every menu of the menu bar within reach: shown in the bar, or behind its extension.
        QMenuBar* bar = window.menuBar();
        auto* more = bar->findChild<QToolButton*>("qt_menubar_ext_button");
        for (QAction* title : bar->actions()) {
            const bool shown = bar->rect().contains(bar->actionGeometry(title));
            EXPECT_TRUE(shown || (more && more->isVisible())) << title->text().toStdString();
        }
    }
}

}  // namespace
}  // namespace tessaloop
