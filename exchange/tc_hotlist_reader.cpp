// Total Commander's directory hotlist, the [DirMenu] section of wincmd.ini
// (ANSI page): menuN captions, cmdN commands ("cd folder"), pathN folders
// for the other panel; "-" a separator, "-Name" a sub-menu, "--" its end.
#include <string>

#include "list_readers.h"
#include "list_text.h"
#include "unicode_text.h"

namespace tavrin::exchange {

namespace {

// The caption without its hotkey marks ("&&" is a plain "&").
std::u32string WithoutHotkey(const std::u32string& caption) {
  // A doubled mark is consumed in one step by the ++i, a single one is dropped: "&Save && Exit"
  // becomes "Save & Exit".
  std::u32string text;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == U'&') {
      if (i + 1 < caption.size() && caption[i + 1] == U'&')
        text.push_back(caption[++i]);
      continue;
    }
    text.push_back(caption[i]);
  }
  return text;
}

// A folder as a command names it, without the quotes around one with blanks.
std::u32string Unquoted(std::u32string folder) {
  folder = TrimBlanks(folder);
  // At least two characters are required, so that a lone quote is not taken as both ends.
  if (folder.size() >= 2 && folder.front() == U'"' && folder.back() == U'"') {
    folder = folder.substr(1, folder.size() - 2);
  }
  return folder;
}

std::u32string Numbered(const char32_t* key, unsigned n) {
  std::u32string name = key;
  for (char c : std::to_string(n)) name.push_back(static_cast<char32_t>(c));
  return name;
}

}  // namespace

bool TcHotlistReader::Read(const std::string& bytes, FolderGroup* root,
                           std::vector<SkippedEntry>* skipped,
                           SkippedEntry* error) const {
  std::vector<SkippedEntry> iniSkipped;
  const std::vector<IniSection> sections =
      ParseIni(SplitLines(SingleBytePage::Ansi().Decode(bytes)), &iniSkipped);
  const IniSection* menu = nullptr;
  for (const IniSection& section : sections) {
    // menu points into sections, which must outlive it; with several matching sections the last
    // one is used.
    if (EqualsIgnoringAsciiCase(section.name, U"DirMenu")) menu = &section;
  }
  if (menu == nullptr) {
    *error = {0, "no [DirMenu] section: not a directory hotlist"};
    return false;
  }
  // The path of open sub-menus, root first. New groups are added only to the innermost one, so the
  // list that holds a group still on this path does not grow and its pointer stays valid.
  std::vector<FolderGroup*> open{root};
  for (unsigned n = 1;; ++n) {
    const std::optional<std::u32string> caption =
        menu->Get(Numbered(U"menu", n));
    // Numbering must be unbroken: with menu1, menu2 and menu4 the loop stops at 3 and menu4 is not
    // read.
    if (!caption) break;
    int line = menu->line;
    for (const IniEntry& entry : menu->entries) {
      if (EqualsIgnoringAsciiCase(entry.key, Numbered(U"menu", n)))
        line = entry.line;
    }
    // The two exact markers are tested before the "-Name" case, which would take "--" as a
    // sub-menu called "-".
    if (*caption == U"-") continue;
    if (*caption == U"--") {
      // root is never popped, so a surplus end mark does nothing and open.back() stays valid.
      if (open.size() > 1) open.pop_back();
      continue;
    }
    if (caption->size() > 1 && (*caption)[0] == U'-') {
      open.back()->groups.push_back(
          {WithoutHotkey(caption->substr(1)), {}, {}});
      open.push_back(&open.back()->groups.back());
      continue;
    }
    const std::u32string command = menu->Get(Numbered(U"cmd", n)).value_or(U"");
    // Four characters are "cd " and at least one more; a missing cmdN reads as empty and is
    // reported as skipped.
    if (command.size() < 4 ||
        !EqualsIgnoringAsciiCase(command.substr(0, 3), U"cd ")) {
      skipped->push_back({line, "not a folder (the command is no \"cd\")"});
      continue;
    }
    FolderEntry entry;
    entry.name = WithoutHotkey(*caption);
    entry.folder = Unquoted(command.substr(3));
    entry.otherFolder = Unquoted(menu->Get(Numbered(U"path", n)).value_or(U""));
    open.back()->entries.push_back(std::move(entry));
  }
  return true;
}

}  // namespace tavrin::exchange
