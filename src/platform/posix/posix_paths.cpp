// POSIX paths made full, for the build that takes paths as the system
// writes them.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/posix/file_system_internal.h"

namespace tavrin::platform::posix {

namespace {

// Applies the names of a relative path to *names; whether it ends with "/".
bool ApplyPosixNames(std::string_view relative,
                     std::vector<std::string>* names) {
  std::size_t at = 0;
  while (at < relative.size()) {
    std::size_t end = relative.find('/', at);
    if (end == std::string_view::npos) end = relative.size();
    const std::string_view name = relative.substr(at, end - at);
    if (name == "..") {
      if (!names->empty()) names->pop_back();
    } else if (!name.empty() && name != ".") {
      names->emplace_back(name);
    }
    at = end + 1;
  }
  return !relative.empty() && relative.back() == '/';
}

}  // namespace

std::optional<std::string> FullPosixPath(
    const std::string& path, const std::optional<std::string>& cwd) {
  const std::string_view text(path.c_str());
  if (text.empty()) return std::nullopt;
  std::vector<std::string> names;
  if (text[0] != '/') {
    if (!cwd) return std::nullopt;
    ApplyPosixNames(*cwd, &names);
  }
  const bool trailing = ApplyPosixNames(text, &names);
  std::string full;
  for (const std::string& name : names) {
    full.push_back('/');
    full += name;
  }
  if (full.empty() || trailing) full.push_back('/');
  return full;
}

std::optional<std::string> ProcessDirectory() {
  std::string cwd(4096, '\0');
  while (getcwd(&cwd[0], cwd.size()) == nullptr) {
    if (errno != ERANGE) return std::nullopt;
    cwd.resize(cwd.size() * 2);
  }
  cwd.resize(std::strlen(cwd.c_str()));
  return cwd;
}

}  // namespace tavrin::platform::posix
