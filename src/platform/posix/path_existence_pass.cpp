// Existence tests of many paths in one pass over the Linux file system. The
// first path in a folder is tested as PathExists tests it; when a second one
// in the same folder comes, the folder is read once, and that path and every
// later one in it are answered from the entries read (their names and
// types), so that a catalog of many shortcuts into a few folders costs a few
// folder reads instead of a lookup per path. The entries serve the pass
// alone: a pass made later reads the folders again.
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/file_system.h"
#include "platform/path_text.h"
#include "platform/posix/code_page_internal.h"
#include "platform/posix/file_system_internal.h"

namespace tavrin::platform {

namespace {

// One folder's entries as one read found them.
class FolderEntries {
 public:
  // Reads the opened folder, whose Linux path is unixDir. False when it
  // cannot be read, or its entries cannot be looked at (a folder that may
  // be read but not searched): PathExists then finds none of them, and each
  // path in the folder is left to it.
  bool Read(posix::DirHolder handle, std::string unixDir);

  // Whether the entry named utf8Name exists as PathExists finds it: by its
  // name as written, else (for Windows paths) in another letter case; a
  // link when it leads somewhere; a directory when one is asked for.
  bool Holds(const std::string& utf8Name, bool directory);

 private:
  struct Entry {
    unsigned char type;  // d_type
    std::size_t order;   // its place in the read
  };
  using Entries = std::unordered_map<std::string, Entry>;

  // The entry whose name is utf8Name without regard to letter case, the
  // first of the read that is, as a lookup name by name meets them; none
  // when none is.
  Entries::const_iterator FindIgnoringCase(const std::string& utf8Name);
  std::string PathOf(const std::string& utf8Name) const {
    return dir_.back() == '/' ? dir_ + utf8Name : dir_ + "/" + utf8Name;
  }
  std::size_t PathLength(const std::string& utf8Name) const {
    return dir_.size() + (dir_.back() == '/' ? 0 : 1) + utf8Name.size();
  }

  std::string dir_;
  Entries entries_;
  // Each FoldedKey with the first entry that has it; filled on the first
  // name not found as written.
  std::unordered_map<std::string, Entries::const_iterator> byFoldedName_;
  bool folded_ = false;
};

bool FolderEntries::Read(posix::DirHolder handle, std::string unixDir) {
  for (;;) {
    // Only readdir may set it: the end of the folder leaves it as it was.
    errno = 0;
    const dirent* entry = readdir(handle.get());
    if (entry == nullptr) break;
    const std::string_view name(entry->d_name);
    if (name == "." || name == "..") continue;
    entries_.emplace(name, Entry{entry->d_type, entries_.size()});
  }
  if (errno != 0) return false;
  struct stat st;
  if (!entries_.empty() &&
      fstatat(dirfd(handle.get()), entries_.begin()->first.c_str(), &st,
              AT_SYMLINK_NOFOLLOW) != 0 &&
      errno == EACCES) {
    return false;
  }
  dir_ = std::move(unixDir);
  return true;
}

FolderEntries::Entries::const_iterator FolderEntries::FindIgnoringCase(
    const std::string& utf8Name) {
  if (!folded_) {
    for (auto it = entries_.cbegin(); it != entries_.cend(); ++it) {
      const auto [kept, fresh] =
          byFoldedName_.try_emplace(posix::FoldedKey(it->first), it);
      if (!fresh && it->second.order < kept->second->second.order) {
        kept->second = it;
      }
    }
    folded_ = true;
  }
  const auto found = byFoldedName_.find(posix::FoldedKey(utf8Name));
  return found != byFoldedName_.end() ? found->second : entries_.cend();
}

bool FolderEntries::Holds(const std::string& utf8Name, bool directory) {
  Entries::const_iterator found = entries_.find(utf8Name);
  if (found == entries_.end()) {
    if (posix::kNativePaths) return false;
    found = FindIgnoringCase(utf8Name);
    if (found == entries_.end()) return false;
  }
  // A path too long for the system's calls names nothing they find.
  if (PathLength(found->first) >= PATH_MAX) return false;
  switch (found->second.type) {
    case DT_DIR:
      return true;
    case DT_LNK:
    case DT_UNKNOWN: {
      // Where a link leads, or what the file system did not tell.
      struct stat st;
      return stat(PathOf(found->first).c_str(), &st) == 0 &&
             (!directory || S_ISDIR(st.st_mode));
    }
    default:
      return !directory;
  }
}

enum class FolderState {
  TestedOnce,  // one path in it tested on its own
  Read,
  Unread,  // could not be read: each path in it is tested on its own
};

struct Folder {
  FolderState state = FolderState::TestedOnce;
  FolderEntries entries;
};

class FolderReadingPass final : public PathExistencePass {
 public:
  bool Exists(const OemText& path) override;

 private:
  // By their full paths, each with its trailing separator (the bytes of
  // the OEM path).
  std::unordered_map<std::string, Folder> folders_;
};

bool FolderReadingPass::Exists(const OemText& path) {
  const std::string_view text(path.c_str());
  if (text.empty() || posix::HasInvalidCharacters(text)) return false;
  const OemText full = FullPathName(OemText(std::string(text)));
  // A trailing separator asks for a directory.
  const bool directory = full.view().back() == kPathSeparator;
  const std::size_t end = directory ? full.size() - 1 : full.size();
  const std::size_t cut = end == 0 ? std::string_view::npos
                                   : full.view().rfind(kPathSeparator, end - 1);
  if (cut == std::string_view::npos || cut + 1 == end)
    return posix::FullPathExists(full);

  const OemText folderPath = full.substr(0, cut + 1);
  const auto [at, first] = folders_.try_emplace(folderPath.str());
  Folder& folder = at->second;
  if (first) return posix::FullPathExists(full);
  if (folder.state == FolderState::TestedOnce) {
    // The folder as the name-by-name lookup finds it.
    std::string unixDir;
    posix::DirHolder handle = posix::OpenDirectory(folderPath, &unixDir);
    folder.state =
        handle && folder.entries.Read(std::move(handle), std::move(unixDir))
            ? FolderState::Read
            : FolderState::Unread;
  }
  if (folder.state == FolderState::Unread) return posix::FullPathExists(full);

  const OemText name = full.substr(cut + 1, end - cut - 1);
  // With POSIX paths the name is its own: both pages are UTF-8 there.
  const std::string utf8Name =
      posix::kNativePaths || posix::IsPlainAscii(name.view())
          ? name.str()
          : posix::OemToUtf8(name).str();
  return folder.entries.Holds(utf8Name, directory);
}

}  // namespace

std::unique_ptr<PathExistencePass> NewPathExistencePass() {
  return std::make_unique<FolderReadingPass>();
}

}  // namespace tavrin::platform
