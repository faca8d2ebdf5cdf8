// The Windows view of the Linux file system: drive letters mapped to
// directories, full Windows paths and their Linux counterparts. Private to
// src/platform/posix.
#pragma once

#include <optional>

#include <string>
#include <vector>
#include "platform/file_system.h"

namespace tavrin::platform::posix {

struct Drive {
  char letter;       // upper case
  std::string root;  // Linux directory, no trailing "/" except for "/"
};

// The drive table of $TAVRIN_DRIVES ("C=/home/me/c,Z=/"; entries that are
// not a letter, "=" and an absolute directory are skipped, the first entry
// for a letter counts), or Z: on "/" when the variable is unset or empty.
std::vector<Drive> ParseDriveTable(const char* table);
// The table of the current $TAVRIN_DRIVES, parsed again only when the
// variable changes.
const std::vector<Drive>& Drives();
const Drive* FindDrive(char letter);

// The process's working directory as a full Windows path in OEM ("Z:\tmp"),
// through the drive whose directory holds it most closely; nothing when no
// drive holds it.
std::optional<std::string> CurrentDirectory();

// The Windows path (OEM) of a Linux path, through the drive whose directory
// holds it most closely; nothing when no drive holds it.
std::optional<std::string> WindowsPathOf(const std::string& unixPath);

// The Linux path of a Windows path (OEM), made full and each name resolved
// as the system resolves it; nothing for paths off the mapped drives.
std::optional<std::string> UnixPathOf(const std::string& path);

// GetFullPathNameA over a given current directory (a full Windows path or
// nothing); nothing when the path cannot be made full.
std::optional<std::string> MakeFullPath(const std::string& path,
                                        const std::optional<std::string>& cwd);

// Which entries a directory read keeps.
enum class Entries { All, DirectoriesOnly, FilesOnly };

// The entries of the directory fullDir (a full Windows path ending with
// "") of the wanted kind whose names match pattern as the system's
// directory search matches them, in the system's order, "." and ".." left
// out, appended to *found. False when the directory cannot be opened.
bool ReadDirectory(const std::string& fullDir, const std::string& pattern,
                   Entries wanted, std::vector<FoundFile>* found);

}  // namespace tavrin::platform::posix
