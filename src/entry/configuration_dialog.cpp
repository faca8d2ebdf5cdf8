#include "entry/configuration_dialog.h"

#include <cstddef>
#include <optional>

#include "abi/plugin_interface.h"

namespace tavrin::entry {
namespace {

using host::Msg;

constexpr int kWidth = 70;
constexpr int kHeight = 18;
constexpr std::size_t kCancelButton = 21;

// One item: its place and the message it shows, if any.
struct ItemRow {
  dialogs::ItemPlace place;
  std::optional<Msg> message;
};

constexpr ItemRow kItems[] = {
    {{far::DI_DOUBLEBOX, 2, 1, 67, 16}, Msg::kConfigTitle},
    {{far::DI_CHECKBOX, 3, 2, 0, 0}, Msg::kConfigShowInDiskMenu},
    {{far::DI_CHECKBOX, 35, 2, 0, 0}, Msg::kConfigShowInPluginsMenu},
    {{far::DI_SINGLEBOX, 3, 3, 66, 3}, Msg::kConfigConfirmBox},
    {{far::DI_CHECKBOX, 3, 4, 0, 0}, Msg::kConfigConfirmOverwrite},
    {{far::DI_CHECKBOX, 3, 5, 0, 0}, Msg::kConfigConfirmGoToNearest},
    {{far::DI_CHECKBOX, 3, 6, 0, 0}, Msg::kConfigConfirmDeleteShortcut},
    {{far::DI_CHECKBOX, 35, 4, 0, 0}, Msg::kConfigConfirmDeleteCatalog},
    {{far::DI_CHECKBOX, 35, 5, 0, 0}, Msg::kConfigConfirmImplicitCreation},
    {{far::DI_CHECKBOX, 35, 6, 0, 0}, Msg::kConfigConfirmImplicitDeletion},
    {{far::DI_SINGLEBOX, 3, 7, 66, 7}, std::nullopt},
    {{far::DI_CHECKBOX, 3, 8, 0, 0}, Msg::kConfigUseHistory},
    {{far::DI_CHECKBOX, 3, 9, 0, 0}, Msg::kConfigAlwaysShowMatches},
    {{far::DI_CHECKBOX, 3, 10, 0, 0}, Msg::kConfigTemporaryAsHidden},
    {{far::DI_TEXT, 3, 11, 17, 0}, Msg::kConfigPrefixes},
    {{far::DI_EDIT, 35, 11, 66, 0}, std::nullopt},
    {{far::DI_SINGLEBOX, 3, 12, 66, 12}, std::nullopt},
    {{far::DI_SINGLEBOX, 3, 14, 66, 14}, std::nullopt},
    {{far::DI_TEXT, 3, 13, 17, 0}, Msg::kConfigSkipInStartMenu},
    {{far::DI_EDIT, 35, 13, 66, 0}, std::nullopt},
    {{far::DI_BUTTON, 25, 15, 0, 0}, Msg::kAcceptButton},
    {{far::DI_BUTTON, 35, 15, 0, 0}, Msg::kCancelButton},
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
    if (row.message) SetMessageText(index, *row.message);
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
  std::size_t row = 0;
  for (const EditRow& edit : kEdits) {
    EditText& text = editTexts_[row++];
    text.stored = settings_.GetString(edit.setting);
    // The settings keep their texts in the host's page, as shown here.
    SetOemText(edit.item, text.stored);
    text.shown = ShownText(edit.item);
  }
}

void ConfigurationDialog::TakeSettings() {
  for (const CheckRow& check : kChecks) {
    settings_.SetInt(check.setting, Checked(check.item) ? 1 : 0);
  }
  std::size_t row = 0;
  for (const EditRow& edit : kEdits) {
    const EditText& text = editTexts_[row++];
    platform::OemText field = ShownText(edit.item);
    settings_.SetString(edit.setting,
                        field == text.shown ? text.stored : std::move(field));
  }
}

}  // namespace tavrin::entry
