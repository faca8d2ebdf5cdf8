#include "dialogs/dialog_base.h"

#include <cstring>
#include <utility>

#include "host/host_api.h"
#include "platform/code_page.h"

namespace tavrin::dialogs {
namespace {

// The longest text an item's Data holds before its terminator.
constexpr std::size_t kMaxFieldText = sizeof(far::FarDialogItem::Data) - 1;

// Data up to its first NUL, or whole when the host left none.
platform::OemText FieldText(const far::FarDialogItem& item) {
  return platform::OemText(
      std::string(item.Data, strnlen(item.Data, sizeof item.Data)));
}

}  // namespace

DialogBase::DialogBase(std::string helpTopic)
    : helpTopic_(std::move(helpTopic)) {}

void DialogBase::PlaceItem(std::size_t index, const ItemPlace& place) {
  if (items_.size() <= index) {
    items_.resize(index + 1, far::FarDialogItem{});
    given_.resize(index + 1);
  }
  far::FarDialogItem item{};
  item.Type = place.type;
  item.X1 = place.x1;
  item.Y1 = place.y1;
  item.X2 = place.x2;
  item.Y2 = place.y2;
  items_[index] = item;
  given_[index] = GivenText();
}

void DialogBase::SetMessageText(std::size_t index, host::Msg message) {
  SetOemText(index, platform::OemText(host::GetText(message)));
}

void DialogBase::SetOemText(std::size_t index, const platform::OemText& oem) {
  WriteField(index, oem);
  given_[index] = GivenText();
}

void DialogBase::SetText(std::size_t index, const std::string& ansi) {
  WriteField(index, host::ToOem(host::AnsiText(ansi)));
  given_[index] = GivenText{ansi, FieldText(Item(index))};
}

std::string DialogBase::Text(std::size_t index) const {
  const platform::OemText field = FieldText(Item(index));
  const GivenText& given = given_[index];
  if (field == given.shown) return given.ansi;
  return host::ToAnsi(field).str();
}

platform::OemText DialogBase::ShownText(std::size_t index) const {
  return FieldText(Item(index));
}

void DialogBase::SetChecked(std::size_t index, bool checked) {
  Item(index).Param.Selected = checked ? 1 : 0;
}

bool DialogBase::Checked(std::size_t index) const {
  return Item(index).Param.Selected != 0;
}

void DialogBase::SetFocus(std::size_t index) {
  for (far::FarDialogItem& item : items_) item.Focus = 0;
  Item(index).Focus = 1;
}

void DialogBase::SetHistory(std::size_t index, const char* historyName) {
  far::FarDialogItem& item = Item(index);
  item.Flags |= far::DIF_HISTORY;
  item.Param.History = historyName;
}

int DialogBase::Show(int width, int height) {
  return host::Dialog(width, height,
                      helpTopic_.empty() ? nullptr : helpTopic_.c_str(),
                      items_.data(), static_cast<int>(items_.size()));
}

bool DialogBase::Accepted(int result, std::size_t cancelButton) {
  return result >= 0 && static_cast<std::size_t>(result) != cancelButton;
}

far::FarDialogItem& DialogBase::Item(std::size_t index) {
  return items_.at(index);
}

const far::FarDialogItem& DialogBase::Item(std::size_t index) const {
  return items_.at(index);
}

void DialogBase::WriteField(std::size_t index, const platform::OemText& oem) {
  far::FarDialogItem& item = Item(index);
  // Cut, where it must be, at a character boundary.
  const std::size_t length = platform::FittingLength(oem.view(), kMaxFieldText);
  std::memset(item.Data, 0, sizeof item.Data);
  std::memcpy(item.Data, oem.c_str(), length);
}

}  // namespace tavrin::dialogs
