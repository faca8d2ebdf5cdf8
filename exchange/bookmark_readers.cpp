// The hosts' own numbered folder shortcuts: far2l's bookmarks.ini and the
// FolderShortcuts key of the host on Windows, exported as a registry file.
// An entry that names a plugin panel instead of a folder is skipped.
#include "list_readers.h"
#include "list_text.h"
#include "reg_file.h"
#include "unicode_text.h"

namespace tavrin::exchange {

namespace {

// Folds only A to Z, so other bytes must match exactly. A text shorter than the tail fails first,
// before the subtraction in the index could wrap below zero.
bool EndsWithNoCase(const std::string& text, const std::string& tail) {
  if (text.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    const char a = text[text.size() - tail.size() + i];
    const char b = tail[i];
    if ((a >= 'A' && a <= 'Z' ? a + 32 : a) !=
        (b >= 'A' && b <= 'Z' ? b + 32 : b))
      return false;
  }
  return true;
}

// The suffix test plus equal lengths compares whole names without regard to ASCII case. Values
// marked for removal are passed over and the first match wins. The pointer is into key.values, so
// it is good only while that list stays as it is.
const RegFileValue* FindValue(const RegFileKey& key, const std::string& name) {
  for (const RegFileValue& value : key.values) {
    if (!value.remove && EndsWithNoCase(value.name, name) &&
        value.name.size() == name.size()) {
      return &value;
    }
  }
  return nullptr;
}

// Cuts at the first NUL, which registry text usually ends with; without one, find gives npos and
// substr keeps everything.
std::string TextOf(const RegFileValue& value) {
  return value.data.substr(0, value.data.find('\0'));
}

}  // namespace

bool Far2lBookmarksReader::Read(const std::string& bytes, FolderGroup* root,
                                std::vector<SkippedEntry>* skipped,
                                SkippedEntry* error) const {
  std::vector<TextLine> lines;
  if (!DecodeUtf8Lines(bytes, &lines, error)) return false;
  // The caller's list may already hold entries. This count marks where the new ones begin, so the
  // error below quotes the first line ParseIni skipped in this file.
  const std::size_t skippedBefore = skipped->size();
  const std::vector<IniSection> sections = ParseIni(lines, skipped);
  if (sections.empty() && skipped->size() > skippedBefore) {
    *error = {(*skipped)[skippedBefore].line,
              "no bookmarks file: no [section] line"};
    return false;
  }
  // Set by a plugin section too, so a file of nothing but plugin panels is accepted and adds no
  // entries, while one whose sections all lack both a Path and a Plugin is refused after the loop.
  bool any = false;
  for (const IniSection& section : sections) {
    const std::optional<std::u32string> path = section.Get(U"Path");
    const std::optional<std::u32string> plugin = section.Get(U"Plugin");
    if (plugin && !plugin->empty()) {
      skipped->push_back({section.line, "a plugin panel, not a folder"});
      any = true;
      continue;
    }
    if (!path || path->empty()) {
      skipped->push_back({section.line, "a bookmark without a Path"});
      continue;
    }
    any = true;
    root->entries.push_back(
        {section.name, StoredFormOfLinuxFolder(*path), U"", false});
  }
  if (!any && !sections.empty()) {
    *error = {sections.front().line, "no section of this file is a bookmark"};
    return false;
  }
  return true;
}

bool FarFoldersReader::Read(const std::string& bytes, FolderGroup* root,
                            std::vector<SkippedEntry>* skipped,
                            SkippedEntry* error) const {
  RegFile file;
  RegFileError regError;
  if (!ParseRegFile(bytes, &file, &regError)) {
    *error = {regError.line, regError.message};
    return false;
  }
  const RegFileKey* shortcuts = nullptr;
  // The loop runs on after a match, so the last matching key is used. The backslash in the tail
  // makes the name a whole path component: "\MyFolderShortcuts" does not match.
  for (const RegFileKey& key : file.keys) {
    if (!key.remove && EndsWithNoCase(key.path, "\\FolderShortcuts"))
      shortcuts = &key;
  }
  if (shortcuts == nullptr) {
    *error = {0, "no FolderShortcuts key in this registry file"};
    return false;
  }
  // The 1.x host keeps its folders in the page it works in, the page the
  // plugin stores; the 2.0 line (Software\Far2) keeps Unicode texts.
  const bool storedBytes =
      shortcuts->path.find("\\Far2\\") == std::string::npos;
  for (char digit = '0'; digit <= '9'; ++digit) {
    const RegFileValue* folder =
        FindValue(*shortcuts, std::string("Shortcut") + digit);
    if (folder == nullptr) continue;
    const RegFileValue* plugin =
        FindValue(*shortcuts, std::string("PluginModule") + digit);
    // An empty PluginModule counts as none, and the entry is read as a folder.
    if (plugin != nullptr && !TextOf(*plugin).empty()) {
      skipped->push_back({folder->line, "a plugin panel, not a folder"});
      continue;
    }
    FolderEntry entry;
    entry.name = std::u32string(1, static_cast<char32_t>(digit));
    const std::string text = TextOf(*folder);
    if (text.empty()) continue;
    if (storedBytes) {
      // Each byte becomes one element from 0 to 255, undecoded, and storedBytes records that.
      // Without the cast, a signed char 0xE4 would widen to 0xFFFFFFE4.
      for (char c : text) entry.folder.push_back(static_cast<unsigned char>(c));
    } else {
      entry.folder = SingleBytePage::Ansi().Decode(text);
    }
    entry.storedBytes = storedBytes;
    root->entries.push_back(std::move(entry));
  }
  return true;
}

}  // namespace tavrin::exchange
