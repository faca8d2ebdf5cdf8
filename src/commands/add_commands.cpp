#include "commands/add_commands.h"

#include "host/host_api.h"
#include "paths/panel_name.h"
#include "store/confirmed.h"
#include "store/shortcut.h"
#include "store/shortcut_value.h"
#include "ui/choosers.h"

namespace tavrin::commands {

namespace {

std::string PanelDirectory(paths::PanelContext& panel, int command) {
  host::Control(panel.handle, command, &panel.info);
  return host::ToAnsi(host::OemText(panel.info.CurDir)).str();
}

bool IsTemporary(grammar::CommandCode code) {
  return code == grammar::CommandCode::AddTemporary ||
         code == grammar::CommandCode::AddTemporaryBoth ||
         code == grammar::CommandCode::AddTemporaryHere;
}

bool IsImplicit(grammar::CommandCode code) {
  return code == grammar::CommandCode::AddPermanentHere ||
         code == grammar::CommandCode::AddTemporaryHere;
}

bool ForBothPanels(grammar::CommandCode code) {
  return code == grammar::CommandCode::AddPermanentBoth ||
         code == grammar::CommandCode::AddTemporaryBoth;
}

}  // namespace

bool AddShortcutForPanel(paths::PanelContext& panel, const std::string& catalog,
                         const std::string& name, const AddOptions& options) {
  if (name.empty()) return false;
  const std::string directory = PanelDirectory(panel, far::FCTL_GETPANELINFO);
  if (directory.empty()) return false;
  return store::StoreShortcutConfirmed({catalog, name, options.temporary},
                                       directory, options.implicit);
}

bool AddShortcutForBothPanels(paths::PanelContext& panel,
                              const std::string& catalog,
                              const std::string& name,
                              const AddOptions& options) {
  if (name.empty()) return false;
  const std::string active = PanelDirectory(panel, far::FCTL_GETPANELINFO);
  if (active.empty()) return false;
  const std::string passive =
      PanelDirectory(panel, far::FCTL_GETANOTHERPANELINFO);
  return store::StoreShortcutConfirmed(
      {catalog, name, options.temporary},
      store::ComposeShortcutValue(active, passive), options.implicit);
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

void RunAdd(const grammar::ParsedCommand& command) {
  AddOptions options;
  options.temporary = IsTemporary(command.Code);
  options.implicit = IsImplicit(command.Code);
  paths::PanelContext panel;
  std::string name = command.NamePart;
  if (options.implicit) name = paths::NameFromPanel(panel, true).name;
  if (name.empty()) {
    CreateCatalogLevels(command.CatalogPart);
    return;
  }
  std::string catalog;
  if (!ui::ChooseCatalog(command.CatalogPart, &catalog)) return;
  if (ForBothPanels(command.Code)) {
    AddShortcutForBothPanels(panel, catalog, name, options);
  } else {
    AddShortcutForPanel(panel, catalog, name, options);
  }
}

}  // namespace tavrin::commands
