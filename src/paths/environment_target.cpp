#include "paths/environment_target.h"

#include <algorithm>
#include <boost/regex.hpp>
#include <vector>

#include "host/host_api.h"
#include "paths/candidates.h"
#include "platform/code_page.h"
#include "platform/environment.h"
#include "store/search.h"

namespace tavrin::paths {

namespace {

// Whether the variable of one NAME=VALUE entry qualifies for the reference.
bool Qualifies(const std::string& name, const std::string& value,
               const EnvironmentReference& reference) {
  return store::MatchName(name, reference.pattern, reference.closed) ||
         store::MatchName(value, reference.pattern, reference.closed);
}

// Adds NAME "%" element for every element of the value cut at the list
// separator (an empty value gives none).
void AddCandidates(const std::string& name, const std::string& value,
                   std::vector<std::string>* candidates) {
  std::size_t start = 0;
  while (start < value.size()) {
    std::size_t end = value.find(platform::kListSeparator, start);
    if (end == std::string::npos) end = value.size();
    candidates->push_back(name + "%" + value.substr(start, end - start));
    start = end + 1;
  }
}

// The candidates of every qualifying variable, in environment order.
std::vector<std::string> EnvironmentCandidates(
    const EnvironmentReference& reference) {
  std::vector<std::string> candidates;
  for (const platform::AnsiText& entry : platform::EnvironmentEntries()) {
    // A leading "=" belongs to the name (the system's hidden variables).
    const std::string& text = entry.str();
    const std::size_t equals = text.find('=', text.empty() ? 0 : 1);
    if (equals == std::string::npos) continue;
    const std::string name = text.substr(0, equals);
    const std::string value = text.substr(equals + 1);
    if (Qualifies(name, value, reference)) {
      AddCandidates(name, value, &candidates);
    }
  }
  return candidates;
}

// Existing directories only (tested in OEM, the file functions' page, so
// that names beyond ASCII are found), sorted without regard to case and each
// once.
void KeepExistingOnce(const platform::DirectoryListing& files,
                      std::vector<std::string>* candidates) {
  candidates->erase(
      std::remove_if(candidates->begin(), candidates->end(),
                     [&files](const std::string& candidate) {
                       return !files.Exists(host::ToOem(
                           platform::AnsiText(CandidateDirectory(candidate))));
                     }),
      candidates->end());
  std::stable_sort(candidates->begin(), candidates->end(),
                   [](const std::string& a, const std::string& b) {
                     return platform::CompareAnsiNoCase(a, b) < 0;
                   });
  candidates->erase(std::unique(candidates->begin(), candidates->end(),
                                [](const std::string& a, const std::string& b) {
                                  return platform::CompareAnsiNoCase(a, b) == 0;
                                }),
                    candidates->end());
}

}  // namespace

EnvironmentReference ParseEnvironmentReference(const std::string& text) {
  static const boost::regex kReference("%([^%]+)(%?)(.*)");
  EnvironmentReference reference;
  boost::smatch match;
  if (boost::regex_search(text, match, kReference)) {
    reference.pattern = match.str(1);
    reference.closed = match.length(2) != 0;
    reference.rest = match.str(3);
  } else {
    reference.pattern = text;
  }
  return reference;
}

bool ResolveEnvironmentTarget(const platform::DirectoryListing& files,
                              const std::string& text,
                              const std::string& subPath,
                              std::string* directory) {
  EnvironmentReference reference = ParseEnvironmentReference(text);
  if (!reference.rest.empty()) reference.rest += subPath;
  std::vector<std::string> candidates = EnvironmentCandidates(reference);
  KeepExistingOnce(files, &candidates);
  std::string chosen;
  if (!ChooseCandidate(candidates, &chosen)) return false;
  *directory = chosen + reference.rest;
  return true;
}

}  // namespace tavrin::paths
