// What the game's process loads as it starts, read from its own maps (the kernel's list of what is
// mapped into it): the window opened maximized, as main() opens it, until level 1 is set up.
#include <gtest/gtest.h>
#include <QFile>
#include <QStringList>
#include <QTest>

#include "moves/shuffle.h"
#include "shell/window/main_window.h"

namespace tessaloop {
namespace {

// The files mapped into this process whose paths contain `part`.
QStringList mapped(const QString& part) {
    QFile maps("/proc/self/maps");
    if (!maps.open(QIODevice::ReadOnly)) return {"(no /proc/self/maps)"};
    QStringList files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype at = line.indexOf('/');
        if (at < 0) continue;
        const QString file = QString::fromLocal8Bit(line.mid(at));
        if (file.contains(part) && !files.contains(file)) files << file;
    }
    return files;
}

TEST(StartUp, LoadsNoImageFormatPlugin) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    // The extension button's images are read past the plugins only where their files are known,
    // Qt 6.4's (application.cpp); a later Qt's style reads its own as it reads them.
    GTEST_SKIP() << "the extension button's images are read as Qt " QT_VERSION_STR " reads them";
#endif
    // This process is the game's alone: no other test has run in it.
    ASSERT_TRUE(mapped("/imageformats/").isEmpty()) << "loaded before the window";
    ClockRandom random;
    shell::MainWindow window(random);
    window.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.game().state().levelFlag(1); }, 5000));
    // The font files it draws with are mapped: the process is read where it has shown text.
    EXPECT_FALSE(mapped("/fonts/").isEmpty());
    const QStringList plugins = mapped("/imageformats/");
    EXPECT_TRUE(plugins.isEmpty()) << plugins.join(", ").toStdString();
}

}  // namespace
}  // namespace tessaloop
