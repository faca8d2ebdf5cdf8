#include "panel/panel_navigation.h"

#include <string>
#include <vector>

#include "host/host_api.h"
#include "panel/catalog_panel.h"
#include "panel/panel_cursor.h"
#include "panel/panel_refresh.h"

namespace tavrin::panel {

namespace {

// Shows the panel's new catalog with the cursor on the item of that name
// (the first item when none is given). In find mode the host's list is
// only updated.
void ShowNewCatalog(CatalogPanel& panel, int opMode,
                    const std::string& oemName) {
  if (opMode & far::OPM_FIND) {
    PanelRefresh request;
    request.panel = &panel;
    request.handle = panel.Handle();
    request.flags = kRefreshUpdateOnly;
    RefreshPanel(kReloadAll, &request);
    return;
  }
  RefreshOnto(panel, kReloadAll, 0, oemName, kItemFolder);
}

}  // namespace

int SetDirectory(CatalogPanel& panel, const std::string& name, int opMode) {
  if (name == "..") return GoToParentCatalog(panel, opMode);
  // The host asks for its root with "\"; no catalog name holds one.
  if (name == "\\") {
    panel.SetCurrentPath(std::string());
  } else if (name.empty() || name.find('\\') != std::string::npos) {
    return 0;
  } else {
    panel.SetCurrentPath(panel.CurrentPath() + "/" + name);
  }
  ShowNewCatalog(panel, opMode, std::string());
  return 1;
}

int GoToParentCatalog(CatalogPanel& panel, int opMode) {
  const std::string& path = panel.CurrentPath();
  if (path.empty()) {
    if (opMode & far::OPM_FIND) return 0;
    // The host takes the directory as a writable text.
    std::vector<char> directory(panel.StartDirectory().begin(),
                                panel.StartDirectory().end());
    directory.push_back('\0');
    host::Control(panel.Handle(), far::FCTL_CLOSEPLUGIN, directory.data());
    return 1;
  }
  const std::size_t slash = path.rfind('/');
  const std::string left =
      slash == std::string::npos ? path : path.substr(slash + 1);
  panel.SetCurrentPath(slash == std::string::npos ? std::string()
                                                  : path.substr(0, slash));
  ShowNewCatalog(panel, opMode, left);
  return 1;
}

}  // namespace tavrin::panel
