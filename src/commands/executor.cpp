#include "commands/executor.h"

#include "commands/add_commands.h"
#include "commands/delete_commands.h"
#include "commands/jump_commands.h"
#include "host/host_api.h"
#include "host/settings.h"
#include "panel/panel_entry.h"
#include "platform/code_page.h"

namespace tavrin::commands {

namespace {

// Whether the ANSI line starts with one of the registered prefixes (the
// prefix setting's words, each ended by ":"; the setting is kept in the
// host's page), letter case ignored as the host matches them.
bool StartsWithRegisteredPrefix(const std::string& line) {
  const std::string prefixes =
      host::ToAnsi(host::TheSettings().GetString(host::StringSetting::prefix))
          .str();
  std::size_t start = 0;
  while (start < prefixes.size()) {
    std::size_t end = prefixes.find(':', start);
    if (end == std::string::npos) end = prefixes.size();
    const std::string word = prefixes.substr(start, end - start) + ":";
    if (end > start && line.size() >= word.size() &&
        platform::CompareAnsiNoCase(line.substr(0, word.size()), word) == 0) {
      return true;
    }
    start = end + 1;
  }
  return false;
}

// A host may hand over the first command line it passes to a plugin it had
// not loaded yet without its prefix (the 2.0 line does so after a restart,
// for a plugin it knows from its cache), while every other line comes
// whole. Since every prefix means the same, such a line is read as typed
// after the first one.
std::string WholeCommandLine(const std::string& ansiLine) {
  if (StartsWithRegisteredPrefix(ansiLine)) return ansiLine;
  std::string prefix = host::ToAnsi(host::TheSettings().FirstPrefix()).str();
  if (prefix.empty()) return ansiLine;
  if (prefix.back() != ':') prefix += ':';
  return prefix + ansiLine;
}

}  // namespace

far::HANDLE OpenFromCommandLine(const platform::OemText& line) {
  grammar::ParsedCommand command;
  if (!grammar::ParseCommand(WholeCommandLine(host::ToAnsi(line).str()),
                             &command)) {
    return far::InvalidHandle();
  }
  if (command.Code == grammar::CommandCode::OpenPanel) {
    return panel::OpenCatalogPanel("");
  }
  if (command.Code == grammar::CommandCode::Jump && command.NamePart.empty()) {
    return panel::OpenCatalogPanel(command.CatalogPart);
  }
  ExecuteCommand(command);
  return far::InvalidHandle();
}

void ExecuteCommand(const grammar::ParsedCommand& command) {
  switch (command.Code) {
    case grammar::CommandCode::Jump:
      RunJump(command);
      return;
    case grammar::CommandCode::FindByDirectory:
      RunFindByDirectory(command);
      return;
    case grammar::CommandCode::JumpToVariable:
      RunJumpToVariable(command);
      return;
    case grammar::CommandCode::StartMenu:
      RunStartMenu(command);
      return;
    case grammar::CommandCode::DeleteShortcut:
      RunDeleteShortcut(command);
      return;
    case grammar::CommandCode::DeleteHere:
      RunDeleteHere();
      return;
    case grammar::CommandCode::DeleteCatalog:
      RunDeleteCatalog(command);
      return;
    case grammar::CommandCode::AddPermanent:
    case grammar::CommandCode::AddTemporary:
    case grammar::CommandCode::AddPermanentBoth:
    case grammar::CommandCode::AddTemporaryBoth:
    case grammar::CommandCode::AddPermanentHere:
    case grammar::CommandCode::AddTemporaryHere:
      RunAdd(command);
      return;
    case grammar::CommandCode::SubPathOnly:
    case grammar::CommandCode::OpenPanel:
      return;
  }
}

}  // namespace tavrin::commands
