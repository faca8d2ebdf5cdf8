// The name and catalog searches with arbitrary wildcard patterns and catalog
// paths over a small store held in an in-memory registry: every shortcut
// found matches the mask, the sorted search counts its exact matches at the
// front, and every catalog found exists. A shortcut stored under an
// arbitrary name is there with its value, listed under that very name, until
// it is removed: a store that answers success has stored.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/host_core.h"
#include "fuzz_input.h"
#include "host/host_api.h"
#include "host/settings.h"
#include "platform/posix/sqlite_registry.h"
#include "platform/registry.h"
#include "store/catalog.h"
#include "store/search.h"
#include "store/shortcut.h"

namespace {

using tavrin::store::Shortcut;
using tavrin::store::ShortcutList;

// The store every input searches: catalogs two deep, names that hold the
// mask characters themselves, and temporary shortcuts.
struct SearchWorld {
  SearchWorld() : host(TAVRIN_PLUGIN_DIR) {
    std::string error;
    registry = tavrin::platform::OpenSqliteRegistry(":memory:", &error);
    if (!registry) tavrin::fuzz::Fail(error.c_str(), __FILE__, __LINE__);
    tavrin::platform::SetRegistry(registry.get());
    tavrin::host::InitHostApi(host.StartupInfo());
    tavrin::host::CreateSettings("Software\\TavrinFuzz");
    const Shortcut shortcuts[] = {
        {"", "doc", false},         {"", "docs", false},
        {"", "Downloads", false},   {"", "a*b", false},
        {"", "[x]", true},          {"Work", "src", false},
        {"Work", "Src2", true},     {"Work/Src", "main", false},
        {"Work/Src", "m?n", false}, {"Work/Sys", "doc", false},
        {"Docs", "readme", false},  {"Docs/Old", "\xC4\xEE\xEA", false},
    };
    for (const Shortcut& shortcut : shortcuts) {
      if (!shortcut.StoreValue("C:\\" + shortcut.name, true)) {
        tavrin::fuzz::Fail("fixture store", __FILE__, __LINE__);
      }
    }
  }

  ~SearchWorld() { tavrin::platform::SetRegistry(nullptr); }

  standin::HostCore host;
  std::unique_ptr<tavrin::platform::RegistryService> registry;
};

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  const tavrin::host::OemText oemA(a);
  const tavrin::host::OemText oemB(b);
  return a.size() == b.size() && tavrin::host::CmpName(oemA, oemB) &&
         tavrin::host::CmpName(oemB, oemA);
}

void CheckFindShortcuts(const std::string& path, const std::string& mask,
                        bool recursive) {
  ShortcutList found;
  tavrin::store::FindShortcuts(path, mask, &found, recursive);
  for (std::size_t i = 0; i < found.size(); ++i) {
    // The first entry may stand for an existing file-system path.
    if (i == 0 && found[i].catalog.empty() && found[i].name == mask) continue;
    FUZZ_CHECK(tavrin::store::MatchName(found[i].name, mask, true));
  }
}

void CheckSortedSearch(const std::string& mask, const std::string& path) {
  ShortcutList found;
  const std::size_t exact =
      tavrin::store::FindShortcutsSorted(path, mask, &found);
  FUZZ_CHECK(exact <= found.size());
  for (std::size_t i = 0; i < exact; ++i) {
    FUZZ_CHECK(SameNameIgnoringCase(found[i].name, mask));
  }
}

void CheckFindCatalogs(const std::string& pattern) {
  std::vector<std::string> catalogs;
  tavrin::store::FindCatalogs(pattern, &catalogs);
  for (const std::string& path : catalogs) {
    FUZZ_CHECK(tavrin::store::OpenCatalog(path, false).key);
  }
}

// The catalog the round trip stores into, empty between inputs.
const char kScratchCatalog[] = "Scratch";

// Names reach the store as the host's C strings, so they never hold NUL.
void CheckStoreRoundTrip(const std::string& name) {
  if (name.find('\0') != std::string::npos) return;
  const Shortcut shortcut{kScratchCatalog, name, false};
  const std::string value = "C:\\stored";
  if (!shortcut.StoreValue(value, false)) return;
  std::string back;
  FUZZ_CHECK(shortcut.ReadValue(&back) && back == value);
  ShortcutList listed;
  tavrin::store::FindShortcuts(kScratchCatalog, "", &listed, false);
  FUZZ_CHECK(listed.size() == 1 && listed[0].name == name);
  FUZZ_CHECK(!shortcut.StoreValue("C:\\other", false));
  FUZZ_CHECK(shortcut.Remove());
  FUZZ_CHECK(!shortcut.ReadValue(&back));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  static SearchWorld world;
  const auto parts = tavrin::fuzz::SplitInput(data, size, 3);
  const std::string& mask = parts[0];
  const std::string& path = parts[1];
  CheckStoreRoundTrip(parts[2]);
  CheckFindShortcuts(path, mask, false);
  CheckFindShortcuts(path, mask, true);
  CheckSortedSearch(mask, path);
  CheckFindCatalogs(mask);
  return 0;
}
