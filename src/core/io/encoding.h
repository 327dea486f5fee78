// Windows-1252 (the code page of the tournament files) to and from UTF-8 (the program's text).
#pragma once

#include <string>
#include <string_view>

namespace zelta {

// Every byte has a character: the five bytes Windows-1252 leaves unassigned map to the
// control characters of the same value, so any file reads and writes back unchanged.
std::string Cp1252ToUtf8(std::string_view bytes);

// Converts to Windows-1252; false (and a partial result) when a character has no byte there
// or the text is not valid UTF-8.
bool Utf8ToCp1252(std::string_view utf8, std::string& out);

bool IsValidUtf8(std::string_view text);

}  // namespace zelta
