/*
 * Acts on a key pressed in the catalog panel. ProcessKey copies the host's selection once, cuts
 * the control state down to Ctrl, Alt and Shift, and picks the action by key. The helpers here, or
 * the functions for edits, transfers and navigation, then work on that copy. Several keys are kept
 * from the host even when there is nothing to act on.
 */
#include "panel/panel_keys.h"

#include <string>

#include "host/host_api.h"
#include "host/settings.h"
#include "panel/catalog_panel.h"
#include "panel/panel_cursor.h"
#include "panel/panel_edits.h"
#include "panel/panel_navigation.h"
#include "panel/panel_refresh.h"
#include "panel/panel_selection.h"
#include "panel/panel_transfers.h"
#include "paths/panel_context.h"
#include "paths/path_expansion.h"
#include "paths/start_menu.h"
#include "platform/shell.h"
#include "store/shortcut_value.h"

namespace tavrin::panel {

namespace {

// Virtual keys the panel reads beyond those the host interface names.
constexpr int kEnterAlias = 1;
// The four arrows have consecutive key codes, so one range test covers them.
constexpr int kFirstArrow = 37;
constexpr int kLastArrow = 40;

constexpr unsigned kCtrl = far::PKF_CONTROL;
constexpr unsigned kShift = far::PKF_SHIFT;
constexpr unsigned kModifiers =
    far::PKF_CONTROL | far::PKF_ALT | far::PKF_SHIFT;

// Shift+Enter: the shortcut's directories as stored, the passive one first,
// each in the desktop's file browser; an empty one opens nothing.
void ShowInFileBrowser(const CatalogPanel& panel,
                       const far::PluginPanelItem& item) {
  std::string value;
  // A failed read opens nothing and shows no message; OpenItem still reports the key as handled.
  if (!ItemShortcut(panel, item).ReadValue(&value)) return;
  const store::ShortcutTargets targets = store::SplitTargets(value);
  const platform::Shell& shell = platform::SystemShell();
  for (const store::ShortcutTarget* target :
       {&targets.passive, &targets.active}) {
    if (target->present && !target->path.empty()) {
      paths::OpenInExplorer(shell, target->path);
    }
  }
}

// Enter: 0 leaves a folder (and "..") to the host, which enters it.
int OpenItem(CatalogPanel& panel, const PanelSelection& selection,
             unsigned state) {
  const far::PluginPanelItem* first = selection.First();
  // Tested before the folder check, so with Shift held the host gets the key neither for a folder
  // nor for an empty selection. Ctrl+Shift+Enter goes this way too, and Ctrl counts only without
  // Shift.
  if (state & kShift) {
    if (first != nullptr && !IsFolder(*first)) ShowInFileBrowser(panel, *first);
    return 1;
  }
  // ReadSelection drops "..", so the cursor on it arrives here as a null first.
  if (first == nullptr || IsFolder(*first)) return 0;
  paths::PanelContext context;
  context.handle = panel.Handle();
  paths::OpenShortcut(context, ItemShortcut(panel, *first), std::string(),
                      (state & kCtrl) != 0);
  return 1;
}

// Ctrl+R: a reload with the cursor kept on the first item's name, or at
// its index when the cursor is on "..".
void Reload(CatalogPanel& panel, const PanelSelection& selection) {
  const far::PluginPanelItem* first = selection.First();
  // The kind goes along with the name so that a folder and a shortcut of the same name are not
  // confused.
  RefreshOnto(panel, kReloadAll, selection.info.CurrentItem,
              first != nullptr ? ItemName(*first) : platform::OemText(),
              first != nullptr && IsFolder(*first) ? kItemFolder : kItemFile);
}

// Shift+F9: the panel's view mode becomes the one it starts in.
void SaveViewMode(const PanelSelection& selection) {
  // Only 0, the OK button, goes on to save.
  if (host::MessageText(far::FMSG_MB_OKCANCEL,
                        host::GetText(host::Msg::kSaveViewMode), 0) != 0) {
    return;
  }
  host::Settings& settings = host::TheSettings();
  // The mode was read with the selection, before the question was shown.
  settings.SetInt(host::IntSetting::PANEL_MODE, selection.info.ViewMode);
  settings.SaveSettings();
}

}  // namespace

int ProcessKey(CatalogPanel& panel, int key, unsigned controlState) {
  if (key >= kFirstArrow && key <= kLastArrow) return 0;
  PanelSelection selection;
  if (!ReadSelection(panel.Handle(), &selection)) return 0;
  // Other bits must go before the == tests below. Shift+Del leaves 4 and deletes; Ctrl+Shift+Del
  // leaves 5 and goes to the host.
  const unsigned state = controlState & kModifiers;
  // Points into selection.items, so it outlasts the host's own arrays but not a change to that
  // vector.
  const far::PluginPanelItem* first = selection.First();
  switch (key) {
    case far::vk::Return:
    case kEnterAlias:
      return OpenItem(panel, selection, state);
    case far::vk::Prior:
      // Mode 0 has no OPM_FIND, so at the root Ctrl+PgUp closes the panel.
      return state == kCtrl ? GoToParentCatalog(panel, 0) : 0;
    case far::vk::Delete:
      if (state != kShift) return 0;
      DeleteSelection(panel, selection);
      return 1;
    case far::vk::F8:
      // Unlike Del, F8 is taken with whatever modifiers are held.
      DeleteSelection(panel, selection);
      return 1;
    case far::vk::R:
      if (!(state & kCtrl)) return 0;
      Reload(panel, selection);
      return 1;
    case far::vk::F3:
      // Taken and dropped, so that the host does not run its own F3 command on an item that is a
      // store record and not a file.
      return 1;
    case far::vk::F4:
      // Shift alone makes a new shortcut; F4 with another combination, such as Ctrl+Shift, edits
      // the first item. On a folder or ".." nothing is edited, yet the key is still taken.
      if (state == kShift) {
        NewShortcut(panel, selection.info.CurrentItem);
      } else if (first != nullptr && !IsFolder(*first)) {
        EditShortcut(panel, *first, selection.info.CurrentItem);
      }
      return 1;
    case far::vk::F5:
    case far::vk::F6:
      // The last argument means copy: true for F5, false for F6, which moves.
      TransferSelection(panel, selection, key == far::vk::F5);
      return 1;
    case far::vk::F9:
      if (state != kShift) return 0;
      SaveViewMode(selection);
      return 1;
    default:
      return 0;
  }
}

}  // namespace tavrin::panel
