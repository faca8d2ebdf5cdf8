// The name a shortcut gets from a panel's directory when the user types
// none: the directory's last name, made safe for the command language.
#pragma once

#include <string>

#include "paths/panel_context.h"

namespace tavrin::paths {

struct PanelName {
  std::string name;       // ANSI; empty for a root such as "C:\"
  std::string directory;  // the panel's current directory, ANSI
};

// Reads the active panel's directory (FCTL_GETPANELINFO) or the passive
// one's (FCTL_GETANOTHERPANELINFO) into panel.info. The name is the
// directory's last name as PathFindFileNameA finds it, without the leading
// "!", "%", "+", "-" and "|" that the command language reads as operators,
// and with every other "%" and "|" (which would start an environment
// reference or split the value) made "_".
PanelName NameFromPanel(PanelContext& panel, bool active);

}  // namespace tavrin::paths
