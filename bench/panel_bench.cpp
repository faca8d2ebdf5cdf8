// Times the catalog panel's listing of one catalog of 5,000 and of 50,000
// shortcuts with the status column (half local directories that exist, a
// quarter local ones that are missing, the rest environment and network
// references), beside the same listing without the status column (the
// catalog's lists read and the item array filled with names and values
// alone) as the reference. Each listing is checked before its row prints: the
// same names and values in the same order as the reference's, and each
// status the one its target's kind and existence give. It also counts the
// registry keys opened per listing and the local targets tested, so that a
// key opened per item shows.
//
// Usage: panel_bench [largest catalog size, default 50000]
//        panel_bench --once <size> status|plain
// The second form builds the catalog and lists it once, with or without the
// status column, so that a system-call count of the two (bench/run runs
// both under strace -c) tells the file-system calls per local target.
// It writes below HKEY_CURRENT_USER\Software\TavrinPanelBench and removes
// that key when done; the existing directories are made below
// $TAVRIN_FIXTURE_ROOT (or /tmp) and removed too.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "core/host_core.h"
#include "host/host_api.h"
#include "host/settings.h"
#include "panel/catalog_lists.h"
#include "panel/catalog_panel.h"
#include "panel/target_status.h"
#include "platform/registry.h"
#include "registry/registry_access.h"
#include "store/catalog.h"
#include "store/shortcut_value.h"
#include "timing.h"

namespace {

using namespace tavrin;
namespace fs = std::filesystem;

const char kBenchKey[] = "Software\\TavrinPanelBench";
constexpr int kExistingFolders = 100;

// Forwards every call to the process's registry service, counting the keys
// opened and created.
class CountingRegistry : public platform::RegistryService {
 public:
  explicit CountingRegistry(platform::RegistryService& base) : base_(base) {}
  long opens = 0;

  platform::RegStatus OpenKey(platform::RegKey parent, const char* subKey,
                              std::uint32_t access,
                              platform::RegKey* out) override {
    ++opens;
    return base_.OpenKey(parent, subKey, access, out);
  }
  platform::RegStatus CreateKey(platform::RegKey parent, const char* subKey,
                                const char* keyClass, std::uint32_t access,
                                platform::RegKey* out) override {
    ++opens;
    return base_.CreateKey(parent, subKey, keyClass, access, out);
  }
  platform::RegStatus CloseKey(platform::RegKey key) override {
    return base_.CloseKey(key);
  }
  platform::RegStatus QueryInfoKey(platform::RegKey key,
                                   platform::RegKeyInfo* info) override {
    return base_.QueryInfoKey(key, info);
  }
  platform::RegStatus EnumKey(platform::RegKey key, std::uint32_t index,
                              char* name, std::uint32_t* nameLen,
                              char* keyClass,
                              std::uint32_t* classLen) override {
    return base_.EnumKey(key, index, name, nameLen, keyClass, classLen);
  }
  platform::RegStatus EnumValue(platform::RegKey key, std::uint32_t index,
                                char* name, std::uint32_t* nameLen,
                                std::uint32_t* type, std::uint8_t* data,
                                std::uint32_t* dataLen) override {
    return base_.EnumValue(key, index, name, nameLen, type, data, dataLen);
  }
  platform::RegStatus QueryValue(platform::RegKey key, const char* name,
                                 std::uint32_t* type, std::uint8_t* data,
                                 std::uint32_t* dataLen) override {
    return base_.QueryValue(key, name, type, data, dataLen);
  }
  platform::RegStatus SetValue(platform::RegKey key, const char* name,
                               std::uint32_t type, const std::uint8_t* data,
                               std::uint32_t dataLen) override {
    return base_.SetValue(key, name, type, data, dataLen);
  }
  platform::RegStatus DeleteValue(platform::RegKey key,
                                  const char* name) override {
    return base_.DeleteValue(key, name);
  }
  platform::RegStatus DeleteKey(platform::RegKey parent,
                                const char* subKey) override {
    return base_.DeleteKey(parent, subKey);
  }
  platform::RegEvent CreateChangeEvent() override {
    return base_.CreateChangeEvent();
  }
  bool PollChangeEvent(platform::RegEvent event) override {
    return base_.PollChangeEvent(event);
  }
  void CloseChangeEvent(platform::RegEvent event) override {
    base_.CloseChangeEvent(event);
  }
  platform::RegStatus NotifyChange(platform::RegKey key, bool subtree,
                                   std::uint32_t filter,
                                   platform::RegEvent event) override {
    return base_.NotifyChange(key, subtree, filter, event);
  }

 private:
  platform::RegistryService& base_;
};

// The folder for the existing directories, as a POSIX path and in the
// Windows form the plugin sees (drive Z: maps to "/" natively and under
// Wine).
std::string FolderBase() {
  const char* root = std::getenv("TAVRIN_FIXTURE_ROOT");
  std::string base = root != nullptr && *root != '\0' ? root : "/tmp";
  return base + "/tavrin-panel-bench";
}
std::string OnDriveZ(const std::string& posix) {
  std::string out = "Z:" + posix;
  std::replace(out.begin(), out.end(), '/', '\\');
  return out;
}
fs::path Native(const std::string& posix) {
#ifdef _WIN32
  return fs::path(OnDriveZ(posix));
#else
  return fs::path(posix);
#endif
}

// Shortcut i's value: even ones an existing folder, then by turns a missing
// folder, an environment reference and a network path.
std::string ValueOf(int i, const std::string& folders) {
  if (i % 2 == 0) {
    return folders + "\\d" + std::to_string(i / 2 % kExistingFolders);
  }
  switch (i / 2 % 4) {
    case 0:
    case 1:
      return folders + "\\missing" + std::to_string(i);
    case 2:
      return "%TEMP%\\t" + std::to_string(i);
    default:
      return "\\\\server\\share" + std::to_string(i);
  }
}

// Fills the catalog at the root with size shortcuts; the number of local
// targets among them.
int Build(int size, const std::string& folders) {
  registry::DeleteKeyTree(platform::CurrentUserKey(), kBenchKey);
  host::CreateSettings(kBenchKey);
  registry::CreatedRegistryKey keys(
      platform::CurrentUserKey(),
      host::TheSettings().RootKeyPath() + "\\" + store::kPermanentKey);
  int local = 0;
  for (int i = 0; i < size; ++i) {
    const std::string value = ValueOf(i, folders);
    registry::WriteTextValue(keys.Handle(), "s" + std::to_string(i), value);
    if (store::ClassifyTarget(value) == store::TargetKind::Local) ++local;
  }
  return local;
}

// The status shortcut i's listing must show.
panel::StatusIndex ExpectedStatus(int i) {
  if (i % 2 == 0) return panel::kStatusExists;
  return i / 2 % 4 < 2 ? panel::kStatusMissing : panel::kStatusNone;
}

// The reference: the same lists read, the items filled without a status.
struct PlainListing {
  panel::CatalogLists lists;
  std::vector<far::PluginPanelItem> items;
};

void ListWithoutStatus(PlainListing* out) {
  out->lists = panel::CatalogLists();
  panel::ReadCatalogLists("", panel::kReloadAll, &out->lists);
  const panel::CatalogLists& lists = out->lists;
  out->items.assign(lists.catalogNames.size() + lists.shortcutNames.size(),
                    far::PluginPanelItem());
  std::size_t at = lists.catalogNames.size();
  for (std::size_t i = 0; i < lists.shortcutNames.size(); ++i, ++at) {
    const std::string& name = lists.shortcutNames[i].str();
    std::memcpy(out->items[at].FindData.cFileName, name.c_str(),
                name.size() + 1);
    out->items[at].Description =
        const_cast<char*>(lists.shortcutValues[i].c_str());
  }
}

// The panel's items are the reference's, each with its expected status.
bool SameItems(const std::vector<far::PluginPanelItem>& ours,
               const std::vector<far::PluginPanelItem>& reference, int size) {
  if (ours.size() != static_cast<std::size_t>(size) ||
      reference.size() != ours.size()) {
    return false;
  }
  for (std::size_t i = 0; i < ours.size(); ++i) {
    const std::string name = ours[i].FindData.cFileName;
    if (name != reference[i].FindData.cFileName ||
        std::string(ours[i].Description) != reference[i].Description) {
      return false;
    }
    const int index = std::atoi(name.c_str() + 1);
    if (ours[i].CustomColumnData != panel::StatusText(ExpectedStatus(index))) {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool once = argc == 4 && std::string(argv[1]) == "--once";
  const int largest =
      once ? std::atoi(argv[2]) : (argc > 1 ? std::atoi(argv[1]) : 50000);
  standin::HostCore host(".");
  host::InitHostApi(host.StartupInfo());
  const std::string folderBase = FolderBase();
  std::error_code error;
  for (int d = 0; d < kExistingFolders; ++d) {
    fs::create_directories(Native(folderBase + "/d" + std::to_string(d)),
                           error);
  }
  const std::string folders = OnDriveZ(folderBase);

  if (once) {
    const int local = Build(largest, folders);
    std::size_t listed = 0;
    if (std::string(argv[3]) == "status") {
      listed = panel::CatalogPanel("").Items().size();
    } else {
      PlainListing plain;
      ListWithoutStatus(&plain);
      listed = plain.items.size();
    }
    registry::DeleteKeyTree(platform::CurrentUserKey(), kBenchKey);
    fs::remove_all(Native(folderBase), error);
    std::printf("listed %zu items, %d local targets\n", listed, local);
    return listed == static_cast<std::size_t>(largest) ? 0 : 1;
  }

  std::vector<bench::Row> rows;
  for (int size : {5000, 50000}) {
    if (size > largest) break;
    const int local = Build(size, folders);
    panel::CatalogPanel panel("");
    bench::Row row;
    row.operation = "list with status column";
    row.size = size;
    PlainListing plain;
    std::tie(row.ours, row.reference) = bench::MedianTimesInTurns(
        [&panel] { panel.ReloadLists(panel::kReloadAll); },
        [&plain] { ListWithoutStatus(&plain); });
    row.checked = SameItems(panel.Items(), plain.items, size);
    CountingRegistry counting(platform::Registry());
    platform::SetRegistry(&counting);
    panel.ReloadLists(panel::kReloadAll);
    platform::SetRegistry(nullptr);
    row.extra = std::to_string(counting.opens) + " " + std::to_string(local);
    rows.push_back(row);
  }
  registry::DeleteKeyTree(platform::CurrentUserKey(), kBenchKey);
  fs::remove_all(Native(folderBase), error);

  std::printf(
      "\nTimes are medians; the reference lists without the status column.\n");
  bench::PrintHeader("shortcuts", "panel ms", "no-status ms",
                     "key-opens local-targets");
  const bool ok = bench::PrintRows(rows);
  std::printf(
      "\ngrowth (time at this size / time at the size ten times smaller)\n");
  for (const bench::Row& row : rows) {
    for (const bench::Row& smaller : rows) {
      if (smaller.operation == row.operation && smaller.size * 10 == row.size) {
        std::printf("%-34s %9ld   panel x%.1f   no-status x%.1f\n",
                    row.operation.c_str(), row.size,
                    row.ours.ms / smaller.ours.ms,
                    row.reference.ms / smaller.reference.ms);
      }
    }
  }
  return ok ? 0 : 1;
}
