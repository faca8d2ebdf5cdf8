#include "dialogs/line_dialog.h"

#include "abi/plugin_interface.h"

namespace tavrin::dialogs {
namespace {

enum LineItem : std::size_t {
  kFrame,
  kPrompt,
  kEdit,
  kRule,
  kAccept,
  kCancel,
  kLineItemCount
};

constexpr ItemPlace kPlaces[kLineItemCount] = {
    {far::DI_DOUBLEBOX, 1, 1, 70, 6}, {far::DI_TEXT, 3, 2, 17, 0},
    {far::DI_EDIT, 3, 3, 68, 0},      {far::DI_SINGLEBOX, 2, 4, 69, 4},
    {far::DI_BUTTON, 28, 5, 0, 0},    {far::DI_BUTTON, 37, 5, 0, 0}};

constexpr int kWidth = 72;
constexpr int kHeight = 8;

}  // namespace

LineDialog::LineDialog() : DialogBase(std::string()) {}

void LineDialog::PlaceLineItems(host::Msg title,
                                const platform::OemText& prompt) {
  for (std::size_t i = 0; i < kLineItemCount; ++i) PlaceItem(i, kPlaces[i]);
  SetMessageText(kFrame, title);
  SetOemText(kPrompt, prompt);
  SetMessageText(kAccept, host::Msg::kAcceptButton);
  SetMessageText(kCancel, host::Msg::kCancelButton);
}

bool LineDialog::Ask(const std::string& initial, std::string* edited) {
  SetText(kEdit, initial);
  SetFocus(kEdit);
  if (!Accepted(Show(kWidth, kHeight), kCancel)) return false;
  *edited = Text(kEdit);
  return true;
}

std::string LineDialog::EndingWithSlash(const std::string& path) {
  if (!path.empty() && path.back() == '/') return path;
  return path + "/";
}

}  // namespace tavrin::dialogs
