// The nearest existing directory: a target whose path no longer exists is
// replaced by its closest existing parent, after asking when the
// CONFIRM_GO_TO_NEAREST setting says so.
#pragma once

#include <string>

#include "platform/directory_listing.h"
#include "platform/page_text.h"

namespace tavrin::paths {

// The directory to show for the path in *result (ANSI): the path
// itself when it exists; otherwise the first existing parent met by removing
// one element at a time, when ConfirmGoToNearest accepts it. The climb ends
// at the root, and on a network path at the share's root
// ("\\server\share"). False when no parent exists up to there, or when the
// user declines the first one that does (the search then goes no higher);
// *result is then unchanged.
[[nodiscard]] bool CheckOrFindNearest(const platform::DirectoryListing& files,
                                      const platform::AnsiText& path,
                                      std::string* result);

// Whether the nearest existing directory may be used for the requested one:
// 1 without asking when CONFIRM_GO_TO_NEAREST is off; otherwise
// the host's warning box with Yes and No, 2 for Yes, 0 for No or Esc.
int ConfirmGoToNearest(const platform::OemText& requested,
                       const platform::OemText& nearest);

}  // namespace tavrin::paths
