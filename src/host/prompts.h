// The confirmations asked before deleting, overwriting and creating: each
// asks only when its setting is on, and says what the user chose. All names,
// paths and values are given in ANSI.
//
// The delete prompts offer four buttons: this item (NotAsked), all items
// (Confirmed), skip this item (Third) and cancel (Refused, also for Esc).
// Callers delete on NotAsked and Confirmed. The other two prompts answer
// Confirmed or Refused. A prompt that does not ask returns NotAsked.
#pragma once

#include "platform/page_text.h"

namespace tavrin::host {

using platform::AnsiText;

enum class ConfirmResult {
  Refused = 0,
  NotAsked = 1,
  Confirmed = 2,
  Third = 3
};

// Deleting a catalog; empty tells whether it holds no sub-catalog and no
// permanent shortcut. Asks when CONFIRM_DELETE_CATALOGS is on, and for a
// catalog that is not empty also when CONFIRM_DELETE_NOT_EMPTY_CATALOGS is.
ConfirmResult ConfirmDeleteCatalog(const AnsiText& catalogPath, bool empty);
// The same question asked whatever the settings say, for a deletion too
// large to go unasked (the root catalog: the whole store).
ConfirmResult AskDeleteCatalog(const AnsiText& catalogPath, bool empty);
// Deleting the shortcut of that name; implicit when the user did not name it
// (it was chosen by the active panel's directory). Asks as CONFIRM_DELETE says,
// or for an implicit deletion as CONFIRM_IMPLICIT_DELETION says.
ConfirmResult ConfirmDeleteShortcut(const AnsiText& name, bool implicit);
// Replacing the value stored now under the shortcut of that name
// (CONFIRM_OVERRIDE).
ConfirmResult ConfirmOverwrite(const AnsiText& name,
                               const AnsiText& storedValue);
// Storing a shortcut to directory under a name made from the directory,
// not typed by the user (CONFIRM_IMPLICIT_CREATION).
ConfirmResult ConfirmImplicitCreation(const AnsiText& name,
                                      const AnsiText& directory);

}  // namespace tavrin::host
