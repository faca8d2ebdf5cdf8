// The item lists handed to the Linux host: GetFindData's list is converted
// into the host's records, which stay alive until the host gives them back
// to FreeFindData, when our own list is released by the panel.
#pragma once

#include "abi/mb_interface.h"
#include "abi/plugin_interface.h"

namespace tavrin::entry::mb {

// The host's copy of our list of `count` items (null for none), kept until
// TakeBack.
far::mb::PluginPanelItem* HandOver(far::PluginPanelItem* ours, int count);
// Our list behind a copy made by HandOver, which is released; null for an
// unknown one.
far::PluginPanelItem* TakeBack(far::mb::PluginPanelItem* host);

}  // namespace tavrin::entry::mb
