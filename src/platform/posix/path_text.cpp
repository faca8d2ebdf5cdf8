// The system's path helpers reproduced: each works on the text up to its
// first NUL and only on the characters, as the system's do.
#include "platform/path_text.h"

#include <algorithm>
#include <string_view>

namespace tavrin::platform {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// POSIX paths: the last name goes with the "/" in front of it, except the
// one of the root.
bool RemovePosixFileSpec(std::string* path) {
  const std::string_view text(path->c_str());
  std::size_t end = text.size();
  while (end > 1 && text[end - 1] == '/') --end;
  if (end == 0 || (end == 1 && text[0] == '/')) return false;
  const std::size_t slash = text.rfind('/', end - 1);
  if (slash == std::string_view::npos) return false;
  path->resize(slash == 0 ? 1 : slash);
  return true;
}

std::size_t PosixFileNameStart(std::string_view text) {
  std::size_t start = 0;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '/' && text[i + 1] != '/') start = i + 1;
  }
  return start;
}

}  // namespace

std::string WithPathSeparators(std::string path) {
  std::replace(path.begin(), path.end(), kPathSeparator == '/' ? '\\' : '/',
               kPathSeparator);
  return path;
}

bool IsPathSeparator(char c) { return kSingleRoot ? c == '/' : IsSeparator(c); }

bool RemoveFileSpec(std::string* path) {
  if (kSingleRoot) return RemovePosixFileSpec(path);
  const std::string_view text(path->c_str());
  // One or two leading backslashes are the root of the path or of a share
  // and are never removed.
  std::size_t i = 0;
  while (i < 2 && i < text.size() && text[i] == '\\') ++i;
  std::size_t cut = i;
  while (i < text.size()) {
    if (text[i] == '\\') {
      cut = i;
    } else if (text[i] == ':') {
      // The drive part and the backslash of its root stay.
      cut = i + 1;
      if (cut < text.size() && text[cut] == '\\') ++cut;
      i = cut;
      continue;
    }
    ++i;
  }
  if (cut >= text.size()) return false;
  path->resize(cut);
  return true;
}

std::size_t FileNameStart(const std::string& path) {
  const std::string_view text(path.c_str());
  if (kSingleRoot) return PosixFileNameStart(text);
  std::size_t start = 0;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if ((IsSeparator(text[i]) || text[i] == ':') && !IsSeparator(text[i + 1])) {
      start = i + 1;
    }
  }
  return start;
}

void UnquoteSpaces(std::string* path) {
  const std::string_view text(path->c_str());
  if (text.empty() || text.front() != '"' || text.back() != '"') {
    path->resize(text.size());
    return;
  }
  *path = text.size() < 2 ? std::string()
                          : std::string(text.substr(1, text.size() - 2));
}

}  // namespace tavrin::platform
