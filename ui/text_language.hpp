#pragma once

#include <QLocale>
#include <QString>

namespace tarifolux {

// The language of every text the windows show: German, as spoken in Germany.
inline QLocale textLanguage() {
    return QLocale(QLocale::German, QLocale::Germany);
}

// The language as a language tag ("de-DE"), as accessibility text attributes
// give it.
inline QString textLanguageTag() {
    return textLanguage().name().replace(QLatin1Char('_'), QLatin1Char('-'));
}

// Makes the texts' language the program's default locale, which Qt reports to
// the accessibility bus as the application's locale. Qt formats no number of
// the windows, so nothing shown changes.
inline void useTextLanguage() {
    QLocale::setDefault(textLanguage());
}

}  // namespace tarifolux
