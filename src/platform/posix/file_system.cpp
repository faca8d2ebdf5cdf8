// Windows file functions over the Linux file system. Names are looked up
// exactly first and, when that misses, without regard to letter case, name
// by name; Linux names are UTF-8 and cross into OEM here.
#include "platform/file_system.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/path_text.h"
#include "platform/posix/code_page_internal.h"
#include "platform/posix/file_system_internal.h"
#include "platform/unicode_text.h"

namespace tavrin::platform {

namespace {

constexpr std::uint32_t kAttributeReadOnly = 0x01;
constexpr std::uint32_t kAttributeHidden = 0x02;
constexpr std::uint32_t kAttributeDirectory = 0x10;
constexpr std::uint32_t kAttributeArchive = 0x20;
constexpr std::uint32_t kAttributeReparsePoint = 0x400;
constexpr unsigned kDriveNoRoot = 1;

std::u32string Folded(std::u32string text) {
  for (char32_t& c : text) c = posix::UpperCase(c);
  return text;
}

std::string JoinUnix(const std::string& dir, const std::string& name) {
  return dir == "/" ? dir + name : dir + "/" + name;
}

// The entry of dir whose upper-cased name is foldedName.
std::optional<std::string> FindNameIgnoringCase(
    const std::string& dir, const std::u32string& foldedName) {
  posix::DirHolder handle(opendir(dir.c_str()));
  if (!handle) return std::nullopt;
  while (const dirent* entry = readdir(handle.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (Folded(DecodeUtf8Replacing(name)) == foldedName) return name;
  }
  return std::nullopt;
}

// The drive or share a full Windows path ("X:\..." or "\\server\share...")
// starts on, with *names set to where the names after its root begin; null
// for paths off the drive table.
const posix::Drive* MappedRoot(std::string_view full, std::size_t* names) {
  if (full.size() >= 3 && full[1] == ':' && full[2] == '\\') {
    *names = 3;
    return posix::FindDrive(full[0]);
  }
  if (full.size() < 5 || full[0] != '\\' || full[1] != '\\') return nullptr;
  const std::size_t serverEnd = full.find('\\', 2);
  if (serverEnd == std::string_view::npos || serverEnd == 2) return nullptr;
  std::size_t shareEnd = full.find('\\', serverEnd + 1);
  if (shareEnd == std::string_view::npos) shareEnd = full.size();
  if (shareEnd == serverEnd + 1) return nullptr;
  *names = shareEnd + 1;
  return posix::FindShare(full.substr(2, serverEnd - 2),
                          full.substr(serverEnd + 1, shareEnd - serverEnd - 1));
}

// Whether a full Windows path names the folder of the network ("\\") or of
// a server ("\\server", "\\server\"), with *server set to the server's
// name (empty for the network's folder). Wine keeps each share as a link in
// a folder of its server, and the servers in one folder, so these are
// folders too.
bool IsNetworkFolder(std::string_view full, std::string_view* server) {
  if (posix::kNativePaths) return false;
  if (full.size() < 2 || full[0] != '\\' || full[1] != '\\') return false;
  std::string_view name = full.substr(2);
  if (!name.empty() && name.back() == '\\') name.remove_suffix(1);
  if (name.find('\\') != std::string_view::npos) return false;
  if (name.empty() && full.size() > 2) return false;
  *server = name;
  return true;
}

// The Linux path of a full Windows path on a drive or a share, each name
// resolved as the
// system resolves it; names that do not exist are kept as they are, so the
// result then names nothing. Nothing for paths off the mapped drives. With
// POSIX paths the path is its own Linux path: both pages are UTF-8 there.
std::optional<std::string> ToUnixPath(const OemText& full) {
  if (posix::kNativePaths) return full.str();
  std::size_t i = 0;
  const posix::Drive* drive = MappedRoot(full.view(), &i);
  if (drive == nullptr) return std::nullopt;
  std::string path = drive->root;
  bool found = true;
  while (i < full.size()) {
    std::size_t end = full.view().find('\\', i);
    if (end == std::string_view::npos) end = full.size();
    if (end > i) {
      const OemText oemName = full.substr(i, end - i);
      const std::string exact = JoinUnix(path, posix::OemToUtf8(oemName).str());
      struct stat st;
      if (!found || lstat(exact.c_str(), &st) == 0) {
        path = exact;
      } else {
        std::optional<std::string> name =
            FindNameIgnoringCase(path, Folded(posix::OemToUnicode(oemName)));
        found = name.has_value();
        path = found ? JoinUnix(path, *name) : exact;
      }
    }
    i = end + 1;
  }
  return path;
}

// Matches a name as the system's directory search does. "?" takes one
// character. A run of "*" skips ahead to the next place where the mask's
// following character occurs; when a character then fails to match, the
// search goes on from the next such place. When the mask's last character
// is a letter that matches but the name goes on, the mask restarts after
// the star at the same place in the name; when it is a "?", the match
// fails. Dots and stars left over once the name is used up match nothing,
// so "a.*" finds "a". A "?" right after a star is looked for as a
// character, which no name holds: "*?" finds nothing, as on the system.
template <typename Char>
bool MatchesMask(std::basic_string_view<Char> name,
                 std::basic_string_view<Char> mask) {
  constexpr std::size_t kNone = std::basic_string_view<Char>::npos;
  std::size_t n = 0;
  std::size_t m = 0;
  std::size_t star = kNone;  // the mask position after the last star
  std::size_t retry = 0;     // the name position that star last took
  auto skipTo = [&name](std::size_t from, Char wanted) {
    while (from < name.size() && name[from] != wanted) ++from;
    return from;
  };
  while (n < name.size() && m < mask.size()) {
    if (mask[m] == '*') {
      while (m < mask.size() && mask[m] == '*') ++m;
      if (m == mask.size()) return true;
      star = m;
      n = retry = skipTo(n, mask[m]);
    } else if (mask[m] == '?') {
      ++m;
      ++n;
    } else if (mask[m] == name[n]) {
      ++m;
      ++n;
      if (m == mask.size() && n < name.size() && star != kNone) m = star;
    } else if (star != kNone) {
      m = star;
      n = retry = skipTo(retry + 1, mask[star]);
    } else {
      return false;
    }
  }
  while (m < mask.size() && (mask[m] == '.' || mask[m] == '*')) ++m;
  return n == name.size() && m == mask.size();
}

bool MatchesMask(const std::u32string& name, const std::u32string& mask) {
  return MatchesMask<char32_t>(name, mask);
}

std::string UpperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
  }
  return text;
}

// A directory search's pattern, upper-cased once for all the names it is
// matched against.
class FoldedMask {
 public:
  explicit FoldedMask(const OemText& oemPattern)
      : wide_(Folded(posix::OemToUnicode(oemPattern))),
        ascii_(posix::IsPlainAscii(oemPattern.view())),
        narrow_(ascii_ ? UpperAscii(oemPattern.str()) : std::string()),
        all_(oemPattern.view() == "*") {}

  // name is the entry's UTF-8 name, key its FoldedKey.
  bool Matches(const std::string& name, const std::string& key) const {
    if (all_) return true;
    if (ascii_ && posix::IsPlainAscii(name))
      return MatchesMask<char>(key, narrow_);
    return MatchesMask<char32_t>(Folded(DecodeUtf8Replacing(name)), wide_);
  }

 private:
  std::u32string wide_;
  bool ascii_;
  std::string narrow_;
  bool all_;  // "*" takes every name
};

struct Entry {
  std::string key;
  FoundFile file;
};

// The entry's attributes as the system reports them; false for a link that
// leads nowhere, which the system does not list.
bool ReadAttributes(const std::string& path, const std::string& name,
                    std::uint32_t* attributes) {
  struct stat target;
  if (stat(path.c_str(), &target) != 0) return false;
  struct stat own;
  const bool link = lstat(path.c_str(), &own) == 0 && S_ISLNK(own.st_mode);
  std::uint32_t a = 0;
  if (S_ISDIR(target.st_mode)) {
    a = kAttributeDirectory | (link ? kAttributeReparsePoint : 0);
  } else {
    a = kAttributeArchive;
    if ((target.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
      a |= kAttributeReadOnly;
  }
  if (name[0] == '.') a |= kAttributeHidden;
  *attributes = a;
  return true;
}

// The root holds no "." and "..".
bool IsDriveRoot(const OemText& fullDir) {
  return posix::kNativePaths ? fullDir.view() == "/" : fullDir.size() == 3;
}

// Whether an entry of the kind that d_type gives can be one of the wanted
// kind. A link or an entry of unknown type has to be looked at.
bool MayBeWanted(unsigned char type, posix::Entries wanted) {
  switch (wanted) {
    case posix::Entries::All:
      return true;
    case posix::Entries::DirectoriesOnly:
      return type != DT_REG;
    case posix::Entries::FilesOnly:
      return type != DT_DIR;
  }
  return true;
}

bool IsWanted(const FoundFile& file, posix::Entries wanted) {
  switch (wanted) {
    case posix::Entries::All:
      return true;
    case posix::Entries::DirectoriesOnly:
      return file.IsDirectory();
    case posix::Entries::FilesOnly:
      return !file.IsDirectory();
  }
  return true;
}

// Appends the entries in the order the system lists a directory: that of
// their upper-cased names.
void AppendInListingOrder(std::vector<Entry>* entries,
                          std::vector<FoundFile>* found) {
  std::sort(entries->begin(), entries->end(),
            [](const Entry& a, const Entry& b) {
              const int order = a.key.compare(b.key);
              return order != 0 ? order < 0 : a.file.name < b.file.name;
            });
  found->reserve(found->size() + entries->size());
  for (Entry& e : *entries) found->push_back(std::move(e.file));
}

// The folder of a server lists its shares whose folders exist, each as a
// link to a directory, as Wine lists the links it keeps them as. The folder
// of the network lists nothing; a server without shares is no folder.
bool ReadServerFolder(std::string_view server, const FoldedMask& mask,
                      posix::Entries wanted, std::vector<FoundFile>* found) {
  if (server.empty() || !posix::MapsShareOn(server)) return false;
  if (wanted == posix::Entries::FilesOnly) return true;
  std::vector<Entry> entries;
  for (const posix::Drive& d : posix::Drives()) {
    if (!posix::IsShareOn(d, server)) continue;
    // The table names its shares in the page of the Windows paths.
    const OemText name{std::string(posix::ShareName(d))};
    const std::string utf8Name = posix::IsPlainAscii(name.view())
                                     ? name.str()
                                     : posix::OemToUtf8(name).str();
    std::string key = posix::FoldedKey(utf8Name);
    struct stat st;
    if (!mask.Matches(utf8Name, key) || stat(d.root.c_str(), &st) != 0 ||
        !S_ISDIR(st.st_mode)) {
      continue;
    }
    std::uint32_t attributes = kAttributeDirectory | kAttributeReparsePoint;
    if (name.view()[0] == '.') attributes |= kAttributeHidden;
    entries.push_back({std::move(key), FoundFile{name, attributes}});
  }
  AppendInListingOrder(&entries, found);
  return true;
}

// Stats a full path on a drive the way the name-by-name lookup would,
// with at most two calls when the path's folder exists as written: the path
// as written, which the lookup would find name by name too; when that names
// nothing, the folder, whose kept entries then tell whether the last name
// exists in another letter case (and only then is that entry stat'ed). An
// entry of exactly the name that did not stat is a link that leads
// nowhere, which the lookup takes as it is. *found tells whether st was
// filled; false when the answer needs the name-by-name lookup.
bool StatDrivePath(const OemText& full, struct stat* st, bool* found) {
  if (full.size() < 3 || full.view()[1] != ':') return false;
  const std::optional<std::string> exact = posix::ExactUnixPath(full);
  if (!exact) return false;
  if (stat(exact->c_str(), st) == 0) {
    *found = true;
    return true;
  }
  if (errno != ENOENT) return false;
  const std::size_t slash = exact->rfind('/');
  if (slash == std::string::npos || slash + 1 == exact->size()) return false;
  const std::string dir = slash == 0 ? "/" : exact->substr(0, slash);
  struct stat dirStatus;
  if (stat(dir.c_str(), &dirStatus) != 0 || !S_ISDIR(dirStatus.st_mode)) {
    return false;
  }
  const std::shared_ptr<const posix::DirectoryNames> names =
      posix::CurrentDirectoryNames(dir, dirStatus);
  if (!names) return false;
  const std::string name = exact->substr(slash + 1);
  const std::string* other =
      names->exact.count(name) != 0 ? nullptr : names->FindIgnoringCase(name);
  *found = other != nullptr && stat(JoinUnix(dir, *other).c_str(), st) == 0;
  return true;
}

}  // namespace

namespace posix {

bool HasInvalidCharacters(std::string_view path) {
  // POSIX names hold any character but "/" and NUL.
  if (posix::kNativePaths) return false;
  for (char c : path) {
    switch (c) {
      case '*':
      case '?':
      case '"':
      case '<':
      case '>':
      case '|':
        return true;
      default:
        break;
    }
  }
  return false;
}

bool IsPlainAscii(std::string_view text) {
  for (char c : text) {
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

std::string FoldedKey(const std::string& utf8Name) {
  if (IsPlainAscii(utf8Name)) return UpperAscii(utf8Name);
  return EncodeUtf8(Folded(DecodeUtf8Replacing(utf8Name)));
}

// With POSIX paths the path is its own Linux path: both pages are UTF-8
// there.
std::optional<std::string> ExactUnixPath(const OemText& full) {
  if (posix::kNativePaths) return full.str();
  std::size_t i = 0;
  const posix::Drive* drive = MappedRoot(full.view(), &i);
  if (drive == nullptr) return std::nullopt;
  std::string path = drive->root;
  path.reserve(path.size() + full.size());
  while (i < full.size()) {
    std::size_t end = full.view().find('\\', i);
    if (end == std::string_view::npos) end = full.size();
    if (end > i) {
      const std::string_view oemName = full.view().substr(i, end - i);
      if (path.back() != '/') path.push_back('/');
      if (IsPlainAscii(oemName)) {
        path.append(oemName);
      } else {
        path.append(posix::OemToUtf8(full.substr(i, end - i)).str());
      }
    }
    i = end + 1;
  }
  return path;
}

bool ReadDirectory(const OemText& fullDir, const OemText& pattern,
                   Entries wanted, std::vector<FoundFile>* found) {
  if (HasInvalidCharacters(fullDir.view())) return false;
  const FoldedMask mask(pattern);
  std::string_view server;
  if (IsNetworkFolder(fullDir.view(), &server)) {
    return ReadServerFolder(server, mask, wanted, found);
  }
  std::string unixDir;
  DirHolder handle = OpenDirectory(fullDir, &unixDir);
  if (!handle) return false;

  std::vector<Entry> entries;
  entries.reserve(8);
  while (const dirent* entry = readdir(handle.get())) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (!MayBeWanted(entry->d_type, wanted)) continue;
    std::string key = FoldedKey(name);
    if (!mask.Matches(name, key)) continue;
    std::uint32_t attributes = 0;
    if (entry->d_type == DT_DIR) {
      // A directory itself, not a link to one: nothing to ask the system.
      attributes =
          kAttributeDirectory | (name[0] == '.' ? kAttributeHidden : 0);
    } else if (!ReadAttributes(JoinUnix(unixDir, name), name, &attributes)) {
      continue;
    }
    OemText oemName = IsPlainAscii(name) ? OemText(std::move(name))
                                         : Utf8ToOem(Utf8Text(std::move(name)));
    FoundFile file{std::move(oemName), attributes};
    if (!IsWanted(file, wanted)) continue;
    entries.push_back({std::move(key), std::move(file)});
  }
  AppendInListingOrder(&entries, found);
  return true;
}

// The path as written is tried first: when it opens, the name-by-name
// lookup would have found each name exactly too, so that lookup is needed
// only when a name differs in letter case.
DirHolder OpenDirectory(const OemText& fullDir, std::string* unixDir) {
  if (std::optional<std::string> exact = posix::ExactUnixPath(fullDir)) {
    DirHolder handle(opendir(exact->c_str()));
    if (handle) {
      *unixDir = std::move(*exact);
      return handle;
    }
  }
  std::optional<std::string> resolved = ToUnixPath(fullDir);
  if (!resolved) return nullptr;
  DirHolder handle(opendir(resolved->c_str()));
  if (handle) *unixDir = std::move(*resolved);
  return handle;
}

std::optional<std::string> UnixPathOf(const OemText& path) {
  const std::string_view text(path.c_str());
  if (text.empty() || HasInvalidCharacters(text)) return std::nullopt;
  return ToUnixPath(FullPathName(OemText(std::string(text))));
}

}  // namespace posix

bool PathExists(const OemText& path) {
  const std::string_view text(path.c_str());
  if (text.empty() || posix::HasInvalidCharacters(text)) return false;
  return posix::FullPathExists(FullPathName(OemText(std::string(text))));
}

bool posix::FullPathExists(const OemText& full) {
  std::string_view server;
  if (IsNetworkFolder(full.view(), &server)) return posix::MapsShareOn(server);
  struct stat st;
  bool found = false;
  if (!StatDrivePath(full, &st, &found)) {
    const std::optional<std::string> unixPath = ToUnixPath(full);
    found = unixPath && stat(unixPath->c_str(), &st) == 0;
  }
  // A trailing separator asks for a directory.
  return found && (full.view().back() != kPathSeparator || S_ISDIR(st.st_mode));
}

std::vector<FoundFile> FindFiles(const OemText& searchPath) {
  std::vector<FoundFile> found;
  const std::string_view text(searchPath.c_str());
  if (text.empty()) return found;
  const OemText full = FullPathName(OemText(std::string(text)));
  const std::size_t cut = full.view().rfind(kPathSeparator);
  if (cut == std::string_view::npos || cut + 1 == full.size()) return found;
  const OemText dir = full.substr(0, cut + 1);
  const OemText pattern = full.substr(cut + 1);
  std::vector<FoundFile> entries;
  if (!posix::ReadDirectory(dir, pattern, posix::Entries::All, &entries))
    return found;
  if (!IsDriveRoot(dir)) {
    const std::u32string mask = Folded(posix::OemToUnicode(pattern));
    if (MatchesMask(U".", mask)) {
      found.push_back({OemText("."), kAttributeDirectory});
    }
    if (MatchesMask(U"..", mask)) {
      found.push_back({OemText(".."), kAttributeDirectory});
    }
  }
  if (found.empty()) return entries;
  found.insert(found.end(), std::make_move_iterator(entries.begin()),
               std::make_move_iterator(entries.end()));
  return found;
}

std::uint32_t LogicalDrives() {
  // One root and no drives: drive masks find nothing.
  if (posix::kNativePaths) return 0;
  std::uint32_t bits = 0;
  for (const posix::Drive& d : posix::Drives()) {
    if (d.letter != 0) bits |= 1u << (d.letter - 'A');
  }
  return bits;
}

// The system looks at the drive letter alone: "Z:", "Z:\" and "Z:\tmp" are
// all drive Z:.
unsigned DriveType(const OemText& root) {
  const std::string_view text(root.c_str());
  if (posix::kNativePaths || text.size() < 2 || text[1] != ':') {
    return kDriveNoRoot;
  }
  const posix::Drive* drive = posix::FindDrive(text[0]);
  return drive != nullptr ? drive->type : kDriveNoRoot;
}

void UseOemFileApis() {}

}  // namespace tavrin::platform
