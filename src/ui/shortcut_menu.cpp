#include "ui/shortcut_menu.h"

#include <algorithm>

#include "host/host_api.h"
#include "host/settings.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "ui/menu_columns.h"

namespace tavrin::ui {
namespace {

using host::IntSetting;

constexpr int kBreakKeys[] = {
    BreakKey(far::vk::Delete), BreakKey(far::vk::F2),    BreakKey(far::vk::F3),
    BreakKey(far::vk::F4),     BreakKey(far::vk::F5),    BreakKey(far::vk::F6),
    BreakKey(far::vk::F11),    BreakKey(far::vk::Space), 0};

enum KeyIndex { kDel = 0, kF2 = 1, kF6 = 5, kF11 = 6, kSpace = 7 };

// Space selects mode 7, which is displayed as mode 1.
constexpr int kSpaceMode = 7;

int GroupingSetting() {
  return host::TheSettings().GetInt(
      IntSetting::ST_SELECT_SH_MENU_SHOWCATALOGS_MODE);
}

// The display mode 1 to 5; anything else is displayed as 1.
int DisplayMode() {
  const int mode = host::TheSettings().GetInt(IntSetting::SH_MENU_MODE);
  return mode >= 1 && mode <= 5 ? mode : 1;
}

bool ShowsValues(int mode) { return mode == 2 || mode == 3 || mode == 5; }

// Whether the list holds a typed path and a shortcut of the same name,
// which only their directories tell apart.
bool HasTwinOfTypedPath(const store::ShortcutList& items) {
  for (const store::Shortcut& typed : items) {
    if (!typed.typedPath) continue;
    for (const store::Shortcut& other : items) {
      if (!other.typedPath &&
          platform::CompareAnsiNoCase(other.name, typed.name) == 0) {
        return true;
      }
    }
  }
  return false;
}

// The mode the rows are shown in: the setting's, with the directory column
// added (name-only as 3, catalog and name as 5) when a typed path has a
// twin.
int ShownMode(const store::ShortcutList& items) {
  const int mode = DisplayMode();
  if (ShowsValues(mode) || !HasTwinOfTypedPath(items)) return mode;
  return mode == 4 ? 5 : 3;
}

// The directory column: each shortcut's stored value, and for a typed path
// the full path it stands for.
std::vector<std::string> DirectoryTexts(const store::ShortcutList& items) {
  std::vector<std::string> texts = store::ReadShortcutValues(items);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].typedPath) {
      texts[i] = host::ToAnsi(platform::FullPathName(
                                  host::ToOem(host::AnsiText(items[i].name))))
                     .str();
    }
  }
  return texts;
}

void SaveMode(int mode) {
  host::Settings& settings = host::TheSettings();
  settings.SetInt(IntSetting::SH_MENU_MODE, mode);
  settings.SaveSettings();
}

}  // namespace

ShortcutMenu::ShortcutMenu(std::vector<std::string>& values)
    : SelectionMenu(
          "MenuSelect",
          platform::OemText(host::GetText(host::Msg::kShortcutMenuKeys)), 0),
      values_(values) {}

const int* ShortcutMenu::BreakKeys() const { return kBreakKeys; }

platform::OemText ShortcutMenu::Title() const {
  return GroupingSetting() == 0
             ? platform::OemText(host::GetText(host::Msg::kUngroupedMark))
             : platform::OemText();
}

int ShortcutMenu::OnBreakKey(int keyIndex, const store::Shortcut&) {
  if (keyIndex == kDel) return kDelete;
  if (keyIndex >= kF2 && keyIndex <= kF6) {
    SaveMode(keyIndex);  // F2..F6 are modes 1..5
  } else if (keyIndex == kF11) {
    // Flipped in memory only: it reaches the registry with the next save.
    host::TheSettings().SetInt(IntSetting::ST_SELECT_SH_MENU_SHOWCATALOGS_MODE,
                               GroupingSetting() == 0 ? 1 : 0);
  } else if (keyIndex == kSpace) {
    SaveMode(kSpaceMode);
  }
  return 0;
}

bool ShortcutMenu::CatalogThenName(const store::Shortcut& a,
                                   const store::Shortcut& b) const {
  // A typed path is in no catalog: it keeps the first row.
  if (a.typedPath != b.typedPath) return a.typedPath;
  // Plain byte order; the empty (root) path comes first by itself.
  const int byCatalog = a.catalog.compare(b.catalog);
  return byCatalog != 0 ? byCatalog < 0 : a.name.compare(b.name) < 0;
}

void ShortcutMenu::FillItems(far::FarMenuItem* rows, ItemList& items) {
  items_ = &items;
  const bool grouping = GroupingSetting() == 1;
  if (grouping) {
    Loki::Functor<bool, LOKI_TYPELIST_2(const store::Shortcut&,
                                        const store::Shortcut&)>
        less(this, &ShortcutMenu::CatalogThenName);
    std::sort(items.begin(), items.end(), less);
  }
  const int mode = ShownMode(items);
  if (ShowsValues(mode)) values_ = DirectoryTexts(items);

  const ColumnText catalog(this, &ShortcutMenu::CatalogText);
  const ColumnText name(this, &ShortcutMenu::NameText);
  const ColumnText value(this, &ShortcutMenu::ValueText);
  MenuColumns columns;
  switch (mode) {
    case 2:
      columns.Add(value);
      break;
    case 3:
      columns.Add(name);
      columns.Add(value);
      break;
    case 4:
      columns.Add(catalog);
      columns.Add(name);
      break;
    case 5:
      MarkCatalogRuns(grouping);
      columns.Add(ColumnText(this, &ShortcutMenu::GroupedCatalogText), catalog);
      columns.Add(name);
      columns.Add(value);
      break;
    default:
      columns.Add(name);
      break;
  }
  columns.Fill(rows, items.size());
}

// With grouping on, a row shows its catalog only when it differs from the
// catalog last shown above it (the first row compares with the root's empty
// path), so a run of one catalog names it once.
void ShortcutMenu::MarkCatalogRuns(bool grouping) {
  showsCatalog_.assign(items_->size(), true);
  if (!grouping) return;
  const std::string* shown = nullptr;
  for (std::size_t i = 0; i < items_->size(); ++i) {
    const std::string& catalog = (*items_)[i].catalog;
    const bool same = shown != nullptr ? catalog == *shown : catalog.empty();
    showsCatalog_[i] = !same;
    if (!same) shown = &catalog;
  }
}

platform::AnsiView ShortcutMenu::CatalogText(std::size_t index) const {
  return platform::AnsiView((*items_)[index].catalog);
}

platform::AnsiView ShortcutMenu::GroupedCatalogText(std::size_t index) const {
  return showsCatalog_[index] ? platform::AnsiView((*items_)[index].catalog)
                              : platform::AnsiView();
}

platform::AnsiView ShortcutMenu::NameText(std::size_t index) const {
  return platform::AnsiView((*items_)[index].name);
}

platform::AnsiView ShortcutMenu::ValueText(std::size_t index) const {
  return index < values_.size() ? platform::AnsiView(values_[index])
                                : platform::AnsiView();
}

}  // namespace tavrin::ui
