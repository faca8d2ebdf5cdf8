#include "store/search.h"

#include <algorithm>

#include "host/host_api.h"
#include "host/settings.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/path_text.h"
#include "registry/registry_access.h"
#include "store/catalog.h"
#include "store/catalog_path.h"
#include "store/shortcut_value.h"
#include "store/stored_text.h"

namespace tavrin::store {

namespace {

// MatchName with the mask converted once for a whole walk.
class NameMatcher {
 public:
  NameMatcher(const std::string& mask, bool prefix)
      : pattern_(host::ToOem(host::AnsiText(mask))) {
    if (prefix) pattern_ += '*';
  }

  // An ANSI name.
  bool Matches(const std::string& name) const {
    return MatchesOem(host::ToOem(host::AnsiText(name)));
  }
  bool MatchesOem(const host::OemText& oemName) const {
    return host::CmpName(pattern_, oemName, false);
  }

 private:
  host::OemText pattern_;
};

// Printable ASCII is the same text in every OEM and ANSI code page, so such
// a stored name needs no conversion either way.
bool IsPlainAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c >= 0x20 && c <= 0x7e; });
}

// Whether a catalog path, or a name listed in one, can be opened as itself.
// The registry reads a key path only up to its first NUL, so a path holding
// one (from a damaged store or a caller) opens the key of the part before
// it, and each sub-catalog listed there would lead back to that key without
// end.
bool NamesItsOwnKey(const std::string& text) {
  return text.find('\0') == std::string::npos;
}

// Calls visit(value, temporary) for every value of "keys", then of
// "tempkeys"; with withData each value carries its data.
template <typename Visit>
void ForEachShortcutValue(registry::RegKey catalogKey, bool withData,
                          Visit visit) {
  for (bool temporary : {false, true}) {
    registry::RegistryKey half(catalogKey,
                               temporary ? kTemporaryKey : kPermanentKey,
                               platform::kKeyRead);
    for (const registry::RegistryValue& value :
         registry::ValueRange(half.Handle(), withData)) {
      visit(value, temporary);
    }
  }
}

// Calls visit(path, key) for every sub-catalog of the catalog at path whose
// name can be opened as itself, with the sub-catalog's path and key. A name
// that comes back the same through both code pages and holds no "/" is the
// one component that its path adds, so its key is opened below "Catalogs",
// where it was listed; any other name is opened by its path from the top,
// as a caller holding that path reaches it. Either way nothing is created:
// a name that does not survive the trip through the two code pages must not
// become a new, empty catalog.
template <typename Visit>
void ForEachSubCatalog(registry::RegKey catalogKey, const std::string& path,
                       Visit visit) {
  registry::RegistryKey catalogs(catalogKey, kCatalogsKey, platform::kKeyRead);
  for (const registry::SubKeyEntry& entry :
       registry::SubKeyRange(catalogs.Handle(), false)) {
    if (!NamesItsOwnKey(entry.name)) continue;
    const std::string name = WorkingForm(entry.name);
    const std::string subPath = path + "/" + name;
    std::string oem;
    if (entry.name.find('/') == std::string::npos && StoredForm(name, &oem) &&
        oem == entry.name) {
      const registry::RegistryKey key(catalogs.Handle(), entry.name,
                                      platform::kKeyRead);
      visit(subPath, key.Handle());
    } else {
      visit(subPath, OpenCatalog(subPath, false).key.Handle());
    }
  }
}

void CollectByName(registry::RegKey catalogKey, const std::string& path,
                   const NameMatcher& matcher, ShortcutList* results,
                   bool recursive) {
  if (catalogKey == nullptr) return;
  ForEachShortcutValue(
      catalogKey, false,
      [&](const registry::RegistryValue& value, bool temporary) {
        if (IsPlainAscii(value.name)) {
          if (matcher.MatchesOem(host::OemText(value.name))) {
            results->push_back(Shortcut{path, value.name, temporary});
          }
          return;
        }
        std::string name = WorkingForm(value.name);
        if (matcher.Matches(name)) {
          results->push_back(Shortcut{path, std::move(name), temporary});
        }
      });
  if (!recursive) return;
  ForEachSubCatalog(catalogKey, path,
                    [&](const std::string& subPath, registry::RegKey key) {
                      CollectByName(key, subPath, matcher, results, true);
                    });
}

void CollectByTarget(registry::RegKey catalogKey, const std::string& path,
                     const NameMatcher& matcher, ShortcutList* results) {
  if (catalogKey == nullptr) return;
  ForEachShortcutValue(
      catalogKey, true,
      [&](const registry::RegistryValue& value, bool temporary) {
        std::string text;
        if (!value.ReadText(&text)) return;
        const bool plain = IsPlainAscii(text);
        const std::string active =
            SplitTargets(plain ? text : WorkingForm(text)).active.path;
        // A plain ASCII text is its own OEM form.
        if (plain ? matcher.MatchesOem(host::OemText(active))
                  : matcher.Matches(active)) {
          results->push_back(
              Shortcut{path, WorkingForm(value.name), temporary});
        }
      });
  ForEachSubCatalog(catalogKey, path,
                    [&](const std::string& subPath, registry::RegKey key) {
                      CollectByTarget(key, subPath, matcher, results);
                    });
}

void CollectCatalogs(const Catalog& current,
                     const std::vector<std::string>& components,
                     std::size_t index, std::vector<std::string>* results) {
  const NameMatcher matcher(components[index], true);
  const bool last = index + 1 == components.size();
  registry::RegistryKey catalogs(current.key.Handle(), kCatalogsKey,
                                 platform::kKeyRead);
  for (const registry::SubKeyEntry& entry :
       registry::SubKeyRange(catalogs.Handle(), false)) {
    if (!NamesItsOwnKey(entry.name) ||
        !matcher.Matches(WorkingForm(entry.name))) {
      continue;
    }
    Catalog child = OpenSubCatalog(current, entry.name);
    if (last) {
      results->push_back(WorkingForm(child.path));
    } else if (child.key) {
      CollectCatalogs(child, components, index + 1, results);
    }
  }
}

std::vector<std::string> PatternComponents(const std::string& pattern) {
  std::vector<std::string> components;
  std::size_t start = 0;
  while (start <= pattern.size()) {
    std::size_t slash = pattern.find('/', start);
    if (slash == std::string::npos) slash = pattern.size();
    if (slash > start)
      components.push_back(pattern.substr(start, slash - start));
    start = slash + 1;
  }
  if (components.empty()) components.emplace_back();
  return components;
}

// The full path a path text names, without a trailing separator except at
// a root, so that two spellings of one folder compare equal.
std::string FullFolderPath(const std::string& ansiPath) {
  std::string full = host::ToAnsi(platform::FullPathName(
                                      host::ToOem(host::AnsiText(ansiPath))))
                         .str();
  const std::size_t root = platform::kSingleRoot ? 1 : 3;
  while (full.size() > root && platform::IsPathSeparator(full.back())) {
    full.pop_back();
  }
  return full;
}

// Whether the shortcut leads to the folder typedFolder (a full path) and
// nowhere else: its value is one plain path, no mask and no directory for
// the other panel, naming that folder.
bool LeadsOnlyTo(const Shortcut& shortcut, const std::string& typedFolder) {
  std::string value;
  if (!shortcut.ReadValue(&value)) return false;
  const ShortcutTargets targets = SplitTargets(value);
  const ShortcutTarget& target = targets.active;
  return !targets.passive.present &&
         (target.kind == TargetKind::Local ||
          target.kind == TargetKind::Network) &&
         !IsMask(target.path) &&
         platform::CompareAnsiNoCase(FullFolderPath(target.path),
                                     typedFolder) == 0;
}

// A shortcut named as typed that leads only to the typed path's folder
// takes the place of the typed path's entry at the front: one row for the
// one folder, and a row that names a stored shortcut, which a deletion can
// remove.
void MergeTwinOfTypedPath(ShortcutList* results) {
  const std::string& typed = results->front().name;
  const std::string folder = FullFolderPath(typed);
  const auto twin = std::find_if(
      results->begin() + 1, results->end(), [&](const Shortcut& entry) {
        return platform::CompareAnsiNoCase(entry.name, typed) == 0 &&
               LeadsOnlyTo(entry, folder);
      });
  if (twin == results->end()) return;
  results->front() = std::move(*twin);
  results->erase(twin);
}

}  // namespace

bool MatchName(const std::string& name, const std::string& mask, bool prefix) {
  return NameMatcher(mask, prefix).Matches(name);
}

void FindShortcuts(const std::string& path, const std::string& mask,
                   ShortcutList* results, bool recursive,
                   const platform::DirectoryListing& files) {
  const bool typedPath =
      results->empty() && files.Exists(host::ToOem(host::AnsiText(mask)));
  if (typedPath) {
    results->push_back(Shortcut{std::string(), mask, false, true});
  }
  if (NamesItsOwnKey(path)) {
    CollectByName(OpenCatalog(path, false).key.Handle(), path,
                  NameMatcher(mask, true), results, recursive);
  }
  if (typedPath) MergeTwinOfTypedPath(results);
}

std::size_t FindShortcutsSorted(const std::string& path,
                                const std::string& mask, ShortcutList* results,
                                const platform::DirectoryListing& files) {
  const std::string pattern = mask.empty() ? "*" : mask;
  FindShortcuts(TrimTrailingSlashes(path), pattern, results, true, files);
  if (results->empty()) return 0;

  // Each name is compared with the mask once, not once per comparison.
  std::vector<std::pair<bool, Shortcut>> keyed;
  keyed.reserve(results->size());
  for (Shortcut& entry : *results) {
    const bool exact = platform::CompareAnsiNoCase(entry.name, pattern) == 0;
    keyed.emplace_back(exact, std::move(entry));
  }
  // The typed path's entry stays first among the equal names.
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first;
    if (a.second.typedPath != b.second.typedPath) return a.second.typedPath;
    return a.second.name < b.second.name;
  });
  std::size_t exactCount = 0;
  results->clear();
  for (auto& entry : keyed) {
    if (entry.first && exactCount == results->size()) ++exactCount;
    results->push_back(std::move(entry.second));
  }
  return exactCount == results->size() ? 0 : exactCount;
}

void FindShortcutsByTarget(const std::string& path, const std::string& text,
                           ShortcutList* results) {
  const std::string start = TrimTrailingSlashes(path);
  if (!NamesItsOwnKey(start)) return;
  CollectByTarget(OpenCatalog(start, true).key.Handle(), start,
                  NameMatcher("*" + text + "*", false), results);
}

void FindCatalogs(const std::string& pattern,
                  std::vector<std::string>* results) {
  Catalog root;
  root.keyPath = host::TheSettings().RootKeyPath();
  root.key = registry::RegistryKey(platform::CurrentUserKey(), root.keyPath,
                                   platform::kKeyRead);
  if (!root.key) return;
  CollectCatalogs(root, PatternComponents(pattern), 0, results);
}

}  // namespace tavrin::store
