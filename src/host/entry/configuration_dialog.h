// The configuration dialog of the host's plugin-configuration menu: the menu
// entries, the confirmations and a few display options as check boxes, the
// command prefixes and the Start-menu masks to skip as edit lines. Eight
// integer settings have no control here and keep their values.
#pragma once

#include <string>

#include "host/settings.h"
#include "ui/dialogs/dialog_base.h"

namespace tavrin::host::entry {

class ConfigurationDialog final : public ui::DialogBase {
 public:
  explicit ConfigurationDialog(Settings& settings);

  // Loads the settings again (so the dialog shows what is stored), shows
  // them, and on acceptance (anything but Esc and the second button) sets
  // every control's value and saves all 21 settings. Returns whether they
  // were saved. Throws store::RegistryError when the settings key cannot be
  // created.
  bool Run();

 private:
  void BuildItems() override;
  void ShowSettings();
  void TakeSettings();

  Settings& settings_;
  // The edit lines' texts as stored: a text longer than a field holds is
  // kept whole when its cut field comes back unchanged.
  std::string storedTexts_[2];
};

}  // namespace tavrin::host::entry
