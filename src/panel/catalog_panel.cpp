#include "panel/catalog_panel.h"

#include <cstring>
#include <utility>

#include "host/host_api.h"
#include "host/settings.h"
#include "panel/panel_refresh.h"
#include "panel/plugin_info.h"

namespace tavrin::panel {

namespace {

// "/" and the catalog names of the start path, without a trailing "/", in
// the stored code page. A leading "/" of the start path is optional, as in
// every catalog path: /Work and Work both give /Work.
platform::OemText CurrentPathOf(const std::string& startPath) {
  const std::size_t first = startPath.find_first_not_of('/');
  std::string path = first == std::string::npos ? std::string()
                                                : "/" + startPath.substr(first);
  while (!path.empty() && path.back() == '/') path.pop_back();
  return host::ToOem(platform::AnsiText(std::move(path)));
}

platform::OemText ActivePanelDirectory() {
  far::PanelInfo info;
  std::memset(&info, 0, sizeof info);
  if (!host::Control(far::InvalidHandle(), far::FCTL_GETPANELINFO, &info)) {
    return platform::OemText();
  }
  return platform::OemText(
      std::string(info.CurDir, strnlen(info.CurDir, sizeof info.CurDir)));
}

}  // namespace

CatalogPanel::CatalogPanel(const std::string& startPath)
    : title_(startPath),
      currentPath_(CurrentPathOf(startPath)),
      watch_(host::TheSettings().RootKeyPath()) {
  startDirectory_ = ActivePanelDirectory();
  ReloadLists(kReloadAll);
}

// The new lists and items are built before the old ones go, so a store
// that fails half-way (a key that cannot be created) leaves the listing as
// it was.
void CatalogPanel::ReloadLists(unsigned mask) {
  CatalogLists fresh;
  ReadCatalogLists(host::ToAnsi(currentPath_).str(), mask, &fresh);
  if (!(mask & kReloadCatalogs)) {
    fresh.catalogNames = lists_.catalogNames;
  }
  if (!(mask & kReloadShortcuts)) {
    fresh.shortcutNames = lists_.shortcutNames;
    fresh.shortcutValues = lists_.shortcutValues;
    fresh.temporaryCount = lists_.temporaryCount;
  }
  const bool hideTemporary =
      host::TheSettings().GetInt(
          host::IntSetting::ShowTemporaryNamesAsHideFiles) != 0;
  // The items point into the value vector, whose texts stay in place when
  // the vector itself is moved.
  std::vector<far::PluginPanelItem> items = MakeItems(fresh, hideTemporary);
  lists_ = std::move(fresh);
  items_ = std::move(items);
}

bool CatalogPanel::GetFindData(far::PluginPanelItem** items, int* count,
                               int opMode) {
  if (opMode & far::OPM_FIND) {
    *items = handedOut_.HandOut(items_, count);
  } else {
    *items = items_.empty() ? nullptr : items_.data();
    *count = static_cast<int>(items_.size());
  }
  return true;
}

void CatalogPanel::FreeFindData(far::PluginPanelItem* items) {
  handedOut_.Free(items);
}

void CatalogPanel::GetOpenPluginInfo(far::OpenPluginInfo* info) {
  FillOpenPluginInfo(currentPath_, &title_, info);
}

int CatalogPanel::ProcessEvent(int event) {
  if (event != far::FE_IDLE || !watch_.Poll()) return 0;
  watch_.Rearm();
  far::PanelInfo info;
  if (ReadShortInfo(Handle(), &info) && info.Plugin) {
    PanelRefresh request;
    request.currentItem = info.CurrentItem;
    request.panel = this;
    request.handle = Handle();
    RefreshPanel(kReloadAll, &request);
  }
  return 0;
}

}  // namespace tavrin::panel
