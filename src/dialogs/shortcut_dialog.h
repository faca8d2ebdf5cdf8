// The properties of a shortcut: its catalog path, name, the directories for
// the active and the passive panel, and whether it is temporary; used by the
// catalog panel to create a shortcut (isNew) and to edit one.
#pragma once

#include <string>

#include "dialogs/dialog_base.h"
#include "store/shortcut.h"

namespace tavrin::dialogs {

class ShortcutDialog final : public DialogBase {
 public:
  // All texts ANSI.
  ShortcutDialog(store::Shortcut shortcut, std::string activeDirectory,
                 std::string passiveDirectory, bool isNew);

  // Shows the fields with the focus on the name. Accepted: true, and the
  // results give the fields as edited (a field left as shown gives its
  // text as it was given, whole even when it was too long to show).
  // Cancelled: false, and the results keep what was given.
  bool Run();

  const store::Shortcut& GetShortcut() const { return shortcut_; }
  const std::string& ActiveDirectory() const { return activeDirectory_; }
  const std::string& PassiveDirectory() const { return passiveDirectory_; }

 protected:
  void BuildItems() override;

 private:
  store::Shortcut shortcut_;
  std::string activeDirectory_;
  std::string passiveDirectory_;
  bool isNew_;
};

}  // namespace tavrin::dialogs
