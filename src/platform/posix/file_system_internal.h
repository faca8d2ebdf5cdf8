// The Windows view of the Linux file system: drive letters mapped to
// directories, full Windows paths and their Linux counterparts. Private to
// src/platform/posix.
#pragma once

#include <dirent.h>
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>
#include "platform/file_system.h"

namespace tavrin::platform::posix {

// The build for the Linux host takes paths as the system writes them: the
// Windows paths below are then POSIX paths, each its own Linux path, with
// no drives and no shares.
#if defined(TAVRIN_NATIVE_POSIX)
constexpr bool kNativePaths = true;
#else
constexpr bool kNativePaths = false;
#endif

// A POSIX path made full: relative to cwd unless it starts with "/", runs
// of "/" taken as one, "." dropped and ".." taking the name before it away
// (never above "/"), a trailing "/" kept when written. Nothing for an empty
// text, or a relative one without cwd.
std::optional<std::string> FullPosixPath(const std::string& path,
                                         const std::optional<std::string>& cwd);
// The process's working directory as the system names it.
std::optional<std::string> ProcessDirectory();

// "\" and "/" both separate; a drive letter is A to Z in either case.
bool IsSeparator(char c);
bool IsDriveLetter(char c);

// A drive letter, or a network share, mapped to a Linux directory.
struct Drive {
  char letter;        // upper case; 0 for a share
  std::string share;  // a share's "server\share", as written
  std::string root;   // Linux directory, no trailing "/" except for "/"
  unsigned type;      // the DRIVE_* number GetDriveTypeA gives
};

// The drive table of $TAVRIN_DRIVES, entries separated by ",":
//   C=/home/me/c          a fixed drive
//   D:cdrom=/media/disc   a drive of the type Wine's drive configuration
//                         names: hd, floppy (removable), cdrom, network,
//                         ramdisk
//   \\server\share=/srv/x  the share \\server\share (a remote drive)
// Entries of another form, or whose directory is not absolute, are
// skipped; the first entry for a letter or share counts. Without the
// variable, or when it is empty, Z: is "/".
std::vector<Drive> ParseDriveTable(const char* table);
// The table of the current $TAVRIN_DRIVES, parsed again only when the
// variable changes.
const std::vector<Drive>& Drives();
const Drive* FindDrive(char letter);
// The share of a server and share name, letter case ignored.
const Drive* FindShare(std::string_view server, std::string_view share);
// Whether the entry is a share of the server (letter case ignored), or, for
// an empty server, a share at all.
bool IsShareOn(const Drive& drive, std::string_view server);
// Whether the table maps a share of the server, as IsShareOn takes it.
bool MapsShareOn(std::string_view server);
// A share's own name ("pub" of "srv\pub").
std::string_view ShareName(const Drive& share);

// The process's working directory as a full Windows path in OEM ("Z:\tmp"),
// through the drive whose directory holds it most closely; nothing when no
// drive holds it.
std::optional<OemText> CurrentDirectory();

// The Windows path (OEM) of a Linux path, through the drive whose directory
// holds it most closely; nothing when no drive holds it.
std::optional<OemText> WindowsPathOf(const std::string& unixPath);

// The Linux path of a Windows path (OEM), made full and each name resolved
// as the system resolves it; nothing for paths off the mapped drives.
std::optional<std::string> UnixPathOf(const OemText& path);

// GetFullPathNameA over a given current directory (a full Windows path or
// nothing); nothing when the path cannot be made full. The path's text is
// taken apart at its separators alone, the same in every page.
std::optional<std::string> MakeFullPath(const std::string& path,
                                        const std::optional<std::string>& cwd);

// Characters no Windows name may hold; "*" and "?" are wildcards, which only
// the last name of a search may carry. None for POSIX paths, whose names
// hold any character but "/" and NUL.
bool HasInvalidCharacters(std::string_view path);

// A name of printable ASCII characters only: the same text in UTF-8 and in
// every OEM page, and upper-cased letter by letter.
bool IsPlainAscii(std::string_view text);

// The upper-cased name in UTF-8 (of a UTF-8 name), whose byte order is the
// order of its characters: two names that differ only in letter case have
// the same key.
std::string FoldedKey(const std::string& utf8Name);

// The Linux path of a full Windows path on a drive or a share taken name by
// name as it is written; nothing for paths off the mapped drives.
std::optional<std::string> ExactUnixPath(const OemText& full);

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};
using DirHolder = std::unique_ptr<DIR, DirCloser>;

// Opens the directory of a full Windows path and tells its Linux path: as
// written when it opens so, else with its names resolved as the system
// resolves them. Null when it cannot be opened.
DirHolder OpenDirectory(const OemText& fullDir, std::string* unixDir);

// PathExists of a path already made full (and free of invalid characters).
bool FullPathExists(const OemText& full);

// Which entries a directory read keeps.
enum class Entries { All, DirectoriesOnly, FilesOnly };

// The entries of the directory fullDir (a full Windows path ending with
// "") of the wanted kind whose names match pattern as the system's
// directory search matches them, in the system's order, "." and ".." left
// out, appended to *found. False when the directory cannot be opened.
bool ReadDirectory(const OemText& fullDir, const OemText& pattern,
                   Entries wanted, std::vector<FoundFile>* found);

// The entries of a Linux directory as one listing found them (UTF-8 names,
// "." and ".." left out). Linux paths and names are bytes here, UTF-8 as
// the system keeps them; they cross into the OEM page only through the
// conversions of code_page_internal.h.
struct DirectoryNames {
  std::unordered_set<std::string> exact;
  // Each upper-cased name with the first entry of the listing that has it.
  std::unordered_map<std::u32string, std::string> byFoldedName;

  // The first entry whose name is utf8Name without regard to case; null
  // when none is.
  const std::string* FindIgnoringCase(const std::string& utf8Name) const;
};

// The entries of the Linux directory dir, whose status the caller has just
// read: a listing kept from before while it is known to be current, else
// one read now. Null when the directory cannot be read.
std::shared_ptr<const DirectoryNames> CurrentDirectoryNames(
    const std::string& dir, const struct stat& status);

}  // namespace tavrin::platform::posix
