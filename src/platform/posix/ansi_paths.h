// Windows paths in the ANSI page, as the shell calls take them, and their
// Linux counterparts, through the drive table of the file stand-in. Private
// to src/platform/posix.
#pragma once

#include <optional>
#include <string>

namespace tavrin::platform::posix {

// The Linux path of a Windows path (ANSI); nothing off the mapped drives.
std::optional<std::string> UnixPathOfAnsi(const std::string& ansiPath);

// The Windows path (ANSI) of a Linux path; nothing when no drive holds it.
std::optional<std::string> AnsiPathOfUnix(const std::string& unixPath);

}  // namespace tavrin::platform::posix
