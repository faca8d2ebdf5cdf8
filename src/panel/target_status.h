// The status column of the catalog panel: whether a shortcut's local
// directories exist, told by one of the language file's status texts.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace tavrin::panel {

// Indexes into the status table (host::kStatusTexts).
enum StatusIndex : int {
  kStatusUnknown = 0,  // not used by the listing
  kStatusNone = 1,     // no local target, or a mask among them
  kStatusExists = 2,
  kStatusPartly = 3,  // some exist, some are missing
  kStatusMissing = 4,
};

// The status of a stored shortcut value, in its stored page (OEM, the file
// functions' page, so its paths are tested as they are): only present local
// targets count; a mask among them gives kStatusNone; otherwise each is tested
// for existence once, by the listing's pass (a DirectoryListing's
// NewExistencePass).
StatusIndex StatusOf(const platform::OemText& value,
                     platform::PathExistencePass& existence);

// Fetches the five status texts from the language file again. The table's
// slots stay where they are for the module's lifetime, so item arrays that
// point at them stay valid.
void LoadStatusTexts();
// The table slot of a status (a pointer to one text pointer), as an item's
// custom column data.
char** StatusText(StatusIndex index);

}  // namespace tavrin::panel
