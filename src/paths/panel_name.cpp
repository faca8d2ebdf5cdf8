#include "paths/panel_name.h"

#include <algorithm>

#include "host/host_api.h"
#include "platform/path_text.h"

namespace tavrin::paths {

PanelName NameFromPanel(PanelContext& panel, bool active) {
  host::Control(panel.handle,
                active ? far::FCTL_GETPANELINFO : far::FCTL_GETANOTHERPANELINFO,
                &panel.info);
  PanelName result;
  result.directory = host::ToAnsi(host::OemText(panel.info.CurDir)).str();
  const std::string& directory = result.directory;
  std::size_t start = platform::FileNameStart(directory);
  start = directory.find_first_not_of("!%+-|", start);
  if (start == std::string::npos) return result;
  result.name = directory.substr(start);
  std::replace(result.name.begin(), result.name.end(), '%', '_');
  std::replace(result.name.begin(), result.name.end(), '|', '_');
  return result;
}

}  // namespace tavrin::paths
