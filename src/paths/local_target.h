// Local and network targets: a path, possibly a mask, below which a
// sub-path may be searched. Texts are ANSI.
#pragma once

#include <string>

#include "platform/directory_listing.h"
#include "store/shortcut_value.h"

namespace tavrin::paths {

// The file system and the drives that local targets are searched in: the
// system's, unless a caller gives others.
struct FileServices {
  const platform::DirectoryListing& files = platform::SystemDirectoryListing();
  const platform::DriveList& drives = platform::SystemDriveList();
};

// Replaces target's path by the directory chosen among its candidates: the
// directories a mask path expands to (or the path itself), each replaced,
// when subPath is not empty, by what the sub-path search finds below it;
// sorted by byte value, several offered in a plain list. False when there
// is no candidate or the menu is cancelled; the path is then unchanged.
[[nodiscard]] bool ResolveLocalTarget(const FileServices& services,
                                      store::ShortcutTarget& target,
                                      const std::string& subPath);

}  // namespace tavrin::paths
