// Times the store's searches and one shortcut read on stores of 1,000,
// 10,000 and 100,000 shortcuts (a tenth as many catalogs, nested three deep)
// on the process's registry service, beside two references: a plain
// in-memory tree of the same data walked the same way (catalogs opened by
// path, every name converted to OEM and matched with the host's CmpName),
// and the walk over the registry that makes the fewest calls that can give
// the same result (each key opened once, below the key that listed it, each
// value enumerated once, with its data when the search reads it). Every
// result is checked against the reference's before its row is printed.
//
// Usage: store_bench [largest store size, default 100000]
// It writes below HKEY_CURRENT_USER\Software\TavrinBench and removes that key
// when done.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/host_core.h"
#include "host/host_api.h"
#include "host/settings.h"
#include "platform/code_page.h"
#include "platform/registry.h"
#include "registry/registry_access.h"
#include "store/catalog.h"
#include "store/search.h"
#include "store/shortcut.h"
#include "timing.h"

namespace {

using namespace tavrin;

// The host's conversions over the bytes the tree keeps.
std::string OemBytes(const std::string& ansi) {
  return host::ToOem(host::AnsiText(ansi)).str();
}
std::string AnsiBytes(const std::string& oem) {
  return host::ToAnsi(host::OemText(oem)).str();
}

// Build deletes this key before filling it for each size, and main deletes it once more after the
// last one.
const char kBenchKey[] = "Software\\TavrinBench";
const char* const kWords[] = {"doc",  "src",   "bin",   "tmp",  "proj",
                              "work", "music", "photo", "game", "mail"};
// A store of 1,000 shortcuts thus has 100 leaf catalogs. Build divides by this number and drops a
// remainder.
constexpr int kShortcutsPerCatalog = 10;

// The catalog of leaf number i: three levels, ten children per level below
// the first.
std::string LeafPath(int i) {
  // Leaf 1234 becomes "/g12/s3/c4". Only the first level grows with the store; the two below it
  // stay at ten children each, so the depth is the same at every size.
  return "/g" + std::to_string(i / 100) + "/s" + std::to_string(i / 10 % 10) +
         "/c" + std::to_string(i % 10);
}

std::string ShortcutName(int leaf, int j) {
  // Leaf 12 with j = 3 takes word 15 % 10 = 5 and gives "work12_3". The ten values of j run
  // through all ten words, so each leaf has exactly one name starting with "doc", and the leaf and
  // j in the name keep it unique.
  return std::string(kWords[(leaf + j) % 10]) + std::to_string(leaf) + "_" +
         std::to_string(j);
}

std::string ShortcutValue(int leaf, int j) {
  // Leaf 2 with j = 3 takes word 17 % 10 = 7 and gives "C:\Data\photo\2|D:\Other\3". As with the
  // names, each word turns up once per leaf, here in the part before the bar.
  std::string active = "C:\\Data\\" + std::string(kWords[(leaf * 7 + j) % 10]) +
                       "\\" + std::to_string(leaf);
  // Four of a leaf's ten values (j = 0, 3, 6 and 9) get a second part, so the target search has to
  // cut at the bar. That part holds none of the words and could not match by itself.
  return j % 3 == 0 ? active + "|D:\\Other\\" + std::to_string(j) : active;
}

// The same data as a plain in-memory tree of keys laid out as the store lays
// them out (catalog keys with "keys" and "Catalogs" below them), names
// compared without regard to ASCII case (the benchmark's names are ASCII).
struct NoCase {
  static unsigned char Fold(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Bytes outside A to Z stay as they are. The unsigned type puts bytes above 127 after ASCII,
    // whether or not char is signed.
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + 32) : u;
  }
  bool operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return Fold(x) < Fold(y); });
  }
};
struct Node {
  std::map<std::string, std::unique_ptr<Node>, NoCase> keys;
  // OEM names and data, in the registry's order (by name, case aside).
  std::vector<std::pair<std::string, std::string>> values;
};

// The key at a backslash-separated path below node, or null.
Node* Open(Node* node, const std::string& path) {
  // An empty path gives node itself, and a null node gives null. The lookup uses find and so never
  // adds a key, unlike Ensure.
  std::size_t start = 0;
  while (node != nullptr && start < path.size()) {
    std::size_t slash = path.find('\\', start);
    if (slash == std::string::npos) slash = path.size();
    auto found = node->keys.find(path.substr(start, slash - start));
    // A missing component sets node to null, which ends the loop and becomes the result.
    node = found == node->keys.end() ? nullptr : found->second.get();
    start = slash + 1;
  }
  return node;
}

// Like Open, but creates each missing key on the way, so the result is never null. The node passed
// in must not be null.
Node* Ensure(Node* node, const std::string& path) {
  std::size_t start = 0;
  while (start < path.size()) {
    std::size_t slash = path.find('\\', start);
    if (slash == std::string::npos) slash = path.size();
    // The index operator adds an empty pointer for a new name; the next line fills it before
    // anything follows it.
    auto& child = node->keys[path.substr(start, slash - start)];
    if (!child) child = std::make_unique<Node>();
    node = child.get();
    start = slash + 1;
  }
  return node;
}

bool HostMatch(const std::string& oemPattern, const std::string& ansiName) {
  return host::CmpName(host::OemText(oemPattern),
                       host::ToOem(host::AnsiText(ansiName)), false);
}

// The lower bound of the name search, walked as the store walks: each
// catalog opened by its key path from the top, its shortcuts' names
// converted and matched, its sub-catalogs visited by path.
void TreeFindByName(Node* top, const std::string& path,
                    const std::string& pattern, store::ShortcutList* out) {
  Node* catalog = Open(top, store::CatalogKeyPath(OemBytes(path)));
  if (catalog == nullptr) return;
  if (Node* keys = Open(catalog, "keys")) {
    for (const auto& value : keys->values) {
      std::string name = AnsiBytes(value.first);
      if (HostMatch(pattern, name)) out->push_back({path, name, false});
    }
  }
  if (Node* catalogs = Open(catalog, "Catalogs")) {
    for (const auto& child : catalogs->keys) {
      TreeFindByName(top, path + "/" + AnsiBytes(child.first), pattern, out);
    }
  }
}

void TreeFindByTarget(Node* top, const std::string& path,
                      const std::string& pattern, store::ShortcutList* out) {
  Node* catalog = Open(top, store::CatalogKeyPath(OemBytes(path)));
  if (catalog == nullptr) return;
  if (Node* keys = Open(catalog, "keys")) {
    for (const auto& value : keys->values) {
      const std::string text = AnsiBytes(value.second);
      if (HostMatch(pattern, text.substr(0, text.find('|')))) {
        out->push_back({path, AnsiBytes(value.first), false});
      }
    }
  }
  if (Node* catalogs = Open(catalog, "Catalogs")) {
    for (const auto& child : catalogs->keys) {
      TreeFindByTarget(top, path + "/" + AnsiBytes(child.first), pattern, out);
    }
  }
}

void TreeFindCatalogs(Node* catalog, const std::string& path,
                      const std::vector<std::string>& patterns,
                      std::size_t index, std::vector<std::string>* out) {
  Node* catalogs = Open(catalog, "Catalogs");
  if (catalogs == nullptr) return;
  for (const auto& child : catalogs->keys) {
    if (!HostMatch(patterns[index], AnsiBytes(child.first))) continue;
    const std::string childPath =
        path.empty() ? child.first : path + "/" + child.first;
    if (index + 1 == patterns.size()) {
      out->push_back(AnsiBytes(childPath));
    } else {
      TreeFindCatalogs(child.second.get(), childPath, patterns, index + 1, out);
    }
  }
}

void Build(int shortcuts, Node* tree) {
  registry::DeleteKeyTree(platform::CurrentUserKey(), kBenchKey);
  host::CreateSettings(kBenchKey);
  const int leaves = shortcuts / kShortcutsPerCatalog;
  for (int leaf = 0; leaf < leaves; ++leaf) {
    const std::string path = LeafPath(leaf);
    const std::string key = store::CatalogKeyPath(path);
    registry::CreatedRegistryKey keys(platform::CurrentUserKey(),
                                      key + "\\keys");
    Node* node = Ensure(tree, key + "\\keys");
    for (int j = 0; j < kShortcutsPerCatalog; ++j) {
      const std::string name = OemBytes(ShortcutName(leaf, j));
      const std::string value = OemBytes(ShortcutValue(leaf, j));
      registry::WriteTextValue(keys.Handle(), name, value);
      node->values.emplace_back(name, value);
    }
    std::sort(node->values.begin(), node->values.end(),
              [](const auto& a, const auto& b) {
                return NoCase()(a.first, b.first);
              });
  }
}

// A key opened through the registry service, closed when done.
class Key {
 public:
  Key(platform::RegKey parent, const char* subKey) {
    if (platform::Registry().OpenKey(parent, subKey, platform::kKeyRead,
                                     &key_) != platform::kRegSuccess) {
      key_ = nullptr;
    }
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  ~Key() {
    if (key_ != nullptr) platform::Registry().CloseKey(key_);
  }
  platform::RegKey Get() const { return key_; }

 private:
  platform::RegKey key_ = nullptr;
};

// The fewest registry calls that give a search's result: from the catalog
// key, "keys" and "tempkeys" opened and their values enumerated once each
// (names only, or with the data when the search reads it, into buffers
// large enough for the benchmark's data), then "Catalogs" opened and each
// sub-key opened below it as it is enumerated.
template <typename Match>
void FewestCallsWalk(platform::RegKey catalog, const std::string& path,
                     bool withData, const Match& match,
                     store::ShortcutList* out) {
  char name[512];
  std::uint8_t data[2048];
  for (bool temporary : {false, true}) {
    const Key half(catalog, temporary ? "tempkeys" : "keys");
    if (half.Get() == nullptr) continue;
    for (std::uint32_t index = 0;; ++index) {
      std::uint32_t nameLength = sizeof name;
      std::uint32_t dataLength = sizeof data;
      std::uint32_t type = 0;
      if (platform::Registry().EnumValue(half.Get(), index, name, &nameLength,
                                         &type, withData ? data : nullptr,
                                         withData ? &dataLength : nullptr) !=
          platform::kRegSuccess) {
        break;
      }
      const std::string oemName(name, nameLength);
      const std::string text =
          withData ? std::string(reinterpret_cast<const char*>(data)) : "";
      if (match(oemName, text)) {
        out->push_back({path, AnsiBytes(oemName), temporary});
      }
    }
  }
  const Key catalogs(catalog, "Catalogs");
  if (catalogs.Get() == nullptr) return;
  for (std::uint32_t index = 0;; ++index) {
    std::uint32_t nameLength = sizeof name;
    if (platform::Registry().EnumKey(catalogs.Get(), index, name, &nameLength,
                                     nullptr,
                                     nullptr) != platform::kRegSuccess) {
      break;
    }
    const std::string oemName(name, nameLength);
    const Key child(catalogs.Get(), oemName.c_str());
    FewestCallsWalk(child.Get(), path + "/" + AnsiBytes(oemName), withData,
                    match, out);
  }
}

void FewestCallsByName(const std::string& oemPattern,
                       store::ShortcutList* out) {
  const Key root(platform::CurrentUserKey(),
                 host::TheSettings().RootKeyPath().c_str());
  FewestCallsWalk(
      root.Get(), "", false,
      [&](const std::string& oemName, const std::string&) {
        return HostMatch(oemPattern, AnsiBytes(oemName));
      },
      out);
}

void FewestCallsByTarget(const std::string& oemPattern,
                         store::ShortcutList* out) {
  const Key root(platform::CurrentUserKey(),
                 host::TheSettings().RootKeyPath().c_str());
  FewestCallsWalk(
      root.Get(), "", true,
      [&](const std::string&, const std::string& oemText) {
        const std::string text = AnsiBytes(oemText);
        return HostMatch(oemPattern, text.substr(0, text.find('|')));
      },
      out);
}

// The sorted search's order: names equal to the mask first, then by name.
void SortAsTheStore(const std::string& mask, store::ShortcutList* list) {
  std::vector<std::pair<bool, store::Shortcut>> keyed;
  for (store::Shortcut& entry : *list) {
    keyed.emplace_back(platform::CompareAnsiNoCase(entry.name, mask) == 0,
                       std::move(entry));
  }
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first;
    return a.second.name < b.second.name;
  });
  list->clear();
  for (auto& entry : keyed) list->push_back(std::move(entry.second));
}

bool SameShortcuts(const store::ShortcutList& a, const store::ShortcutList& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](const store::Shortcut& x, const store::Shortcut& y) {
                      return x.catalog == y.catalog && x.name == y.name &&
                             x.temporary == y.temporary;
                    });
}

// Times a search that fills a list, beside a reference that fills another,
// the two lists compared after the last runs.
bench::Row SearchRow(const std::string& operation, int size,
                     const std::function<void(store::ShortcutList*)>& ours,
                     const std::function<void(store::ShortcutList*)>& theirs) {
  store::ShortcutList mine;
  store::ShortcutList reference;
  bench::Row row;
  row.operation = operation;
  row.size = size;
  std::tie(row.ours, row.reference) = bench::MedianTimesInTurns(
      [&] {
        mine.clear();
        ours(&mine);
      },
      [&] {
        reference.clear();
        theirs(&reference);
      });
  row.checked = !mine.empty() && SameShortcuts(mine, reference);
  row.extra = std::to_string(mine.size());
  return row;
}

}  // namespace

int main(int argc, char** argv) {
  const int largest = argc > 1 ? std::atoi(argv[1]) : 100000;
  standin::HostCore host(".");
  host::InitHostApi(host.StartupInfo());

  std::vector<bench::Row> rows;
  for (int size : {1000, 10000, 100000}) {
    if (size > largest) break;
    Node tree;
    const auto buildStart = std::chrono::steady_clock::now();
    Build(size, &tree);
    std::printf("built %d shortcuts in %d catalogs in %.0f ms\n", size,
                size / kShortcutsPerCatalog +
                    std::max(1, size / kShortcutsPerCatalog / 10) +
                    std::max(1, size / kShortcutsPerCatalog / 100),
                std::chrono::duration<double, std::milli>(
                    std::chrono::steady_clock::now() - buildStart)
                    .count());
    std::fflush(stdout);

    const std::string docPattern = OemBytes("doc") + "*";
    const auto sortedStore = [](store::ShortcutList* list) {
      store::FindShortcutsSorted("", "doc", list);
    };
    rows.push_back(SearchRow("FindShortcutsSorted doc", size, sortedStore,
                             [&](store::ShortcutList* list) {
                               TreeFindByName(&tree, "", docPattern, list);
                               SortAsTheStore("doc", list);
                             }));
    rows.push_back(SearchRow("FindShortcutsSorted doc/calls", size, sortedStore,
                             [&](store::ShortcutList* list) {
                               FewestCallsByName(docPattern, list);
                               SortAsTheStore("doc", list);
                             }));

    const std::string projPattern = "*" + OemBytes("proj") + "*";
    const auto targetStore = [](store::ShortcutList* list) {
      store::FindShortcutsByTarget("", "proj", list);
    };
    rows.push_back(SearchRow("FindShortcutsByTarget proj", size, targetStore,
                             [&](store::ShortcutList* list) {
                               TreeFindByTarget(&tree, "", projPattern, list);
                             }));
    rows.push_back(SearchRow("FindShortcutsByTarget proj/calls", size,
                             targetStore, [&](store::ShortcutList* list) {
                               FewestCallsByTarget(projPattern, list);
                             }));

    const std::vector<std::string> catalogPatterns = {"g*", "s1*", "c1*"};
    Node* rootCatalog = Open(&tree, host::TheSettings().RootKeyPath());
    std::vector<std::string> foundStore;
    std::vector<std::string> foundTree;
    bench::Row catalogs;
    catalogs.operation = "FindCatalogs g/s1/c1";
    catalogs.size = size;
    std::tie(catalogs.ours, catalogs.reference) = bench::MedianTimesInTurns(
        [&] {
          foundStore.clear();
          store::FindCatalogs("g/s1/c1", &foundStore);
        },
        [&] {
          foundTree.clear();
          TreeFindCatalogs(rootCatalog, "", catalogPatterns, 0, &foundTree);
        });
    catalogs.checked = !foundStore.empty() && foundStore == foundTree;
    catalogs.extra = std::to_string(foundStore.size());
    rows.push_back(catalogs);

    const int lastLeaf = size / kShortcutsPerCatalog - 1;
    const store::Shortcut deep{LeafPath(lastLeaf), ShortcutName(lastLeaf, 5),
                               false};
    std::string valueStore;
    std::string valueTree;
    bench::Row read;
    read.operation = "Shortcut::ReadValue";
    read.size = size;
    std::tie(read.ours, read.reference) = bench::MedianTimesInTurns(
        // Timed alone; the value read is compared after the run.
        [&] { static_cast<void>(deep.ReadValue(&valueStore)); },
        [&] {
          Node* keys = Open(
              &tree, store::CatalogKeyPath(OemBytes(deep.catalog)) + "\\keys");
          const std::string name = OemBytes(deep.name);
          for (const auto& value : keys->values) {
            if (platform::CompareAnsiNoCase(value.first, name) == 0) {
              valueTree = AnsiBytes(value.second);
              return;
            }
          }
        });
    read.checked = !valueStore.empty() && valueStore == valueTree &&
                   valueStore == ShortcutValue(lastLeaf, 5);
    read.extra = "1";
    rows.push_back(read);
  }
  registry::DeleteKeyTree(platform::CurrentUserKey(), kBenchKey);

  std::printf(
      "\nThe reference: the in-memory tree, or the fewest registry calls for "
      "rows ending in /calls. Times are medians.\n");
  bench::PrintHeader("shortcuts", "store ms", "ref ms", "found");
  const bool ok = bench::PrintRows(rows);
  std::printf(
      "\ngrowth (time at this size / time at the size ten times smaller)\n");
  for (const bench::Row& row : rows) {
    for (const bench::Row& smaller : rows) {
      if (smaller.operation == row.operation && smaller.size * 10 == row.size) {
        std::printf("%-34s %9ld   store x%.1f   ref x%.1f\n",
                    row.operation.c_str(), row.size,
                    row.ours.ms / smaller.ours.ms,
                    row.reference.ms / smaller.reference.ms);
      }
    }
  }
  return ok ? 0 : 1;
}
