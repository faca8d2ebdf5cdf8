// Start-menu programs: records shaped as store::Shortcut whose catalog and
// name fields carry the program's two texts, shown in two columns. Always
// shown, even for one program. Ctrl+Enter, Shift+Enter and F11 close it with
// the requests kSetPanelToFolder, kOpenFolder and kRebuildList (the caller
// carries them out); F11 also flips the grouping setting in memory.
#pragma once

#include <cstddef>
#include <string>

#include "store/shortcut.h"
#include "ui/selection_menu.h"

namespace tavrin::ui {

class ProgramMenu : public SelectionMenu<store::Shortcut> {
 public:
  static constexpr int kSetPanelToFolder = -0x4000D;  // Ctrl+Enter
  static constexpr int kOpenFolder = -0x1000D;        // Shift+Enter
  static constexpr int kRebuildList = -0x7A;          // F11

  ProgramMenu();
  int OnBreakKey(int keyIndex, const store::Shortcut& highlighted) override;
  void FillItems(far::FarMenuItem* rows, ItemList& items) override;
  const int* BreakKeys() const override;
  platform::OemText Title() const override;

 private:
  platform::AnsiView FirstText(std::size_t index) const;
  platform::AnsiView SecondText(std::size_t index) const;

  const ItemList* items_ = nullptr;  // the list being filled
};

}  // namespace tavrin::ui
