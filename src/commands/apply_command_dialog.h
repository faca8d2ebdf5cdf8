// The dialog of the plugins menu that asks for a command line to run as if
// it had been typed on the host's command line.
#pragma once

#include <string>

#include "dialogs/dialog_base.h"

namespace tavrin::commands {

// The host's history list of the commands entered in the dialog.
inline constexpr char kApplyCommandHistory[] = "tavrin_history_apply_commands";

class ApplyCommandDialog final : public dialogs::DialogBase {
 public:
  // Builds the items; the edit line keeps a history only while the setting
  // USE_HISTORY_IN_DIALOG_APPLY_COMMAND is on at this moment.
  ApplyCommandDialog();

  // Shows the dialog. Accepted (the first button, or Enter on any other
  // item): true with *line the edit line's text as typed. Esc or the
  // second button: false, *line untouched.
  bool Run(platform::OemText* line);

 private:
  void BuildItems() override;
};

}  // namespace tavrin::commands
