#include "panel/catalog_panel.h"

namespace tavrin::panel {

// This door opens nothing yet: the catalog panel is still to come.
far::HANDLE OpenCatalogPanel(const std::string&) {
  return far::InvalidHandle();
}

}  // namespace tavrin::panel
