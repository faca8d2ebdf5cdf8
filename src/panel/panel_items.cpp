#include "panel/panel_items.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "panel/target_status.h"
#include "platform/directory_listing.h"

namespace tavrin::panel {

namespace {

// Catalog items describe nothing.
const char emptyDescription[] = "";

// The host's item fields hold OEM texts.
void PutName(const platform::OemText& name, far::PluginPanelItem* item) {
  // The lists hold only names that fit (FitsItemName); the copy is bounded
  // all the same.
  const std::size_t length =
      std::min(name.size(), sizeof item->FindData.cFileName - 1);
  std::memcpy(item->FindData.cFileName, name.c_str(), length);
  item->FindData.cFileName[length] = '\0';
}

// The item points at the text, which the host only reads.
void PutDescription(platform::OemChars description,
                    far::PluginPanelItem* item) {
  item->Description = const_cast<char*>(description.c_str());
}

void PutStatus(StatusIndex status, far::PluginPanelItem* item) {
  item->CustomColumnData = StatusText(status);
  item->CustomColumnNumber = 1;
}

}  // namespace

std::vector<far::PluginPanelItem> MakeItems(const CatalogLists& lists,
                                            bool hideTemporary) {
  LoadStatusTexts();
  std::vector<far::PluginPanelItem> items(lists.catalogNames.size() +
                                          lists.shortcutNames.size());
  // One pass for the listing, so that shortcuts into the same folder are
  // answered from one look at it.
  const std::unique_ptr<platform::PathExistencePass> existence =
      platform::SystemDirectoryListing().NewExistencePass();
  std::size_t at = 0;
  for (const platform::OemText& name : lists.catalogNames) {
    far::PluginPanelItem& item = items[at++];
    std::memset(&item, 0, sizeof item);
    PutName(name, &item);
    item.FindData.dwFileAttributes = far::attr::Directory;
    PutDescription(platform::OemChars(emptyDescription), &item);
    PutStatus(kStatusNone, &item);
  }
  for (std::size_t i = 0; i < lists.shortcutNames.size(); ++i) {
    far::PluginPanelItem& item = items[at++];
    std::memset(&item, 0, sizeof item);
    const bool temporary = i < lists.temporaryCount;
    PutName(lists.shortcutNames[i], &item);
    if (temporary && hideTemporary) {
      item.FindData.dwFileAttributes = far::attr::Hidden | far::attr::System;
    }
    const platform::OemText& value = lists.shortcutValues[i];
    PutDescription(value, &item);
    PutStatus(StatusOf(value, *existence), &item);
    item.CRC32 = temporary ? kTemporaryMarker : 0;
  }
  return items;
}

std::unique_ptr<OwnedItems> CopyItems(
    const std::vector<far::PluginPanelItem>& items) {
  auto copy = std::make_unique<OwnedItems>();
  copy->items = items;
  copy->descriptions.reserve(items.size());
  for (const far::PluginPanelItem& item : items) {
    copy->descriptions.emplace_back(item.Description ? item.Description : "");
  }
  // Pointed at only once every text is in place: the vector does not move.
  for (std::size_t i = 0; i < items.size(); ++i) {
    // In an empty text, element 0 is the terminating zero, so a copy's Description is not null
    // even where the source's was.
    copy->items[i].Description = &copy->descriptions[i][0];
  }
  return copy;
}

far::PluginPanelItem* HandedOutItems::HandOut(
    const std::vector<far::PluginPanelItem>& items, int* count) {
  *count = static_cast<int>(items.size());
  // Nothing is recorded for an empty list, so a later Free of the null returned here finds no
  // entry and gives false.
  if (items.empty()) return nullptr;
  std::unique_ptr<OwnedItems> copy = CopyItems(items);
  // Taken before the move below; moving the unique_ptr leaves the array where it is, so the
  // address stays good as key and result.
  far::PluginPanelItem* address = copy->items.data();
  copies_.emplace(address, std::move(copy));
  return address;
}

bool HandedOutItems::Free(const far::PluginPanelItem* items) {
  return copies_.erase(items) != 0;
}

}  // namespace tavrin::panel
