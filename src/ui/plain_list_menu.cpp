/*
 * Fills a single menu column with the list's texts; FillItems sets items_ before Fill because Text
 * reads each row through it.
 */
#include "ui/plain_list_menu.h"

#include "ui/menu_columns.h"

namespace tavrin::ui {

PlainListMenu::PlainListMenu()
    : SelectionMenu(std::string(), platform::OemText(), 0) {}

void PlainListMenu::FillItems(far::FarMenuItem* rows, ItemList& items) {
  items_ = &items;
  MenuColumns columns;
  columns.Add(ColumnText(this, &PlainListMenu::Text));
  columns.Fill(rows, items.size());
}

platform::AnsiView PlainListMenu::Text(std::size_t index) const {
  return platform::AnsiView((*items_)[index]);
}

}  // namespace tavrin::ui
