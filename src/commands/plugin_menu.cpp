#include "commands/plugin_menu.h"

#include <string_view>

#include "commands/apply_command_dialog.h"
#include "commands/executor.h"
#include "host/host_api.h"
#include "host/settings.h"
#include "panel/panel_entry.h"
#include "platform/code_page.h"
#include "ui/menu_columns.h"

namespace tavrin::commands {
namespace {

// The values are positions in the entries array and are compared with the menu's answer, so both
// must keep the same order.
enum Entry { kCatalogPanel, kApplyCommand, kEntryCount };

far::FarMenuItem EntryOf(host::Msg message) {
  far::FarMenuItem item{};
  ui::PutRow(item, host::GetText(message));
  return item;
}

far::HANDLE ApplyCommand(CommandLineDoor door) {
  platform::OemText typed;
  if (!ApplyCommandDialog().Run(&typed)) return far::InvalidHandle();
  // The settings keep their texts in the host's page, as its dialog shows
  // them.
  return door(CommandLineOf(typed, host::TheSettings().FirstPrefix()));
}

}  // namespace

far::HANDLE PluginMenu() { return PluginMenu(&OpenFromCommandLine); }

far::HANDLE PluginMenu(CommandLineDoor door) {
  const far::FarMenuItem entries[kEntryCount] = {
      EntryOf(host::Msg::kCatalogPanelEntry),
      EntryOf(host::Msg::kApplyCommandEntry)};
  const int chosen = host::Menu(far::FMENU_WRAPMODE | far::FMENU_AUTOHIGHLIGHT,
                                platform::OemText(), platform::OemText(), "",
                                nullptr, nullptr, entries, kEntryCount);
  switch (chosen) {
    case kCatalogPanel:
      return panel::OpenCatalogPanel("");
    case kApplyCommand:
      return ApplyCommand(door);
    default:
      return far::InvalidHandle();
  }
}

platform::OemText CommandLineOf(const platform::OemText& typed,
                                const platform::OemText& firstPrefix) {
  if (typed.view().find(':') != std::string_view::npos) return typed;
  // A prefix setting of one prefix may come without its colon ("go"); the
  // command line still needs one after the prefix word.
  if (!firstPrefix.empty() && firstPrefix.view().back() != ':') {
    return firstPrefix + ':' + typed;
  }
  return firstPrefix + typed;
}

}  // namespace tavrin::commands
