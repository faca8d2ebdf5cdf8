// Windows paths in the ANSI page, as the shell calls take them, and their
// Linux counterparts, through the drive table of the file stand-in. Private
// to src/platform/posix.
#pragma once

#include <optional>
#include <string>

#include "platform/page_text.h"

namespace tavrin::platform::posix {

// The Linux path of a Windows path (ANSI); nothing off the mapped drives.
std::optional<std::string> UnixPathOfAnsi(const AnsiText& ansiPath);

// The Windows path (ANSI) of a Linux path; nothing when no drive holds it.
std::optional<AnsiText> AnsiPathOfUnix(const std::string& unixPath);

}  // namespace tavrin::platform::posix
