#include "panel/panel_transfers.h"

#include <cstring>
#include <string>
#include <utility>

#include "dialogs/transfer_dialog.h"
#include "host/host_api.h"
#include "panel/catalog_panel.h"
#include "panel/panel_cursor.h"
#include "panel/panel_entry.h"
#include "panel/panel_refresh.h"
#include "platform/path_text.h"
#include "store/confirmed.h"
#include "store/transfer.h"

namespace tavrin::panel {

namespace {

struct PassivePanel {
  platform::OemText directory;
  bool plugin = false;
};

PassivePanel ReadPassivePanel(far::HANDLE handle) {
  far::PanelInfo info;
  std::memset(&info, 0, sizeof info);
  PassivePanel passive;
  if (!host::Control(handle, far::FCTL_GETANOTHERPANELINFO, &info)) {
    return passive;
  }
  passive.directory = platform::OemText(
      std::string(info.CurDir, strnlen(info.CurDir, sizeof info.CurDir)));
  passive.plugin = info.Plugin != 0;
  return passive;
}

// The folder of the file panel a drop comes from: the panel beside the
// catalog panel, which is also the active one while the host runs the drop.
// Some hosts count "the other panel" from the active panel, so the catalog
// panel is told of itself as the other one; then the active panel is asked
// for. Empty when neither is a file panel with a folder.
platform::OemText DropSourceDirectory(far::HANDLE handle) {
  const std::pair<far::HANDLE, int> asks[] = {
      {handle, far::FCTL_GETANOTHERPANELINFO},
      {far::InvalidHandle(), far::FCTL_GETPANELINFO}};
  for (const auto& [panel, command] : asks) {
    far::PanelInfo info;
    std::memset(&info, 0, sizeof info);
    if (host::Control(panel, command, &info) && info.Plugin == 0) {
      return platform::OemText(
          std::string(info.CurDir, strnlen(info.CurDir, sizeof info.CurDir)));
    }
  }
  return platform::OemText();
}

// A passive catalog panel is a plugin's panel showing a catalog path, which
// never holds the ":" of a drive or of another plugin's prefix. A file
// panel's folder is never one, even where it starts with "/" as catalog
// paths do (POSIX folders).
std::string DefaultDestination(far::HANDLE handle) {
  const PassivePanel passive = ReadPassivePanel(handle);
  if (!passive.plugin) return std::string();
  std::string directory = host::ToAnsi(passive.directory).str();
  return directory.find(':') == std::string::npos ? directory : std::string();
}

// The passive panel shows the transfer too: a catalog panel there reads its
// lists again before the host asks it for them.
void UpdatePassivePanel(CatalogPanel& panel) {
  ReloadOtherPanels(&panel);
  far::PanelInfo info;
  std::memset(&info, 0, sizeof info);
  host::Control(panel.Handle(), far::FCTL_GETANOTHERPANELINFO, &info);
  int keep = 1;
  host::Control(panel.Handle(), far::FCTL_UPDATEANOTHERPANEL, &keep);
  far::PanelRedrawInfo redraw;
  redraw.CurrentItem = info.CurrentItem;
  redraw.TopPanelItem = 0;
  host::Control(panel.Handle(), far::FCTL_REDRAWANOTHERPANEL, &redraw);
}

}  // namespace

void TransferSelection(CatalogPanel& panel, const PanelSelection& selection,
                       bool copy) {
  const far::PluginPanelItem* first = selection.First();
  if (first == nullptr) return;
  const bool isCatalog = IsFolder(*first);
  std::string source;
  if (isCatalog) {
    source = ItemCatalogPath(panel, *first);
  } else {
    const store::Shortcut shortcut = ItemShortcut(panel, *first);
    source = shortcut.catalog + "/" + shortcut.name;
  }
  dialogs::TransferKind kind;
  kind.isCatalog = isCatalog;
  kind.several = selection.items.size() > 1;
  kind.copy = copy;
  dialogs::TransferDialog dialog(source, DefaultDestination(panel.Handle()),
                                 kind);
  if (!dialog.Run()) return;
  const std::string& typed = dialog.Destination();
  platform::OemText selectName;
  for (const far::PluginPanelItem& item : selection.items) {
    if (IsFolder(item)) {
      store::TransferCatalog(ItemCatalogPath(panel, item), &typed, !copy);
      continue;
    }
    const store::Shortcut from = ItemShortcut(panel, item);
    store::Shortcut to;
    const bool done = copy ? store::CopyShortcut(&to, from, typed)
                           : store::MoveShortcut(&to, from, typed);
    // The cursor follows a single shortcut copied or renamed within this
    // catalog.
    if (done && selection.items.size() == 1 &&
        SameCatalog(to.catalog, from.catalog)) {
      selectName = host::ToOem(host::AnsiText(to.name));
    }
  }
  // A single item copied elsewhere is still here: the cursor stays on it.
  unsigned selectKind = kItemFile;
  if (selectName.empty() && copy && selection.items.size() == 1) {
    selectName = ItemName(*first);
    selectKind = isCatalog ? kItemFolder : kItemFile;
  }
  RefreshOnto(panel, kReloadAll, selection.info.CurrentItem, selectName,
              selectKind);
  UpdatePassivePanel(panel);
}

int PutFiles(CatalogPanel& panel, const far::PluginPanelItem* items, int count,
             int opMode) {
  if (opMode & far::OPM_SILENT) return 0;
  platform::OemText directory;
  bool directoryRead = false;
  for (int i = 0; items != nullptr && i < count; ++i) {
    const far::PluginPanelItem& item = items[i];
    const platform::OemText name = ItemName(item);
    if (!IsFolder(item) || name.view() == ".." || name.empty()) continue;
    if (!directoryRead) {
      directory = DropSourceDirectory(panel.Handle());
      directoryRead = true;
      if (!directory.empty() &&
          !platform::IsPathSeparator(directory.view().back())) {
        directory += platform::kPathSeparator;
      }
    }
    // A panel without a directory gives no path to point to.
    if (directory.empty()) break;
    const store::Shortcut shortcut{host::ToAnsi(panel.CurrentPath()).str(),
                                   host::ToAnsi(name).str(), false};
    store::StoreShortcutConfirmed(shortcut,
                                  host::ToAnsi(directory + name).str(), true);
  }
  PanelRefresh request;
  request.panel = &panel;
  request.handle = panel.Handle();
  request.flags = static_cast<unsigned>(opMode);
  RefreshPanel(kReloadAll, &request);
  return 1;
}

}  // namespace tavrin::panel
