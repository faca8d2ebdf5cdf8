// The host's own menus of the module's entries: the plugins menu and the
// plugin-configuration menu, each listing what the module's last
// GetPluginInfo gave, and what the host does with the chosen entry.
#include <cstring>

#include "core/host_impl.h"

namespace standin {

using namespace internal;

int HostCore::Impl::HostMenu(const char* name,
                             const std::vector<std::string>& entries) {
  Record(name);
  if (entries.empty()) {
    // Nothing of the module's to choose: the host asks for no answer.
    Record("  (no entries)");
    return -1;
  }
  screen::MenuView shown;
  // The plugins menu's frame texts as the host writes them in English (those
  // of the configuration menu, and of other languages, are not known here);
  // both menus mark the entries of a plugin of the older interface with an
  // "A".
  if (std::strcmp(name, "PluginsMenu") == 0 && language_ == kHostTextLanguage) {
    shown.title = "Plugin commands";
    shown.bottom = "F4 - set hot key";
  }
  for (const std::string& entry : entries) {
    Record("  " + Q(entry));
    screen::MenuRow row;
    row.text = entry;
    row.checked = 'A';
    shown.rows.push_back(row);
  }
  ShowMenu(shown);
  QueuedAnswer answer;
  if (!NextAnswer(QueuedAnswer::Kind::Menu, name, &answer)) {
    Record("  -> -1 (unanswered)");
    return -1;
  }
  if (answer.esc) {
    Record("  -> esc");
    Answered("Esc");
    return -1;
  }
  if (answer.breakKey != 0 || answer.index < 0 ||
      answer.index >= static_cast<int>(entries.size())) {
    Fail("answer \"" + answer.source + "\": the " + name + " has rows 0 to " +
         std::to_string(entries.size() - 1) + " and no break keys");
    Record("  -> -1 (no such row)");
    return -1;
  }
  Record("  -> " + std::to_string(answer.index));
  Answered("Enter on " + Q(entries[static_cast<std::size_t>(answer.index)]));
  return answer.index;
}

void HostCore::Impl::ShowPluginsMenu() {
  const int row = HostMenu("PluginsMenu", pluginsMenuEntries_);
  if (row >= 0) CallOpenPlugin(far::OPEN_PLUGINSMENU, row, std::string());
}

void HostCore::Impl::ShowConfigMenu() {
  const int row = HostMenu("PluginsConfigMenu", configEntries_);
  if (row < 0) return;
  CallConfigure(row);
  // The host reads the module's menus and prefixes again afterwards.
  CallGetPluginInfo();
}

}  // namespace standin
