// The frecency tools' lists: a score and a folder a line, the folder's last
// name as the shortcut's name, the most used first so that it keeps the
// plain name where two folders share one.
#include <algorithm>

#include "list_readers.h"
#include "list_text.h"

namespace tavrin::exchange {

namespace {

struct ScoredFolder {
  double score = 0;
  std::u32string folder;
};

// A decimal number such as "12.5" or "3"; false on anything else.
bool ParseScore(const std::u32string& text, double* score) {
  if (text.empty()) return false;
  double whole = 0;
  double scale = 0;
  for (char32_t c : text) {
    if (c == U'.' && scale == 0) {
      scale = 1;
    } else if (c >= U'0' && c <= U'9') {
      if (scale != 0) {
        scale /= 10;
        whole += scale * static_cast<double>(c - U'0');
      } else {
        whole = whole * 10 + static_cast<double>(c - U'0');
      }
    } else {
      return false;
    }
  }
  *score = whole;
  return text != U".";
}

}  // namespace

ScoredListReader::ScoredListReader(char32_t separator)
    : separator_(separator) {}

bool ScoredListReader::Read(const std::string& bytes, FolderGroup* root,
                            std::vector<SkippedEntry>* skipped,
                            SkippedEntry* error) const {
  std::vector<TextLine> lines;
  if (!DecodeUtf8Lines(bytes, &lines, error)) return false;
  std::vector<ScoredFolder> folders;
  int firstUnread = 0;
  for (const TextLine& line : lines) {
    // zoxide right-aligns its scores in a field of blanks.
    std::u32string text =
        separator_ == U' ' ? TrimBlanks(line.text) : line.text;
    if (TrimBlanks(text).empty()) continue;
    const std::size_t split = text.find(separator_);
    double score = 0;
    if (split == std::u32string::npos ||
        !ParseScore(TrimBlanks(text.substr(0, split)), &score) ||
        split + 1 >= text.size() || text[split + 1] != U'/') {
      skipped->push_back({line.number, "not a score and an absolute folder"});
      if (firstUnread == 0) firstUnread = line.number;
      continue;
    }
    folders.push_back({score, text.substr(split + 1)});
  }
  if (folders.empty() && firstUnread != 0) {
    *error = {firstUnread, "no line of this file is a score and a folder"};
    return false;
  }
  std::stable_sort(folders.begin(), folders.end(),
                   [](const ScoredFolder& a, const ScoredFolder& b) {
                     return a.score > b.score;
                   });
  for (const ScoredFolder& scored : folders) {
    FolderEntry entry;
    entry.name = LastFolderName(scored.folder);
    entry.folder = StoredFormOfLinuxFolder(scored.folder);
    root->entries.push_back(std::move(entry));
  }
  return true;
}

}  // namespace tavrin::exchange
