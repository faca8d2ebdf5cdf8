/*
 * Shows two columns of program texts and turns the break keys into results for the caller of Run.
 * Each OnBreakKey result is negative, so a break key ends Run instead of refilling the same rows.
 * The grouping setting flipped by F11 is read again by Title when the menu is next shown.
 */
#include "ui/program_menu.h"

#include "host/host_api.h"
#include "host/settings.h"
#include "ui/menu_columns.h"

namespace tavrin::ui {
namespace {

using host::IntSetting;

// The order must match the cases in OnBreakKey, which get the position in this list.
constexpr int kBreakKeys[] = {BreakKey(far::vk::Return, far::PKF_CONTROL),
                              BreakKey(far::vk::Return, far::PKF_SHIFT),
                              BreakKey(far::vk::F11), 0};

}  // namespace

ProgramMenu::ProgramMenu()
    : SelectionMenu(
          std::string(),
          platform::OemText(host::GetText(host::Msg::kProgramMenuKeys)),
          kAlwaysShow) {}

const int* ProgramMenu::BreakKeys() const { return kBreakKeys; }

platform::OemText ProgramMenu::Title() const {
  const int grouping = host::TheSettings().GetInt(
      IntSetting::ST_SELECT_SH_MENU_SHOWCATALOGS_MODE);
  // The mark appears for each value other than 1, so 0 shows it.
  return grouping == 1
             ? platform::OemText()
             : platform::OemText(host::GetText(host::Msg::kUngroupedMark));
}

int ProgramMenu::OnBreakKey(int keyIndex, const store::Shortcut&) {
  switch (keyIndex) {
    case 0:
      return kSetPanelToFolder;
    case 1:
      return kOpenFolder;
    default: {
      // Flipped in memory only: it reaches the registry with the next save.
      host::Settings& settings = host::TheSettings();
      const IntSetting id = IntSetting::ST_SELECT_SH_MENU_SHOWCATALOGS_MODE;
      // 0 becomes 1 and anything else becomes 0.
      settings.SetInt(id, settings.GetInt(id) == 0 ? 1 : 0);
      return kRebuildList;
    }
  }
}

void ProgramMenu::FillItems(far::FarMenuItem* rows, ItemList& items) {
  items_ = &items;
  MenuColumns columns;
  columns.Add(ColumnText(this, &ProgramMenu::FirstText));
  columns.Add(ColumnText(this, &ProgramMenu::SecondText));
  columns.Fill(rows, items.size());
}

platform::AnsiView ProgramMenu::FirstText(std::size_t index) const {
  return platform::AnsiView((*items_)[index].catalog);
}

platform::AnsiView ProgramMenu::SecondText(std::size_t index) const {
  return platform::AnsiView((*items_)[index].name);
}

}  // namespace tavrin::ui
