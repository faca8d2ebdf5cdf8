/*
 * Turns a parsed add command into a stored shortcut or into new catalogs. RunAdd reads the variant
 * from the command code, takes the name from the command or from the panel, and without a name
 * only creates the catalog path. With a name, a catalog is chosen first, then the directory of one
 * panel or the composed directories of both go to StoreShortcutConfirmed.
 */
#include "commands/add_commands.h"

#include "host/host_api.h"
#include "paths/panel_name.h"
#include "store/confirmed.h"
#include "store/shortcut.h"
#include "store/shortcut_value.h"
#include "ui/choosers.h"

namespace tavrin::commands {

namespace {

// Each call refills the shared panel.info, so the directory is returned as a string of its own
// that outlives the next query.
std::string PanelDirectory(paths::PanelContext& panel, int command) {
  host::Control(panel.handle, command, &panel.info);
  return host::ToAnsi(panel.info.CurDir);
}

bool IsTemporary(CommandCode code) {
  return code == CommandCode::AddTemporary ||
         code == CommandCode::AddTemporaryBoth ||
         code == CommandCode::AddTemporaryHere;
}

bool IsImplicit(CommandCode code) {
  return code == CommandCode::AddPermanentHere ||
         code == CommandCode::AddTemporaryHere;
}

bool ForBothPanels(CommandCode code) {
  return code == CommandCode::AddPermanentBoth ||
         code == CommandCode::AddTemporaryBoth;
}

}  // namespace

bool AddShortcutForPanel(const std::string& name, paths::PanelContext& panel,
                         const std::string& catalog, bool temporary,
                         bool implicit) {
  if (name.empty()) return false;
  const std::string directory = PanelDirectory(panel, far::FCTL_GETPANELINFO);
  return store::StoreShortcutConfirmed({catalog, name, temporary}, directory,
                                       implicit);
}

bool AddShortcutForBothPanels(paths::PanelContext& panel,
                              const std::string& catalog,
                              const std::string& name, bool temporary,
                              bool implicit) {
  if (name.empty()) return false;
  // Active comes first in the composed value; SplitTargets reads the two back in that order.
  const std::string active = PanelDirectory(panel, far::FCTL_GETPANELINFO);
  const std::string passive =
      PanelDirectory(panel, far::FCTL_GETANOTHERPANELINFO);
  return store::StoreShortcutConfirmed(
      {catalog, name, temporary}, store::ComposeShortcutValue(active, passive),
      implicit);
}

// Creates the levels from the outermost in, skipping empty components: "Work//Src" creates "Work"
// under "", then "Src" under "/Work". An empty path succeeds with nothing created; a failure stops
// the walk and leaves earlier levels in place.
bool CreateCatalogLevels(const std::string& catalogPath) {
  std::string parent;
  std::size_t start = 0;
  while (start < catalogPath.size()) {
    std::size_t end = catalogPath.find('/', start);
    if (end == std::string::npos) end = catalogPath.size();
    if (end > start) {
      const std::string name = catalogPath.substr(start, end - start);
      if (!store::CreateCatalog(parent, name)) return false;
      parent += "/" + name;
    }
    start = end + 1;
  }
  return true;
}

void RunAdd(const ParsedCommand& command) {
  const bool temporary = IsTemporary(command.Code);
  const bool implicit = IsImplicit(command.Code);
  paths::PanelContext panel;
  std::string name = command.NamePart;
  if (implicit) name = paths::NameFromPanel(panel, true).name;
  if (name.empty()) {
    CreateCatalogLevels(command.CatalogPart);
    return;
  }
  std::string catalog;
  // When no catalog is chosen, the command ends with nothing stored.
  if (!ui::ChooseCatalog(command.CatalogPart, &catalog)) return;
  if (ForBothPanels(command.Code)) {
    AddShortcutForBothPanels(panel, catalog, name, temporary, implicit);
  } else {
    AddShortcutForPanel(name, panel, catalog, temporary, implicit);
  }
}

}  // namespace tavrin::commands
