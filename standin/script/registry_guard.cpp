#include "script/registry_guard.h"

#include "platform/registry.h"
#include "script/scenario_error.h"

namespace standin {

namespace reg = tavrin::platform;

RegPath RegistryGuard::PluginsKey() const {
  RegPath path;
  ParseRegPath("HKCU\\" + host_.RootKey(), &path);
  return path;
}

void RegistryGuard::ClearRootKey() {
  const RegPath root = PluginsKey();
  std::string name = root.subKey;
  for (char& c : name)
    c = static_cast<char>(host_.UpperOem(static_cast<unsigned char>(c)));
  if (!clearedRoots_.insert(name).second) return;
  usedRoots_.push_back(root);
  RegPath missing;
  if (FirstMissingKey(root, &missing) &&
      !IsBelow(missing, root, host_.UpperTable())) {
    createdKeys_.push_back(missing);  // parents the plugin will create
  }
  // A key that cannot be opened (a name the registry refuses) holds nothing
  // to clear, and neither does a registry that cannot be used at all: the
  // scenario then shows how the plugin meets a registry that holds nothing
  // and takes no write.
  DeleteTree(root);
}

void RegistryGuard::RememberOutsideWrite(const RegPath& path,
                                         const std::string* valueName) {
  if (IsBelow(path, PluginsKey(), host_.UpperTable())) return;
  RegPath missing;
  if (FirstMissingKey(path, &missing)) {
    createdKeys_.push_back(missing);
    return;
  }
  if (!valueName) return;
  SavedValue saved;
  saved.key = path;
  saved.name = *valueName;
  saved.existed = ReadValue(path, *valueName, &saved.type, &saved.data);
  savedValues_.push_back(saved);
}

bool RegistryGuard::HoldsUsedRoot(const RegPath& key) const {
  for (const RegPath& root : usedRoots_) {
    if (IsBelow(root, key, host_.UpperTable())) return true;
  }
  return false;
}

void RegistryGuard::Restore(bool keepTrees) {
  for (auto it = savedValues_.rbegin(); it != savedValues_.rend(); ++it) {
    if (it->existed) {
      WriteValue(it->key, it->name, it->type, it->data);
    } else {
      RemoveValue(it->key, it->name);
    }
  }
  for (auto it = createdKeys_.rbegin(); it != createdKeys_.rend(); ++it) {
    if (!keepTrees || !HoldsUsedRoot(*it)) DeleteTree(*it);
  }
  if (keepTrees) return;
  for (const RegPath& root : usedRoots_) DeleteTree(root);
}

}  // namespace standin
