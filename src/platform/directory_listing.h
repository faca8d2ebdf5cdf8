// The narrow view of the file system that the directory searches need:
// listing one directory's subdirectories or files by a pattern, telling
// which subdirectories are links, whether a path exists, and the logical
// drives with their types. Paths and names are in the OEM code page, as the
// host sets the file functions.
//
// The searches take these services as parameters, so that the same code
// runs over the system (the functions below) and over an in-memory tree in
// tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace tavrin::platform {

enum class EntryKind { Directories, Files };

// A subdirectory as a listing reports it. A link is a directory that leads
// elsewhere (a reparse point: a junction or a symbolic link); it may lead to
// one of its own parents, so a walk of a tree lists it but does not enter it.
struct ListedDirectory {
  OemText name;
  bool link = false;
};

class DirectoryListing {
 public:
  virtual ~DirectoryListing() = default;

  // The names of the entries of directory of the given kind whose names
  // match pattern ("*" and "?", matched as the system's own directory
  // search matches them), in the order the system lists them; "." and ".."
  // never. The directory may end with a separator or not: one is put in
  // front of the pattern when it is missing. A directory that cannot be
  // listed (missing, not a directory, no access) gives an empty list.
  virtual std::vector<OemText> List(const OemText& directory,
                                    const OemText& pattern,
                                    EntryKind kind) const = 0;

  // The subdirectories that List gives for the pattern, in its order, each
  // with whether it is a link.
  virtual std::vector<ListedDirectory> ListDirectories(
      const OemText& directory, const OemText& pattern) const = 0;

  // PathFileExistsA: a file or directory exists at the path.
  virtual bool Exists(const OemText& path) const = 0;

  // A pass that answers Exists for many paths in a row, valid while one
  // listing is made; this one asks Exists for each path, the system's own
  // may answer later paths in a folder from one look at it.
  virtual std::unique_ptr<PathExistencePass> NewExistencePass() const;
};

// The pass of a listing that has no quicker way: each path asked of its
// Exists.
class ListingExistencePass final : public PathExistencePass {
 public:
  explicit ListingExistencePass(const DirectoryListing& files)
      : files_(files) {}
  bool Exists(const OemText& path) override { return files_.Exists(path); }

 private:
  const DirectoryListing& files_;
};

inline std::unique_ptr<PathExistencePass> DirectoryListing::NewExistencePass()
    const {
  return std::make_unique<ListingExistencePass>(*this);
}

// A listing made of one primitive, the entries of a kind as the system's
// directory search reports them; the system listings of both platforms are
// this.
class FoundFileListing : public DirectoryListing {
 public:
  std::vector<OemText> List(const OemText& directory, const OemText& pattern,
                            EntryKind kind) const override {
    std::vector<FoundFile> found = Found(directory, pattern, kind);
    std::vector<OemText> names;
    names.reserve(found.size());
    for (FoundFile& f : found) names.push_back(std::move(f.name));
    return names;
  }

  std::vector<ListedDirectory> ListDirectories(
      const OemText& directory, const OemText& pattern) const override {
    std::vector<FoundFile> found =
        Found(directory, pattern, EntryKind::Directories);
    std::vector<ListedDirectory> directories;
    directories.reserve(found.size());
    for (FoundFile& f : found) {
      const bool link = f.IsLink();
      directories.push_back({std::move(f.name), link});
    }
    return directories;
  }

 protected:
  // The entries of directory of the kind whose names match pattern, in the
  // system's order, "." and ".." left out; empty when it cannot be listed.
  virtual std::vector<FoundFile> Found(const OemText& directory,
                                       const OemText& pattern,
                                       EntryKind kind) const = 0;
};

class DriveList {
 public:
  virtual ~DriveList() = default;

  // GetLogicalDrives: bit 0 is A:, bit 25 is Z:.
  virtual std::uint32_t LogicalDrives() const = 0;
  // GetDriveTypeA of a root such as "C:\"; the DRIVE_* numbers of
  // platform/file_system.h.
  virtual unsigned DriveType(const OemText& root) const = 0;
};

// The system's file functions; live as long as the process.
const DirectoryListing& SystemDirectoryListing();
const DriveList& SystemDriveList();

}  // namespace tavrin::platform
