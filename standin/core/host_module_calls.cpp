// The host's calls into the module's entry points, each recorded.
#include "core/host_impl.h"

namespace standin {

using namespace internal;

// The order matters: the version check comes first, so a module that asks for a newer host is
// refused before it gets any startup data, and GetPluginInfo is asked only once SetStartupInfo has
// returned.
bool HostCore::Impl::StartModule() {
  if (!HasModule("start")) return false;
  const int minimum = CallGetMinFarVersion();
  // The cast makes the comparison unsigned, so a negative answer counts as a very large version
  // and is refused.
  if (static_cast<far::DWORD>(minimum) > kHostVersion) {
    Fail("the module needs host version " +
         Hex(static_cast<far::DWORD>(minimum)) + ", newer than this host's " +
         Hex(kHostVersion));
    return false;
  }
  CallSetStartupInfo();
  CallGetPluginInfo();
  return true;
}

// Without a module the answer is 0, a minimum that any host version meets.
int HostCore::Impl::CallGetMinFarVersion() {
  if (!HasModule("GetMinFarVersion")) return 0;
  const int version = module_.GetMinFarVersion();
  char text[16];
  // The number is padded to eight digits, so 0xA5 reads 0x000000A5; with its terminator that takes
  // 11 of the 16 bytes.
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(version));
  Record(std::string("GetMinFarVersion -> ") + text);
  return version;
}

void HostCore::Impl::CallSetStartupInfo() {
  if (!HasModule("SetStartupInfo")) return;
  // ModuleName is left out: it differs from one build folder to another.
  Record("SetStartupInfo RootKey=" + Q(rootKey_));
  // The module gets a copy, so whatever it writes into the structure leaves info_ as it was.
  far::PluginStartupInfo copy = info_;
  {
    // The block ends this object's life before FinishPluginCall, which does nothing while
    // pluginDepth_ is above zero. The other calls below use the same shape.
    InPlugin running(this);
    module_.SetStartupInfo(&copy);
  }
  // The structure is valid only during the call: spoil the copy so a
  // module that kept the pointer fails visibly.
  std::memset(&copy, 0xCC, sizeof copy);
  FinishPluginCall();
}

// Each string is preceded by one space, and a null entry goes through QOrNull. A count above zero
// with a null list is shown as "(no list)"; a count of zero or less gives an empty text.
std::string HostCore::Impl::MenuStrings(const char* const* strings, int count) {
  std::string text;
  for (int i = 0; i < count && strings; ++i) text += " " + QOrNull(strings[i]);
  if (count > 0 && !strings) text = " (no list)";
  return text;
}

// Replaces the prefixes and both menus' entries with what the module gives now. The strings are
// copied, so a menu shown later does not depend on the module's memory.
void HostCore::Impl::CallGetPluginInfo() {
  if (!HasModule("GetPluginInfo")) return;
  far::PluginInfo info;
  // Fields the module leaves unset then read as null or 0 below.
  std::memset(&info, 0, sizeof info);
  module_.GetPluginInfo(&info);
  // The structure's size differs between 32-bit Windows and other builds:
  // the right one is shown by name, so one transcript serves both.
  const std::string size = info.StructSize == static_cast<int>(sizeof info)
                               ? std::string("sizeof")
                               : std::to_string(info.StructSize);
  Record("GetPluginInfo -> StructSize=" + size + " Flags=" + Hex(info.Flags) +
         " Reserved=" + std::to_string(info.Reserved));
  std::string numbers;
  // The numbers are optional. For two entries numbered 3 and 5 the text becomes " numbers=3,5".
  if (info.DiskMenuNumbers) {
    numbers = " numbers=";
    for (int i = 0; i < info.DiskMenuStringsNumber; ++i) {
      numbers += (i ? "," : "") + std::to_string(info.DiskMenuNumbers[i]);
    }
  }
  Record("  DiskMenuStrings " + std::to_string(info.DiskMenuStringsNumber) +
         MenuStrings(info.DiskMenuStrings, info.DiskMenuStringsNumber) +
         numbers);
  Record("  PluginMenuStrings " + std::to_string(info.PluginMenuStringsNumber) +
         MenuStrings(info.PluginMenuStrings, info.PluginMenuStringsNumber));
  Record("  PluginConfigStrings " +
         std::to_string(info.PluginConfigStringsNumber) +
         MenuStrings(info.PluginConfigStrings, info.PluginConfigStringsNumber));
  Record("  CommandPrefix " + QOrNull(info.CommandPrefix));
  // A wrong size is reported but does not stop the call: the menus and prefixes below are still
  // taken over.
  if (info.StructSize != static_cast<int>(sizeof info)) {
    Fail("GetPluginInfo set StructSize " + std::to_string(info.StructSize) +
         ", not " + std::to_string(sizeof info));
  }
  SetPrefixes(info.CommandPrefix ? info.CommandPrefix : "");
  // A null string becomes an empty entry instead of being skipped, because the row chosen in a
  // menu is passed to the module as an index into its own list.
  const auto entries = [](const char* const* strings, int count) {
    std::vector<std::string> list;
    for (int i = 0; i < count && strings; ++i)
      list.push_back(strings[i] ? strings[i] : "");
    return list;
  };
  pluginsMenuEntries_ =
      entries(info.PluginMenuStrings, info.PluginMenuStringsNumber);
  configEntries_ =
      entries(info.PluginConfigStrings, info.PluginConfigStringsNumber);
}

// Splits the list at colons and drops empty parts. For "ab::cd" the starts are 0, 3 and 4, the
// parts "ab", "" and "cd", and two prefixes are kept.
void HostCore::Impl::SetPrefixes(const std::string& list) {
  prefixes_.clear();
  std::size_t start = 0;
  // A start equal to the size is still allowed: after "ab:" it is 3, the part there is empty, and
  // the missing colon ends the loop.
  while (start <= list.size()) {
    const std::size_t colon = list.find(':', start);
    const std::string prefix = list.substr(start, colon - start);
    if (!prefix.empty()) prefixes_.push_back(prefix);
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
}

// Tells whether the argument is text or a number by the same test as CallOpenPlugin. The two must
// stay in step, or the transcript would show something the module did not get.
std::string HostCore::Impl::ItemText(int openFrom, std::intptr_t item,
                                     const std::string& itemText) {
  if (!itemText.empty() || openFrom == far::OPEN_COMMANDLINE ||
      openFrom == far::OPEN_SHORTCUT) {
    return Q(itemText);
  }
  return std::to_string(item);
}

far::HANDLE HostCore::Impl::CallOpenPlugin(int openFrom, std::intptr_t item,
                                           const std::string& itemText) {
  if (!HasModule("OpenPlugin")) return far::InvalidHandle();
  const char* from = OpenFromName(openFrom);
  // The temporary string behind c_str() lives until the end of this whole statement, so the
  // pointer is still valid when it is joined.
  Record(std::string("OpenPlugin(") +
         (from ? from : std::to_string(openFrom).c_str()) + ", " +
         ItemText(openFrom, item, itemText) + ")");
  // The module may be handed a pointer into this buffer, which lasts only until this method
  // returns.
  std::string buffer = itemText;
  // A command line or shortcut passes a pointer even when the text is empty. Otherwise an empty
  // text means the plain number, so row 2 of the plugins menu arrives as 2.
  const std::intptr_t argument =
      itemText.empty() && openFrom != far::OPEN_COMMANDLINE &&
              openFrom != far::OPEN_SHORTCUT
          ? item
          : reinterpret_cast<std::intptr_t>(buffer.c_str());
  far::HANDLE handle;
  {
    InPlugin running(this);
    handle = module_.OpenPlugin(openFrom, argument);
  }
  Record("OpenPlugin -> " + (handle == far::InvalidHandle()
                                 ? std::string("INVALID_HANDLE_VALUE")
                                 : HandleName(handle)));
  // Waiting closes name a side, not a handle, so they are carried out before the new panel opens;
  // later they would close the new plugin instead of the old one.
  FinishPluginCall();
  // Null and INVALID_HANDLE_VALUE differ: the first is a failure, the second just opens no panel.
  if (!handle) {
    Fail("OpenPlugin returned 0: the real host would unload the module");
  } else if (handle != far::InvalidHandle()) {
    OpenPluginPanel(handle);
  }
  return handle;
}

// A handle shown in a panel is closed through ClosePluginPanel, which also frees its listing and
// brings the folder back. Only a handle in neither panel reaches the direct call below.
void HostCore::Impl::CallClosePlugin(far::HANDLE handle) {
  if (!HasModule("ClosePlugin")) return;
  for (Side side : {Side::Left, Side::Right}) {
    // A panel without a plugin can hold a null handle, so a null argument must not be compared
    // with it.
    if (handle && At(side).plugin == handle) {
      ClosePluginPanel(side, std::string());
      return;
    }
  }
  Record("ClosePlugin(" + HandleName(handle) + ")");
  {
    InPlugin running(this);
    module_.ClosePlugin(handle);
  }
  FinishPluginCall();
}

int HostCore::Impl::CallSetDirectory(far::HANDLE handle, const std::string& dir,
                                     int opMode) {
  if (!HasModule("SetDirectory")) return 0;
  Record("SetDirectory(" + HandleName(handle) + ", " + Q(dir) + ", " +
         std::to_string(opMode) + ")");
  int result;
  {
    InPlugin running(this);
    result = module_.SetDirectory(handle, dir.c_str(), opMode);
  }
  Record("SetDirectory -> " + std::to_string(result));
  // Waiting closes run first. If they closed this panel, RefreshHandle finds the handle on neither
  // side and reads nothing.
  FinishPluginCall();
  RefreshHandle(handle, false);
  return result;
}

int HostCore::Impl::CallMakeDirectory(far::HANDLE handle,
                                      const std::string& name, int opMode) {
  if (!HasModule("MakeDirectory")) return 0;
  Record("MakeDirectory(" + HandleName(handle) + ", " + Q(name) + ", " +
         std::to_string(opMode) + ")");
  // The module gets a writable buffer of NM bytes. At most NM - 1 are copied, so the last stays
  // zero and a longer name is cut.
  std::vector<char> buffer(far::NM, '\0');
  std::strncpy(buffer.data(), name.c_str(), far::NM - 1);
  int result;
  {
    InPlugin running(this);
    result = module_.MakeDirectory(handle, buffer.data(), opMode);
  }
  // Shows the buffer after the call, so a name the module changed appears as it left it.
  Record("MakeDirectory -> " + std::to_string(result) + " " + Q(buffer.data()));
  FinishPluginCall();
  RefreshHandle(handle, false);
  return result;
}

// The files come from the panel opposite the handle's. A handle in neither panel is treated as if
// it were on the active side.
int HostCore::Impl::CallPutFiles(far::HANDLE handle, bool move, int opMode) {
  if (!HasModule("PutFiles")) return 0;
  Side side = active_;
  for (Side s : {Side::Left, Side::Right}) {
    if (handle && At(s).plugin == handle) side = s;
  }
  far::PanelInfo source;
  FillPanelInfo(Other(side), &source, true);
  // A separate copy of the items: a Control call made by the module during PutFiles can refill the
  // host's own lists without disturbing this one.
  std::vector<far::PluginPanelItem> items(
      source.SelectedItems, source.SelectedItems + source.SelectedItemsNumber);
  std::string names;
  for (const auto& item : items) names += " " + Q(ItemName(item));
  Record("PutFiles(" + HandleName(handle) + ", " +
         std::to_string(items.size()) + " items" + names + ", move=" +
         std::to_string(move ? 1 : 0) + ", " + std::to_string(opMode) + ")");
  int result;
  {
    InPlugin running(this);
    // While this is set, Control answers "another panel" requests with the panel opposite the
    // active one, whichever handle the module names.
    dropping_ = true;
    result =
        module_.PutFiles(handle, items.empty() ? nullptr : items.data(),
                         static_cast<int>(items.size()), move ? 1 : 0, opMode);
    dropping_ = false;
  }
  Record("PutFiles -> " + std::to_string(result));
  FinishPluginCall();
  RefreshHandle(handle, false);
  return result;
}

int HostCore::Impl::CallProcessKey(far::HANDLE handle, int key,
                                   unsigned state) {
  if (!HasModule("ProcessKey")) return 0;
  // Key and state are packed into one number for the name only: key 0x41 with state 2 gives
  // 0x20041. The module gets them apart.
  Record("ProcessKey(" + HandleName(handle) + ", " +
         BreakKeyName(key | static_cast<int>(state << 16)) + ")");
  int result;
  {
    InPlugin running(this);
    result = module_.ProcessKey(handle, key, state);
  }
  Record("ProcessKey -> " + std::to_string(result));
  FinishPluginCall();
  return result;
}

int HostCore::Impl::CallProcessEvent(far::HANDLE handle, int event,
                                     const std::string& param) {
  if (!HasModule("ProcessEvent")) return 0;
  static const char* const names[] = {"CHANGEVIEWMODE", "REDRAW", "IDLE",
                                      "CLOSE",          "BREAK",  "COMMAND"};
  // Numbers outside 0 to 5 are shown as they are, which also keeps the index within the table.
  const std::string eventName =
      event >= 0 && event < 6 ? names[event] : std::to_string(event);
  const bool withText =
      event == far::FE_CHANGEVIEWMODE || event == far::FE_COMMAND;
  Record("ProcessEvent(" + HandleName(handle) + ", " + eventName +
         (withText ? ", " + Q(param) : std::string()) + ")");
  // The event parameter is not const, so the module gets a copy it can write to. For an empty text
  // the pointer leads to the terminating zero; events without text get null.
  std::string buffer = param;
  int result;
  {
    InPlugin running(this);
    result = module_.ProcessEvent(
        handle, event, withText ? static_cast<void*>(&buffer[0]) : nullptr);
  }
  Record("ProcessEvent -> " + std::to_string(result));
  FinishPluginCall();
  return result;
}

int HostCore::Impl::CallConfigure(int item) {
  if (!HasModule("Configure")) return 0;
  Record("Configure(" + std::to_string(item) + ")");
  int result;
  {
    InPlugin running(this);
    result = module_.Configure(item);
  }
  Record("Configure -> " + std::to_string(result));
  FinishPluginCall();
  return result;
}

// Passes keep on as keepSelection. A null handle, or one in neither panel, refreshes nothing.
void HostCore::Impl::RefreshHandle(far::HANDLE handle, bool keep) {
  for (Side side : {Side::Left, Side::Right}) {
    if (handle && At(side).plugin == handle) RefreshPanel(side, keep);
  }
}

}  // namespace standin
