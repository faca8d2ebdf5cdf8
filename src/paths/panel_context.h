// The host panel that a request drives: the handle for the host's panel
// calls and a buffer for the active panel's information, filled on demand.
#pragma once

#include "abi/plugin_interface.h"

namespace tavrin::paths {

struct PanelContext {
  // The catalog panel's own handle when the request comes from it;
  // INVALID_HANDLE_VALUE (the host's active panel) from the command line or
  // a menu.
  far::HANDLE handle = far::InvalidHandle();
  // FCTL_GETPANELINFO's answer, when asked for.
  far::PanelInfo info{};

  bool FromCatalogPanel() const { return handle != far::InvalidHandle(); }
};

}  // namespace tavrin::paths
