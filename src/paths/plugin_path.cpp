#include "paths/plugin_path.h"

#include "host/host_api.h"
#include "host/settings.h"

namespace tavrin::paths {

namespace {

constexpr far::DWORD kTab = far::KEY_TAB;
constexpr far::DWORD kEnter = far::KEY_ENTER;

// The characters as key codes, then Enter.
void AddLine(const platform::OemText& text, std::vector<far::DWORD>* keys) {
  for (unsigned char c : text.view()) keys->push_back(c);
  keys->push_back(kEnter);
}

}  // namespace

std::vector<far::DWORD> PluginPathKeys(const platform::OemText& path,
                                       const TargetPlacement& placement,
                                       const platform::OemText& firstPrefix) {
  std::vector<far::DWORD> keys;
  if (!placement.toActive) keys.push_back(kTab);
  AddLine(path, &keys);
  if (!placement.toActive && !placement.bothPanels) {
    keys.push_back(kTab);
    AddLine(firstPrefix, &keys);
  }
  return keys;
}

void PostPluginPath(const platform::AnsiText& path,
                    const TargetPlacement& placement) {
  // The "prefix" setting up to and including its first colon, kept in the
  // host's page as the host reads it.
  const platform::OemText prefix = host::TheSettings().FirstPrefix();
  std::vector<far::DWORD> keys =
      PluginPathKeys(host::ToOem(path), placement, prefix);
  far::KeySequence posted{0, static_cast<int>(keys.size()), keys.data()};
  host::AdvControl(far::ACTL_POSTKEYSEQUENCE, &posted);
}

}  // namespace tavrin::paths
