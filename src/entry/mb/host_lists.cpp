#include "entry/mb/host_lists.h"

#include <map>
#include <vector>

#include "entry/mb/panel_records.h"

namespace tavrin::entry::mb {

namespace {

struct HandedList {
  far::PluginPanelItem* ours;
  std::vector<far::mb::PluginPanelItem> host;
};

// By the address of the host's copy; a panel has one list out at a time,
// but two panels may each have one.
std::map<const far::mb::PluginPanelItem*, HandedList>& Lists() {
  static auto* lists =
      new std::map<const far::mb::PluginPanelItem*, HandedList>();
  return *lists;
}

}  // namespace

far::mb::PluginPanelItem* HandOver(far::PluginPanelItem* ours, int count) {
  HandedList list{ours, ToHostItems(ours, count)};
  // An empty list still gets an address of its own, so FreeFindData finds
  // our list behind it.
  if (list.host.empty()) list.host.resize(1);
  far::mb::PluginPanelItem* address = list.host.data();
  Lists().emplace(address, std::move(list));
  return address;
}

far::PluginPanelItem* TakeBack(far::mb::PluginPanelItem* host) {
  auto found = Lists().find(host);
  if (found == Lists().end()) return nullptr;
  far::PluginPanelItem* ours = found->second.ours;
  Lists().erase(found);
  return ours;
}

}  // namespace tavrin::entry::mb
