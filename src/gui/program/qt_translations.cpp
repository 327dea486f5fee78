/*
 * Switches Qt's own texts between English, which needs no translator, and German, which loads one
 * from a directory. The state in Current() lasts for the whole program and lets a repeated request
 * return at once.
 */
#include "program/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace zelta {

namespace {

// The translator in use; the application object owns it.
struct Installed {
  // Turns null by itself when the application object deletes the translator.
  QPointer<QTranslator> translator;
  int language = 0;
  QString directory;
};

Installed& Current() {
  static Installed installed;
  return installed;
}

}  // namespace

QString QtTranslationsPath() {
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool UseQtTranslations(int languageIndex, const QString& directory) {
  Installed& now = Current();
  const int language = languageIndex == 1 ? 1 : 0;
  // A repeated German request for the same directory returns the earlier result: after a failed
  // load it gives false again without another try.
  if (now.language == language && (language == 0 || now.directory == directory))
    return language == 0 || now.translator;
  if (now.translator) {
    QCoreApplication::removeTranslator(now.translator);
    now.translator->deleteLater();
    // deleteLater() only schedules the deletion, so the pointer is cleared by hand.
    now.translator = nullptr;
  }
  now.language = language;
  now.directory = directory;
  if (language == 0) return true;
  // "qt_de" gathers the German catalogues of every Qt module; "qtbase_de" holds the dialogs'.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(QStringLiteral("qt_de"), directory) &&
      !translator->load(QStringLiteral("qtbase_de"), directory)) {
    translator->deleteLater();
    return false;
  }
  QCoreApplication::installTranslator(translator);
  now.translator = translator;
  return true;
}

}  // namespace zelta
