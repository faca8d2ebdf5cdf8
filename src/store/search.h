// Searches of the store: shortcuts by name, shortcuts by directory and
// catalogs by path pattern. All name matching goes through MatchName, the
// host's file-mask comparison ("*", "?", bracketed sets, without regard to
// case). The searches walk the registry on every call and never create keys,
// except FindShortcutsByTarget for its start catalog.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/directory_listing.h"
#include "store/shortcut.h"

namespace tavrin::store {

// Whether name matches mask, as a prefix (mask + "*") when prefix is true.
bool MatchName(const std::string& name, const std::string& mask, bool prefix);

// Appends every shortcut of the catalog at path (and, when recursive, of its
// sub-catalogs, depth first: permanent, temporary, then each sub-catalog)
// whose name begins with mask. When results is empty and mask names a path
// that exists in files, an entry for that path (empty catalog, the mask as
// name, typedPath set) comes first; a shortcut named as typed whose value
// leads only to that same folder takes its place there instead, so that the
// one folder is not offered twice under one name.
void FindShortcuts(const std::string& path, const std::string& mask,
                   ShortcutList* results, bool recursive,
                   const platform::DirectoryListing& files =
                       platform::SystemDirectoryListing());

// FindShortcuts over the whole tree below path (an empty mask is "*"), then
// sorted: the typed path's entry first, then names equal to mask (without
// regard to case), then by name in byte order. Gives the number of those
// equal names at the front (the typed path's counted), or 0 when all are
// equal or nothing was found.
std::size_t FindShortcutsSorted(const std::string& path,
                                const std::string& mask, ShortcutList* results,
                                const platform::DirectoryListing& files =
                                    platform::SystemDirectoryListing());

// Appends every shortcut below path whose active directory contains text
// (matched as *text*).
void FindShortcutsByTarget(const std::string& path, const std::string& text,
                           ShortcutList* results);

// The catalogs whose path matches pattern component by component, each
// component as a prefix: w/s finds Work/Src and Work/Sys. Paths are given
// without a leading "/". An empty pattern lists the first-level catalogs.
void FindCatalogs(const std::string& pattern,
                  std::vector<std::string>* results);

}  // namespace tavrin::store
