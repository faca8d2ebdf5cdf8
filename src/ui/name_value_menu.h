// Name and value pairs (environment variables, registry values) written as
// label "%" value; a text without "%" is its own label and value. Shown as
// two columns (label, value) or as the values alone, after SH_MENU_MODE_EV;
// F2 and F3 switch between the two and save the settings.
#pragma once

#include <cstddef>
#include <string>

#include "ui/selection_menu.h"

namespace tavrin::ui {

class NameValueMenu : public SelectionMenu<std::string> {
 public:
  NameValueMenu();
  int OnBreakKey(int keyIndex, const std::string& highlighted) override;
  void FillItems(far::FarMenuItem* rows, ItemList& items) override;
  const int* BreakKeys() const override;

 private:
  platform::AnsiView Label(std::size_t index) const;
  platform::AnsiView Value(std::size_t index) const;

  const ItemList* items_ = nullptr;  // the list being filled
};

}  // namespace tavrin::ui
