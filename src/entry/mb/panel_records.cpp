/*
 * Translates panel items, panel information and open-plugin information field by field between the
 * two record layouts. The single-item converters do the basic work, the array converters apply
 * them in order, and the panel information runs both of its item arrays through them. Results
 * start zeroed, so a field without a counterpart stays zero or null. Texts in fixed buffers are
 * copied, but descriptions, owners and column data remain shared pointers, so a converted record
 * is usable only while its source's memory lives. Nothing is remembered between calls.
 */
#include "entry/mb/panel_records.h"

#include <cstring>

#include "platform/code_page.h"

namespace tavrin::entry::mb {

namespace {

// Copies a NUL-terminated text into a buffer of `size` bytes, cut at a
// character boundary when it does not fit.
void CopyText(const char* text, std::size_t textSize, char* buffer,
              std::size_t size) {
  // The bound keeps the read inside the source buffer even when the text fills it without a NUL.
  const std::string_view whole(text, strnlen(text, textSize));
  // One byte is held back for the terminator, so size must be at least 1; 0 would wrap around to a
  // huge limit.
  const std::size_t length = platform::FittingLength(whole, size - 1);
  std::memcpy(buffer, whole.data(), length);
  // Writes the terminator and clears the tail: with a size of 8, "abc" takes 3 bytes and the other
  // 5 become zero.
  std::memset(buffer + length, 0, size - length);
}

std::uint64_t Size64(far::DWORD high, far::DWORD low) {
  // The high half is widened before the shift, because shifting a 32-bit value by 32 is undefined.
  // High 1 and low 5 give 4294967301.
  return (static_cast<std::uint64_t>(high) << 32) | low;
}

}  // namespace

far::PluginPanelItem ToOurItem(const far::mb::PluginPanelItem& item) {
  far::PluginPanelItem ours{};
  const far::mb::FAR_FIND_DATA& from = item.FindData;
  far::FAR_FIND_DATA& to = ours.FindData;
  to.dwFileAttributes = from.dwFileAttributes;
  to.ftCreationTime = from.ftCreationTime;
  to.ftLastAccessTime = from.ftLastAccessTime;
  to.ftLastWriteTime = from.ftLastWriteTime;
  // The reverse of Size64: 4294967301 splits into high 1 and low 5, the second cast simply
  // dropping the upper bits.
  to.nFileSizeHigh = static_cast<far::DWORD>(from.nFileSize >> 32);
  to.nFileSizeLow = static_cast<far::DWORD>(from.nFileSize);
  CopyText(from.cFileName, sizeof from.cFileName, to.cFileName,
           sizeof to.cFileName);
  ours.Flags = item.Flags;
  ours.NumberOfLinks = item.NumberOfLinks;
  ours.Description = item.Description;
  ours.Owner = item.Owner;
  ours.CustomColumnData = item.CustomColumnData;
  ours.CustomColumnNumber = item.CustomColumnNumber;
  // The host keeps the plugin's number in UserData but not its CRC32, so
  // the bridge carries our CRC32 (the catalog panel's mark of a temporary
  // shortcut) there; the plugin's items carry no user data of their own.
  ours.CRC32 = static_cast<far::DWORD>(item.UserData);
  return ours;
}

far::mb::PluginPanelItem ToHostItem(const far::PluginPanelItem& item) {
  far::mb::PluginPanelItem host{};
  const far::FAR_FIND_DATA& from = item.FindData;
  far::mb::FAR_FIND_DATA& to = host.FindData;
  to.ftCreationTime = from.ftCreationTime;
  to.ftLastAccessTime = from.ftLastAccessTime;
  to.ftLastWriteTime = from.ftLastWriteTime;
  to.nFileSize = Size64(from.nFileSizeHigh, from.nFileSizeLow);
  // Our record has only one size, so the physical size repeats it.
  to.nPhysicalSize = to.nFileSize;
  to.dwFileAttributes = from.dwFileAttributes;
  CopyText(from.cFileName, sizeof from.cFileName, to.cFileName,
           sizeof to.cFileName);
  // The other half of the CRC32 passage: ToOurItem reads the number back from here when the host
  // returns the item.
  host.UserData = item.CRC32;
  host.Flags = item.Flags;
  host.NumberOfLinks = item.NumberOfLinks;
  // These pointers still lead into the plugin's own list, which is why HandOver remembers that
  // list and it is released only after TakeBack.
  host.Description = item.Description;
  host.Owner = item.Owner;
  host.CustomColumnData = item.CustomColumnData;
  host.CustomColumnNumber = item.CustomColumnNumber;
  return host;
}

std::vector<far::PluginPanelItem> ToOurItems(
    const far::mb::PluginPanelItem* items, int count) {
  std::vector<far::PluginPanelItem> ours;
  // The check comes before the cast below, where a negative count would turn into an enormous
  // reservation.
  if (items == nullptr || count <= 0) return ours;
  ours.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) ours.push_back(ToOurItem(items[i]));
  return ours;
}

std::vector<far::mb::PluginPanelItem> ToHostItems(
    const far::PluginPanelItem* items, int count) {
  std::vector<far::mb::PluginPanelItem> host;
  // An empty result is valid here; HandOver adds one blank record to it to obtain an address.
  if (items == nullptr || count <= 0) return host;
  host.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) host.push_back(ToHostItem(items[i]));
  return host;
}

// Replaces the contents of both vectors, so item pointers from an earlier call with the same
// vectors are no longer valid.
void ToOurPanelInfo(const far::mb::PanelInfo& host, far::PanelInfo* info,
                    std::vector<far::PluginPanelItem>* items,
                    std::vector<far::PluginPanelItem>* selected) {
  *info = far::PanelInfo{};
  info->PanelType = host.PanelType;
  info->Plugin = host.Plugin;
  info->PanelRect = host.PanelRect;
  *items = ToOurItems(host.PanelItems, host.ItemsNumber);
  *selected = ToOurItems(host.SelectedItems, host.SelectedItemsNumber);
  info->PanelItems = items->empty() ? nullptr : items->data();
  // Counted from the converted items, not taken from the host: a count of 3 with a null array
  // becomes 0, so count and pointer agree.
  info->ItemsNumber = static_cast<int>(items->size());
  info->SelectedItems = selected->empty() ? nullptr : selected->data();
  info->SelectedItemsNumber = static_cast<int>(selected->size());
  // The indexes need no translation because the conversion keeps the order and drops no item.
  info->CurrentItem = host.CurrentItem;
  info->TopPanelItem = host.TopPanelItem;
  info->Visible = host.Visible;
  info->Focus = host.Focus;
  info->ViewMode = host.ViewMode;
  // The length is that of our array, so the host's must be at least as long.
  std::memcpy(info->ColumnTypes, host.ColumnTypes, sizeof info->ColumnTypes);
  std::memcpy(info->ColumnWidths, host.ColumnWidths, sizeof info->ColumnWidths);
  CopyText(host.CurDir, sizeof host.CurDir, info->CurDir, sizeof info->CurDir);
  info->SortMode = host.SortMode;
  info->Flags = host.Flags;
}

void ToHostOpenPluginInfo(const far::OpenPluginInfo& info,
                          far::mb::OpenPluginInfo* host) {
  *host = far::mb::OpenPluginInfo{};
  host->base = info;
  // Must follow the copy, which brings in the size of our own record; the host's record is the
  // base plus its further fields, left zero here.
  host->base.StructSize = sizeof *host;
}

}  // namespace tavrin::entry::mb
