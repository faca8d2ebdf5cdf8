#include "paths/path_expansion.h"

#include "host/host_api.h"
#include "paths/nearest.h"
#include "paths/plugin_path.h"
#include "platform/path_text.h"

namespace tavrin::paths {

namespace {

// The directory a target that is not a plugin path stands for, in
// *directory (ANSI).
bool ResolveTarget(const FileServices& services, store::ShortcutTarget& target,
                   const std::string& subPath, std::string* directory) {
  switch (target.kind) {
    case store::TargetKind::Environment:
      return ResolveEnvironmentTarget(services.files, target.path, subPath,
                                      directory);
    case store::TargetKind::Literal:
      *directory = target.path;
      return true;
    case store::TargetKind::Registry:
      return ResolveRegistryTarget(target.path, subPath, directory);
    case store::TargetKind::Local:
    case store::TargetKind::Network:
      return ResolveLocalTarget(services, target, subPath) &&
             CheckOrFindNearest(services.files, platform::AnsiText(target.path),
                                directory);
    case store::TargetKind::PluginPath:
      break;  // typed into the command line, never a directory
  }
  return false;
}

// The text a panel command hands the host; the host only reads it.
void* HostParameter(const platform::OemText& text) {
  return const_cast<char*>(text.c_str());
}

// Points the active or the passive panel at directory and redraws it.
void SetPanelDirectory(const PanelContext& panel,
                       const platform::OemText& directory, bool toActive) {
  host::Control(panel.handle,
                toActive ? far::FCTL_SETPANELDIR : far::FCTL_SETANOTHERPANELDIR,
                HostParameter(directory));
  host::Control(panel.handle,
                toActive ? far::FCTL_REDRAWPANEL : far::FCTL_REDRAWANOTHERPANEL,
                nullptr);
}

// Whether the active panel is the right-hand one (its rectangle does not
// start at the left edge).
bool RightPanelActive(PanelContext& panel) {
  host::Control(panel.handle, far::FCTL_GETPANELINFO, &panel.info);
  return panel.info.PanelRect.left != 0;
}

}  // namespace

bool ApplyTarget(PanelContext& panel, store::ShortcutTarget& target,
                 const std::string& subPath, const TargetPlacement& placement,
                 const FileServices& services) {
  target.path = platform::WithPathSeparators(target.path);
  const std::string subPathText = platform::WithPathSeparators(subPath);
  if (target.kind == store::TargetKind::PluginPath) {
    PostPluginPath(platform::AnsiText(target.path), placement);
    return true;
  }
  std::string resolved;
  if (!ResolveTarget(services, target, subPathText, &resolved)) return false;
  const platform::OemText directory = host::ToOem(
      platform::AnsiText(platform::WithPathSeparators(std::move(resolved))));
  SetPanelDirectory(panel, directory, placement.toActive);
  if (placement.closePanel) {
    host::Control(panel.handle, far::FCTL_CLOSEPLUGIN,
                  HostParameter(directory));
  }
  return true;
}

void OpenShortcut(PanelContext& panel, const store::Shortcut& shortcut,
                  const std::string& subPath, bool mirrored,
                  const FileServices& services) {
  std::string value;
  if (!shortcut.ReadValue(&value)) {
    // Tested in OEM, the file functions' page, as every other path.
    if (!services.files.Exists(
            host::ToOem(platform::AnsiText(shortcut.name)))) {
      return;
    }
    value = shortcut.name;
  }
  store::ShortcutTargets targets = store::SplitTargets(value);
  TargetPlacement placement;
  placement.bothPanels = targets.active.present && targets.passive.present;
  bool swap = mirrored;
  if (placement.bothPanels && RightPanelActive(panel)) swap = !swap;
  store::ShortcutTarget& toActive = swap ? targets.passive : targets.active;
  store::ShortcutTarget& toPassive = swap ? targets.active : targets.passive;
  // A target that cannot be resolved leaves its panel as it was; the other
  // panel is set all the same.
  if (toPassive.present) {
    ApplyTarget(panel, toPassive, subPath, placement, services);
  }
  if (toActive.present) {
    placement.toActive = true;
    placement.closePanel = panel.FromCatalogPanel();
    ApplyTarget(panel, toActive, subPath, placement, services);
  }
}

void OpenPathInActivePanel(PanelContext& panel, const std::string& directory) {
  store::ShortcutTarget target;
  target.present = true;
  target.kind = store::TargetKind::Literal;
  target.path = directory;
  TargetPlacement placement;
  placement.toActive = true;
  placement.closePanel = true;
  // A literal target is set as it is: it always resolves.
  ApplyTarget(panel, target, std::string(), placement);
}

void OpenEnvironmentReference(PanelContext& panel, const std::string& text,
                              const std::string& suffix,
                              const FileServices& services) {
  std::string directory;
  if (!ResolveEnvironmentTarget(services.files, text, suffix, &directory)) {
    return;
  }
  OpenPathInActivePanel(panel, directory);
}

}  // namespace tavrin::paths
