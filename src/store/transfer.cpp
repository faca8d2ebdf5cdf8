#include "store/transfer.h"

#include "host/settings.h"
#include "registry/registry_access.h"
#include "store/catalog.h"
#include "store/catalog_path.h"
#include "store/stored_text.h"

namespace tavrin::store {

namespace {

// Whether the text is made of "../" only, at least once.
bool OnlyParentSteps(const std::string& text) {
  if (text.empty() || text.size() % 3 != 0) return false;
  for (std::size_t i = 0; i < text.size(); i += 3) {
    if (text.compare(i, 3, "../") != 0) return false;
  }
  return true;
}

// Where the first whole ".." component followed by "/" starts, from; a name
// that merely ends in two dots ("a..", "...") is no step up.
std::size_t FindParentStep(const std::string& path, std::size_t from) {
  for (std::size_t found = path.find("../", from); found != std::string::npos;
       found = path.find("../", found + 1)) {
    if (found == 0 || path[found - 1] == '/') return found;
  }
  return std::string::npos;
}

// Removes ".." components; climbing above the root gives the root.
std::string CollapseParentSteps(std::string path) {
  for (;;) {
    std::size_t found = FindParentStep(path, 0);
    if (found == std::string::npos) return TrimTrailingSlashes(path);
    if (found < 3) return std::string();
    std::size_t previous = path.rfind('/', found - 3);
    path.erase(previous, found + 2 - previous);
  }
}

bool IsSameOrBelow(const std::string& keyPath, const std::string& ancestor) {
  if (keyPath.size() < ancestor.size()) return false;
  if (keyPath.size() > ancestor.size() && keyPath[ancestor.size()] != '\\') {
    return false;
  }
  return SameRegistryName(keyPath.substr(0, ancestor.size()), ancestor);
}

// Merging source into one of its ancestors puts every key of source at the
// same relative place below the ancestor; when source itself holds the path
// that leads from the ancestor to it, the merge would write into source
// while copying it, and removing source afterwards would lose that part.
bool MergeLandsOnSource(const std::string& source,
                        const std::string& destination) {
  if (!IsSameOrBelow(source, destination) ||
      source.size() == destination.size()) {
    return false;
  }
  const std::string relative = source.substr(destination.size() + 1);
  return static_cast<bool>(registry::RegistryKey(platform::CurrentUserKey(),
                                                 source + "\\" + relative,
                                                 platform::kKeyRead));
}

// Deletes the root's shortcuts and sub-catalogs; the settings values of the
// root key stay.
bool DeleteRootContents(const std::string& rootKeyPath) {
  registry::RegistryKey root(platform::CurrentUserKey(), rootKeyPath,
                             platform::kKeyRead);
  if (!root) return false;
  bool ok = true;
  for (const char* part : {kPermanentKey, kTemporaryKey, kCatalogsKey}) {
    registry::RegistryKey present(root.Handle(), part, platform::kKeyRead);
    if (!present) continue;
    present = registry::RegistryKey();
    if (!registry::DeleteKeyTree(root.Handle(), part)) ok = false;
  }
  return ok;
}

// The key of the catalog at keyPath once its last name is newName.
std::string RenamedKeyPath(const std::string& keyPath,
                           const std::string& newName) {
  return keyPath.substr(0, keyPath.rfind('\\') + 1) + newName;
}

// The letters the registry keeps for the last name of an existing key
// (which may be spelt in other letters in keyPath).
std::string StoredLastName(const std::string& keyPath) {
  const std::size_t slash = keyPath.rfind('\\');
  const std::string name = keyPath.substr(slash + 1);
  registry::RegistryKey parent(platform::CurrentUserKey(),
                               keyPath.substr(0, slash), platform::kKeyRead);
  for (const registry::SubKeyEntry& entry :
       registry::SubKeyRange(parent.Handle(), false)) {
    if (SameRegistryName(entry.name, name)) return entry.name;
  }
  return name;
}

// Gives the catalog at sourceKey the last name newName, which the registry
// takes for its own (so that a merge would keep the old letters): the tree
// is copied to a transitional sibling, the old key deleted, and the copy
// moved to the new spelling. At every moment one whole copy of the tree is
// stored; a failed step moves the copy back under the old name, and only if
// that fails too does the transitional key stay.
bool RespellCatalog(const std::string& sourceKey, const std::string& newName) {
  std::string transit;
  for (unsigned n = 1; transit.empty(); ++n) {
    const std::string candidate =
        RenamedKeyPath(sourceKey, TransitionalName(newName, n));
    if (!registry::RegistryKey(platform::CurrentUserKey(), candidate,
                               platform::kKeyRead)) {
      transit = candidate;
    }
  }
  const std::string newKey = RenamedKeyPath(sourceKey, newName);
  if (!registry::MoveKeyTree(sourceKey, &transit, false)) {
    registry::MoveKeyTree(transit, nullptr, true);
    return false;
  }
  // A failure from here on moves the copy back over what is left.
  if (!registry::MoveKeyTree(sourceKey, nullptr, true)) {
    registry::MoveKeyTree(transit, &sourceKey, true);
    return false;
  }
  if (!registry::MoveKeyTree(transit, &newKey, false)) {
    registry::MoveKeyTree(newKey, nullptr, true);
    registry::MoveKeyTree(transit, &sourceKey, true);
    return false;
  }
  registry::MoveKeyTree(transit, nullptr, true);
  return true;
}

// Where a shortcut copied or moved to the typed destination goes.
bool ShortcutDestination(const Shortcut& source, const std::string& typed,
                         Shortcut* destination) {
  *destination = source;
  const auto parts = SplitCatalogPath(typed, false);
  destination->catalog = parts.first;
  // The last component without its leading "/"; empty keeps the name.
  std::string name = parts.second;
  if (!name.empty() && name.front() == '/') name.erase(0, 1);
  if (!name.empty()) destination->name = name;
  if (destination->catalog.empty()) return true;
  std::string resolved;
  if (!ResolveDestination(source.catalog, destination->catalog, &resolved)) {
    return false;
  }
  destination->catalog = resolved;
  return true;
}

}  // namespace

bool IsSameShortcut(const Shortcut& a, const Shortcut& b) {
  std::string pathA;
  std::string pathB;
  std::string nameA;
  std::string nameB;
  return a.temporary == b.temporary && StoredCatalogPath(a.catalog, &pathA) &&
         StoredCatalogPath(b.catalog, &pathB) && StoredForm(a.name, &nameA) &&
         StoredForm(b.name, &nameB) &&
         SameRegistryName(CatalogKeyPath(pathA), CatalogKeyPath(pathB)) &&
         (SameRegistryName(nameA, nameB) || SameStoredName(nameA, nameB));
}

bool ResolveDestination(const std::string& source, const std::string& typed,
                        std::string* destination) {
  if (typed.empty()) return false;
  const bool absolute = typed.front() == '/';
  bool into = typed.back() == '/';
  const std::string target = EnsureTrailingSlash(typed);
  if (OnlyParentSteps(target)) into = true;

  // The source may be spelt without its leading "/", and the root as "" or
  // "/"; its last component must begin with one to be appended below.
  auto parts =
      SplitCatalogPath(source.empty() ? "/" : EnsureLeadingSlash(source), true);
  const std::string parent = EnsureTrailingSlash(parts.first);
  std::string path = absolute ? target : parent + target;
  if (into) path = TrimTrailingSlashes(path) + parts.second;
  *destination = CollapseParentSteps(EnsureLeadingSlash(path));
  return true;
}

bool TransferCatalog(const std::string& source, const std::string* typed,
                     bool move) {
  std::string sourceKey;
  {
    const Catalog opened = OpenCatalog(source, false);
    if (!opened.key) return false;
    sourceKey = opened.keyPath;
  }
  if (typed == nullptr) {
    if (sourceKey == host::TheSettings().RootKeyPath()) {
      return DeleteRootContents(sourceKey);
    }
    return registry::MoveKeyTree(sourceKey, nullptr, true);
  }
  std::string resolved;
  std::string stored;
  if (!ResolveDestination(source, *typed, &resolved) ||
      !StoredCatalogPath(resolved, &stored) || !FitsListingPath(stored)) {
    return false;
  }
  const std::string destinationKey = CatalogKeyPath(stored);
  // Moved onto its own name in other letters: the catalog is renamed.
  const std::string newName =
      destinationKey.substr(destinationKey.rfind('\\') + 1);
  if (move && SameRegistryName(destinationKey, sourceKey) &&
      newName != StoredLastName(sourceKey)) {
    return RespellCatalog(sourceKey, newName);
  }
  if (IsSameOrBelow(destinationKey, sourceKey) ||
      MergeLandsOnSource(sourceKey, destinationKey)) {
    return false;
  }
  OpenCatalog(resolved, true);
  return registry::MoveKeyTree(sourceKey, &destinationKey, move);
}

bool CopyShortcut(Shortcut* destination, const Shortcut& source,
                  const std::string& typed) {
  Shortcut target;
  std::string value;
  if (!ShortcutDestination(source, typed, &target)) return false;
  *destination = target;
  if (!source.ReadValue(&value)) return false;
  return target.StoreValue(value, false);
}

bool MoveShortcut(Shortcut* destination, const Shortcut& source,
                  const std::string& typed) {
  Shortcut target;
  if (!ShortcutDestination(source, typed, &target)) return false;
  *destination = target;
  return RelocateShortcut(source, target, nullptr);
}

bool RelocateShortcut(const Shortcut& source, const Shortcut& destination,
                      const std::string* value) {
  Shortcut target = destination;
  target.catalog = TrimTrailingSlashes(TrimLeadingSlashes(destination.catalog));
  // An empty name would write the catalog key's default value.
  if (target.name.empty() || !IsValidShortcutName(target.name) ||
      !IsUsableCatalogPath(target.catalog)) {
    return false;
  }
  std::string moved;
  if (value != nullptr) {
    moved = *value;
  } else if (!source.ReadValue(&moved)) {
    return false;
  }
  // Onto itself, perhaps in other letters: the stored name takes the
  // destination's spelling.
  if (IsSameShortcut(source, target)) {
    return RespellShortcutValue(OpenCatalog(target.catalog, true),
                                target.temporary, source.name, target.name,
                                moved);
  }
  // The source goes only once the destination holds the value, so that a
  // refused write loses nothing.
  if (!target.StoreValue(moved, true)) return false;
  source.Remove();
  // The registry may take two names that the host tells apart for one; the
  // removal then took the value just written, which is written again.
  std::string written;
  return target.ReadValue(&written) || target.StoreValue(moved, true);
}

}  // namespace tavrin::store
