// Turning a partly named shortcut or catalog into exactly one: each runs the
// store's search, takes a single or exact match at once and otherwise lets
// the user choose in a menu. Del in the shortcut menu deletes the highlighted
// shortcut (after the delete confirmation the settings ask for) and shows a
// menu built from a fresh search. Nothing else is changed.
#pragma once

#include <string>

#include "store/shortcut.h"

namespace tavrin::ui {

// The shortcut named by namePart (a name, prefix or mask; empty for every
// shortcut) in and below catalogPart. With ALWAYS_EXPAND_SHORTCUTS at 0 a
// single exact match is taken even when other names begin with it. False
// when nothing is found, the list is emptied by deletions, or on Esc.
[[nodiscard]] bool ChooseShortcut(const std::string& catalogPart,
                                  const std::string& namePart,
                                  store::Shortcut* chosen);

// A shortcut in and below catalogPath whose active directory contains text.
// False when nothing matches or on Esc.
[[nodiscard]] bool ChooseShortcutByTarget(const std::string& catalogPath,
                                          const std::string& text,
                                          store::Shortcut* chosen);

// The catalog named by catalogPart (a catalog path or pattern, "/"-separated,
// each component matched as a prefix). An empty part, or one of slashes
// only, is the root (the empty path) without a search. False when nothing
// matches or on Esc.
[[nodiscard]] bool ChooseCatalog(const std::string& catalogPart,
                                 std::string* chosen);

}  // namespace tavrin::ui
