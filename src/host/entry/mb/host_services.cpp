/*
 * Stands between the host's startup record and the plugin's own: it keeps the host's two control
 * services and hands the plugin a record in which local wrappers take their place. The wrappers
 * convert what differs, panel records on the way in and posted key sequences on the way out, and
 * forward other commands unchanged. AdaptStartupInfo has to run first, since until then both
 * wrappers answer 0.
 */
#include "host/entry/mb/host_services.h"

#include <cstring>

#include "host/entry/mb/panel_records.h"
#include "platform/code_page.h"

namespace tavrin::host::entry::mb {

namespace {

// The characters of UTF-8 bytes; a byte that starts no complete sequence
// stands for itself.
std::u32string DecodeUtf8(const std::string& bytes) {
  std::u32string chars;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // The shift leaves the lead byte's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4.
    // Bytes D0 96 give 0x10, then (0x10 << 6) | 0x16 = 0x416.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    std::size_t n = 1;
    while (n < length && i + n < bytes.size() &&
           (static_cast<unsigned char>(bytes[i + n]) & 0xC0) == 0x80) {
      c = (c << 6) | (static_cast<unsigned char>(bytes[i + n]) & 0x3F);
      ++n;
    }
    // Only the lead byte is consumed here, so the bytes after a broken sequence are decoded
    // afresh.
    if (n != length) {
      chars.push_back(lead);
      ++i;
      continue;
    }
    chars.push_back(c);
    i += length;
  }
  return chars;
}

// The host's services, kept from its startup record.
far::mb::FARAPICONTROL hostControl = nullptr;
far::mb::FARAPIADVCONTROL hostAdvControl = nullptr;

// Our copies of a panel's item arrays, alive until the next request.
struct PanelItemsCopy {
  std::vector<far::PluginPanelItem> items;
  std::vector<far::PluginPanelItem> selected;
};

// One slot per panel: a request for the other panel leaves the arrays handed out for this one
// intact.
PanelItemsCopy& ItemsCopy(bool another) {
  static PanelItemsCopy active;
  static PanelItemsCopy passive;
  return another ? passive : active;
}

int GetPanelInfo(far::HANDLE panel, int command, void* param, bool another) {
  far::mb::PanelInfo host{};
  // A refusal returns before param or the earlier item copies are touched.
  if (hostControl(panel, command, &host) == 0) return 0;
  PanelItemsCopy& copy = ItemsCopy(another);
  ToOurPanelInfo(host, static_cast<far::PanelInfo*>(param), &copy.items,
                 &copy.selected);
  return 1;
}

int Control(far::HANDLE panel, int command, void* param) {
  if (hostControl == nullptr) return 0;
  switch (command) {
    case far::FCTL_GETPANELINFO:
    case far::FCTL_GETPANELSHORTINFO:
      return GetPanelInfo(panel, command, param, false);
    case far::FCTL_GETANOTHERPANELINFO:
    case far::FCTL_GETANOTHERPANELSHORTINFO:
      return GetPanelInfo(panel, command, param, true);
    case far::FCTL_SETSELECTION:
    case far::FCTL_SETANOTHERSELECTION:
      // The record holds our items, which this host cannot read.
      return 0;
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
  // The count comes from the converted keys, as several text bytes may have become one key. The
  // vector must outlive the call below, which reads its data.
  far::KeySequence host{posted->Flags, static_cast<int>(keys.size()),
                        keys.data()};
  return hostAdvControl(module, command, &host);
}

void CopyModuleName(const char* name, char* buffer, std::size_t size) {
  // The read stops at kPathSize even if no NUL turns up; size - 1 below keeps a byte for the
  // terminator.
  const std::string_view whole(name, strnlen(name, far::mb::kPathSize));
  const std::size_t length = platform::FittingLength(whole, size - 1);
  std::memcpy(buffer, whole.data(), length);
  buffer[length] = '\0';
}

}  // namespace

far::PluginStartupInfo AdaptStartupInfo(const far::mb::PluginStartupInfo& host) {
  hostControl = host.Control;
  hostAdvControl = host.AdvControl;
  // Fields not assigned below stay zero. FSF is one, so InitHostApi clears its function table
  // instead of copying one.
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

// Keys 41 D0 96 (hex) become 41 416; a null array or a count below 1 gives an empty list.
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
    for (char32_t c : DecodeUtf8(bytes)) host.push_back(c);
    i = end;
  }
  return host;
}

}  // namespace tavrin::host::entry::mb
