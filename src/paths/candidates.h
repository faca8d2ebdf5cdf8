// Choosing among the candidates of the environment and registry
// resolutions: texts made of a label, "%" and a directory.
#pragma once

#include <string>
#include <vector>

namespace tavrin::paths {

// The directory of the candidate the user takes, in *directory: the only
// one without a menu, one of several from the name-and-value menu. False
// for none or a cancelled menu.
bool ChooseCandidate(std::vector<std::string>& candidates,
                     std::string* directory);

// The text after the first "%" of a candidate.
std::string CandidateDirectory(const std::string& candidate);

}  // namespace tavrin::paths
