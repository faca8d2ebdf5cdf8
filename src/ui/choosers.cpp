#include "ui/choosers.h"

#include <cstddef>
#include <vector>

#include "host/settings.h"
#include "store/confirmed.h"
#include "store/search.h"
#include "ui/plain_list_menu.h"
#include "ui/shortcut_menu.h"

namespace tavrin::ui {
namespace {

// The menu's answer for a list of shortcuts: 1 chosen, 0 cancelled or
// empty, ShortcutMenu::kDelete with *chosen the one to delete.
int RunShortcutMenu(store::ShortcutList& found, store::Shortcut* chosen) {
  std::vector<std::string> values;
  ShortcutMenu menu(values);
  return menu.Run(found, chosen);
}

// Deletes a shortcut as the user asked from the menu, confirming when the
// settings want it; a refusal keeps it.
void DeleteFromMenu(const store::Shortcut& shortcut) {
  store::DeleteOptions options;
  options.confirm = true;
  store::DeleteShortcutConfirmed(shortcut, options);
}

std::string RemoveTrailingSlashes(std::string path) {
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

bool ChooseShortcut(const std::string& catalogPart, const std::string& namePart,
                    store::Shortcut* chosen) {
  const std::string mask = namePart.empty() ? std::string("*") : namePart;
  for (;;) {
    store::ShortcutList found;
    const std::size_t firstOther =
        store::FindShortcutsSorted(catalogPart, mask, &found);
    // One exact match ahead of the other names that begin with it.
    if (firstOther == 1 &&
        host::TheSettings().GetInt(host::IntSetting::ALWAYS_EXPAND_SHORTCUTS) ==
            0) {
      *chosen = found.front();
      return true;
    }
    if (found.empty()) return false;
    const int result = RunShortcutMenu(found, chosen);
    if (result != ShortcutMenu::kDelete) return result > 0;
    DeleteFromMenu(*chosen);
  }
}

bool ChooseShortcutByTarget(const std::string& catalogPath,
                            const std::string& text, store::Shortcut* chosen) {
  for (;;) {
    store::ShortcutList found;
    store::FindShortcutsByTarget(catalogPath, text, &found);
    const int result = RunShortcutMenu(found, chosen);
    if (result != ShortcutMenu::kDelete) return result > 0;
    DeleteFromMenu(*chosen);
  }
}

bool ChooseCatalog(const std::string& catalogPart, std::string* chosen) {
  std::string pattern = RemoveTrailingSlashes(catalogPart);
  // "/" names the root as the empty path does; searching with an empty
  // pattern would offer the first-level catalogs instead.
  if (pattern.empty()) {
    chosen->clear();
    return true;
  }
  if (pattern.front() != '/') pattern.insert(0, 1, '/');
  std::vector<std::string> found;
  store::FindCatalogs(pattern, &found);
  if (found.empty()) return false;
  if (found.size() == 1) {
    *chosen = found.front();
    return true;
  }
  PlainListMenu menu;
  return menu.Run(found, chosen) > 0;
}

}  // namespace tavrin::ui
