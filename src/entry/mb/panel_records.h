// The panel records of the Linux host converted to ours and back: find data
// and panel items (the host's have 64-bit sizes and no alternate name) and
// the panel information (the host's folder is 4096 bytes). Texts are copied
// whole or cut at a character boundary; pointers into the host's or the
// plugin's memory are passed on as they are.
#pragma once

#include <vector>

#include "abi/mb_interface.h"
#include "abi/plugin_interface.h"

namespace tavrin::entry::mb {

// Our item of a host's item; the selection flag, names and user data carried.
far::PluginPanelItem ToOurItem(const far::mb::PluginPanelItem& item);
// The host's item of one of ours.
far::mb::PluginPanelItem ToHostItem(const far::PluginPanelItem& item);

// The items of an array, in its order.
std::vector<far::PluginPanelItem> ToOurItems(
    const far::mb::PluginPanelItem* items, int count);
std::vector<far::mb::PluginPanelItem> ToHostItems(
    const far::PluginPanelItem* items, int count);

// Our panel information of the host's; the item arrays point into *items and
// *selected, which must outlive the use of *info.
void ToOurPanelInfo(const far::mb::PanelInfo& host, far::PanelInfo* info,
                    std::vector<far::PluginPanelItem>* items,
                    std::vector<far::PluginPanelItem>* selected);

// The host's open-plugin information of ours.
void ToHostOpenPluginInfo(const far::OpenPluginInfo& info,
                          far::mb::OpenPluginInfo* host);

}  // namespace tavrin::entry::mb
