// What a scenario does to the registry it runs on, and its undoing: the
// plugin's tree HKCU\<RootKey> is deleted before the scenario first uses it
// and again afterwards; keys and values the scenario writes outside that
// tree are put back as they were.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/host_core.h"
#include "script/registry_tools.h"

namespace standin {

class RegistryGuard {
 public:
  explicit RegistryGuard(const HostCore& host) : host_(host) {}
  RegistryGuard(const RegistryGuard&) = delete;
  RegistryGuard& operator=(const RegistryGuard&) = delete;

  // HKCU\<RootKey> of the host's RootKey now.
  RegPath PluginsKey() const;
  // Deletes the current RootKey's tree the first time it is asked to; a
  // registry that cannot be used at all ends the scenario.
  void ClearRootKey();
  // Remembers what a write to the key (and, when given, its value) will
  // change, unless it lies in a cleared tree.
  void RememberOutsideWrite(const RegPath& path, const std::string* valueName);
  // Puts back what the remembered writes changed and, unless keepTrees,
  // deletes the cleared trees.
  void Restore(bool keepTrees);

 private:
  struct SavedValue {
    RegPath key;
    std::string name;
    bool existed = false;
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
  };

  // Whether a plugin's tree lies at or below the key.
  bool HoldsUsedRoot(const RegPath& key) const;

  const HostCore& host_;
  std::set<std::string> clearedRoots_;  // upper-cased
  std::vector<RegPath> usedRoots_;
  std::vector<RegPath> createdKeys_;
  std::vector<SavedValue> savedValues_;
};

}  // namespace standin
