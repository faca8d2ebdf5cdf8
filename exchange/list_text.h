// Pieces the folder-list readers share: a file's text in lines, INI
// sections, and Linux folders in the form the plugin stores.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "folder_list.h"

namespace tavrin::exchange {

struct TextLine {
  std::u32string text;  // without its line end
  int number = 0;
};

// The lines of a decoded text (LF or CRLF ends, a last line without one).
std::vector<TextLine> SplitLines(const std::u32string& text);

// UTF-8 text (a byte-order mark dropped); false, with *error naming the
// first bad line, when it is not UTF-8.
bool DecodeUtf8Lines(const std::string& bytes, std::vector<TextLine>* lines,
                     SkippedEntry* error);

std::u32string TrimBlanks(const std::u32string& text);
bool EqualsIgnoringAsciiCase(const std::u32string& a, const std::u32string& b);

struct IniEntry {
  std::u32string key;
  std::u32string value;
  int line = 0;
};
struct IniSection {
  std::u32string name;
  int line = 0;
  std::vector<IniEntry> entries;

  // The value of a key, letter case ignored; nothing when absent.
  std::optional<std::u32string> Get(const std::u32string& key) const;
};

// Sections with their "key=value" lines (blanks around "=" dropped);
// comments (";", "#") and blank lines skipped; lines that are neither,
// and entries before any section, are listed in *skipped.
std::vector<IniSection> ParseIni(const std::vector<TextLine>& lines,
                                 std::vector<SkippedEntry>* skipped);

// A Linux folder as the plugin stores it: absolute paths on drive Z:, which
// is the root folder for the file stand-in and for Wine alike; anything
// else (a "~" or "%VAR%" path) as it is written.
std::u32string StoredFormOfLinuxFolder(const std::u32string& folder);

// The last name of a Linux or Windows folder ("src" of "/home/me/src/").
std::u32string LastFolderName(const std::u32string& folder);

}  // namespace tavrin::exchange
