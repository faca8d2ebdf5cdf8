#include "dialogs/shortcut_dialog.h"

#include <utility>

#include "abi/plugin_interface.h"

namespace tavrin::dialogs {
namespace {

enum ShortcutItem : std::size_t {
  kFrame,
  kCatalogLabel,
  kCatalog,
  kNameLabel,
  kName,
  kActiveLabel,
  kActive,
  kPassiveLabel,
  kPassive,
  kTemporary,
  kRule,
  kAccept,
  kCancel,
  kShortcutItemCount
};

constexpr ItemPlace kPlaces[kShortcutItemCount] = {
    {far::DI_DOUBLEBOX, 1, 1, 50, 13},  {far::DI_TEXT, 3, 2, 18, 0},
    {far::DI_EDIT, 3, 3, 48, 0},        {far::DI_TEXT, 3, 4, 18, 0},
    {far::DI_EDIT, 3, 5, 48, 0},        {far::DI_TEXT, 3, 6, 18, 0},
    {far::DI_EDIT, 3, 7, 48, 0},        {far::DI_TEXT, 3, 8, 18, 0},
    {far::DI_EDIT, 3, 9, 48, 0},        {far::DI_CHECKBOX, 3, 10, 0, 0},
    {far::DI_SINGLEBOX, 2, 11, 49, 11}, {far::DI_BUTTON, 12, 12, 0, 0},
    {far::DI_BUTTON, 26, 12, 0, 0}};

// The message shown by each item that shows one.
constexpr struct {
  ShortcutItem item;
  host::Msg message;
} kCaptions[] = {{kCatalogLabel, host::Msg::kShortcutCatalogLabel},
                 {kNameLabel, host::Msg::kShortcutNameLabel},
                 {kActiveLabel, host::Msg::kShortcutActiveLabel},
                 {kPassiveLabel, host::Msg::kShortcutPassiveLabel},
                 {kTemporary, host::Msg::kShortcutTemporaryBox},
                 {kAccept, host::Msg::kAcceptButton},
                 {kCancel, host::Msg::kCancelButton}};

constexpr int kWidth = 52;
constexpr int kHeight = 15;

}  // namespace

ShortcutDialog::ShortcutDialog(store::Shortcut shortcut,
                               std::string activeDirectory,
                               std::string passiveDirectory, bool isNew)
    : DialogBase(std::string()),
      shortcut_(std::move(shortcut)),
      activeDirectory_(std::move(activeDirectory)),
      passiveDirectory_(std::move(passiveDirectory)),
      isNew_(isNew) {
  BuildItems();
}

void ShortcutDialog::BuildItems() {
  for (std::size_t i = 0; i < kShortcutItemCount; ++i) {
    PlaceItem(i, kPlaces[i]);
  }
  SetMessageText(kFrame, isNew_ ? host::Msg::kNewShortcutTitle
                                : host::Msg::kEditShortcutTitle);
  for (const auto& caption : kCaptions) {
    SetMessageText(caption.item, caption.message);
  }
}

bool ShortcutDialog::Run() {
  SetText(kCatalog, shortcut_.catalog);
  SetText(kName, shortcut_.name);
  SetText(kActive, activeDirectory_);
  SetText(kPassive, passiveDirectory_);
  SetChecked(kTemporary, shortcut_.temporary);
  SetFocus(kName);
  if (!Accepted(Show(kWidth, kHeight), kCancel)) return false;
  shortcut_.catalog = Text(kCatalog);
  shortcut_.name = Text(kName);
  shortcut_.temporary = Checked(kTemporary);
  activeDirectory_ = Text(kActive);
  passiveDirectory_ = Text(kPassive);
  return true;
}

}  // namespace tavrin::dialogs
