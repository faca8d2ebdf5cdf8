/*
 * Text helpers for the folder-list readers. Bytes are decoded and split into numbered lines by
 * DecodeUtf8Lines, and ParseIni can then group those lines into sections. Line numbers are carried
 * along from the split so that later messages can name the place. The two folder functions work on
 * single paths and keep no state.
 */
#include "list_text.h"

#include "unicode_text.h"

namespace tavrin::exchange {

namespace {

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t'; }

char32_t AsciiLower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + 32 : c; }

}  // namespace

std::vector<TextLine> SplitLines(const std::u32string& text) {
  std::vector<TextLine> lines;
  std::size_t pos = 0;
  int number = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(U'\n', pos);
    if (end == std::u32string::npos) end = text.size();
    std::u32string line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == U'\r') line.pop_back();
    lines.push_back({std::move(line), ++number});
    // Steps over the line feed. A text that ends in one yields no extra empty line, because the
    // loop stops at the end of the text.
    pos = end + 1;
  }
  return lines;
}

bool DecodeUtf8Lines(const std::string& bytes, std::vector<TextLine>* lines,
                     SkippedEntry* error) {
  const std::size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  std::optional<std::u32string> text = DecodeUtf8(bytes.substr(start));
  if (text) {
    *lines = SplitLines(*text);
    return true;
  }
  // Name the first line that is not UTF-8.
  int number = 1;
  std::size_t pos = start;
  // Decoding line by line finds the bad one, since a line feed byte never occurs inside a longer
  // UTF-8 sequence.
  while (pos <= bytes.size()) {
    std::size_t end = bytes.find('\n', pos);
    if (end == std::string::npos) end = bytes.size();
    if (!DecodeUtf8(bytes.substr(pos, end - pos))) break;
    pos = end + 1;
    ++number;
  }
  *error = {number, "the text is not UTF-8"};
  return false;
}

std::u32string TrimBlanks(const std::u32string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

bool EqualsIgnoringAsciiCase(const std::u32string& a, const std::u32string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

std::optional<std::u32string> IniSection::Get(const std::u32string& key) const {
  // When a key is repeated, its first entry wins.
  for (const IniEntry& entry : entries) {
    if (EqualsIgnoringAsciiCase(entry.key, key)) return entry.value;
  }
  return std::nullopt;
}

std::vector<IniSection> ParseIni(const std::vector<TextLine>& lines,
                                 std::vector<SkippedEntry>* skipped) {
  std::vector<IniSection> sections;
  for (const TextLine& line : lines) {
    const std::u32string text = TrimBlanks(line.text);
    if (text.empty() || text[0] == U';' || text[0] == U'#') continue;
    if (text[0] == U'[' && text.back() == U']') {
      sections.push_back(
          {TrimBlanks(text.substr(1, text.size() - 2)), line.number, {}});
      continue;
    }
    // Only the first "=" splits the line: "a=b=c" has the key "a" and the value "b=c".
    const std::size_t equals = text.find(U'=');
    if (equals == std::u32string::npos || sections.empty()) {
      skipped->push_back(
          {line.number, "neither a section nor a key=value line"});
      continue;
    }
    sections.back().entries.push_back({TrimBlanks(text.substr(0, equals)),
                                       TrimBlanks(text.substr(equals + 1)),
                                       line.number});
  }
  return sections;
}

// "/home/me" becomes "Z:\home\me".
std::u32string StoredFormOfLinuxFolder(const std::u32string& folder) {
  if (folder.empty() || folder[0] != U'/') return folder;
  std::u32string stored = U"Z:";
  for (char32_t c : folder) stored.push_back(c == U'/' ? U'\\' : c);
  return stored;
}

std::u32string LastFolderName(const std::u32string& folder) {
  std::size_t end = folder.size();
  while (end > 0 && (folder[end - 1] == U'/' || folder[end - 1] == U'\\'))
    --end;
  // For "/home/me/src/" the end moves back to 12, the separator before it is at 8, and the three
  // characters from 9 are "src". A path of separators alone leaves end at 0, and the checks for
  // that make the result empty. "C:\" gives an empty name too, as ":" counts as a separator.
  const std::size_t start =
      folder.find_last_of(U"/\\:", end == 0 ? 0 : end - 1);
  const std::size_t begin =
      start == std::u32string::npos || end == 0 ? 0 : start + 1;
  return folder.substr(begin, end - begin);
}

}  // namespace tavrin::exchange
