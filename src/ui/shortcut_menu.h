// Stored shortcuts in one of five layouts (SH_MENU_MODE: name; value; name
// and value; catalog and name; catalog, name and value), grouped by catalog
// when ST_SELECT_SH_MENU_SHOWCATALOGS_MODE is 1. F2 to F6 pick the layout
// and Space the name-only mode 7, each saved at once; F11 flips the grouping
// in memory; Del closes the menu with kDelete for the highlighted shortcut.
// A typed path (store::Shortcut::typedPath) keeps the first row and shows
// the full path it stands for as its directory; beside a shortcut of the
// same name the menu shows the directory column in every layout, so that
// the two rows tell which is which.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "store/shortcut.h"
#include "ui/selection_menu.h"

namespace tavrin::ui {

class ShortcutMenu : public SelectionMenu<store::Shortcut> {
 public:
  static constexpr int kDelete = -1;

  // values receives, in the modes that show them, the stored value of every
  // item in the item order of the last fill (empty when unreadable; a typed
  // path's full path).
  explicit ShortcutMenu(std::vector<std::string>& values);

  int OnBreakKey(int keyIndex, const store::Shortcut& highlighted) override;
  void FillItems(far::FarMenuItem* rows, ItemList& items) override;
  const int* BreakKeys() const override;
  platform::OemText Title() const override;

 private:
  bool CatalogThenName(const store::Shortcut& a,
                       const store::Shortcut& b) const;
  platform::AnsiView CatalogText(std::size_t index) const;
  platform::AnsiView GroupedCatalogText(std::size_t index) const;
  platform::AnsiView NameText(std::size_t index) const;
  platform::AnsiView ValueText(std::size_t index) const;
  void MarkCatalogRuns(bool grouping);

  std::vector<std::string>& values_;
  const ItemList* items_ = nullptr;  // the list being filled
  std::vector<bool> showsCatalog_;   // per row, in mode 5
};

}  // namespace tavrin::ui
