// The Linux host's services behind our startup record: the services whose
// arguments are the same pass straight through; the panel control and the
// advanced control go through a bridge that converts the records that
// differ and posts key codes as this host reads them. (A panel moved from
// the command line is repainted at once because the plugin always redraws
// a panel it has moved.)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "abi/mb_interface.h"
#include "abi/plugin_interface.h"

namespace tavrin::entry::mb {

// The registry key the settings and the store live below: the host hands
// over no key of its own.
constexpr char kRootKey[] = "Software\\Tavrin for far2l";

// Our startup record over the host's; the host's services are kept for the
// bridge. The record's texts point into storage kept for the module's life.
far::PluginStartupInfo AdaptStartupInfo(const far::mb::PluginStartupInfo& host);

// A posted key sequence as this host reads it: the bytes of each UTF-8
// character become one key with the character's code.
std::vector<far::DWORD> HostKeys(const far::DWORD* keys, int count);

}  // namespace tavrin::entry::mb
