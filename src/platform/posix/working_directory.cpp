// The current directory over the POSIX one, named through the drive table.
#include "platform/working_directory.h"

#include <unistd.h>

#include "platform/posix/file_system_internal.h"

namespace tavrin::platform {

OemText WorkingDirectory() {
  return posix::CurrentDirectory().value_or(OemText());
}

bool SetWorkingDirectory(const OemText& path) {
  if (path.empty()) return false;
  const std::optional<std::string> local = posix::UnixPathOf(path);
  return local && chdir(local->c_str()) == 0;
}

}  // namespace tavrin::platform
