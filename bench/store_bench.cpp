// Times the store's searches and one shortcut read on stores of 1,000,
// 10,000 and 100,000 shortcuts (a tenth as many catalogs, nested three deep)
// on the process's registry service, beside a plain in-memory tree of the
// same data walked the same way (catalogs opened by path, every name
// converted to OEM and matched with the host's CmpName) as the lower bound.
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
#include <vector>

#include "best_time.h"
#include "core/host_core.h"
#include "host/host_api.h"
#include "host/settings.h"
#include "platform/code_page.h"
#include "platform/registry.h"
#include "store/catalog.h"
#include "store/registry/registry_access.h"
#include "store/search.h"
#include "store/shortcut.h"

namespace {

using namespace tavrin;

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
// A node owns its sub-keys through unique_ptr, so a Node pointer stays valid while other keys are
// added. The values are a plain list in the order of insertion: nothing looks for duplicates, and
// a lookup has to scan.
struct Node {
  std::map<std::string, std::unique_ptr<Node>, NoCase> keys;
  std::vector<std::pair<std::string, std::string>> values;  // OEM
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

// The pattern must already be OEM, while the name is converted here on every call, so that this
// cost is part of the tree's time.
bool HostMatch(const std::string& oemPattern, const std::string& ansiName) {
  return host::CmpName(oemPattern.c_str(), host::ToOem(ansiName).c_str(),
                       false);
}

// The lower bound of the name search, walked as the store walks: each
// catalog opened by its key path from the top, its shortcuts' names
// converted and matched, its sub-catalogs visited by path.
void TreeFindByName(Node* top, const std::string& path,
                    const std::string& pattern, store::ShortcutList* out) {
  Node* catalog = Open(top, store::CatalogKeyPath(host::ToOem(path)));
  if (catalog == nullptr) return;
  // Only leaf catalogs get a "keys" node from Build; at the two levels above, this is null and the
  // walk goes straight on to the sub-catalogs.
  if (Node* keys = Open(catalog, "keys")) {
    for (const auto& value : keys->values) {
      std::string name = host::ToAnsi(value.first);
      if (HostMatch(pattern, name)) out->push_back({path, name, false});
    }
  }
  if (Node* catalogs = Open(catalog, "Catalogs")) {
    for (const auto& child : catalogs->keys) {
      TreeFindByName(top, path + "/" + host::ToAnsi(child.first), pattern, out);
    }
  }
}

// Walks like TreeFindByName, but matches the value instead of the name.
void TreeFindByTarget(Node* top, const std::string& path,
                      const std::string& pattern, store::ShortcutList* out) {
  Node* catalog = Open(top, store::CatalogKeyPath(host::ToOem(path)));
  if (catalog == nullptr) return;
  if (Node* keys = Open(catalog, "keys")) {
    for (const auto& value : keys->values) {
      const std::string text = host::ToAnsi(value.second);
      // Only the text before the first bar is matched. Without a bar, find returns npos and substr
      // takes the whole value.
      if (HostMatch(pattern, text.substr(0, text.find('|')))) {
        out->push_back({path, host::ToAnsi(value.first), false});
      }
    }
  }
  if (Node* catalogs = Open(catalog, "Catalogs")) {
    for (const auto& child : catalogs->keys) {
      TreeFindByTarget(top, path + "/" + host::ToAnsi(child.first), pattern,
                       out);
    }
  }
}

// Matches one pattern per level, starting with patterns[index] on the children of catalog, and
// reports only catalogs at the depth of the last pattern. A child that does not match cuts off its
// whole subtree. The list of patterns must not be empty, since the index is checked only after its
// use.
void TreeFindCatalogs(Node* catalog, const std::string& path,
                      const std::vector<std::string>& patterns,
                      std::size_t index, std::vector<std::string>* out) {
  Node* catalogs = Open(catalog, "Catalogs");
  if (catalogs == nullptr) return;
  for (const auto& child : catalogs->keys) {
    if (!HostMatch(patterns[index], host::ToAnsi(child.first))) continue;
    const std::string childPath =
        path.empty() ? child.first : path + "/" + child.first;
    // The path is kept in OEM on the way down and converted once, when a full match is stored.
    if (index + 1 == patterns.size()) {
      out->push_back(host::ToAnsi(childPath));
    } else {
      TreeFindCatalogs(child.second.get(), childPath, patterns, index + 1, out);
    }
  }
}

struct Row {
  std::string operation;
  int size;
  // Best times in milliseconds, for the registry store and for the in-memory tree.
  double store, tree;
  std::size_t found;
};

// Fills the registry and the tree with the same data. The tree must be empty on entry: values are
// appended, so a second filling would double them.
void Build(int shortcuts, Node* tree) {
  store::DeleteKeyTree(platform::CurrentUserKey(), kBenchKey);
  host::CreateSettings(kBenchKey);
  const int leaves = shortcuts / kShortcutsPerCatalog;
  for (int leaf = 0; leaf < leaves; ++leaf) {
    const std::string path = LeafPath(leaf);
    const std::string key = store::CatalogKeyPath(path);
    store::CreatedRegistryKey keys(platform::CurrentUserKey(), key + "\\keys");
    // The tree uses the full key path as the registry does, so its top node stands for the current
    // user's key and CatalogKeyPath works for both.
    Node* node = Ensure(tree, key + "\\keys");
    for (int j = 0; j < kShortcutsPerCatalog; ++j) {
      const std::string name = host::ToOem(ShortcutName(leaf, j));
      const std::string value = host::ToOem(ShortcutValue(leaf, j));
      store::WriteTextValue(keys.Handle(), name, value);
      node->values.emplace_back(name, value);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Text that is not a number gives 0, and then no size is run. With 5000, only the store of 1,000
  // is measured.
  const int largest = argc > 1 ? std::atoi(argv[1]) : 100000;
  standin::HostCore host(".");
  host::InitHostApi(host.StartupInfo());

  std::vector<Row> rows;
  for (int size : {1000, 10000, 100000}) {
    if (size > largest) break;
    // A new tree for each size, as Build needs an empty one.
    Node tree;
    const auto buildStart = std::chrono::steady_clock::now();
    Build(size, &tree);
    // The sum counts leaves, middle and top catalogs: 100 + 10 + 1 = 111 for 1,000 shortcuts.
    std::printf("built %d shortcuts in %d catalogs in %.0f ms\n", size,
                size / kShortcutsPerCatalog +
                    std::max(1, size / kShortcutsPerCatalog / 10) +
                    std::max(1, size / kShortcutsPerCatalog / 100),
                std::chrono::duration<double, std::milli>(
                    std::chrono::steady_clock::now() - buildStart)
                    .count());
    std::fflush(stdout);

    // Both counts are reused by all four measurements, so each row has to be stored before the
    // next one overwrites them.
    std::size_t storeFound = 0;
    std::size_t treeFound = 0;
    const std::string docPattern = host::ToOem("doc") + "*";
    const double sortedStore = bench::BestTime(
        [] {
          store::ShortcutList list;
          store::FindShortcutsSorted("doc", "", &list);
          return list.size();
        },
        &storeFound);
    const double sortedTree = bench::BestTime(
        [&] {
          store::ShortcutList list;
          TreeFindByName(&tree, "", docPattern, &list);
          // The flag marks names equal to "doc" without regard to case; the sort puts these first
          // and orders the rest by name. The entries are moved out of list, but its size, returned
          // below, does not change.
          std::vector<std::pair<bool, store::Shortcut>> keyed;
          for (store::Shortcut& entry : list) {
            keyed.emplace_back(
                platform::CompareAnsiNoCase(entry.name, "doc") == 0,
                std::move(entry));
          }
          std::sort(keyed.begin(), keyed.end(),
                    [](const auto& a, const auto& b) {
                      if (a.first != b.first) return a.first;
                      return a.second.name < b.second.name;
                    });
          return list.size();
        },
        &treeFound);
    rows.push_back(
        {"FindShortcutsSorted doc", size, sortedStore, sortedTree, storeFound});

    const std::string projPattern = "*" + host::ToOem("proj") + "*";
    const double targetStore = bench::BestTime(
        [] {
          store::ShortcutList list;
          store::FindShortcutsByTarget("proj", "", false, &list);
          return list.size();
        },
        &storeFound);
    const double targetTree = bench::BestTime(
        [&] {
          store::ShortcutList list;
          TreeFindByTarget(&tree, "", projPattern, &list);
          return list.size();
        },
        &treeFound);
    rows.push_back({"FindShortcutsByTarget proj", size, targetStore, targetTree,
                    storeFound});

    // The tree gets one mask per component of "g/s1/c1". They fit one leaf in a hundred: only
    // g0/s1/c1 at 1,000 shortcuts, 100 catalogs at 100,000.
    const std::vector<std::string> catalogPatterns = {"g*", "s1*", "c1*"};
    // Opened once, outside the timing. The pointer holds because the tree does not change after
    // Build.
    Node* rootCatalog = Open(&tree, host::TheSettings().RootKeyPath());
    const double catalogsStore = bench::BestTime(
        [] {
          std::vector<std::string> found;
          store::FindCatalogs("g/s1/c1", &found);
          return found.size();
        },
        &storeFound);
    const double catalogsTree = bench::BestTime(
        [&] {
          std::vector<std::string> found;
          TreeFindCatalogs(rootCatalog, "", catalogPatterns, 0, &found);
          return found.size();
        },
        &treeFound);
    rows.push_back({"FindCatalogs g/s1/c1", size, catalogsStore, catalogsTree,
                    storeFound});

    // At 1,000 shortcuts this is leaf 99, and the shortcut read is "proj99_5" in "/g0/s9/c9".
    const int lastLeaf = size / kShortcutsPerCatalog - 1;
    const store::Shortcut deep{LeafPath(lastLeaf), ShortcutName(lastLeaf, 5),
                               false};
    const double readStore = bench::BestTime(
        [&] {
          std::string value;
          return deep.ReadValue(&value) ? std::size_t{1} : std::size_t{0};
        },
        &storeFound);
    const double readTree = bench::BestTime(
        [&] {
          // The path is opened anew in every run, then the names are scanned in order; the one
          // wanted is the sixth of ten. The leaf exists because Build made it, so keys is not
          // tested for null.
          Node* keys =
              Open(&tree,
                   store::CatalogKeyPath(host::ToOem(deep.catalog)) + "\\keys");
          const std::string name = host::ToOem(deep.name);
          for (const auto& value : keys->values) {
            if (platform::CompareAnsiNoCase(value.first, name) == 0) {
              return std::size_t{1};
            }
          }
          return std::size_t{0};
        },
        &treeFound);
    rows.push_back(
        {"Shortcut::ReadValue", size, readStore, readTree, storeFound});
  }
  store::DeleteKeyTree(platform::CurrentUserKey(), kBenchKey);

  std::printf("\n%-28s %9s %12s %12s %7s %8s\n", "operation", "shortcuts",
              "store ms", "tree ms", "ratio", "found");
  for (const Row& row : rows) {
    std::printf("%-28s %9d %12.3f %12.3f %7.2f %8zu\n", row.operation.c_str(),
                row.size, row.store, row.tree,
                row.tree > 0 ? row.store / row.tree : 0.0, row.found);
  }
  std::printf(
      "\ngrowth (time at this size / time at the size ten times smaller)\n");
  // Pairs each row with the same operation at a tenth of the size; the rows for 1,000 have no
  // partner and print nothing. About x10 means time in proportion to the store, about x1 time
  // independent of its size.
  for (const Row& row : rows) {
    for (const Row& smaller : rows) {
      if (smaller.operation == row.operation && smaller.size * 10 == row.size) {
        std::printf("%-28s %9d   store x%.1f   tree x%.1f\n",
                    row.operation.c_str(), row.size, row.store / smaller.store,
                    row.tree / smaller.tree);
      }
    }
  }
  return 0;
}
