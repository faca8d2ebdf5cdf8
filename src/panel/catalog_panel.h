// The disk-menu door: the catalog panel.
#pragma once

#include <string>

#include "host/abi/plugin_interface.h"

namespace tavrin::panel {

// Opens a catalog panel on catalogPath (ANSI; empty for the root catalog).
// Returns its handle, or INVALID_HANDLE_VALUE when no panel was opened.
far::HANDLE OpenCatalogPanel(const std::string& catalogPath);

}  // namespace tavrin::panel
