// The file system as Windows paths see it, names in the OEM code page (the
// code page the host sets for file functions). On Windows these are the
// system calls; elsewhere drive letters and network shares map to
// directories through $TAVRIN_DRIVES ("C=/home/me/c,D:cdrom=/media/d,
// \\srv\docs=/srv/docs,Z=/"; default Z=/), "\" and "/" both
// separate, and lookups that miss by letter case are resolved
// case-insensitively, as Wine does.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/page_text.h"

namespace tavrin::platform {

// PathFileExistsA: a file or directory exists at the path.
bool PathExists(const OemText& path);

// PathExists for the many paths of one pass over them (one listing of the
// catalog panel), with the same answers. A pass may answer the later paths
// in a folder from one look at that folder; that look is taken during the
// pass and dropped with it, so each pass sees the file system as it is
// while the pass runs. Make one for each pass.
class PathExistencePass {
 public:
  virtual ~PathExistencePass() = default;
  virtual bool Exists(const OemText& path) = 0;
};
std::unique_ptr<PathExistencePass> NewPathExistencePass();

struct FoundFile {
  OemText name;                  // the entry's own name
  std::uint32_t attributes = 0;  // FILE_ATTRIBUTE_* bits
  bool IsDirectory() const { return (attributes & 0x10u) != 0; }
  // FILE_ATTRIBUTE_REPARSE_POINT: a junction or a symbolic link.
  bool IsLink() const { return (attributes & 0x400u) != 0; }
};

// FindFirstFileA/FindNextFileA over searchPath (a directory joined with a
// pattern of "*" and "?", matched without regard to case), "." and ".."
// included as the system reports them. A search path that finds nothing gives
// an empty list.
std::vector<FoundFile> FindFiles(const OemText& searchPath);

// GetFullPathNameA; the input unchanged when it cannot be made full.
OemText FullPathName(const OemText& path);

// GetLogicalDrives: bit 0 is A:, bit 25 is Z:.
std::uint32_t LogicalDrives();

// GetDriveTypeA of a root such as "C:\"; the DRIVE_* numbers
// (0 unknown, 1 no root, 2 removable, 3 fixed, 4 remote, 5 CD-ROM, 6 RAM).
unsigned DriveType(const OemText& root);
constexpr unsigned kDriveFixed = 3;

// PathCompactPathExA with flags 0, over the bytes of a single-byte page or
// of UTF-8 whichever page they are in: the text shortened to at most
// maxChars - 1 characters by replacing path components with "...". As on
// the system, only a text shorter than maxChars - 1 comes back whole; one
// of exactly maxChars - 1 characters is shortened too.
std::string CompactPath(const std::string& path, unsigned maxChars);

// SetFileApisToOEM: the file functions of this process take and give OEM
// names, as the host arranges for its plugins. Nothing to do where the
// file functions are not Windows's.
void UseOemFileApis();

}  // namespace tavrin::platform
