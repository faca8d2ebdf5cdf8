/*
 * Brings the host's view of a catalog panel in line with the panel's own lists. RefreshPanel
 * reloads the lists first, then either has the host update its list and stops, or also settles a
 * cursor and a first row and asks for a redraw. The two look-ups serve it with an item's index and
 * the panel's rectangle.
 */
#include "panel/panel_refresh.h"

#include <algorithm>
#include <cstring>

#include "host/host_api.h"
#include "panel/catalog_panel.h"

namespace tavrin::panel {

bool ReadShortInfo(far::HANDLE panel, far::PanelInfo* info) {
  std::memset(info, 0, sizeof *info);
  if (host::Control(panel, far::FCTL_GETPANELSHORTINFO, info)) return true;
  // Zeroed again, so that nothing the refused command may have written mixes with the second
  // answer.
  std::memset(info, 0, sizeof *info);
  if (!host::Control(panel, far::FCTL_GETPANELINFO, info)) return false;
  // The arrays belong to the host and are valid only until its next call.
  info->PanelItems = nullptr;
  info->SelectedItems = nullptr;
  return true;
}

int FindItemByName(const platform::OemText& name, unsigned kind) {
  far::PanelInfo info;
  std::memset(&info, 0, sizeof info);
  if (!host::Control(far::InvalidHandle(), far::FCTL_GETPANELINFO, &info) ||
      info.PanelItems == nullptr) {
    return 0;
  }
  for (int i = 0; i < info.ItemsNumber; ++i) {
    const far::FAR_FIND_DATA& data = info.PanelItems[i].FindData;
    const bool folder = (data.dwFileAttributes & far::attr::Directory) != 0;
    // With neither flag the kind is ignored; with both, no item fits.
    if ((kind & kItemFolder) && !folder) continue;
    if ((kind & kItemFile) && folder) continue;
    const std::size_t length = strnlen(data.cFileName, sizeof data.cFileName);
    // Comparing lengths first keeps "ab" from matching "abc" and memcmp within both texts.
    if (length == name.size() &&
        std::memcmp(data.cFileName, name.c_str(), length) == 0) {
      return i;
    }
  }
  return 0;
}

void RefreshPanel(unsigned mask, PanelRefresh* request) {
  request->panel->ReloadLists(mask);
  int keep = 1;
  if (request->flags & kRefreshUpdateOnly) {
    host::Control(request->handle, far::FCTL_UPDATEPANEL, &keep);
    return;
  }
  if (request->select) {
    request->currentItem =
        FindItemByName(request->select->name, request->select->kind);
  }
  ReadShortInfo(request->handle, &request->info);
  // The host lists ".." before the panel's items.
  const int last = static_cast<int>(request->panel->Items().size());
  // With ".." at index 0, n items end at index n: a cursor at 9 in a list shrunk to 5 items moves
  // to 5.
  request->currentItem = std::clamp(request->currentItem, 0, last);
  far::PanelRedrawInfo redraw;
  redraw.CurrentItem = request->currentItem;
  // With a bottom of 20, item 20 leaves the list at its top, while item 21 becomes the first row
  // itself.
  redraw.TopPanelItem = request->currentItem <= request->info.PanelRect.bottom
                            ? 0
                            : request->currentItem;
  // The update comes before the redraw, because the cursor index counts in the new list.
  host::Control(request->handle, far::FCTL_UPDATEPANEL, &keep);
  host::Control(request->handle, far::FCTL_REDRAWPANEL, &redraw);
}

}  // namespace tavrin::panel
