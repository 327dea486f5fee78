// program/: what the whole program shares: start-up, the Qt prompter, translations, pictures.
//
// What the program does with its command line before the main window opens.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "io/fs.h"

namespace zelta {

class Document;

struct StartOptions {
  std::string iniPath;  // the profile to use; empty for the default location
  std::string file;     // the tournament to open; empty for a new, empty one
  bool help = false;    // print the usage and stop
  std::string printTo;  // every print job as numbered PDF files in this folder; empty: printer
};

// Names the program to Qt and so to the desktop: its application name, the desktop entry it is
// installed with (the desktop then shows that entry's name and icon for its windows) and the
// window icon every window and dialog takes.
void IdentifyProgram();

// Reads "zelta [--ini PATH] [--print-to DIR] [FILE]" (the program name first, as
// QCoreApplication::arguments gives it). Returns none and a reason in `error` for options it does
// not know or a second file name.
std::optional<StartOptions> ParseCommandLine(const QStringList& arguments, QString& error);

// Opens the tournament named on the command line; an empty path keeps the new, empty
// tournament. The document ends up not modified either way. On failure it stays empty and the
// message for the user comes back; showing it is the caller's business.
FileError OpenStartFile(Document& doc, const std::string& path);

}  // namespace zelta
