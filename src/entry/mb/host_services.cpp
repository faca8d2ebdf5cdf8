#include "entry/mb/host_services.h"

#include <cstring>

#include "entry/mb/panel_records.h"
#include "platform/code_page.h"
#include "platform/unicode_text.h"

namespace tavrin::entry::mb {

namespace {

// The host's services, kept from its startup record.
far::mb::FARAPICONTROL hostControl = nullptr;
far::mb::FARAPIADVCONTROL hostAdvControl = nullptr;

// Our copies of a panel's item arrays, alive until the next request.
struct PanelItemsCopy {
  std::vector<far::PluginPanelItem> items;
  std::vector<far::PluginPanelItem> selected;
};

PanelItemsCopy& ItemsCopy(bool another) {
  static PanelItemsCopy active;
  static PanelItemsCopy passive;
  return another ? passive : active;
}

int GetPanelInfo(far::HANDLE panel, int command, void* param, bool another) {
  far::mb::PanelInfo host{};
  if (hostControl(panel, command, &host) == 0) return 0;
  PanelItemsCopy& copy = ItemsCopy(another);
  ToOurPanelInfo(host, static_cast<far::PanelInfo*>(param), &copy.items,
                 &copy.selected);
  return 1;
}

// The command for the active panel that stands for a command for the
// passive one; the command itself when it has no such pair.
int ActiveCounterpart(int command) {
  switch (command) {
    case far::FCTL_GETANOTHERPANELINFO:
      return far::FCTL_GETPANELINFO;
    case far::FCTL_GETANOTHERPANELSHORTINFO:
      return far::FCTL_GETPANELSHORTINFO;
    case far::FCTL_UPDATEANOTHERPANEL:
      return far::FCTL_UPDATEPANEL;
    case far::FCTL_REDRAWANOTHERPANEL:
      return far::FCTL_REDRAWPANEL;
    case far::FCTL_SETANOTHERPANELDIR:
      return far::FCTL_SETPANELDIR;
    case far::FCTL_SETANOTHERVIEWMODE:
      return far::FCTL_SETVIEWMODE;
    case far::FCTL_SETANOTHERSORTMODE:
      return far::FCTL_SETSORTMODE;
    case far::FCTL_SETANOTHERSORTORDER:
      return far::FCTL_SETSORTORDER;
    default:
      return command;
  }
}

// The host takes "the other panel" as the one beside the active panel,
// where the plugin means the one beside its own. When the plugin's panel is
// the passive one, the other panel is the active one, which the command
// for the active panel reaches.
void AimAtPluginsOtherPanel(far::HANDLE* panel, int* command) {
  const int active = ActiveCounterpart(*command);
  if (active == *command || *panel == far::InvalidHandle()) return;
  far::mb::PanelInfo own{};
  if (hostControl(*panel, far::FCTL_GETPANELSHORTINFO, &own) == 0 ||
      own.Focus != 0) {
    return;
  }
  *panel = far::InvalidHandle();
  *command = active;
}

int Control(far::HANDLE panel, int command, void* param) {
  if (hostControl == nullptr) return 0;
  const bool another = ActiveCounterpart(command) != command;
  AimAtPluginsOtherPanel(&panel, &command);
  switch (command) {
    case far::FCTL_GETPANELINFO:
    case far::FCTL_GETPANELSHORTINFO:
    case far::FCTL_GETANOTHERPANELINFO:
    case far::FCTL_GETANOTHERPANELSHORTINFO:
      return GetPanelInfo(panel, command, param, another);
    default:
      return hostControl(panel, command, param);
  }
}

std::intptr_t AdvControl(std::intptr_t module, int command, void* param) {
  if (hostAdvControl == nullptr) return 0;
  if (command != far::ACTL_POSTKEYSEQUENCE || param == nullptr) {
    return hostAdvControl(module, command, param);
  }
  const auto* posted = static_cast<const far::KeySequence*>(param);
  std::vector<far::DWORD> keys = HostKeys(posted->Sequence, posted->Count);
  far::KeySequence host{posted->Flags, static_cast<int>(keys.size()),
                        keys.data()};
  return hostAdvControl(module, command, &host);
}

void CopyModuleName(const char* name, char* buffer, std::size_t size) {
  const std::string_view whole(name, strnlen(name, far::mb::kPathSize));
  const std::size_t length = platform::FittingLength(whole, size - 1);
  std::memcpy(buffer, whole.data(), length);
  buffer[length] = '\0';
}

}  // namespace

far::PluginStartupInfo AdaptStartupInfo(
    const far::mb::PluginStartupInfo& host) {
  hostControl = host.Control;
  hostAdvControl = host.AdvControl;
  far::PluginStartupInfo ours{};
  ours.StructSize = sizeof ours;
  CopyModuleName(host.ModuleName, ours.ModuleName, sizeof ours.ModuleName);
  ours.ModuleNumber = host.ModuleNumber;
  ours.RootKey = kRootKey;
  ours.Menu = host.Menu;
  ours.Dialog = host.Dialog;
  ours.Message = host.Message;
  ours.GetMsg = host.GetMsg;
  ours.Control = &Control;
  ours.CmpName = host.CmpName;
  ours.AdvControl = &AdvControl;
  return ours;
}

std::vector<far::DWORD> HostKeys(const far::DWORD* keys, int count) {
  std::vector<far::DWORD> host;
  if (keys == nullptr || count <= 0) return host;
  host.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count;) {
    // A run of text bytes (the codes 0x80 to 0xFF) is one or more UTF-8
    // characters; every other key passes as it is.
    int end = i;
    std::string bytes;
    while (end < count && keys[end] >= 0x80 && keys[end] <= 0xFF) {
      bytes.push_back(static_cast<char>(keys[end]));
      ++end;
    }
    if (end == i) {
      host.push_back(keys[i++]);
      continue;
    }
    for (char32_t c : platform::DecodeUtf8Replacing(bytes)) host.push_back(c);
    i = end;
  }
  return host;
}

}  // namespace tavrin::entry::mb
