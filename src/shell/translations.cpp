// Chooses the player's language among the game's translations and installs it with Qt's own.
#include "shell/translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>

namespace tessaloop::shell {
namespace {

// The game's translations are built into the program under this prefix (CMakeLists.txt).
const QString kGameTranslations = QStringLiteral(":/i18n/tessaloop_%1.qm");

}  // namespace

QString qtTranslationsPath() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QStringList playersLanguages() {
    // As gettext reads them: LANGUAGE's list, then the locale for messages.
    QStringList written;
    for (const QString& name : qEnvironmentVariable("LANGUAGE").split(':', Qt::SkipEmptyParts))
        written << name;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString locale = qEnvironmentVariable(variable);
        if (locale.isEmpty()) continue;
        written << locale;
        break;
    }
    // Qt's list puts a "C" of its own after a language it does not know; it is used only where
    // the player wrote nothing at all.
    return written.isEmpty() ? QLocale::system().uiLanguages() : written;
}

QString chooseLanguage(const QStringList& languages) {
    for (QString name : languages) {
        name.replace('-', '_');
        // "de_DE.UTF-8", "de_DE@euro": the language and the country are all that count.
        name = name.section('.', 0, 0).section('@', 0, 0);
        const QString code = name.section('_', 0, 0).toLower();
        if (code.isEmpty()) continue;
        if (code == "en" || code == "c" || code == "posix") return {};
        const QString country = name.section('_', 1, 1).toUpper();
        if (!country.isEmpty() && QFile::exists(kGameTranslations.arg(code + '_' + country)))
            return code + '_' + country;
        if (QFile::exists(kGameTranslations.arg(code))) return code;
    }
    return {};
}

Translations::Translations(const QString& language, const QString& qtDirectory)
    : language_(language) {
    if (language.isEmpty()) return;
    if (game_.load(kGameTranslations.arg(language)))
        gameInstalled_ = QCoreApplication::installTranslator(&game_);
    if (!gameInstalled_) {
        language_.clear();
        return;
    }
    // Qt's own words in the same language, its country's or the language's; absent or unreadable,
    // they stay English and the game still speaks its own language.
    const QString code = language.section('_', 0, 0);
    for (const QString& name : {language, code})
        if (!qtInstalled_ && qt_.load("qtbase_" + name, qtDirectory))
            qtInstalled_ = QCoreApplication::installTranslator(&qt_);
}

Translations::~Translations() {
    if (qtInstalled_) QCoreApplication::removeTranslator(&qt_);
    if (gameInstalled_) QCoreApplication::removeTranslator(&game_);
}

QString gameText(const char* context, std::string_view english) {
    if (english.empty()) return {};
    const QByteArray source(english.data(), static_cast<qsizetype>(english.size()));
    return QCoreApplication::translate(context, source.constData());
}

QString windowText(const char* english, const char* disambiguation) {
    return QCoreApplication::translate("MainWindow", english, disambiguation);
}

}  // namespace tessaloop::shell
