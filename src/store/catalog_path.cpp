/*
 * Cuts and joins catalog path text at "/" by plain character searches, without checking that the
 * names in between are usable.
 */
#include "store/catalog_path.h"

namespace tavrin::store {

std::string TrimLeadingSlashes(const std::string& path) {
  std::size_t first = path.find_first_not_of('/');
  return first == std::string::npos ? std::string() : path.substr(first);
}

std::string TrimTrailingSlashes(const std::string& path) {
  std::size_t last = path.find_last_not_of('/');
  return last == std::string::npos ? std::string() : path.substr(0, last + 1);
}

std::string EnsureLeadingSlash(const std::string& path) {
  return path.empty() || path.front() == '/' ? path : "/" + path;
}

std::string EnsureTrailingSlash(const std::string& path) {
  return path.empty() || path.back() == '/' ? path : path + "/";
}

std::pair<std::string, std::string> SplitCatalogPath(const std::string& path,
                                                     bool trimFirst) {
  const std::string work = trimFirst ? TrimTrailingSlashes(path) : path;
  std::size_t slash = work.rfind('/');
  // Both "/Work/Src" and, when trimmed first, "/Work/Src/" give "/Work" and "/Src"; untrimmed, the
  // latter gives "/Work/Src" and "/". "Src/" trimmed first has no "/" left to split at, so it
  // comes back whole with its slash.
  std::pair<std::string, std::string> parts =
      slash == std::string::npos
          ? std::make_pair(std::string(), path)
          : std::make_pair(work.substr(0, slash), work.substr(slash));
  if (parts.second == "..") {
    parts.first += "../";
    parts.second.clear();
  }
  return parts;
}

}  // namespace tavrin::store
