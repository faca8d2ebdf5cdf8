#include "entry/configuration_dialog.h"

#include <cstddef>

#include "abi/plugin_interface.h"

namespace tavrin::entry {
namespace {

constexpr int kWidth = 70;
constexpr int kHeight = 18;
constexpr std::size_t kCancelButton = 21;
// The longest text an item's field holds.
constexpr std::size_t kFieldText = sizeof(far::FarDialogItem::Data) - 1;

// One item: its place and its text, a message number (0: no text).
struct ItemRow {
  dialogs::ItemPlace place;
  int message;
};

constexpr ItemRow kItems[] = {
    {{far::DI_DOUBLEBOX, 2, 1, 67, 16}, 11},
    {{far::DI_CHECKBOX, 3, 2, 0, 0}, 14},
    {{far::DI_CHECKBOX, 35, 2, 0, 0}, 13},
    {{far::DI_SINGLEBOX, 3, 3, 66, 3}, 18},
    {{far::DI_CHECKBOX, 3, 4, 0, 0}, 19},
    {{far::DI_CHECKBOX, 3, 5, 0, 0}, 24},
    {{far::DI_CHECKBOX, 3, 6, 0, 0}, 20},
    {{far::DI_CHECKBOX, 35, 4, 0, 0}, 21},
    {{far::DI_CHECKBOX, 35, 5, 0, 0}, 22},
    {{far::DI_CHECKBOX, 35, 6, 0, 0}, 23},
    {{far::DI_SINGLEBOX, 3, 7, 66, 7}, 0},
    {{far::DI_CHECKBOX, 3, 8, 0, 0}, 25},
    {{far::DI_CHECKBOX, 3, 9, 0, 0}, 16},
    {{far::DI_CHECKBOX, 3, 10, 0, 0}, 15},
    {{far::DI_TEXT, 3, 11, 17, 0}, 12},
    {{far::DI_EDIT, 35, 11, 66, 0}, 0},
    {{far::DI_SINGLEBOX, 3, 12, 66, 12}, 0},
    {{far::DI_SINGLEBOX, 3, 14, 66, 14}, 0},
    {{far::DI_TEXT, 3, 13, 17, 0}, 27},
    {{far::DI_EDIT, 35, 13, 66, 0}, 0},
    {{far::DI_BUTTON, 25, 15, 0, 0}, dialogs::kAcceptCaption},
    {{far::DI_BUTTON, 35, 15, 0, 0}, dialogs::kCancelCaption},
};

// The check boxes and the integer settings they switch.
struct CheckRow {
  std::size_t item;
  host::IntSetting setting;
};

constexpr CheckRow kChecks[] = {
    {1, host::IntSetting::ShowInDiskMenu},
    {2, host::IntSetting::ShowInPluginsMenu},
    {4, host::IntSetting::CONFIRM_OVERRIDE},
    {5, host::IntSetting::CONFIRM_GO_TO_NEAREST},
    {6, host::IntSetting::CONFIRM_DELETE},
    {7, host::IntSetting::CONFIRM_DELETE_CATALOGS},
    {8, host::IntSetting::CONFIRM_IMPLICIT_CREATION},
    {9, host::IntSetting::CONFIRM_IMPLICIT_DELETION},
    {11, host::IntSetting::USE_HISTORY_IN_DIALOG_APPLY_COMMAND},
    {12, host::IntSetting::ALWAYS_EXPAND_SHORTCUTS},
    {13, host::IntSetting::ShowTemporaryNamesAsHideFiles},
};

// The edit lines and the string settings they edit.
struct EditRow {
  std::size_t item;
  host::StringSetting setting;
};

constexpr EditRow kEdits[] = {
    {15, host::StringSetting::prefix},
    {19, host::StringSetting::ST_SOFT_MASKS_TO_IGNORE_COMMA_SEPARETED},
};
static_assert(sizeof kEdits / sizeof kEdits[0] == 2, "two stored texts");

}  // namespace

ConfigurationDialog::ConfigurationDialog(host::Settings& settings)
    : DialogBase(std::string()), settings_(settings) {
  BuildItems();
}

void ConfigurationDialog::BuildItems() {
  std::size_t index = 0;
  for (const ItemRow& row : kItems) {
    PlaceItem(index, row.place);
    if (row.message != 0) SetMessageText(index, row.message);
    ++index;
  }
}

bool ConfigurationDialog::Run() {
  settings_.LoadSettings();
  ShowSettings();
  if (!Accepted(Show(kWidth, kHeight), kCancelButton)) return false;
  TakeSettings();
  settings_.SaveSettings();
  return true;
}

void ConfigurationDialog::ShowSettings() {
  for (const CheckRow& check : kChecks) {
    SetChecked(check.item, settings_.GetInt(check.setting) != 0);
  }
  std::size_t stored = 0;
  for (const EditRow& edit : kEdits) {
    storedTexts_[stored] = settings_.GetString(edit.setting);
    SetOemText(edit.item, storedTexts_[stored]);
    ++stored;
  }
}

void ConfigurationDialog::TakeSettings() {
  for (const CheckRow& check : kChecks) {
    settings_.SetInt(check.setting, Checked(check.item) ? 1 : 0);
  }
  std::size_t stored = 0;
  for (const EditRow& edit : kEdits) {
    const std::string& original = storedTexts_[stored++];
    const std::string field = OemText(edit.item);
    const bool leftAsShown =
        original.size() > kFieldText && field == original.substr(0, kFieldText);
    settings_.SetString(edit.setting, leftAsShown ? original : field);
  }
}

}  // namespace tavrin::entry
