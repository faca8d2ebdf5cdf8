// The base of every menu from which the user picks one entry: it lays a
// list of items out as host menu rows, shows the host menu, lets the menu's
// break keys change the view or request an action, and hands back a copy of
// the chosen item. The caller owns the item list; a menu object lives on the
// caller's stack for one Run.
#pragma once

#include <string>
#include <vector>

#include "abi/plugin_interface.h"
#include "platform/page_text.h"
#include "store/shortcut.h"

namespace tavrin::ui {

// Flag bits of a menu.
enum MenuFlag : unsigned char {
  kAlwaysShow = 1,  // show the menu even for a list of one item
};

// Item is the item kind of the concrete menu: a text (std::string) or a
// store::Shortcut record.
template <class Item>
class SelectionMenu {
 public:
  using ItemList = std::vector<Item>;

  virtual ~SelectionMenu() = default;

  // Reacts to the break key at keyIndex of BreakKeys(), the highlighted item
  // given. A negative result closes the menu with it; 0 or more rebuilds the
  // rows and shows the menu again.
  virtual int OnBreakKey(int keyIndex, const Item& highlighted);

  // Writes one row per item into rows (zero-filled, items.size() of them);
  // it may reorder items in place.
  virtual void FillItems(far::FarMenuItem* rows, ItemList& items) = 0;

  // The zero-terminated break-key list, or null for none.
  virtual const int* BreakKeys() const;

  // The text of the frame's top edge.
  virtual platform::OemText Title() const;

  // Shows the menu over items and returns:
  //   1 with *chosen a copy of the item chosen with Enter (or of the only
  //     item of a one-item list when kAlwaysShow is off, without a menu);
  //   0 for an empty list (nothing shown) or Esc;
  //   a negative break-key result with *chosen the highlighted item.
  virtual int Run(ItemList& items, Item* chosen);

 protected:
  SelectionMenu(std::string helpTopic, platform::OemText bottom,
                unsigned char flags);

 private:
  std::string helpTopic_;  // empty: passed as an empty text
  platform::OemText bottom_;
  unsigned char flags_;
};

// The key codes of break keys: the virtual-key code in the low word, the
// host's modifier flags in the high word.
constexpr int BreakKey(int virtualKey, unsigned modifiers = 0) {
  return virtualKey | static_cast<int>(modifiers << 16);
}

extern template class SelectionMenu<std::string>;
extern template class SelectionMenu<store::Shortcut>;

}  // namespace tavrin::ui
