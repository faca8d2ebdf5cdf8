/*
 * Turns what the host reports as selected into items the panel can keep, and those into the names
 * the store uses. ReadSelection makes the copies; the item functions read name, kind and marker
 * from one and join them with the panel's current catalog. Names pass from the host's OEM to the
 * store's ANSI on the way.
 */
#include "panel/panel_selection.h"

#include <cstring>

#include "host/host_api.h"
#include "panel/catalog_panel.h"
#include "store/catalog_path.h"
#include "store/transfer.h"

namespace tavrin::panel {

bool ReadSelection(far::HANDLE handle, PanelSelection* selection) {
  // Emptied before the host is asked, so a failed read leaves no items from an earlier one.
  selection->items.clear();
  far::PanelInfo& info = selection->info;
  std::memset(&info, 0, sizeof info);
  if (!host::Control(handle, far::FCTL_GETPANELINFO, &info)) return false;
  if (info.SelectedItems != nullptr) {
    for (int i = 0; i < info.SelectedItemsNumber; ++i) {
      const far::PluginPanelItem& item = info.SelectedItems[i];
      // The copy is shallow: Description and the column texts remain pointers to memory owned
      // elsewhere.
      if (ItemName(item).view() != "..") selection->items.push_back(item);
    }
  }
  // The counts stay as the host gave them, so SelectedItemsNumber can exceed items.size() when
  // ".." was dropped.
  info.PanelItems = nullptr;
  info.SelectedItems = nullptr;
  return true;
}

platform::OemText ItemName(const far::PluginPanelItem& item) {
  return platform::OemText(std::string(
      item.FindData.cFileName, strnlen(item.FindData.cFileName, far::NM)));
}

bool IsFolder(const far::PluginPanelItem& item) {
  return (item.FindData.dwFileAttributes & far::attr::Directory) != 0;
}

store::Shortcut ItemShortcut(const CatalogPanel& panel,
                             const far::PluginPanelItem& item) {
  // MakeItems writes kTemporaryMarker into CRC32 for temporary shortcuts and 0 for the rest.
  return store::Shortcut{host::ToAnsi(panel.CurrentPath()).str(),
                         host::ToAnsi(ItemName(item)).str(), item.CRC32 != 0};
}

std::string ItemCatalogPath(const CatalogPanel& panel,
                            const far::PluginPanelItem& item) {
  // At the root the current path is empty, so a folder Work gives "/Work".
  return (host::ToAnsi(panel.CurrentPath()) + '/' +
          host::ToAnsi(ItemName(item)))
      .str();
}

std::string LastPathName(const std::string& path) {
  // Trimmed before the search, or "a/b/" would give an empty name instead of "b".
  const std::string trimmed = store::TrimTrailingSlashes(path);
  const std::size_t slash = trimmed.rfind('/');
  return store::TrimLeadingSlashes(
      slash == std::string::npos ? trimmed : trimmed.substr(slash + 1));
}

bool SameCatalog(const std::string& a, const std::string& b) {
  // One name in both, so only the catalogs decide.
  return store::IsSameShortcut(store::Shortcut{a, "x", false},
                               store::Shortcut{b, "x", false});
}

}  // namespace tavrin::panel
