// The language the game speaks: its own translation and Qt's, for the first of the player's
// languages that the game has, else the English the game is written in.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <string_view>

namespace tessaloop::shell {

// Where Qt keeps its own translations (qtbase_de.qm ...), as this Qt was built to look for them.
QString qtTranslationsPath();

// The game's translation for the first of these languages ("fr-FR", "fr_FR.UTF-8", "fr") that it
// has one for, or "" for English: English comes first wherever it, "C" or "POSIX" stands before
// any language the game has. The list is the player's own (playersLanguages()): Qt's puts a "C"
// of its own after a language it does not know.
QString chooseLanguage(const QStringList& languages);

// The player's languages as the player wrote them, first first: LANGUAGE's list, then the locale
// that chooses the messages (LC_ALL, LC_MESSAGES or LANG, the first that is set). Where none is
// set, the system's as Qt gives them.
QStringList playersLanguages();

// Installs the translations of a language into the running application for as long as it lives:
// the game's own, built into the program, and Qt's from qtDirectory when it has them (without
// them Qt's few words, such as a box's OK, stay English). "" installs nothing.
class Translations {
  public:
    explicit Translations(const QString& language,
                          const QString& qtDirectory = qtTranslationsPath());
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    QString language() const { return language_; }
    bool hasQtTranslation() const { return qtInstalled_; }

  private:
    QString language_;
    QTranslator game_;
    QTranslator qt_;
    bool gameInstalled_ = false;
    bool qtInstalled_ = false;
};

// One of the game library's texts (marked with TESSALOOP_TEXT in that context), as the player
// reads it.
QString gameText(const char* context, std::string_view english);

// One of the window's own captions (marked with QT_TRANSLATE_NOOP in context "MainWindow"), as the
// player reads it; the disambiguation tells it apart from the same English text elsewhere.
QString windowText(const char* english, const char* disambiguation = nullptr);

}  // namespace tessaloop::shell
