/*
 * Parses a typed line and routes the command to the function that carries it out. Commands that
 * open a catalog panel are answered in OpenFromCommandLine, which has a handle to return; the
 * others pass through ExecuteCommand and end with the invalid handle.
 */
#include "commands/executor.h"

#include "commands/add_commands.h"
#include "commands/delete_commands.h"
#include "commands/jump_commands.h"
#include "host/host_api.h"
#include "panel/panel_entry.h"

namespace tavrin::commands {

far::HANDLE OpenFromCommandLine(const std::string& oemLine) {
  ParsedCommand command;
  if (!ParseCommand(host::ToAnsi(oemLine), &command)) {
    return far::InvalidHandle();
  }
  if (command.Code == CommandCode::OpenPanel) {
    return panel::OpenCatalogPanel("");
  }
  // A nameless jump opens a panel only here; given straight to ExecuteCommand, the same command
  // would reach RunJump with an empty name.
  if (command.Code == CommandCode::Jump && command.NamePart.empty()) {
    return panel::OpenCatalogPanel(command.CatalogPart);
  }
  ExecuteCommand(command);
  return far::InvalidHandle();
}

void ExecuteCommand(const ParsedCommand& command) {
  switch (command.Code) {
    case CommandCode::Jump:
      RunJump(command);
      return;
    case CommandCode::FindByDirectory:
      RunFindByDirectory(command);
      return;
    case CommandCode::JumpToVariable:
      RunJumpToVariable(command);
      return;
    case CommandCode::StartMenu:
      RunStartMenu(command);
      return;
    case CommandCode::DeleteShortcut:
      RunDeleteShortcut(command);
      return;
    case CommandCode::DeleteHere:
      RunDeleteHere();
      return;
    case CommandCode::DeleteCatalog:
      RunDeleteCatalog(command);
      return;
    // The six share one call because RunAdd receives the whole command and can tell them apart by
    // Code.
    case CommandCode::AddPermanent:
    case CommandCode::AddTemporary:
    case CommandCode::AddPermanentBoth:
    case CommandCode::AddTemporaryBoth:
    case CommandCode::AddPermanentHere:
    case CommandCode::AddTemporaryHere:
      RunAdd(command);
      return;
    // There is no handle to return here, so OpenPanel has no effect when it comes by this way.
    case CommandCode::SubPathOnly:
    case CommandCode::OpenPanel:
      return;
  }
}

}  // namespace tavrin::commands
