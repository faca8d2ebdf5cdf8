// The confirmations asked before deleting, overwriting and creating: each
// asks only when its setting is on, and says what the user chose. All names,
// paths and values are given in ANSI.
#pragma once

#include <string>

#include "store/shortcut.h"

namespace tavrin::host {

enum class ConfirmResult {
  Refused = 0,
  NotAsked = 1,
  Confirmed = 2,
  Third = 3
};

// Deleting a catalog; empty tells whether it holds nothing.
ConfirmResult ConfirmDeleteCatalog(const std::string& catalogPath, bool empty);
// Deleting a shortcut; implicit when the user did not name this deletion.
ConfirmResult ConfirmDeleteShortcut(const store::Shortcut& shortcut,
                                    bool implicit);
// Replacing a stored value.
ConfirmResult ConfirmOverwrite(const store::Shortcut& shortcut,
                               const std::string& storedValue);
// Creating a shortcut that the command did not ask for by name.
ConfirmResult ConfirmImplicitCreation(const store::Shortcut& shortcut,
                                      const std::string& directory);

}  // namespace tavrin::host
