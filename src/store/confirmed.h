// Deleting and storing after the user's confirmation, for the command
// executor and the catalog panel. A delete goes ahead when the prompt
// answers NotAsked or Confirmed.
#pragma once

#include <string>

#include "host/prompts.h"
#include "store/shortcut.h"

namespace tavrin::store {

// How a shortcut is deleted: whether the user is asked first, and whether
// the user did not name it (implicit: it was chosen by the active panel's
// directory), which the question follows.
struct DeleteOptions {
  bool confirm = false;
  bool implicit = false;
};

// Asks first when options.confirm is set; gives the prompt's answer, or
// NotAsked when nothing was asked. Refused and Third delete nothing; a typed
// path (Shortcut::typedPath) is asked nothing and deletes nothing.
host::ConfirmResult DeleteShortcutConfirmed(const Shortcut& shortcut,
                                            const DeleteOptions& options);

// Stores the value over an existing one after the overwrite prompt and, when
// implicit, after the implicit-creation prompt; false when a prompt refused
// or the store failed, and without a question when the store must refuse
// the name, the catalog path or the value (see Shortcut::StoreValue).
bool StoreShortcutConfirmed(const Shortcut& shortcut, const std::string& value,
                            bool implicit);

// Deletes the catalog with everything below it, asking first when confirm is
// true (temporary shortcuts do not make a catalog non-empty, and a missing
// one is empty and stays missing); gives the prompt's answer, or NotAsked
// when nothing was asked.
host::ConfirmResult DeleteCatalogConfirmed(const std::string& path,
                                           bool confirm);

}  // namespace tavrin::store
