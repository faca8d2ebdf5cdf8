// The path helpers of the system's shell library, over a copy of the text.
#include "platform/path_text.h"

#include <shlwapi.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace tavrin::platform {

namespace {

// The text up to its first NUL in a writable, terminated buffer.
std::vector<char> Buffer(const std::string& text) {
  const char* start = text.c_str();
  return std::vector<char>(start, start + std::strlen(start) + 1);
}

}  // namespace

std::string WithPathSeparators(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

bool RemoveFileSpec(std::string* path) {
  std::vector<char> buffer = Buffer(*path);
  if (!PathRemoveFileSpecA(buffer.data())) return false;
  path->assign(buffer.data());
  return true;
}

std::size_t FileNameStart(const std::string& path) {
  const char* start = path.c_str();
  return static_cast<std::size_t>(PathFindFileNameA(start) - start);
}

void UnquoteSpaces(std::string* path) {
  std::vector<char> buffer = Buffer(*path);
  PathUnquoteSpacesA(buffer.data());
  path->assign(buffer.data());
}

}  // namespace tavrin::platform
