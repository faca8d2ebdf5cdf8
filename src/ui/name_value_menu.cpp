/*
 * Lays out texts that are split at their first percent sign. OnBreakKey stores the mode and
 * returns 0, so the base class's Run calls FillItems again, which reads the mode back and picks
 * the columns. Label and Value read the list through items_, so FillItems sets it before the
 * columns are filled.
 */
#include "ui/name_value_menu.h"

#include <string_view>

#include "host/host_api.h"
#include "host/settings.h"
#include "ui/menu_columns.h"

namespace tavrin::ui {
namespace {

using host::IntSetting;

// OnBreakKey gets the position in this list: 0 for F2, 1 for F3.
constexpr int kBreakKeys[] = {BreakKey(far::vk::F2), BreakKey(far::vk::F3), 0};

// The display mode: 1 label and value, 2 (also for anything else) the value.
int DisplayMode() {
  return host::TheSettings().GetInt(IntSetting::SH_MENU_MODE_EV) == 1 ? 1 : 2;
}

}  // namespace

NameValueMenu::NameValueMenu()
    : SelectionMenu(
          std::string(),
          platform::OemText(host::GetText(host::Msg::kNameValueMenuKeys)), 0) {}

const int* NameValueMenu::BreakKeys() const { return kBreakKeys; }

int NameValueMenu::OnBreakKey(int keyIndex, const std::string&) {
  host::Settings& settings = host::TheSettings();
  settings.SetInt(IntSetting::SH_MENU_MODE_EV, keyIndex == 0 ? 1 : 2);
  settings.SaveSettings();
  return 0;
}

void NameValueMenu::FillItems(far::FarMenuItem* rows, ItemList& items) {
  items_ = &items;
  MenuColumns columns;
  if (DisplayMode() == 1) columns.Add(ColumnText(this, &NameValueMenu::Label));
  columns.Add(ColumnText(this, &NameValueMenu::Value));
  columns.Fill(rows, items.size());
}

platform::AnsiView NameValueMenu::Label(std::size_t index) const {
  const std::string_view text = (*items_)[index];
  return platform::AnsiView(text.substr(0, text.find('%')));
}

// Only the first percent sign splits: "A%x%y" has the value "x%y".
platform::AnsiView NameValueMenu::Value(std::size_t index) const {
  const std::string_view text = (*items_)[index];
  const std::size_t percent = text.find('%');
  return platform::AnsiView(
      percent == std::string_view::npos ? text : text.substr(percent + 1));
}

}  // namespace tavrin::ui
