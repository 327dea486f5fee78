/*
 * Covers the steps between the program's start and its main window: naming the program to Qt,
 * reading the command line into StartOptions and filling the first document. ParseCommandLine only
 * reports what was asked for and leaves acting on it to the caller, except that it creates the
 * print folder. Paths leave here as std::string in the encoding of the file system.
 */
#include "program/startup.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include "file/tournament_file.h"
#include "model/document.h"
#include "program/pictures.h"

namespace zelta {

void IdentifyProgram() {
  QCoreApplication::setApplicationName(QStringLiteral("zelta"));
  QGuiApplication::setDesktopFileName(QStringLiteral(ZELTA_APP_ID));
  QGuiApplication::setWindowIcon(ProgramIcon());
}

std::optional<StartOptions> ParseCommandLine(const QStringList& arguments, QString& error) {
  QCommandLineParser parser;
  const QCommandLineOption ini(QStringLiteral("ini"), QStringLiteral("Settings file to use."),
                               QStringLiteral("PATH"));
  parser.addOption(ini);
  const QCommandLineOption printTo(QStringLiteral("print-to"),
                                   QStringLiteral("Print to numbered PDF files in DIR."),
                                   QStringLiteral("DIR"));
  parser.addOption(printTo);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help."));
  parser.addOption(help);
  parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("Tournament to open."));
  // Unlike process(), parse() neither prints nor exits, so errors and the help request reach the
  // caller.
  if (!parser.parse(arguments)) {
    error = parser.errorText();
    return std::nullopt;
  }
  const QStringList files = parser.positionalArguments();
  if (files.size() > 1) {
    error = QStringLiteral("Only one tournament file can be opened: %1").arg(files.join(' '));
    return std::nullopt;
  }
  StartOptions options;
  options.help = parser.isSet(help);
  options.iniPath = QFile::encodeName(parser.value(ini)).toStdString();
  if (parser.isSet(printTo)) {
    const QString dir = parser.value(printTo);
    // An empty name is refused because an empty printTo stands for the printer. mkpath() also
    // succeeds when the folder already exists.
    if (dir.isEmpty() || !QDir().mkpath(dir)) {
      error = QStringLiteral("The print folder cannot be made: %1").arg(dir);
      return std::nullopt;
    }
    // The absolute path keeps the folder fixed if the working directory changes later: "out" given
    // in /tmp becomes "/tmp/out".
    options.printTo = QFile::encodeName(QDir(dir).absolutePath()).toStdString();
  }
  if (!files.isEmpty()) options.file = QFile::encodeName(files.first()).toStdString();
  return options;
}

FileError OpenStartFile(Document& doc, const std::string& path) {
  // With an empty path this stays without an error, so the document is left as it came.
  FileError error;
  if (!path.empty()) error = LoadDocument(doc, path);
  if (error) doc.Empty();  // the loader already empties it; a start never shows half a file
  // Comes last so that neither loading nor emptying leaves the document marked as modified.
  doc.SetModified(false);
  return error;
}

}  // namespace zelta
