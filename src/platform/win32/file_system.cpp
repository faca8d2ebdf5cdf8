// The file system through the system's ANSI file calls, which take OEM
// names once the process has asked for them.
#include "platform/file_system.h"

#include <shlwapi.h>
#include <windows.h>

#include <memory>
#include <type_traits>

namespace tavrin::platform {

namespace {

struct FindCloser {
  void operator()(HANDLE handle) const { FindClose(handle); }
};
using FindHolder = std::unique_ptr<std::remove_pointer_t<HANDLE>, FindCloser>;

}  // namespace

bool PathExists(const OemText& path) {
  return PathFileExistsA(path.c_str()) != FALSE;
}

namespace {

// Each path tested by the system's own call, as PathExists tests it.
class SystemExistencePass final : public PathExistencePass {
 public:
  bool Exists(const OemText& path) override { return PathExists(path); }
};

}  // namespace

std::unique_ptr<PathExistencePass> NewPathExistencePass() {
  return std::make_unique<SystemExistencePass>();
}

std::vector<FoundFile> FindFiles(const OemText& searchPath) {
  std::vector<FoundFile> found;
  WIN32_FIND_DATAA data;
  HANDLE first = FindFirstFileA(searchPath.c_str(), &data);
  if (first == INVALID_HANDLE_VALUE) return found;
  FindHolder search(first);
  do {
    found.push_back({OemText(data.cFileName), data.dwFileAttributes});
  } while (FindNextFileA(search.get(), &data));
  return found;
}

OemText FullPathName(const OemText& path) {
  DWORD size = MAX_PATH;
  for (;;) {
    std::string buffer(size, '\0');
    char* filePart = nullptr;
    const DWORD length =
        GetFullPathNameA(path.c_str(), size, &buffer[0], &filePart);
    if (length == 0) return path;
    if (length < size) {
      buffer.resize(length);
      return OemText(std::move(buffer));
    }
    size = length;  // too small: length is the size needed
  }
}

std::uint32_t LogicalDrives() { return GetLogicalDrives(); }

unsigned DriveType(const OemText& root) { return GetDriveTypeA(root.c_str()); }

std::string CompactPath(const std::string& path, unsigned maxChars) {
  std::string buffer(static_cast<std::size_t>(maxChars) + 1, '\0');
  if (!PathCompactPathExA(&buffer[0], path.c_str(), maxChars, 0)) {
    // Still within the promised length.
    return path.substr(0, maxChars > 0 ? maxChars - 1 : 0);
  }
  buffer.resize(lstrlenA(buffer.c_str()));
  return buffer;
}

void UseOemFileApis() { SetFileApisToOEM(); }

}  // namespace tavrin::platform
