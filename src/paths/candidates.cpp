/*
 * Lets the user pick one of several labelled directories and cuts the label off the choice.
 */
#include "paths/candidates.h"

#include "ui/name_value_menu.h"

namespace tavrin::paths {

std::string CandidateDirectory(const std::string& candidate) {
  // Cutting at the first % keeps later ones: PATH%C:\a%b gives C:\a%b. A text without % gives an
  // empty directory.
  const std::size_t percent = candidate.find('%');
  return percent == std::string::npos ? std::string()
                                      : candidate.substr(percent + 1);
}

bool ChooseCandidate(std::vector<std::string>& candidates,
                     std::string* directory) {
  if (candidates.empty()) return false;
  std::string chosen = candidates.front();
  if (candidates.size() > 1) {
    ui::NameValueMenu menu;
    if (menu.Run(candidates, &chosen) != 1) return false;
  }
  *directory = CandidateDirectory(chosen);
  return true;
}

}  // namespace tavrin::paths
