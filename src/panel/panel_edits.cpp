/*
 * Carries out the panel's create, edit and delete commands. The first three run a dialog, change
 * the store with what it returns and then refresh the panel through RefreshOnto; deletion asks
 * item by item instead. A cancelled dialog or a failed store call returns before the refresh, so
 * the listing is reloaded only after the store was changed or a deletion was tried. Panel texts
 * are in the host's page and the store takes ANSI, hence the conversions on the way in and out.
 */
#include "panel/panel_edits.h"

#include <string>

#include "dialogs/catalog_name_dialog.h"
#include "dialogs/shortcut_dialog.h"
#include "host/host_api.h"
#include "host/prompts.h"
#include "panel/catalog_panel.h"
#include "panel/panel_cursor.h"
#include "panel/panel_refresh.h"
#include "paths/panel_context.h"
#include "paths/panel_name.h"
#include "store/catalog_path.h"
#include "store/confirmed.h"
#include "store/shortcut_value.h"
#include "store/transfer.h"

namespace tavrin::panel {

namespace {

// Whether storing destination would replace a shortcut other than source
// that the user has not agreed to lose.
bool OverwriteRefused(const store::Shortcut& source,
                      const store::Shortcut& destination) {
  // Saving a shortcut under its own name and catalog replaces only itself, so it needs no
  // question. A destination without a readable value has nothing to lose either.
  if (store::IsSameShortcut(source, destination)) return false;
  std::string existing;
  if (!destination.ReadValue(&existing)) return false;
  return host::ConfirmOverwrite(host::AnsiText(destination.name),
                                host::AnsiText(existing)) ==
         host::ConfirmResult::Refused;
}

}  // namespace

int MakeDirectory(CatalogPanel& panel) {
  dialogs::CatalogNameDialog dialog(host::ToAnsi(panel.CurrentPath()).str());
  if (!dialog.Run()) return -1;
  const std::string& path = dialog.Path();
  // For "/Work/New" the last slash is at 5, giving the parent "/Work" and the name "New". For
  // "/New" it is at 0, and the parent is "", the root.
  const std::size_t slash = path.rfind('/');
  const std::string parent = path.substr(0, slash);
  const std::string name = store::TrimLeadingSlashes(path.substr(slash + 1));
  if (!store::CreateCatalog(parent, name)) return -1;
  // Only the catalog names are read again, because a new catalog leaves the shortcuts as they
  // were. The cursor starts at index 0 and then moves to the new folder.
  RefreshOnto(panel, kReloadCatalogs, 0,
              host::ToOem(host::AnsiText(LastPathName(path))), kItemFolder);
  return 1;
}

void EditShortcut(CatalogPanel& panel, const far::PluginPanelItem& item,
                  int currentItem) {
  const store::Shortcut source = ItemShortcut(panel, item);
  // The value is read from the store, not from the panel's lists, which may be older than the last
  // change.
  std::string value;
  // Gone meanwhile (another window deleted it): nothing left to edit.
  if (!source.ReadValue(&value)) return;
  const store::ShortcutTargets targets = store::SplitTargets(value);
  dialogs::ShortcutDialog dialog(source, targets.active.path,
                                 targets.passive.path, false);
  if (!dialog.Run()) return;
  const store::Shortcut& destination = dialog.GetShortcut();
  // Has to come before RelocateShortcut: refusing here leaves both the source and the shortcut at
  // the destination untouched.
  if (OverwriteRefused(source, destination)) return;
  const std::string newValue = store::ComposeShortcutValue(
      dialog.ActiveDirectory(), dialog.PassiveDirectory());
  if (!store::RelocateShortcut(source, destination, &newValue)) return;
  // The dialog may name another catalog. The shortcut is then not in this listing, so the empty
  // name leaves the cursor at currentItem.
  const bool here = SameCatalog(destination.catalog, source.catalog);
  RefreshOnto(
      panel, kReloadAll, currentItem,
      here ? host::ToOem(host::AnsiText(destination.name)) : host::OemText(),
      kItemFile);
}

void NewShortcut(CatalogPanel& panel, int currentItem) {
  paths::PanelContext context;
  context.handle = panel.Handle();
  const paths::PanelName named = paths::NameFromPanel(context, false);
  // The suggestion the dialog starts with: the shown catalog and the name taken from the panel. It
  // is kept after the dialog to tell whether the user chose another catalog.
  const store::Shortcut proposed{host::ToAnsi(panel.CurrentPath()).str(),
                                 named.name, false};
  dialogs::ShortcutDialog dialog(proposed, named.directory, std::string(),
                                 true);
  if (!dialog.Run()) return;
  const store::Shortcut& shortcut = dialog.GetShortcut();
  const std::string value = store::ComposeShortcutValue(
      dialog.ActiveDirectory(), dialog.PassiveDirectory());
  if (!store::StoreShortcutConfirmed(shortcut, value, false)) return;
  const bool here = SameCatalog(shortcut.catalog, proposed.catalog);
  RefreshOnto(
      panel, kReloadAll, currentItem,
      here ? host::ToOem(host::AnsiText(shortcut.name)) : host::OemText(),
      kItemFile);
}

void DeleteSelection(CatalogPanel& panel, const PanelSelection& selection) {
  if (selection.items.empty()) return;
  // One set of options serves the whole selection, so an answer for all items given at a folder
  // also covers the shortcuts after it, and the reverse.
  store::DeleteOptions options;
  options.confirm = true;
  for (const far::PluginPanelItem& item : selection.items) {
    const host::ConfirmResult answer =
        IsFolder(item) ? store::DeleteCatalogConfirmed(
                             ItemCatalogPath(panel, item), options.confirm)
                       : store::DeleteShortcutConfirmed(
                             ItemShortcut(panel, item), options);
    // Cancel ends the loop but not the function: items deleted before it stay deleted, and the
    // refresh below must still show that.
    if (answer == host::ConfirmResult::Refused) break;
    // Of three items answered "this item" and then "all", the third is passed with confirm off.
    // NotAsked and Third leave confirm as it is, so the next item may ask again.
    if (answer == host::ConfirmResult::Confirmed) options.confirm = false;
  }
  RefreshOnto(panel, kReloadAll, selection.info.CurrentItem, host::OemText(),
              0);
}

}  // namespace tavrin::panel
