// Copying, moving, renaming and deleting whole catalogs, and copying and
// moving single shortcuts to a destination the user typed. A typed
// destination is absolute when it starts with "/", otherwise relative to the
// parent of the source catalog; ".." components climb (never above the
// root). Failures are reported by the result only.
#pragma once

#include <string>

#include "store/shortcut.h"

namespace tavrin::store {

// Whether two shortcuts name one stored entry: the same half (temporary or
// permanent) of one catalog key (key paths the registry takes for one) and
// one name by the host's or the registry's rules.
bool IsSameShortcut(const Shortcut& a, const Shortcut& b);

// Resolves the typed destination of a copy or move of source (a catalog
// path, with or without its leading "/") into a catalog path with a leading
// "/" (the root: empty). A destination ending in "/", or made only of ".."
// components, names the catalog into which the source goes keeping its last
// name. False when the destination is empty.
bool ResolveDestination(const std::string& source, const std::string& typed,
                        std::string* destination);

// Copies (or moves) the catalog source with everything below it to the
// typed destination, merging with what is there. Without a destination it
// deletes the catalog; deleting the root catalog removes its shortcuts and
// sub-catalogs and keeps the settings stored beside them. Refused with false,
// changing nothing: a missing source, a destination that is the source
// itself or lies inside it, a source or destination that names no catalog
// (see StoredCatalogPath), a destination holding a name too long to be
// listed (FitsListingPath), and a merge into an ancestor that would land on
// the source itself. Moving a catalog onto its own name in other letters
// renames it (the key takes the new letters) through a transitional sibling
// key, so that one whole copy of it is stored at every moment; a failed
// step leaves it under its old name.
bool TransferCatalog(const std::string& source, const std::string* typed,
                     bool move);

// Copies the shortcut source to the typed destination ("cat/name",
// "cat/" keeping the name, "name" in the root); destination receives where
// it went. False when the source is missing or a shortcut of that name
// already exists there (both stay as they were).
bool CopyShortcut(Shortcut* destination, const Shortcut& source,
                  const std::string& typed);
// The same as a move: an existing shortcut at the destination is replaced.
// False when the source is missing or the destination cannot be stored.
bool MoveShortcut(Shortcut* destination, const Shortcut& source,
                  const std::string& typed);
// Replaces source by destination with the given value, or with source's own
// value when value is null; the source is removed only after the
// destination was written. Relocating a shortcut onto itself keeps it in
// place; onto its name in other letters, the stored name takes the new
// letters (RespellShortcutValue). False (nothing removed) when the
// destination's name (also an empty one or one too long to be listed) or
// catalog is refused, its write fails or, without a value, the source is
// missing.
bool RelocateShortcut(const Shortcut& source, const Shortcut& destination,
                      const std::string* value);

}  // namespace tavrin::store
