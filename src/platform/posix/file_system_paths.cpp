// Drive letters and full Windows paths, with the normalisation the system
// applies: both separators, runs of separators, "." and "..", and the
// trailing dots and spaces it drops from every name.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/file_system.h"
#include "platform/posix/code_page_internal.h"
#include "platform/posix/file_system_internal.h"

namespace tavrin::platform {

namespace posix {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsDriveLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

namespace {

char UpperLetter(char c) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string TrimTrailingSlashes(std::string dir) {
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// The names of a path, separators of both kinds and runs of them taken as
// one; *trailing tells whether the path ends with a separator.
std::vector<std::string_view> SplitNames(std::string_view path,
                                         bool* trailing) {
  std::vector<std::string_view> names;
  std::size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && IsSeparator(path[i])) ++i;
    const std::size_t start = i;
    while (i < path.size() && !IsSeparator(path[i])) ++i;
    if (i > start) names.push_back(path.substr(start, i - start));
  }
  *trailing = !path.empty() && IsSeparator(path.back());
  return names;
}

// The name after *at (separators skipped); *at moves past it.
std::string_view NextName(std::string_view path, std::size_t* at) {
  while (*at < path.size() && IsSeparator(path[*at])) ++*at;
  const std::size_t start = *at;
  while (*at < path.size() && !IsSeparator(path[*at])) ++*at;
  return path.substr(start, *at - start);
}

// Applies the names of a relative path to a list of names: "." stays, ".."
// climbs (never above the root), every other name loses one trailing dot
// ("a." is "a", "..." is ".."). When the path does not end with a separator,
// the name it then ends with loses all its trailing dots and spaces, and
// when nothing is left of that name the path ends with a separator.
// Returns whether the result ends with a separator.
bool ApplyNames(std::string_view relative, std::vector<std::string>* names) {
  bool trailing = false;
  for (std::string_view part : SplitNames(relative, &trailing)) {
    if (part == ".") continue;
    if (part == "..") {
      if (!names->empty()) names->pop_back();
      continue;
    }
    if (part.back() == '.') part.remove_suffix(1);
    names->emplace_back(part);
  }
  if (trailing || names->empty()) return trailing;
  std::string& end = names->back();
  end.erase(std::min(end.size(), end.find_last_not_of(". ") + 1));
  if (!end.empty()) return false;
  names->pop_back();
  return true;
}

std::string JoinFull(const std::string& prefix,
                     const std::vector<std::string>& names, bool trailing) {
  std::string out = prefix;
  out.push_back('\\');
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out.push_back('\\');
    out.append(names[i]);
  }
  if (trailing && !names.empty()) out.push_back('\\');
  return out;
}

// A full drive path ("Z:\a\b") split into its prefix ("Z:") and names.
void SplitFull(const std::string& full, std::string* prefix,
               std::vector<std::string>* names) {
  *prefix = full.substr(0, 2);
  bool trailing = false;
  for (std::string_view name :
       SplitNames(std::string_view(full).substr(2), &trailing)) {
    names->emplace_back(name);
  }
}

}  // namespace

namespace {

// The DRIVE_* number of a type word of Wine's drive configuration; 0 for
// an unknown word.
unsigned DriveTypeOfWord(std::string_view word) {
  static const struct {
    const char* word;
    unsigned type;
  } kTypes[] = {{"hd", kDriveFixed},
                {"floppy", 2},
                {"network", 4},
                {"cdrom", 5},
                {"ramdisk", 6}};
  for (const auto& t : kTypes) {
    if (word == t.word) return t.type;
  }
  return 0;
}

bool SameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return UpperLetter(x) == UpperLetter(y);
         });
}

// One entry of the table ("name=/dir"), or nothing when it has another form.
std::optional<Drive> ParseDriveEntry(std::string_view entry) {
  const std::size_t equals = entry.find('=');
  if (equals == std::string_view::npos || equals + 1 >= entry.size() ||
      entry[equals + 1] != '/') {
    return std::nullopt;
  }
  const std::string_view name = entry.substr(0, equals);
  Drive drive{0, std::string(),
              TrimTrailingSlashes(std::string(entry.substr(equals + 1))),
              kDriveFixed};
  if (name.size() > 2 && IsSeparator(name[0]) && IsSeparator(name[1])) {
    std::size_t at = 2;
    const std::string_view server = NextName(name, &at);
    const std::string_view share = NextName(name, &at);
    if (server.empty() || share.empty() || at != name.size()) {
      return std::nullopt;
    }
    drive.share = std::string(server) + "\\" + std::string(share);
    drive.type = 4;  // DRIVE_REMOTE
    return drive;
  }
  if (name.empty() || !IsDriveLetter(name[0])) return std::nullopt;
  drive.letter = UpperLetter(name[0]);
  if (name.size() == 1) return drive;
  if (name[1] != ':') return std::nullopt;
  drive.type = DriveTypeOfWord(name.substr(2));
  if (drive.type == 0) return std::nullopt;
  return drive;
}

bool SameEntry(const Drive& a, const Drive& b) {
  return a.letter == b.letter && SameNoCase(a.share, b.share);
}

}  // namespace

std::vector<Drive> ParseDriveTable(const char* table) {
  std::vector<Drive> drives;
  if (table == nullptr || *table == '\0') {
    drives.push_back({'Z', std::string(), "/", kDriveFixed});
    return drives;
  }
  std::string_view rest(table);
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::optional<Drive> drive = ParseDriveEntry(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view()
                                           : rest.substr(comma + 1);
    if (!drive) continue;
    const bool known =
        std::any_of(drives.begin(), drives.end(),
                    [&](const Drive& d) { return SameEntry(d, *drive); });
    if (!known) drives.push_back(*drive);
  }
  return drives;
}

const std::vector<Drive>& Drives() {
  static std::string lastSpec;
  static bool parsed = false;
  static std::vector<Drive> drives;
  const char* table = std::getenv("TAVRIN_DRIVES");
  const std::string current = table != nullptr ? table : std::string();
  if (!parsed || current != lastSpec) {
    drives = ParseDriveTable(table);
    lastSpec = current;
    parsed = true;
  }
  return drives;
}

const Drive* FindDrive(char letter) {
  const char upper = UpperLetter(letter);
  if (upper == 0) return nullptr;
  for (const Drive& d : Drives()) {
    if (d.letter == upper) return &d;
  }
  return nullptr;
}

const Drive* FindShare(std::string_view server, std::string_view share) {
  const std::string wanted = std::string(server) + "\\" + std::string(share);
  for (const Drive& d : Drives()) {
    if (d.letter == 0 && SameNoCase(d.share, wanted)) return &d;
  }
  return nullptr;
}

bool IsShareOn(const Drive& drive, std::string_view server) {
  if (drive.letter != 0) return false;
  const std::string_view share(drive.share);
  return server.empty() ||
         SameNoCase(share.substr(0, share.find('\\')), server);
}

bool MapsShareOn(std::string_view server) {
  const std::vector<Drive>& drives = Drives();
  return std::any_of(drives.begin(), drives.end(),
                     [&](const Drive& d) { return IsShareOn(d, server); });
}

std::string_view ShareName(const Drive& share) {
  const std::string_view text(share.share);
  return text.substr(text.find('\\') + 1);
}

std::optional<OemText> CurrentDirectory() {
  const std::optional<std::string> cwd = ProcessDirectory();
  if (!cwd) return std::nullopt;
  return WindowsPathOf(*cwd);
}

std::optional<OemText> WindowsPathOf(const std::string& unixPath) {
  // With POSIX paths the path is its own: both pages are UTF-8 there.
  if (kNativePaths) return OemText(unixPath);
  const Drive* best = nullptr;
  for (const Drive& d : Drives()) {
    if (d.letter == 0) continue;  // shares hold no drive path
    const bool holds = d.root == "/" || unixPath == d.root ||
                       (unixPath.compare(0, d.root.size(), d.root) == 0 &&
                        unixPath[d.root.size()] == '/');
    if (holds && (best == nullptr || d.root.size() > best->root.size()))
      best = &d;
  }
  if (best == nullptr) return std::nullopt;

  std::vector<std::string> names;
  const std::string_view below =
      best->root == "/" ? std::string_view(unixPath)
                        : std::string_view(unixPath).substr(best->root.size());
  bool trailing = false;
  for (std::string_view name : SplitNames(below, &trailing)) {
    names.push_back(Utf8ToOem(Utf8Text(std::string(name))).str());
  }
  return OemText(JoinFull(std::string{best->letter, ':'}, names, false));
}

std::optional<std::string> MakeFullPath(const std::string& path,
                                        const std::optional<std::string>& cwd) {
  if (kNativePaths) return FullPosixPath(path, cwd);
  const std::string_view text(path.c_str());
  if (text.find_first_not_of(' ') == std::string_view::npos)
    return std::nullopt;
  // Paths of the "\\?\" and "\\.\" forms are taken as they are.
  if (text.size() >= 4 && IsSeparator(text[0]) && IsSeparator(text[1]) &&
      (text[2] == '?' || text[2] == '.') && IsSeparator(text[3])) {
    return std::string(text);
  }

  std::string prefix;
  std::vector<std::string> names;
  std::string_view relative;
  if (IsSeparator(text[0]) && text.size() > 1 && IsSeparator(text[1])) {
    // \\server\share: the share is the root that ".." cannot leave. The
    // separator after the server or the share stays only when written.
    std::size_t at = 2;
    prefix = "\\\\";
    prefix.append(NextName(text, &at));
    if (at == text.size()) return prefix;
    const std::string_view share = NextName(text, &at);
    if (!share.empty()) {
      prefix.push_back('\\');
      prefix.append(share);
      if (at == text.size()) return prefix;
    }
    relative = text.substr(at);
  } else if (text.size() >= 2 && IsDriveLetter(text[0]) && text[1] == ':') {
    prefix = std::string(text.substr(0, 2));
    if (text.size() > 2 && IsSeparator(text[2])) {
      relative = text.substr(3);
    } else {
      // "X:name" is relative to the current directory when that is on X:,
      // else to X:'s root; "X:" alone names that directory with a
      // trailing separator.
      relative = text.substr(2);
      if (cwd && UpperLetter((*cwd)[0]) == UpperLetter(text[0])) {
        SplitFull(*cwd, &prefix, &names);
      }
      if (relative.empty()) return JoinFull(prefix, names, true);
    }
  } else if (IsSeparator(text[0])) {
    if (!cwd) return std::nullopt;
    prefix = cwd->substr(0, 2);
    relative = text.substr(1);
  } else {
    if (!cwd) return std::nullopt;
    SplitFull(*cwd, &prefix, &names);
    relative = text;
  }
  const bool trailing = ApplyNames(relative, &names);
  return JoinFull(prefix, names, trailing);
}

}  // namespace posix

namespace {

// A full drive path that the system gives back as it is: "X:\" and names
// joined by single backslashes, none of them ending with a dot or a space
// (which covers "." and ".."), a trailing backslash or not.
bool IsAlreadyFull(std::string_view text) {
  if (text.size() < 3 || !posix::IsDriveLetter(text[0]) || text[1] != ':' ||
      text[2] != '\\') {
    return false;
  }
  char previous = '\\';
  for (std::size_t i = 3; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '/') return false;
    if (c == '\\' && (previous == '\\' || previous == '.' || previous == ' ')) {
      return false;
    }
    previous = c;
  }
  return previous != '.' && previous != ' ';
}

}  // namespace

OemText FullPathName(const OemText& path) {
  const std::string_view text(path.c_str());
  if (posix::kNativePaths) {
    std::optional<std::string> full =
        posix::FullPosixPath(path.str(), !text.empty() && text[0] == '/'
                                             ? std::nullopt
                                             : posix::ProcessDirectory());
    return full ? OemText(std::move(*full)) : path;
  }
  if (IsAlreadyFull(text)) return OemText(std::string(text));
  // A path from a drive's root or a share's needs no current directory, so
  // the system is not asked for one.
  const bool fromRoot =
      text.size() >= 2 &&
      ((posix::IsSeparator(text[0]) && posix::IsSeparator(text[1])) ||
       (text.size() >= 3 && posix::IsDriveLetter(text[0]) && text[1] == ':' &&
        posix::IsSeparator(text[2])));
  std::optional<std::string> cwd;
  if (!fromRoot) {
    if (std::optional<OemText> current = posix::CurrentDirectory()) {
      cwd = std::move(*current).str();
    }
  }
  std::optional<std::string> full = posix::MakeFullPath(path.str(), cwd);
  return full ? OemText(std::move(*full)) : path;
}

}  // namespace tavrin::platform
