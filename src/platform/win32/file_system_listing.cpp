// The directory-search services over the system's ANSI file calls (OEM names
// once the process has asked for them): one FindFirstFileA/FindNextFileA
// pass per listing, the wanted kind kept, "." and ".." dropped.
#include <shlwapi.h>
#include <windows.h>

#include <memory>
#include <string_view>
#include <type_traits>

#include "platform/directory_listing.h"
#include "platform/file_system.h"

namespace tavrin::platform {

namespace {

struct FindCloser {
  void operator()(HANDLE handle) const { FindClose(handle); }
};
using FindHolder = std::unique_ptr<std::remove_pointer_t<HANDLE>, FindCloser>;

bool EndsWithSeparator(std::string_view text) {
  return !text.empty() && (text.back() == '\\' || text.back() == '/');
}

bool IsDotEntry(const char* name) {
  return name[0] == '.' &&
         (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// The entries of directory of the kind that match pattern: one
// FindFirstFileA/FindNextFileA pass, "." and ".." dropped.
std::vector<FoundFile> FoundEntries(const OemText& directory,
                                    const OemText& pattern, EntryKind kind) {
  std::vector<FoundFile> found;
  const std::string_view dir(directory.c_str());
  std::string searchPath(dir);
  if (!EndsWithSeparator(dir)) searchPath.push_back('\\');
  searchPath.append(pattern.c_str());
  WIN32_FIND_DATAA data;
  HANDLE first = FindFirstFileA(
      FullPathName(OemText(std::move(searchPath))).c_str(), &data);
  if (first == INVALID_HANDLE_VALUE) return found;
  FindHolder search(first);
  const bool wantDirectories = kind == EntryKind::Directories;
  do {
    const bool isDirectory =
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (isDirectory == wantDirectories && !IsDotEntry(data.cFileName)) {
      found.push_back({OemText(data.cFileName), data.dwFileAttributes});
    }
  } while (FindNextFileA(search.get(), &data));
  return found;
}

class Win32DirectoryListing final : public FoundFileListing {
 public:
  std::unique_ptr<PathExistencePass> NewExistencePass() const override {
    return NewPathExistencePass();
  }
  bool Exists(const OemText& path) const override {
    return PathFileExistsA(path.c_str()) != FALSE;
  }

 protected:
  std::vector<FoundFile> Found(const OemText& directory, const OemText& pattern,
                               EntryKind kind) const override {
    return FoundEntries(directory, pattern, kind);
  }
};

class Win32DriveList final : public DriveList {
 public:
  std::uint32_t LogicalDrives() const override { return GetLogicalDrives(); }
  unsigned DriveType(const OemText& root) const override {
    return GetDriveTypeA(root.c_str());
  }
};

}  // namespace

const DirectoryListing& SystemDirectoryListing() {
  // Made on first use and never destroyed, so unloading runs no static
  // destructor.
  static const DirectoryListing* const listing = new Win32DirectoryListing;
  return *listing;
}

const DriveList& SystemDriveList() {
  static const DriveList* const drives = new Win32DriveList;
  return *drives;
}

}  // namespace tavrin::platform
