#include "paths/registry_target.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "paths/candidates.h"
#include "registry/registry_access.h"
#include "store/search.h"

namespace tavrin::paths {

namespace {

// Texts of different length compare unequal, because both ends are given to std::equal. The
// unsigned parameters keep bytes above 127 within the range std::toupper accepts.
bool EqualNoCase(const std::string& a, const char* b) {
  const std::string other(b);
  return std::equal(a.begin(), a.end(), other.begin(), other.end(),
                    [](unsigned char x, unsigned char y) {
                      return std::toupper(x) == std::toupper(y);
                    });
}

// Which root the text before the first separator names, without one leading
// "$"; null for any other.
platform::RegKey RootKey(std::string name) {
  if (!name.empty() && name.front() == '$') name.erase(0, 1);
  if (EqualNoCase(name, "HKEY_CURRENT_USER")) {
    return platform::CurrentUserKey();
  }
  if (EqualNoCase(name, "HKEY_LOCAL_MACHINE")) {
    return platform::LocalMachineKey();
  }
  return nullptr;
}

// Label "%" data of every accepted value of the key, in value order.
std::vector<std::string> ValueCandidates(const registry::RegistryKey& key,
                                         const std::string& filter) {
  std::vector<std::string> candidates;
  if (!key) return candidates;
  const std::string mask = "*" + filter;
  for (const registry::RegistryValue& value :
       registry::ValueRange(key.Handle(), true)) {
    if (!filter.empty() && !store::MatchName(value.name, mask, true)) continue;
    std::string data;
    value.ReadText(&data, true);
    candidates.push_back(value.name + "%" + data);
  }
  return candidates;
}

}  // namespace

bool ResolveRegistryTarget(const std::string& text, const std::string& filter,
                           std::string* directory) {
  const std::size_t separator = text.find_first_of("\\/");
  if (separator == std::string::npos) return false;
  const platform::RegKey root = RootKey(text.substr(0, separator));
  if (root == nullptr) return false;
  const registry::RegistryKey key(root, text.substr(separator + 1),
                                  platform::kKeyRead);
  const std::size_t filterStart = filter.find_first_not_of('\\');
  std::vector<std::string> candidates = ValueCandidates(
      key, filterStart == std::string::npos ? std::string()
                                            : filter.substr(filterStart));
  return ChooseCandidate(candidates, directory);
}

}  // namespace tavrin::paths
