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
                    const platform::OemText& name) {
  if (opMode & far::OPM_FIND) {
    PanelRefresh request;
    request.panel = &panel;
    request.handle = panel.Handle();
    request.flags = kRefreshUpdateOnly;
    RefreshPanel(kReloadAll, &request);
    return;
  }
  RefreshOnto(panel, kReloadAll, 0, name, kItemFolder);
}

}  // namespace

int SetDirectory(CatalogPanel& panel, const platform::OemText& name,
                 int opMode) {
  if (name.view() == "..") return GoToParentCatalog(panel, opMode);
  // The host asks for its root with "\"; no catalog name holds one.
  if (name.view() == "\\") {
    panel.SetCurrentPath(platform::OemText());
  } else if (name.empty() || name.view().find('\\') != std::string_view::npos) {
    return 0;
  } else {
    panel.SetCurrentPath(panel.CurrentPath() + '/' + name);
  }
  ShowNewCatalog(panel, opMode, platform::OemText());
  return 1;
}

int GoToParentCatalog(CatalogPanel& panel, int opMode) {
  const platform::OemText path = panel.CurrentPath();
  if (path.empty()) {
    if (opMode & far::OPM_FIND) return 0;
    // The host takes the directory as a writable text.
    const std::string_view start = panel.StartDirectory().view();
    std::vector<char> directory(start.begin(), start.end());
    directory.push_back('\0');
    host::Control(panel.Handle(), far::FCTL_CLOSEPLUGIN, directory.data());
    return 1;
  }
  const std::size_t slash = path.view().rfind('/');
  const platform::OemText left =
      slash == std::string_view::npos ? path : path.substr(slash + 1);
  panel.SetCurrentPath(slash == std::string_view::npos ? platform::OemText()
                                                       : path.substr(0, slash));
  ShowNewCatalog(panel, opMode, left);
  return 1;
}

}  // namespace tavrin::panel
