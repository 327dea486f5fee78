// file/: the tournament file (.zlt) as a whole.
//
// The tournament file (.zlt): storing, loading with validation, and saving with a backup copy.
#pragma once

#include <string>
#include <string_view>

#include "io/fs.h"

namespace zelta {

class Document;

// The first reserved word of the header marks a file whose texts are UTF-8.
inline constexpr std::uint16_t kUtf8Marker = 0x5538;

// The file's bytes. Numbers every unnumbered record first. Texts are Windows-1252 unless some
// text has no Windows-1252 form; then all texts are UTF-8 and the header carries the marker.
// Fails only for a started discipline without its plan.
FileError StoreTournament(Document& doc, std::string& bytes);

// Reads a tournament from the file's bytes into the emptied document. A file of another sport
// switches the sport (with its message) once everything was read. On failure the document is
// left empty and the sport stays; the result is "Illegal file type" for a file whose first
// bytes are not a tournament's signature (an empty or text file, a picture), otherwise it
// names `fileName` and what is wrong.
FileError ReadTournament(Document& doc, std::string_view bytes, const std::string& fileName);

// Reads the file at `path`; on success the document is not modified and remembers the path,
// and the temporary files a cut-off save left beside the file are removed.
FileError LoadDocument(Document& doc, const std::string& path, FileSystem& fs = RealFileSystem());

// Writes the tournament to `path` as WriteFileAtomically does, the old file becoming the backup
// copy (.zlt becomes .zl~). A failed write leaves the old file and the old backup untouched and
// the document modified. On success the document is not modified and remembers the path.
FileError SaveDocument(Document& doc, const std::string& path, FileSystem& fs = RealFileSystem());

// The backup path of a tournament path: its last character replaced by "~" when the path
// ends in ".zlt" (any case); empty otherwise.
std::string BackupPath(const std::string& path);

}  // namespace zelta
