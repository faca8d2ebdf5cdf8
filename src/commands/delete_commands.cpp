#include "commands/delete_commands.h"

#include <string>

#include "host/host_api.h"
#include "host/prompts.h"
#include "paths/panel_context.h"
#include "store/catalog.h"
#include "store/catalog_path.h"
#include "store/confirmed.h"
#include "store/shortcut.h"
#include "ui/choosers.h"

namespace tavrin::commands {

namespace {

// NotAsked counts as a yes, so a question that was not put does not block the deletion.
bool GoesAhead(host::ConfirmResult answer) {
  return answer == host::ConfirmResult::NotAsked ||
         answer == host::ConfirmResult::Confirmed;
}

// The root is named as the user would type it; what its deletion keeps is
// the store's business.
void DeleteRootCatalog() {
  bool empty = false;
  {
    store::Catalog root = store::OpenCatalog("", false);
    empty = store::CountSubCatalogs(root) == 0 &&
            store::CountPermanentShortcuts(root) == 0;
  }
  if (GoesAhead(host::AskDeleteCatalog(host::AnsiText("/"), empty))) {
    store::DeleteCatalogConfirmed("", false);
  }
}

}  // namespace

void RunDeleteShortcut(const grammar::ParsedCommand& command) {
  store::Shortcut chosen;
  if (!ui::ChooseShortcut(command.CatalogPart, command.NamePart, &chosen)) {
    return;
  }
  store::DeleteOptions options;
  options.confirm = true;
  store::DeleteShortcutConfirmed(chosen, options);
}

void RunDeleteHere() {
  paths::PanelContext panel;
  host::Control(panel.handle, far::FCTL_GETPANELINFO, &panel.info);
  const std::string directory =
      host::ToAnsi(host::OemText(panel.info.CurDir)).str();
  // Every directory contains the empty text: a panel without a directory
  // names no shortcut.
  if (directory.empty()) return;
  store::Shortcut chosen;
  if (!ui::ChooseShortcutByTarget("", directory, &chosen)) return;
  store::DeleteOptions options;
  options.confirm = true;
  options.implicit = true;
  store::DeleteShortcutConfirmed(chosen, options);
}

void RunDeleteCatalog(const grammar::ParsedCommand& command) {
  std::string chosen;
  if (!ui::ChooseCatalog(command.CatalogPart, &chosen)) return;
  if (store::TrimLeadingSlashes(chosen).empty()) {
    DeleteRootCatalog();
    return;
  }
  store::DeleteCatalogConfirmed(chosen, true);
}

}  // namespace tavrin::commands
