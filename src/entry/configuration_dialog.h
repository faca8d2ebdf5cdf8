// The configuration dialog of the host's plugin-configuration menu: the menu
// entries, the confirmations and a few display options as check boxes, the
// command prefixes and the Start-menu masks to skip as edit lines. Eight
// integer settings have no control here and keep their values.
#pragma once

#include <string>

#include "dialogs/dialog_base.h"
#include "host/settings.h"

namespace tavrin::entry {

class ConfigurationDialog final : public dialogs::DialogBase {
 public:
  explicit ConfigurationDialog(host::Settings& settings);

  // Loads the settings again (so the dialog shows what is stored), shows
  // them, and on acceptance (anything but Esc and the second button) sets
  // every control's value and saves all 21 settings. Returns whether they
  // were saved. Throws registry::RegistryError when the settings key cannot be
  // created.
  bool Run();

 private:
  void BuildItems() override;
  void ShowSettings();
  void TakeSettings();

  host::Settings& settings_;
  // The edit lines' texts as stored and as their fields showed them: a text
  // longer than a field holds is kept whole when its cut field (cut at a
  // character's start in a page of several bytes a character) comes back
  // unchanged.
  struct EditText {
    platform::OemText stored;
    platform::OemText shown;
  };
  EditText editTexts_[2];
};

}  // namespace tavrin::entry
