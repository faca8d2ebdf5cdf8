// The current directory through the system's ANSI calls, which take OEM
// names once the process has asked for them.
#include "platform/working_directory.h"

#include <windows.h>

namespace tavrin::platform {

OemText WorkingDirectory() {
  DWORD size = MAX_PATH;
  for (;;) {
    std::string buffer(size, '\0');
    const DWORD length = GetCurrentDirectoryA(size, &buffer[0]);
    if (length == 0) return OemText();
    if (length < size) {
      buffer.resize(length);
      return OemText(std::move(buffer));
    }
    size = length;  // too small: length is the size needed
  }
}

bool SetWorkingDirectory(const OemText& path) {
  return !path.empty() && SetCurrentDirectoryA(path.c_str()) != FALSE;
}

}  // namespace tavrin::platform
