// A plain list of texts in one column: no title, no bottom line, no help
// topic, no break keys.
#pragma once

#include <cstddef>
#include <string>

#include "ui/selection_menu.h"

namespace tavrin::ui {

class PlainListMenu : public SelectionMenu<std::string> {
 public:
  PlainListMenu();
  void FillItems(far::FarMenuItem* rows, ItemList& items) override;

 private:
  platform::AnsiView Text(std::size_t index) const;

  const ItemList* items_ = nullptr;  // the list being filled
};

}  // namespace tavrin::ui
