#include "commands/apply_command_dialog.h"

#include "host/settings.h"

namespace tavrin::commands {
namespace {

// These values index kPlaces as well as the dialog's items, so an entry and its row there must
// move together.
enum Item : std::size_t {
  kFrame,
  kLabel,
  kEdit,
  kRule,
  kAccept,
  kCancel,
  kItemCount
};

constexpr dialogs::ItemPlace kPlaces[kItemCount] = {
    {far::DI_DOUBLEBOX, 1, 1, 70, 6}, {far::DI_TEXT, 3, 2, 17, 0},
    {far::DI_EDIT, 3, 3, 68, 0},      {far::DI_SINGLEBOX, 2, 4, 69, 4},
    {far::DI_BUTTON, 28, 5, 0, 0},    {far::DI_BUTTON, 37, 5, 0, 0}};

constexpr int kWidth = 72;
constexpr int kHeight = 8;

}  // namespace

ApplyCommandDialog::ApplyCommandDialog() : DialogBase("DialogExecuteCommand") {
  BuildItems();
}

void ApplyCommandDialog::BuildItems() {
  for (std::size_t i = 0; i < kItemCount; ++i) PlaceItem(i, kPlaces[i]);
  SetMessageText(kFrame, host::Msg::kApplyCommandTitle);
  SetMessageText(kLabel, host::Msg::kApplyCommandLabel);
  SetMessageText(kAccept, host::Msg::kAcceptButton);
  SetMessageText(kCancel, host::Msg::kCancelButton);
  SetFocus(kEdit);
  const host::Settings& settings = host::TheSettings();
  if (settings.GetInt(host::IntSetting::USE_HISTORY_IN_DIALOG_APPLY_COMMAND) !=
      0) {
    SetHistory(kEdit, kApplyCommandHistory);
  }
}

bool ApplyCommandDialog::Run(platform::OemText* line) {
  if (!Accepted(Show(kWidth, kHeight), kCancel)) return false;
  *line = ShownText(kEdit);
  return true;
}

}  // namespace tavrin::commands
