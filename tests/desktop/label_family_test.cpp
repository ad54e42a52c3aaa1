// The labels' family on a machine with only some sans-serif fonts (fontconfig told of those alone
// by the test's run, which names the family the labels must be drawn in): Liberation Sans first,
// then Arimo, the same design under its own name, before Arial and Nimbus Sans.
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>

#include "support/window_fixture.h"

namespace tessaloop {
namespace {

using testing_support::WindowTest;

// The family a font is drawn in, without the foundry Qt adds where two foundries give one name.
QString drawnFamily(const QFont& font) {
    QString family = QFontInfo(font).family();
    if (const qsizetype bracket = family.indexOf(" ["); bracket > 0) family.truncate(bracket);
    return family;
}

TEST_F(WindowTest, TheLabelsAreDrawnInTheFirstInstalledOfTheirFamilies) {
    const QString expected = qEnvironmentVariable("LABEL_FAMILY");
    ASSERT_FALSE(expected.isEmpty()) << "run with LABEL_FAMILY set";
    ASSERT_FALSE(QFontDatabase::styles(expected).isEmpty())
        << qPrintable(expected) << " is not installed here";
    waitForStartUp();
    int labels = 0;
    for (const char* name : {"Label1", "lblRing1Header", "lblRing1", "lblRing5"}) {
        auto* label = find<QLabel>(name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(drawnFamily(label->font()), expected)
            << name << " is drawn in " << qPrintable(QFontInfo(label->font()).family());
        ++labels;
    }
    EXPECT_EQ(labels, 4);
}

}  // namespace
}  // namespace tessaloop
