// The process's current directory, against which the file functions resolve
// relative paths. Paths are Windows paths in the OEM code page, as for the
// other file functions (platform/file_system.h); elsewhere the directory is
// named through the drive table of the file stand-in.
#pragma once

#include "platform/page_text.h"

namespace tavrin::platform {

// GetCurrentDirectoryA: the full path; empty when there is none (natively:
// the directory was removed, or no mapped drive holds it).
OemText WorkingDirectory();

// SetCurrentDirectoryA: false, with the directory unchanged, when path
// names no directory.
bool SetWorkingDirectory(const OemText& path);

}  // namespace tavrin::platform
