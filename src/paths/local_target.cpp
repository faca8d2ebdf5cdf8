#include "paths/local_target.h"

#include <algorithm>
#include <vector>

#include "paths/mask_search.h"
#include "ui/plain_list_menu.h"

namespace tavrin::paths {

namespace {

// The directories the path stands for: what a mask expands to, or the path.
std::vector<std::string> PathCandidates(const FileServices& services,
                                        const std::string& path) {
  std::vector<std::string> candidates;
  if (store::IsMask(path)) {
    ExpandMaskPath(services.files, services.drives, platform::AnsiText(path),
                   &candidates);
  } else {
    candidates.push_back(path);
  }
  return candidates;
}

// What the sub-path search finds below each candidate, in candidate order.
std::vector<std::string> SubPathCandidates(
    const FileServices& services, const std::vector<std::string>& candidates,
    const std::string& subPath) {
  const bool notAMask = !store::IsMask(subPath);
  std::vector<std::string> found;
  for (const std::string& candidate : candidates) {
    SearchSubPath(services.files, platform::AnsiText(subPath), notAMask,
                  platform::AnsiText(candidate), &found);
  }
  return found;
}

}  // namespace

bool ResolveLocalTarget(const FileServices& services,
                        store::ShortcutTarget& target,
                        const std::string& subPath) {
  std::vector<std::string> candidates = PathCandidates(services, target.path);
  if (!subPath.empty()) {
    candidates = SubPathCandidates(services, candidates, subPath);
  }
  std::sort(candidates.begin(), candidates.end());
  // The menu takes a lone candidate without showing itself.
  std::string chosen;
  if (ui::PlainListMenu().Run(candidates, &chosen) != 1) return false;
  target.path = chosen;
  return true;
}

}  // namespace tavrin::paths
