// The catalog panel: the plugin's own host panel over one catalog of the
// store at a time, sub-catalogs as folders and shortcuts as files. It keeps
// the lists it read, the host's item array built from them, the copies it
// handed out for find-mode listings, and a watch on the plugin's registry
// key (which follows the key when it is deleted and made again) that makes
// it reload at the host's idle time after any change.
//
// The host calls it on its one thread; the host handle of a panel is the
// object's address (panel/panel_entry.h opens panels and serves the host's
// calls by handle).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "abi/plugin_interface.h"
#include "panel/catalog_lists.h"
#include "panel/panel_entry.h"
#include "panel/panel_items.h"
#include "platform/page_text.h"
#include "registry/change_watch.h"

namespace tavrin::panel {

class CatalogPanel {
 public:
  // startPath: the catalog shown first (ANSI; "" or "/" for the root).
  // Starts the change watch, records the active panel's directory and
  // reads both lists.
  explicit CatalogPanel(const std::string& startPath);
  CatalogPanel(const CatalogPanel&) = delete;
  CatalogPanel& operator=(const CatalogPanel&) = delete;

  far::HANDLE Handle() { return this; }

  // Reads the lists of ReloadMask again and rebuilds the item array.
  void ReloadLists(unsigned mask);

  // The item array for the host: in find mode (OPM_FIND) a copy that stays
  // valid until FreeFindData, however often the panel reloads meanwhile;
  // otherwise the panel's own array, valid until the next reload.
  bool GetFindData(far::PluginPanelItem** items, int* count, int opMode);
  // Frees a find-mode copy; the panel's own array is left alone.
  void FreeFindData(far::PluginPanelItem* items);
  void GetOpenPluginInfo(far::OpenPluginInfo* info);
  // At the idle event after a change below the plugin's key: watches
  // again, then reloads, keeping the cursor index, so that a change made
  // while it reads is told at a later idle event. Always false.
  int ProcessEvent(int event);

  // The catalog shown: "" for the root, else "/" and the names.
  const platform::OemText& CurrentPath() const { return currentPath_; }
  // Shows another catalog from the next reload on.
  void SetCurrentPath(platform::OemText path) {
    currentPath_ = std::move(path);
  }
  // The active panel's directory when the panel was opened.
  const platform::OemText& StartDirectory() const { return startDirectory_; }
  const CatalogLists& Lists() const { return lists_; }
  const std::vector<far::PluginPanelItem>& Items() const { return items_; }

 private:
  std::string title_;
  platform::OemText currentPath_;
  CatalogLists lists_;
  platform::OemText startDirectory_;
  HandedOutItems handedOut_;
  registry::ChangeWatch watch_;
  std::vector<far::PluginPanelItem> items_;
};

}  // namespace tavrin::panel
