// The window in every language the game speaks, and in English wherever the player's language is
// one it does not have: captions inside their buttons, ring headers clear of their colour words,
// the level messages inside their box, access keys that never repeat, the How to Play box naming
// the controls as the window captions them, and the same boards for the same clicks. Run at the
// design size, on a 640 x 480 screen and at scale 2 (tests/CMakeLists.txt).
#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/texts.h"
#include "moves/moves.h"
#include "shell/controls/board_widget.h"
#include "shell/translations.h"
#include "support/control_states.h"
#include "support/window_fixture.h"

namespace tessaloop {
namespace {

using testing_support::WindowTest;

// The languages the game ships besides English.
const char* const kLanguages[] = {"de", "fr", "es", "it"};

const char* const kActionButtons[] = {"Command1", "cmdShuffle", "Command2", "cmdReset", "cmdExit"};

QString plain(QString caption) {
    return caption.remove('&').simplified();
}

// The window built after the language's translations are installed, as main() builds it.
class LanguageWindow : public WindowTest, public testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        translations = std::make_unique<shell::Translations>(GetParam());
        ASSERT_EQ(translations->language(), GetParam()) << "no translation built in";
        WindowTest::SetUp();
    }
    void TearDown() override {
        WindowTest::TearDown();
        translations.reset();
    }

    // Every button, shown or hidden, by name.
    std::vector<QPushButton*> buttons() const {
        std::vector<QPushButton*> all;
        for (int i = 0; i < kMoveButtons; ++i)
            all.push_back(moveButton(i));
        for (const char* name : kActionButtons)
            all.push_back(button(name));
        return all;
    }

    std::unique_ptr<shell::Translations> translations;
};

// A font's size in pixels, however it was given.
double pixels(const QFont& f) {
    return f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize();
}

TEST_P(LanguageWindow, CaptionsLieInsideTheirButtonsAndHeadersEndBeforeTheirWords) {
    waitForStartUp();
    // Narrowed where they must be, the captions keep about the size of the widest button's
    // font: a caption made to fit by shrinking it far would be too small to read.
    double largest = 0;
    for (QPushButton* b : buttons())
        largest = std::max(largest, pixels(b->font()));
    for (QPushButton* b : buttons()) {
        EXPECT_GE(pixels(b->font()), 0.85 * largest) << b->text().toStdString();
        EXPECT_GE(b->font().stretch() == 0 ? 100 : b->font().stretch(), 70)
            << b->text().toStdString();
    }
    for (QPushButton* b : buttons()) {
        SCOPED_TRACE(b->objectName().toStdString() + ": " + b->text().toStdString());
        QStyleOptionButton option;
        option.initFrom(b);
        const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
        const int width = QFontMetrics(b->font()).size(Qt::TextShowMnemonic, b->text()).width();
        EXPECT_GT(width, 0);
        EXPECT_LE(width, room.width())
            << "room " << room.width() << " in a button " << b->width() << " wide";
    }
    expectHeadersEndBeforeWords();

    // Every colour word fits between its place and the window's edge, and every message of the
    // game fits, wrapped, in Label1's box.
    for (int k = 1; k <= kRings; ++k) {
        auto* word = find<QLabel>(("lblRing" + std::to_string(k)).c_str());
        for (int i = 0; i < kColourItems; ++i) {
            const QString text = shell::gameText("Colours", wordOf(colourItemAt(i)));
            EXPECT_LE(word->x() + QFontMetrics(word->font()).horizontalAdvance(text),
                      window->clientArea()->width())
                << k << " " << text.toStdString();
        }
    }
    auto* label1 = find<QLabel>("Label1");
    std::vector<std::string_view> messages = {texts::kPatternMessage};
    for (int n = 1; n <= kLevels; ++n)
        messages.push_back(level(n).message);
    for (std::string_view m : messages) {
        const QString text = shell::gameText("Levels", m);
        EXPECT_NE(text.toStdString(), std::string(m)) << "untranslated";
        const QRect needed = QFontMetrics(label1->font())
                                 .boundingRect(QRect(0, 0, label1->width(), 10000),
                                               Qt::AlignHCenter | Qt::TextWordWrap, text);
        EXPECT_LE(needed.width(), label1->width()) << text.toStdString();
        EXPECT_LE(needed.height(), label1->height()) << text.toStdString();
    }
}

// The letter after the caption's "&", or 0 for none.
QChar accessKey(const QString& caption) {
    const qsizetype at = caption.indexOf('&');
    return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toLower() : QChar();
}

// A caption in each group has an access key, and no two of a group share one.
std::string repeatedKeys(const std::vector<QString>& captions) {
    std::string found;
    std::map<QChar, QString> seen;
    for (const QString& c : captions) {
        const QChar key = accessKey(c);
        if (key.isNull()) {
            found += "'" + c.toStdString() + "' has no access key; ";
            continue;
        }
        if (seen.count(key))
            found += "'" + c.toStdString() + "' and '" + seen[key].toStdString() + "' share " +
                     QString(key).toStdString() + "; ";
        seen[key] = c;
    }
    return found;
}

TEST_P(LanguageWindow, AccessKeysNeverRepeatWithinAMenuNorAmongTitlesAndButtons) {
    // The menu bar's titles and the window's buttons share Alt.
    std::vector<QString> alt;
    for (QAction* a : window->menuBar()->actions())
        alt.push_back(a->text());
    for (const char* name : kActionButtons)
        alt.push_back(button(name)->text());
    EXPECT_EQ(repeatedKeys(alt), "");
    const QList<QMenu*> menus = window->findChildren<QMenu*>();
    EXPECT_GE(menus.size(), 11);
    for (QMenu* menu : menus) {
        SCOPED_TRACE(menu->objectName().toStdString());
        std::vector<QString> items;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) items.push_back(a->text());
        EXPECT_EQ(repeatedKeys(items), "");
    }
    for (int i = 0; i < kMoveButtons; ++i)
        EXPECT_TRUE(accessKey(moveButton(i)->text()).isNull()) << "move buttons have none";
}

// Closes the first message box that opens, keeping its title and text.
struct SeenBox {
    QString title, text, ok;
};
SeenBox openAndClose(QAction* item) {
    SeenBox seen;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen = {box->windowTitle(), box->text(), box->button(QMessageBox::Ok)->text()};
            box->button(QMessageBox::Ok)->click();
        }
    });
    closer.start();
    item->trigger();
    return seen;
}

TEST_P(LanguageWindow, HowToPlayNamesTheButtonsAndTheMenuAsTheWindowCaptionsThem) {
    waitForStartUp();
    const SeenBox box = openAndClose(action("How2Play"));
    EXPECT_NE(box.title.toStdString(), std::string(texts::kHowToPlayTitle));
    EXPECT_TRUE(box.title.endsWith(' ') && !box.title.endsWith("  ")) << box.title.toStdString();
    EXPECT_NE(box.text.toStdString(), std::string(texts::kHowToPlayPrompt));
    EXPECT_FALSE(box.ok.isEmpty());
    for (const char* name : {"cmdShuffle", "cmdMix(3)", "cmdMix(4)", "cmdMix(1)", "cmdMix(2)",
                             "cmdMix(0)", "cmdReset", "cmdExit"}) {
        const QString caption = plain(button(name)->text());
        EXPECT_TRUE(box.text.contains(caption)) << name << " '" << caption.toStdString() << "'";
    }
    const QString menuPath =
        plain(find<QMenu>("ChangeColors")->title()) + " > " + plain(find<QMenu>("Colors")->title());
    EXPECT_TRUE(box.text.contains(menuPath)) << menuPath.toStdString();
    EXPECT_EQ(testing_support::mismatches(s(), testing_support::ControlMode::Waiting), "");
}

TEST_P(LanguageWindow, TheBoardAndItsCellsAreNamedInTheLanguage) {
    waitForStartUp();
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(window->boardWidget());
    ASSERT_NE(board, nullptr);
    EXPECT_NE(board->text(QAccessible::Name), "Board");
    ASSERT_EQ(board->childCount(), kCells);
    const QString blue = shell::gameText("Colours", "Blue");
    EXPECT_NE(blue, "Blue");
    // Row 3, column 5 of level 1 is blue; its name holds both numbers and the colour word.
    const QString name = board->child(2 * kSide + 4)->text(QAccessible::Name);
    EXPECT_TRUE(name.contains('3') && name.contains('5') && name.endsWith(blue))
        << name.toStdString();
    EXPECT_FALSE(name.contains("Row")) << name.toStdString();
}

// The ring headers and colour words are as wide as their text, as the toolkit would size them
// itself: at start-up, and after colour schemes that change every word, each label's width is its
// own size hint's.
void expectLabelsAsWideAsTheirText(QWidget& window) {
    auto check = [&](const std::string& when) {
        for (int k = 1; k <= kRings; ++k)
            for (const char* suffix : {"Header", ""}) {
                const std::string name = "lblRing" + std::to_string(k) + suffix;
                auto* label = window.findChild<QLabel*>(QString::fromStdString(name));
                ASSERT_NE(label, nullptr) << name;
                ASSERT_FALSE(label->text().isEmpty()) << when << ": " << name;
                EXPECT_EQ(label->width(), label->sizeHint().width())
                    << when << ": " << name << " \"" << label->text().toStdString() << "\"";
            }
    };
    check("start-up");
    for (const char* scheme : {"AllMagenta", "AllGray", "AllYellow", "AllWhite"}) {
        QAction* item = window.findChild<QAction*>(scheme);
        ASSERT_NE(item, nullptr) << scheme;
        item->trigger();
        check(scheme);
    }
}

TEST_P(LanguageWindow, RingHeadersAndColourWordsAreAsWideAsTheirText) {
    waitForStartUp();
    expectLabelsAsWideAsTheirText(*window);
}

TEST_F(WindowTest, RingHeadersAndColourWordsAreAsWideAsTheirTextInEnglish) {
    waitForStartUp();
    expectLabelsAsWideAsTheirText(*window);
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageWindow, testing::ValuesIn(kLanguages));

// Every text the window shows or speaks, by the control it belongs to.
std::map<std::string, QString> everyText(const shell::MainWindow& window) {
    std::map<std::string, QString> texts;
    for (QPushButton* b : window.findChildren<QPushButton*>())
        texts[b->objectName().toStdString()] = b->text() + "|" + b->accessibleDescription();
    for (QLabel* l : window.findChildren<QLabel*>())
        texts[l->objectName().toStdString()] = l->text();
    for (QAction* a : window.findChildren<QAction*>())
        if (!a->objectName().isEmpty()) texts[a->objectName().toStdString()] = a->text();
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(window.boardWidget());
    texts["board"] = board->text(QAccessible::Name) + "|" + board->text(QAccessible::Description);
    for (int i = 0; i < kCells; ++i)
        texts["cell" + std::to_string(i)] = board->child(i)->text(QAccessible::Name) + "|" +
                                            board->child(i)->text(QAccessible::Description);
    return texts;
}

class Languages : public testing::Test {
  protected:
    // Builds the window under these translations, lets it reach level 1, and hands it over.
    template <typename Body>
    void withWindow(const QString& language, Body body) {
        const shell::Translations translations(language);
        testing_support::ScriptedRandom random;
        shell::MainWindow window(random);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.game().state().levelFlag(1); }, 5000));
        body(window, random);
    }
    testing_support::ModalWatchdog watchdog;
};

TEST_F(Languages, ThePlayersLanguageIsTheFirstTheGameHasAndEnglishComesFirstWhereItStands) {
    struct Case {
        QStringList languages;
        const char* chosen;
    };
    const Case cases[] = {
        {{"de-DE", "de"}, "de"},
        {{"fr_FR.UTF-8"}, "fr"},
        {{"es_ES"}, "es"},
        {{"de_AT"}, "de"},
        {{"de_DE@euro"}, "de"},
        {{"fr", "de"}, "fr"},  // LANGUAGE=fr:de
        {{"xx-XX", "de"}, "de"},
        {{"en-US", "de"}, ""},
        {{"en_GB"}, ""},
        {{"C"}, ""},
        {{"C.UTF-8"}, ""},
        {{"POSIX"}, ""},
        {{"xx_XX.UTF-8"}, ""},
        {{""}, ""},
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::chooseLanguage(c.languages), c.chosen)
            << c.languages.join(':').toStdString();
}

// The player's settings as the environment holds them: the language chosen is the first in the
// player's list that the game has, and "C" or POSIX is English only where the player wrote it,
// never where Qt puts one after a language it does not know.
TEST_F(Languages, ThePlayersOwnListChoosesAndOnlyTheirOwnCIsEnglish) {
    struct Case {
        const char* language;  // LANGUAGE, nullptr: unset
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* chosen;
    };
    const Case cases[] = {
        {"bar:de", nullptr, nullptr, "de_DE.UTF-8", "de"},
        {"nap:it", nullptr, nullptr, "it_IT.UTF-8", "it"},
        {"vec:it", nullptr, nullptr, "it_IT.UTF-8", "it"},
        {"lij:it", nullptr, nullptr, "de_DE.UTF-8", "it"},
        {"frp:fr", nullptr, nullptr, "de_DE.UTF-8", "fr"},
        {"ext:es", nullptr, nullptr, "es_ES.UTF-8", "es"},
        {"xx:de", nullptr, nullptr, "de_DE.UTF-8", "de"},
        {"bar", nullptr, nullptr, "de_DE.UTF-8", "de"},  // the locale after the list
        {"bar:nap", nullptr, nullptr, "xx_XX.UTF-8", ""},
        {"C:de", nullptr, nullptr, "de_DE.UTF-8", ""},  // the player's own C comes first
        {"bar:POSIX:de", nullptr, nullptr, "de_DE.UTF-8", ""},
        {"de:C", nullptr, nullptr, "fr_FR.UTF-8", "de"},
        {"en:de", nullptr, nullptr, "de_DE.UTF-8", ""},
        {"", nullptr, nullptr, "de_DE.UTF-8", "de"},  // an empty LANGUAGE is none
        {nullptr, nullptr, nullptr, "fr_FR.UTF-8", "fr"},
        {nullptr, nullptr, nullptr, "C", ""},
        {nullptr, nullptr, nullptr, "C.UTF-8", ""},
        {nullptr, "C", nullptr, "de_DE.UTF-8", ""},
        {nullptr, nullptr, "POSIX", "de_DE.UTF-8", ""},
        {nullptr, nullptr, "es_ES.UTF-8", "de_DE.UTF-8", "es"},
        {nullptr, "it_IT.UTF-8", "es_ES.UTF-8", "de_DE.UTF-8", "it"},
        {nullptr, "", "", "de_AT.UTF-8", "de"},
    };
    const char* const names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<QByteArray>> saved;
    for (const char* name : names)
        saved.push_back(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name))
                                                        : std::nullopt);
    for (const Case& c : cases) {
        const char* const values[] = {c.language, c.lcAll, c.lcMessages, c.lang};
        std::string what;
        for (std::size_t i = 0; i < std::size(names); ++i) {
            if (values[i]) {
                qputenv(names[i], values[i]);
                what += std::string(names[i]) + "=" + values[i] + " ";
            } else {
                qunsetenv(names[i]);
            }
        }
        EXPECT_EQ(shell::chooseLanguage(shell::playersLanguages()), c.chosen) << what;
    }
    for (std::size_t i = 0; i < std::size(names); ++i) {
        if (saved[i])
            qputenv(names[i], *saved[i]);
        else
            qunsetenv(names[i]);
    }
}

TEST_F(Languages, EveryTextIsEnglishByteForByteWhereTheLanguageIsOneTheGameHasNot) {
    std::map<std::string, QString> english;
    withWindow("", [&](shell::MainWindow& w, auto&) { english = everyText(w); });
    // The window opens with the focus on Shuffle, so level 1's message is announced, not carried
    // as Shuffle's description.
    ASSERT_EQ(english.at("cmdShuffle"), "&Shuffle|");
    ASSERT_EQ(english.at("cell0"), "Row 1, column 1: Blue|Ring 1");
    for (const char* list : {"C", "C.UTF-8", "xx_XX.UTF-8", "", "en_US.UTF-8", "nl_NL"}) {
        const QString chosen = shell::chooseLanguage({QString(list)});
        EXPECT_EQ(chosen, "") << list;
        withWindow(chosen, [&](shell::MainWindow& w, auto&) {
            const std::map<std::string, QString> seen = everyText(w);
            EXPECT_EQ(seen, english) << list;
        });
    }
    // And a language the game has changes them all but the colour words Magenta (and Cyan in
    // French), which those languages write as English does, and Italian's File menu.
    for (const char* language : kLanguages)
        withWindow(language, [&](shell::MainWindow& w, auto&) {
            const std::map<std::string, QString> seen = everyText(w);
            ASSERT_EQ(seen.size(), english.size());
            for (const auto& [name, text] : seen) {
                if (english.at(name).isEmpty() || name.ends_with("Magenta") ||
                    name.ends_with("Cyan") || (std::string(language) == "it" && name == "File"))
                    continue;
                EXPECT_NE(text, english.at(name)) << language << " " << name;
            }
        });
}

// The colours of the 100 cells, as the board shows them.
using Cells = std::array<Colour, kCells>;

// The boards after every click of a level 1 played through: its shuffle, each right press undoing
// it, and level 2's set-up.
std::vector<Cells> playLevelOne(shell::MainWindow& window,
                                testing_support::ScriptedRandom& random) {
    std::vector<Cells> boards;
    const std::vector<int> moves = {3, 1, 4, 4, 2, 5, 1, 3, 3, 2, 5, 5, 1, 4, 2, 3, 1, 2, 4, 5,
                                    2, 2, 3, 1, 5, 4, 3, 1, 2, 4, 1, 5, 3, 2, 4, 1, 5, 2, 3, 4};
    random.scriptShuffle(moves);
    QTest::mouseClick(window.findChild<QPushButton*>("cmdShuffle"), Qt::LeftButton);
    boards.push_back(window.game().state().board.cells);
    for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
        auto* b = window.findChild<QPushButton*>(QString("cmdMix(%1)").arg(*it));
        QTest::mousePress(b, Qt::RightButton);
        QTest::mouseRelease(b, Qt::RightButton);
        boards.push_back(window.game().state().board.cells);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.game().state().levelFlag(2); }, 5000));
    boards.push_back(window.game().state().board.cells);
    return boards;
}

TEST_F(Languages, TheSameClicksGiveTheSameBoardsInEveryLanguage) {
    std::vector<Cells> english;
    withWindow("", [&](shell::MainWindow& w, auto& random) { english = playLevelOne(w, random); });
    ASSERT_EQ(english.size(), 42u);
    EXPECT_NE(english.front(), english.back()) << "level 2 is painted in its own scheme";
    for (const char* language : kLanguages)
        withWindow(language, [&](shell::MainWindow& w, auto& random) {
            EXPECT_NE(w.findChild<QLabel*>("Label1")->text().toStdString(),
                      std::string(level(1).message));
            const std::vector<Cells> seen = playLevelOne(w, random);
            ASSERT_EQ(seen.size(), english.size()) << language;
            for (std::size_t i = 0; i < seen.size(); ++i)
                EXPECT_EQ(seen[i], english[i]) << language << " after click " << i;
        });
}

// Counts every lookup, and answers none.
class CountingTranslator : public QTranslator {
  public:
    QString translate(const char*, const char*, const char*, int) const override {
        ++lookups;
        return {};
    }
    bool isEmpty() const override { return false; }
    mutable int lookups = 0;
};

TEST_F(Languages, PaintingTheWindowLooksNothingUp) {
    withWindow("de", [&](shell::MainWindow& w, auto& random) {
        CountingTranslator counting;
        QCoreApplication::installTranslator(&counting);
        // Installing one tells every widget the language changed; Qt's own widgets look their
        // words up again then (the shortcuts' "Ctrl", the layout direction), once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCoreApplication::processEvents();
        (void)w.grab();
        counting.lookups = 0;
        // Whole repaints of the window, and a shuffle's moves with their board paints.
        for (int i = 0; i < 3; ++i)
            (void)w.grab();
        random.scriptShuffle(std::vector<int>(40, 2));
        QTest::mouseClick(w.findChild<QPushButton*>("cmdShuffle"), Qt::LeftButton);
        (void)w.grab();
        EXPECT_EQ(counting.lookups, 0);
        QCoreApplication::removeTranslator(&counting);
        // The count is real: a caption made afresh looks itself up.
        counting.lookups = 0;
        QCoreApplication::installTranslator(&counting);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        counting.lookups = 0;
        (void)QCoreApplication::translate("MainWindow", "&Shuffle");
        EXPECT_EQ(counting.lookups, 1);
        QCoreApplication::removeTranslator(&counting);
    });
}

// Qt's messages while a body runs.
struct Messages {
    static inline QStringList seen;
    static void handler(QtMsgType, const QMessageLogContext&, const QString& m) { seen << m; }
};

TEST_F(Languages, QtsOwnTranslationMissingOrUnreadableLeavesTheGameInItsLanguageQuietly) {
    QTemporaryDir none, corrupt, unreadable;
    ASSERT_TRUE(none.isValid() && corrupt.isValid() && unreadable.isValid());
    QFile bad(corrupt.filePath("qtbase_de.qm"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray(4096, '\x5a'));
    bad.close();
    // A directory where the file should be: no process can read it, root included.
    ASSERT_TRUE(QDir(unreadable.path()).mkdir("qtbase_de.qm"));
    for (const QString& directory :
         {none.path(), corrupt.path(), unreadable.path(), QString("/nonexistent/translations")}) {
        SCOPED_TRACE(directory.toStdString());
        Messages::seen.clear();
        const QtMessageHandler previous = qInstallMessageHandler(Messages::handler);
        {
            const shell::Translations translations("de", directory);
            EXPECT_EQ(translations.language(), "de");
            EXPECT_FALSE(translations.hasQtTranslation());
            testing_support::ScriptedRandom random;
            shell::MainWindow window(random);
            EXPECT_EQ(window.findChild<QPushButton*>("cmdShuffle")->text(), "&Mischen");
        }
        qInstallMessageHandler(previous);
        EXPECT_EQ(Messages::seen.join('\n').toStdString(), "");
    }
    // Where Qt's own is installed, its words come in the language too.
    if (QFile::exists(shell::qtTranslationsPath() + "/qtbase_de.qm")) {
        const shell::Translations translations("de");
        EXPECT_TRUE(translations.hasQtTranslation());
        EXPECT_EQ(QCoreApplication::translate("QCommandLineParser", "Options:"), "Optionen:");
    }
}

}  // namespace
}  // namespace tessaloop
