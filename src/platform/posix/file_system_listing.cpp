// The directory-search services over the stand-in file functions: a listing
// reads the directory once, keeps only the wanted kind and never reports "."
// or "..".
#include <cstdint>
#include <string_view>

#include "platform/directory_listing.h"
#include "platform/file_system.h"
#include "platform/path_text.h"
#include "platform/posix/file_system_internal.h"

namespace tavrin::platform {

namespace {

bool EndsWithSeparator(std::string_view text) {
  return !text.empty() && IsPathSeparator(text.back());
}

// The entries of directory of the kind that match pattern, as the listings
// report them.
std::vector<FoundFile> FoundEntries(const OemText& directory,
                                    const OemText& pattern, EntryKind kind) {
  std::vector<FoundFile> found;
  const std::string_view dir(directory.c_str());
  std::string searchPath(dir);
  if (!EndsWithSeparator(dir)) searchPath.push_back(kPathSeparator);
  searchPath.append(pattern.c_str());
  // The search path is made full as the system makes it; the pattern is
  // what follows its last separator.
  const OemText full = FullPathName(OemText(std::move(searchPath)));
  const std::size_t cut = full.view().rfind(kPathSeparator);
  if (cut == std::string_view::npos || cut + 1 == full.size()) return found;
  posix::ReadDirectory(full.substr(0, cut + 1), full.substr(cut + 1),
                       kind == EntryKind::Directories
                           ? posix::Entries::DirectoriesOnly
                           : posix::Entries::FilesOnly,
                       &found);
  return found;
}

class PosixDirectoryListing final : public FoundFileListing {
 public:
  std::unique_ptr<PathExistencePass> NewExistencePass() const override {
    return NewPathExistencePass();
  }
  bool Exists(const OemText& path) const override { return PathExists(path); }

 protected:
  std::vector<FoundFile> Found(const OemText& directory, const OemText& pattern,
                               EntryKind kind) const override {
    return FoundEntries(directory, pattern, kind);
  }
};

class PosixDriveList final : public DriveList {
 public:
  std::uint32_t LogicalDrives() const override {
    return platform::LogicalDrives();
  }
  unsigned DriveType(const OemText& root) const override {
    return platform::DriveType(root);
  }
};

}  // namespace

const DirectoryListing& SystemDirectoryListing() {
  // Made on first use and never destroyed, so unloading runs no static
  // destructor.
  static const DirectoryListing* const listing = new PosixDirectoryListing;
  return *listing;
}

const DriveList& SystemDriveList() {
  static const DriveList* const drives = new PosixDriveList;
  return *drives;
}

}  // namespace tavrin::platform
