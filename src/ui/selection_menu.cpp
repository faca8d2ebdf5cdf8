#include "ui/selection_menu.h"

#include <utility>

#include "host/host_api.h"

namespace tavrin::ui {
namespace {

// Ampersands shown as they are, the cursor wrapping round, hot keys
// highlighted automatically.
constexpr far::DWORD kMenuFlags =
    far::FMENU_SHOWAMPERSAND | far::FMENU_WRAPMODE | far::FMENU_AUTOHIGHLIGHT;

}  // namespace

template <class Item>
SelectionMenu<Item>::SelectionMenu(std::string helpTopic,
                                   platform::OemText bottom,
                                   unsigned char flags)
    : helpTopic_(std::move(helpTopic)),
      bottom_(std::move(bottom)),
      flags_(flags) {}

template <class Item>
int SelectionMenu<Item>::OnBreakKey(int, const Item&) {
  return 0;
}

template <class Item>
const int* SelectionMenu<Item>::BreakKeys() const {
  return nullptr;
}

template <class Item>
platform::OemText SelectionMenu<Item>::Title() const {
  return platform::OemText();
}

template <class Item>
int SelectionMenu<Item>::Run(ItemList& items, Item* chosen) {
  if (items.empty()) return 0;
  if (items.size() == 1 && (flags_ & kAlwaysShow) == 0) {
    *chosen = items.front();
    return 1;
  }
  for (;;) {
    // Rebuilt on every pass, so a key that changed a setting shows at once.
    std::vector<far::FarMenuItem> rows(items.size(), far::FarMenuItem{});
    FillItems(rows.data(), items);
    int breakCode = -1;
    const int index = host::Menu(kMenuFlags, Title(), bottom_,
                                 helpTopic_.c_str(), BreakKeys(), &breakCode,
                                 rows.data(), static_cast<int>(rows.size()));
    // Esc, or an index the list does not have: nothing chosen.
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return 0;
    *chosen = items[static_cast<std::size_t>(index)];
    if (breakCode == -1) return 1;
    const int result = OnBreakKey(breakCode, *chosen);
    if (result < 0) return result;
  }
}

template class SelectionMenu<std::string>;
template class SelectionMenu<store::Shortcut>;

}  // namespace tavrin::ui
