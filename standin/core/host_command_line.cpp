// Keys: the command line, the prefixes registered by the module, and the
// keys the panels get.
#include "core/host_impl.h"

namespace standin {

using namespace internal;

// The whole text before the first colon must equal a prefix, ignoring case by the host's own
// upper-case table: with the prefix "abc", "ABC:x" matches and "ab:x" does not. A line without a
// colon, or starting with one, never matches.
bool HostCore::Impl::MatchesPrefix(const std::string& line) const {
  const std::size_t colon = line.find(':');
  if (colon == std::string::npos || colon == 0) return false;
  const std::string head = line.substr(0, colon);
  for (const std::string& prefix : prefixes_) {
    if (prefix.size() != head.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < head.size() && same; ++i) {
      same = text_.Upper(static_cast<unsigned char>(head[i])) ==
             text_.Upper(static_cast<unsigned char>(prefix[i]));
    }
    if (same) return true;
  }
  return false;
}

void HostCore::Impl::ExecuteCommandLine() {
  std::string line = commandLine_;
  // Emptied before the call, so text put on the command line while the module runs is not wiped
  // afterwards.
  commandLine_.clear();
  const std::size_t start = line.find_first_not_of(' ');
  line = start == std::string::npos ? std::string() : line.substr(start);
  if (line.empty()) return;
  if (hasModule_ && MatchesPrefix(line)) {
    CallOpenPlugin(far::OPEN_COMMANDLINE, 0, line);
  } else {
    Record("execute " + Q(line));
  }
}

// Enter on a panel's current item when nobody else took it.
void HostCore::Impl::EnterItem(Side side) {
  Panel& panel = At(side);
  // Also covers an empty panel, where item 0 does not exist.
  if (panel.currentItem >= static_cast<int>(panel.items.size())) return;
  const far::PluginPanelItem& item =
      panel.items[static_cast<std::size_t>(panel.currentItem)];
  if (!IsFolder(item)) return;
  const std::string name = ItemName(item);
  if (panel.IsPlugin()) {
    // At the plugin's root ".." leaves the plugin: the panel closes unless the plugin handles
    // FE_CLOSE itself by returning nonzero.
    if (name == ".." && panel.pluginCurDir.empty()) {
      if (!CallProcessEvent(panel.plugin, far::FE_CLOSE, std::string())) {
        ClosePluginPanel(side, std::string());
      }
      return;
    }
    CallSetDirectory(panel.plugin, name, 0);
    return;
  }
  // A root such as "C:\" already ends in a backslash; "C:\Temp" gets one before the name is added.
  std::string dir = panel.directory;
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  SetFilePanel(side, dir + name);
}

// Unmodified keys serve the command line first; what is left goes to the plugin panel, then to the
// host's own actions. Enter on an empty command line therefore reaches the panel.
void HostCore::Impl::PressKey(far::DWORD key) {
  const far::DWORD modifiers = key & (kKeyCtrl | kKeyAlt | kKeyShift);
  const far::DWORD code = key & 0x00FFFFFF;
  if (!modifiers) {
    if (code == far::KEY_TAB) {
      SetActiveSide(Other(active_));
      return;
    }
    if (code == far::KEY_ESC) {
      commandLine_.clear();
      return;
    }
    if (code == kKeyBs) {
      if (!commandLine_.empty()) commandLine_.pop_back();
      return;
    }
    if (code == far::KEY_ENTER && !commandLine_.empty()) {
      ExecuteCommandLine();
      return;
    }
    if (code >= 0x20 && code < 0x100) {
      commandLine_ += static_cast<char>(code);
      return;
    }
  }
  // A panel key: the plugin panel sees it first.
  int vk = 0;
  // Codes from 0x100 to 0x1FF carry the virtual key in their low byte: 0x17A gives 0x7A, which is
  // F11.
  if (code >= 0x100 && code < 0x200) {
    vk = static_cast<int>(code - 0x100);
  } else if (code < 0x100) {
    // Virtual-key codes of letters are those of the capitals, so 'a' (0x61) becomes 0x41.
    vk = std::toupper(static_cast<int>(code));
  } else {
    Record("key " + FarKeyName(key) + " (not a key this host knows)");
    return;
  }
  unsigned state = 0;
  if (key & kKeyCtrl) state |= far::PKF_CONTROL;
  if (key & kKeyAlt) state |= far::PKF_ALT;
  if (key & kKeyShift) state |= far::PKF_SHIFT;
  Panel& panel = At(active_);
  if (panel.IsPlugin() && CallProcessKey(panel.plugin, vk, state)) return;
  if (vk == far::vk::Return && state == 0) {
    EnterItem(active_);
  } else if (vk == far::vk::F11 && state == 0) {
    ShowPluginsMenu();
  } else if (vk == far::vk::F9 && state == (far::PKF_ALT | far::PKF_SHIFT)) {
    ShowConfigMenu();
  } else if (vk == far::vk::F7 && state == 0 && panel.IsPlugin()) {
    CallMakeDirectory(panel.plugin, std::string(), 0);
  } else if ((vk == far::vk::F5 || vk == far::vk::F6) && state == 0 &&
             !panel.IsPlugin() && At(Other(active_)).IsPlugin()) {
    CallPutFiles(At(Other(active_)).plugin, vk == far::vk::F6, 0);
  }
}

void HostCore::Impl::PlayPostedKeys() {
  while (!postedKeys_.empty()) {
    const far::DWORD key = postedKeys_.front();
    // Removed before it is pressed, since handling a key may post more; those are played in this
    // same loop.
    postedKeys_.pop_front();
    PressKey(key);
  }
}

}  // namespace standin
