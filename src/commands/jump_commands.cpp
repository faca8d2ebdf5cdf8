#include "commands/jump_commands.h"

#include "paths/panel_context.h"
#include "paths/path_expansion.h"
#include "paths/start_menu.h"
#include "store/shortcut.h"
#include "ui/choosers.h"

namespace tavrin::commands {

void RunJump(const grammar::ParsedCommand& command) {
  store::Shortcut chosen;
  if (!ui::ChooseShortcut(command.CatalogPart, command.NamePart, &chosen)) {
    return;
  }
  paths::PanelContext panel;
  paths::OpenShortcut(panel, chosen, command.SubPath, false);
}

void RunFindByDirectory(const grammar::ParsedCommand& command) {
  store::Shortcut chosen;
  if (!ui::ChooseShortcutByTarget(command.CatalogPart, command.NamePart,
                                  &chosen)) {
    return;
  }
  paths::PanelContext panel;
  paths::OpenShortcut(panel, chosen, command.SubPath, false);
}

std::string EnvironmentReferenceText(const grammar::ParsedCommand& command) {
  return "%" + command.CatalogPart + command.NamePart + command.SubPath;
}

void RunJumpToVariable(const grammar::ParsedCommand& command) {
  paths::PanelContext panel;
  paths::OpenEnvironmentReference(panel, EnvironmentReferenceText(command),
                                  command.Arguments);
}

void RunStartMenu(const grammar::ParsedCommand& command) {
  paths::SearchStartMenu(command);
}

}  // namespace tavrin::commands
