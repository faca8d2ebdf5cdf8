// The two panels: file panels on folders, plugin panels fed by the module,
// and the Control commands on them.
#include "core/host_impl.h"

namespace standin {

using namespace internal;

// The panel a Control handle names: INVALID_HANDLE_VALUE is the active one.
bool HostCore::Impl::PanelOfHandle(far::HANDLE handle, Side* side) {
  if (handle == far::InvalidHandle()) {
    *side = active_;
    return true;
  }
  // The side is written only when a panel matches, so on false the caller's value is unchanged. If
  // both panels held the same handle, the left one would be taken.
  for (Side s : {Side::Left, Side::Right}) {
    if (handle && At(s).plugin == handle) {
      *side = s;
      return true;
    }
  }
  return false;
}

// Compares by three keys in turn: ".." first, then folders before files, then the names in upper
// case. A folder "zed" thus comes before a file "abc".
bool HostCore::Impl::LessByName(const far::PluginPanelItem& a,
                                const far::PluginPanelItem& b) const {
  const std::string na = ItemName(a), nb = ItemName(b);
  if ((na == "..") != (nb == "..")) return na == "..";
  if (IsFolder(a) != IsFolder(b)) return IsFolder(a);
  // Names that differ only in case count as equal, and a name that begins a longer one comes
  // first, "ab" before "abc".
  return std::lexicographical_compare(
      na.begin(), na.end(), nb.begin(), nb.end(), [this](char x, char y) {
        // Without the cast, bytes above 0x7F could reach Upper as negative numbers where char is
        // signed.
        return text_.Upper(static_cast<unsigned char>(x)) <
               text_.Upper(static_cast<unsigned char>(y));
      });
}

// Puts new items in the panel, keeping the cursor on the same name and,
// with keepSelection, the marks on the same names.
void HostCore::Impl::ReplaceItems(Panel& panel,
                                  std::vector<far::PluginPanelItem> items,
                                  bool sort, bool keepSelection) {
  // The cursor's name and the marked names must be read here, before the old items are replaced.
  std::string current;
  if (panel.currentItem >= 0 &&
      panel.currentItem < static_cast<int>(panel.items.size())) {
    current =
        ItemName(panel.items[static_cast<std::size_t>(panel.currentItem)]);
  }
  std::vector<std::string> marked;
  for (std::size_t i = 0; i < panel.items.size(); ++i) {
    if (keepSelection && panel.selected[i])
      marked.push_back(ItemName(panel.items[i]));
  }
  if (sort) {
    // The sort is stable, so items that LessByName holds equal keep the order they were given in.
    std::stable_sort(
        items.begin(), items.end(),
        [this](const far::PluginPanelItem& a, const far::PluginPanelItem& b) {
          return LessByName(a, b);
        });
  }
  panel.items = std::move(items);
  // The marks run parallel to the items and are indexed together with them elsewhere, so both must
  // have the same length.
  panel.selected.assign(panel.items.size(), false);
  int found = -1;
  for (std::size_t i = 0; i < panel.items.size(); ++i) {
    const std::string name = ItemName(panel.items[i]);
    // With duplicate names the cursor goes to the first, while the marking below applies to each
    // item of that name.
    if (found < 0 && name == current) found = static_cast<int>(i);
    if (std::find(marked.begin(), marked.end(), name) != marked.end())
      panel.selected[i] = true;
  }
  if (found >= 0) {
    // If the name is gone, the cursor keeps its row unless the list became too short: row 7 stays
    // 7 among 20 items but becomes 4 among 5.
    panel.currentItem = found;
  } else if (panel.currentItem >= static_cast<int>(panel.items.size())) {
    panel.currentItem =
        panel.items.empty() ? 0 : static_cast<int>(panel.items.size()) - 1;
  }
  // An empty panel ends with the cursor at 0, which is no valid index, so users of currentItem
  // must compare it with the size.
  if (panel.currentItem < 0) panel.currentItem = 0;
}

// A panel without a directory lists nothing.
void HostCore::Impl::ListDirectory(Panel& panel, bool keepSelection) {
  // The backslash is added only where needed: "C:\Temp" is searched as "C:\Temp\*", and "C:\" as
  // "C:\*".
  std::string searchPath = panel.directory;
  if (!searchPath.empty() && searchPath.back() != '\\') searchPath += '\\';
  std::vector<far::PluginPanelItem> items;
  // The empty list still goes through ReplaceItems, so entries from an earlier directory
  // disappear.
  if (searchPath.empty()) {
    ReplaceItems(panel, std::move(items), true, keepSelection);
    return;
  }
  for (const tavrin::platform::FoundFile& found : tavrin::platform::FindFiles(
           tavrin::platform::OemText(searchPath + "*"))) {
    if (found.name.view() == ".") continue;
    // The item starts zeroed and one byte less than the field is copied, so the name stays
    // terminated; a longer one is cut.
    far::PluginPanelItem item{};
    item.FindData.dwFileAttributes = found.attributes;
    std::strncpy(item.FindData.cFileName, found.name.c_str(),
                 sizeof item.FindData.cFileName - 1);
    items.push_back(item);
  }
  ReplaceItems(panel, std::move(items), true, keepSelection);
}

// The directory as the host keeps it: full, without a trailing backslash
// except at a drive's root.
std::string HostCore::Impl::NormalDirectory(
    const std::string& directory) const {
  std::string full =
      tavrin::platform::FullPathName(tavrin::platform::OemText(directory))
          .str();
  // Three is the length of "C:\", so the root keeps its backslash while "C:\Temp\" loses it.
  while (full.size() > 3 && (full.back() == '\\' || full.back() == '/'))
    full.pop_back();
  return full;
}

// An empty directory gives a file panel without one: CurDir is empty.
void HostCore::Impl::SetFilePanel(Side side, const std::string& directory) {
  Panel& panel = At(side);
  panel.directory =
      directory.empty() ? std::string() : NormalDirectory(directory);
  // The old items go before the new listing is read. Otherwise ReplaceItems would look for the old
  // cursor name in the new folder.
  panel.currentItem = 0;
  panel.topItem = 0;
  panel.items.clear();
  panel.selected.clear();
  ListDirectory(panel, false);
  // The inactive panel may change its folder without moving the working directory.
  if (side == active_) FollowActivePanel();
}

void HostCore::Impl::SetActiveSide(Side side) {
  active_ = side;
  FollowActivePanel();
}

// Moves the process's working directory to the active panel's folder. A plugin panel, or a file
// panel without a directory, leaves it where it was.
void HostCore::Impl::FollowActivePanel() {
  const Panel& panel = At(active_);
  if (!panel.IsPlugin() && !panel.directory.empty()) {
    tavrin::platform::SetWorkingDirectory(
        tavrin::platform::OemText(panel.directory));
  }
}

// The guard before calls into the module: it reports the entry by name, and the callers then
// return without calling.
bool HostCore::Impl::HasModule(const char* what) {
  if (hasModule_) return true;
  Fail(std::string(what) + ": no module is loaded");
  return false;
}

// Reads a plugin panel's description and items, then frees the items it
// had before.
void HostCore::Impl::ReadPluginPanel(Side side, bool keepSelection,
                                     bool opening) {
  // Runs in a fixed order: description, new items, freeing of the old items, replacement, and last
  // the close if the listing failed. The handle must already be in the panel.
  Panel& panel = At(side);
  if (!HasModule("plugin panel")) return;
  const std::string name = HandleName(panel.plugin);
  far::OpenPluginInfo info;
  std::memset(&info, 0, sizeof info);
  module_.GetOpenPluginInfo(panel.plugin, &info);
  // The strings belong to the module, so the panel keeps copies; null becomes an empty text.
  panel.pluginCurDir = info.CurDir ? info.CurDir : "";
  panel.pluginTitle = info.PanelTitle ? info.PanelTitle : "";
  panel.pluginFlags = info.Flags;
  Record("GetOpenPluginInfo(" + name + ") -> Flags=" + Hex(info.Flags) +
         " CurDir=" + QOrNull(info.CurDir) +
         " PanelTitle=" + QOrNull(info.PanelTitle));
  if (info.StructSize != static_cast<int>(sizeof info)) {
    Fail("GetOpenPluginInfo(" + name + ") set StructSize " +
         std::to_string(info.StructSize) + ", not " +
         std::to_string(sizeof info));
  }
  DescribePluginInfo(info, &panel);
  // The start modes count only when the panel opens. A later refresh must not undo a view or sort
  // mode set since then through Control.
  if (opening) {
    // The mode is given as a character, so '3' becomes view mode 3. Zero leaves the panel's mode
    // as it is.
    if (info.StartPanelMode >= '0' && info.StartPanelMode <= '9') {
      panel.viewMode = info.StartPanelMode - '0';
    } else if (info.StartPanelMode != 0) {
      Fail("GetOpenPluginInfo(" + name + ") set StartPanelMode " +
           Hex(static_cast<far::DWORD>(info.StartPanelMode)) +
           ", which is neither 0 nor a digit");
    }
    sortMode_[SideIndex(side)] =
        info.StartSortMode ? info.StartSortMode : kSmName;
  }
  // Starting values for a module that fails without setting either one.
  far::PluginPanelItem* items = nullptr;
  int count = 0;
  const int ok = module_.GetFindData(panel.plugin, &items, &count, 0);
  Record("GetFindData(" + name + ") -> " + std::to_string(ok) + ", " +
         std::to_string(count) + " items");
  std::vector<far::PluginPanelItem> shown;
  // The dots go in first, so they lead the list in an unsorted panel too.
  if (info.Flags & far::OPIF_ADDDOTS) shown.push_back(DotDotItem());
  if (ok && items && count > 0) shown.insert(shown.end(), items, items + count);
  // This frees the previous listing, not the one just read: listing_ takes the new pointer only
  // below.
  FreeListing(side);
  // A failed listing is not stored, so FreeFindData is not called for it later.
  if (ok) {
    listing_[SideIndex(side)] = {items, count};
  }
  // In unsorted mode the items keep the order the module gave them.
  ReplaceItems(panel, std::move(shown),
               sortMode_[SideIndex(side)] != kSmUnsorted, keepSelection);
  if (!ok) {
    Record("  (GetFindData failed: the host closes the panel)");
    // Inside a call from the module the close must wait in the queue; otherwise it happens here,
    // and the panel is already a file panel when this method returns.
    if (pluginDepth_ > 0) {
      pendingCloses_.emplace_back(side, std::string());
    } else {
      ClosePluginPanel(side, std::string());
    }
  }
}

// Hands back the same pointer and count that GetFindData gave. The panel must still hold its
// plugin handle, because the call needs it.
void HostCore::Impl::FreeListing(Side side) {
  auto& listing = listing_[SideIndex(side)];
  if (listing.first) {
    module_.FreeFindData(At(side).plugin, listing.first, listing.second);
    Record("FreeFindData(" + HandleName(At(side).plugin) + ", " +
           std::to_string(listing.second) + " items)");
  }
  // Clearing the pair keeps a second call from freeing the same items again.
  listing = {nullptr, 0};
}

void HostCore::Impl::RefreshPanel(Side side, bool keepSelection) {
  if (At(side).IsPlugin()) {
    ReadPluginPanel(side, keepSelection, false);
  } else {
    ListDirectory(At(side), keepSelection);
  }
}

// The new plugin always takes the active side. From a file panel on "C:\Work", plugin A remembers
// that folder; when B opens over A, A is closed onto it and B remembers "C:\Work" as well.
void HostCore::Impl::OpenPluginPanel(far::HANDLE handle) {
  Panel& panel = At(active_);
  // Read before the close below, which sets the panel's directory anew.
  std::string before = panel.directory;
  if (panel.IsPlugin()) {
    before = panel.directoryBeforePlugin;
    ClosePluginPanel(active_, before);
  }
  panel.directoryBeforePlugin = before;
  panel.plugin = handle;
  panel.currentItem = 0;
  panel.topItem = 0;
  panel.items.clear();
  panel.selected.clear();
  ReadPluginPanel(active_, false, true);
}

void HostCore::Impl::ClosePluginPanel(Side side, const std::string& directory) {
  Panel& panel = At(side);
  if (!panel.IsPlugin()) return;
  // Kept aside because the field is cleared before the module's ClosePlugin is called.
  const far::HANDLE handle = panel.plugin;
  // Must come before the handle is cleared, as FreeListing takes it from the panel.
  FreeListing(side);
  // From here on the side is no plugin panel, so a Control call naming this handle during
  // ClosePlugin finds no panel.
  panel.plugin = nullptr;
  panel.pluginCurDir.clear();
  panel.pluginTitle.clear();
  panel.pluginFlags = 0;
  panel.pluginInfo.clear();
  panel.pluginModeTypes.clear();
  if (hasModule_) {
    Record("ClosePlugin(" + HandleName(handle) + ")");
    // Lives to the end of this block, so the module's call is over before the file panel is set
    // up.
    InPlugin running(this);
    module_.ClosePlugin(handle);
  }
  // Without a folder of its own, the close returns to the one shown before the plugin opened.
  SetFilePanel(side,
               directory.empty() ? panel.directoryBeforePlugin : directory);
}

void HostCore::Impl::CloseEveryPluginPanel() {
  for (Side side : {Side::Left, Side::Right}) {
    ClosePluginPanel(side, std::string());
  }
}

// Closes requested by the plugin (FCTL_CLOSEPLUGIN, FCTL_SETPANELDIR on its
// own panel, a failed listing during its call) happen after it returns, as
// in the real host: the panel object must outlive the call.
void HostCore::Impl::FinishPluginCall() {
  // A nested call leaves the queue alone; only the outermost one empties it.
  if (pluginDepth_ > 0) return;
  while (!pendingCloses_.empty()) {
    // The entry is copied and removed before the close, since ClosePluginPanel calls the module,
    // which may add further requests; the loop then takes those too.
    const auto close = pendingCloses_.front();
    pendingCloses_.pop_front();
    // Two requests for one side close it once: the first decides the folder, and the second finds
    // a file panel and is dropped.
    if (At(close.first).IsPlugin()) ClosePluginPanel(close.first, close.second);
  }
}

// The structure points into lists the host keeps for each side. They are rebuilt at every call for
// that side, even one without items, so the pointers hold only until the next one.
void HostCore::Impl::FillPanelInfo(Side side, far::PanelInfo* info,
                                   bool withItems) {
  Panel& panel = At(side);
  std::memset(info, 0, sizeof *info);
  info->PanelType = far::PTYPE_FILEPANEL;
  info->Plugin = panel.IsPlugin() ? 1 : 0;
  // The corners are inclusive: a width of 80 gives columns 0 to 39 on the left and 40 to 79 on the
  // right.
  const int half = kScreenWidth / 2;
  info->PanelRect = side == Side::Left
                        ? far::RECT{0, 0, half - 1, kPanelBottom}
                        : far::RECT{half, 0, kScreenWidth - 1, kPanelBottom};
  auto& all = infoItems_[SideIndex(side)];
  auto& marked = infoSelected_[SideIndex(side)];
  all = panel.items;
  marked.clear();
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (panel.selected[i]) {
      // The flag is set on the copy; the panel itself keeps its marks in selected.
      all[i].Flags |= far::PPIF_SELECTED;
      marked.push_back(all[i]);
    }
  }
  // With nothing marked, the item under the cursor counts as the selection, though without the
  // flag. On ".." or in an empty panel the selection stays empty.
  if (marked.empty() && panel.currentItem < static_cast<int>(all.size()) &&
      ItemName(all[static_cast<std::size_t>(panel.currentItem)]) != "..") {
    marked.push_back(all[static_cast<std::size_t>(panel.currentItem)]);
  }
  // The short requests get the counts but null pointers.
  if (withItems) {
    info->PanelItems = all.empty() ? nullptr : all.data();
    info->SelectedItems = marked.empty() ? nullptr : marked.data();
  }
  info->ItemsNumber = static_cast<int>(all.size());
  info->SelectedItemsNumber = static_cast<int>(marked.size());
  info->CurrentItem = panel.currentItem;
  info->TopPanelItem = panel.topItem;
  info->Visible = 1;
  info->Focus = side == active_ ? 1 : 0;
  info->ViewMode = panel.viewMode;
  std::strcpy(info->ColumnTypes, "N,S,D,T");
  std::strcpy(info->ColumnWidths, "0,10,0,5");
  const std::string& dir =
      panel.IsPlugin() ? panel.pluginCurDir : panel.directory;
  // The structure was zeroed above and one byte is left over, so CurDir stays terminated and a
  // longer path is cut.
  std::strncpy(info->CurDir, dir.c_str(), sizeof info->CurDir - 1);
  info->SortMode = sortMode_[SideIndex(side)];
}

// FCTL_SETPANELDIR and FCTL_SETANOTHERPANELDIR: a file panel changes at
// once when the folder exists; a plugin panel is closed onto it after the
// plugin returns.
// A folder, as the host can show it (a drive's root has no entry of its
// own to find).
bool HostCore::Impl::IsFolderPath(const std::string& path) {
  // Trailing separators are removed first, so that one name with or without them takes the same
  // path through the tests below.
  std::string trimmed = path;
  while (trimmed.size() > 3 &&
         (trimmed.back() == '\\' || trimmed.back() == '/')) {
    trimmed.pop_back();
  }
  if (trimmed.size() <= 3) {
    return tavrin::platform::PathExists(tavrin::platform::OemText(trimmed));
  }
  // A path without wildcards is one directory, tested with one look at its
  // attributes (a trailing separator asks for a directory); only a pattern
  // needs its folder searched.
  if (trimmed.find_first_of("*?") == std::string::npos) {
    return tavrin::platform::PathExists(
        tavrin::platform::OemText(trimmed + "\\"));
  }
  // A pattern is accepted only when it matches exactly one entry and that entry is a directory.
  const auto found =
      tavrin::platform::FindFiles(tavrin::platform::OemText(trimmed));
  return found.size() == 1 && found.front().IsDirectory();
}

// Returns 0 for a null, empty or unsuitable path. For a plugin panel, 1 means only that the close
// is waiting.
int HostCore::Impl::SetPanelDir(Side side, const char* directory) {
  if (!directory || !*directory) return 0;
  if (!IsFolderPath(directory)) return 0;
  if (At(side).IsPlugin()) {
    // The path is made full now, so a change of the working directory before the queue is emptied
    // does not alter its meaning.
    pendingCloses_.emplace_back(side, NormalDirectory(directory));
    return 1;
  }
  SetFilePanel(side, directory);
  return 1;
}

std::string HostCore::Impl::RedrawText(const void* param) const {
  if (!param) return "null";
  const auto* redraw = static_cast<const far::PanelRedrawInfo*>(param);
  return "{CurrentItem=" + std::to_string(redraw->CurrentItem) +
         " TopPanelItem=" + std::to_string(redraw->TopPanelItem) + "}";
}

// The two positions are checked separately: with 5 items, CurrentItem 9 is ignored while
// TopPanelItem 2 still applies. Null changes nothing.
void HostCore::Impl::Redraw(Side side, const void* param) {
  if (!param) return;
  const auto* redraw = static_cast<const far::PanelRedrawInfo*>(param);
  Panel& panel = At(side);
  const int count = static_cast<int>(panel.items.size());
  if (redraw->CurrentItem >= 0 && redraw->CurrentItem < count) {
    panel.currentItem = redraw->CurrentItem;
  }
  // The lower limit of one lets the top item be 0 in an empty panel.
  if (redraw->TopPanelItem >= 0 && redraw->TopPanelItem < std::max(count, 1)) {
    panel.topItem = redraw->TopPanelItem;
  }
}

// Each command fills arg and result, and one line at the end records both. The side is the
// handle's own panel, and "another" commands act on the opposite one.
int HostCore::Impl::Control(far::HANDLE handle, int command, void* param) {
  const char* name = ControlName(command);
  const std::string head = "Control(" + HandleName(handle) + ", " +
                           (name ? std::string(name) : std::to_string(command));
  Side side = active_;
  if (!PanelOfHandle(handle, &side)) {
    Record(head + ") -> 0");
    Fail("Control " + (name ? std::string(name) : std::to_string(command)) +
         " with the handle " + HandleName(handle) +
         ", which is no panel of the host");
    return 0;
  }
  const Side other = Other(side);
  const char* text = static_cast<const char*>(param);
  int result = 1;
  std::string arg;
  switch (command) {
    case far::FCTL_CLOSEPLUGIN:
      arg = ", " + QOrNull(text);
      if (At(side).IsPlugin()) {
        // Only queued here, for FinishPluginCall to carry out. An empty or null text means the
        // folder from before the plugin.
        pendingCloses_.emplace_back(
            side, text && *text ? std::string(text) : std::string());
      } else {
        result = 0;
      }
      break;
    case far::FCTL_GETPANELINFO:
    case far::FCTL_GETANOTHERPANELINFO:
    case far::FCTL_GETPANELSHORTINFO:
    case far::FCTL_GETANOTHERPANELSHORTINFO: {
      const bool another = command == far::FCTL_GETANOTHERPANELINFO ||
                           command == far::FCTL_GETANOTHERPANELSHORTINFO;
      const bool items = command == far::FCTL_GETPANELINFO ||
                         command == far::FCTL_GETANOTHERPANELINFO;
      // During PutFiles the opposite of the active panel is described instead of the opposite of
      // the handle's. With the left panel active and a handle on the right, that is the right
      // panel, not the left.
      const Side described = !another    ? side
                             : dropping_ ? Other(active_)
                                         : other;
      if (!param) {
        result = 0;
      } else {
        FillPanelInfo(described, static_cast<far::PanelInfo*>(param), items);
      }
      break;
    }
    case far::FCTL_UPDATEPANEL:
    case far::FCTL_UPDATEANOTHERPANEL:
      // Only whether the parameter is null matters: it decides if the marks are kept, and it is
      // not read as a pointer.
      arg = param ? ", keep" : ", null";
      // Recorded before the refresh, so the module calls it causes follow it in the transcript.
      // The early return avoids a second line.
      Record(head + arg + ")");
      RefreshPanel(command == far::FCTL_UPDATEPANEL ? side : other,
                   param != nullptr);
      return 1;
    case far::FCTL_REDRAWPANEL:
    case far::FCTL_REDRAWANOTHERPANEL:
      arg = ", " + RedrawText(param);
      Redraw(command == far::FCTL_REDRAWPANEL ? side : other, param);
      break;
    case far::FCTL_SETPANELDIR:
    case far::FCTL_SETANOTHERPANELDIR:
      arg = ", " + QOrNull(text);
      result =
          SetPanelDir(command == far::FCTL_SETPANELDIR ? side : other, text);
      break;
    case far::FCTL_GETCMDLINE:
    case far::FCTL_GETCMDLINESELECTEDTEXT:
      if (!param) {
        result = 0;
      } else {
        // The selected text is always given as empty.
        const std::string value =
            command == far::FCTL_GETCMDLINE ? commandLine_ : "";
        // The caller's buffer must hold 1024 bytes even for a short text, because strncpy fills
        // the rest of its 1023 bytes with zeros. A text of 1500 characters is cut and terminated
        // at index 1023.
        std::strncpy(static_cast<char*>(param), value.c_str(), 1023);
        static_cast<char*>(param)[std::min<std::size_t>(value.size(), 1023)] =
            '\0';
      }
      break;
    case far::FCTL_SETCMDLINE:
    case far::FCTL_INSERTCMDLINE:
      arg = ", " + QOrNull(text);
      if (text) {
        // Inserted text goes to the end of the command line. A null text changes nothing, and the
        // result is still 1.
        commandLine_ =
            command == far::FCTL_SETCMDLINE ? text : commandLine_ + text;
      }
      break;
    case far::FCTL_SETVIEWMODE:
    case far::FCTL_SETANOTHERVIEWMODE:
      if (param) {
        const int mode = *static_cast<const int*>(param);
        arg = ", " + std::to_string(mode);
        At(command == far::FCTL_SETVIEWMODE ? side : other).viewMode = mode;
      }
      break;
    case far::FCTL_SETSORTMODE:
    case far::FCTL_SETANOTHERSORTMODE:
      if (param) {
        const int mode = *static_cast<const int*>(param);
        arg = ", " + std::to_string(mode);
        // Only stores the mode; the items on show keep their order, and a plugin panel takes
        // account of it at its next reading.
        sortMode_[SideIndex(command == far::FCTL_SETSORTMODE ? side : other)] =
            mode;
      }
      break;
    case far::FCTL_SETSELECTION:
    case far::FCTL_SETANOTHERSELECTION:
      if (param) {
        const auto* info = static_cast<const far::PanelInfo*>(param);
        Panel& panel = At(command == far::FCTL_SETSELECTION ? side : other);
        // Marks are matched by position, not by name, and stop at the shorter list: 3 items given
        // for a panel of 5 set rows 0 to 2 and leave 3 and 4 unchanged.
        for (int i = 0;
             i < info->ItemsNumber &&
             i < static_cast<int>(panel.items.size()) && info->PanelItems;
             ++i) {
          panel.selected[static_cast<std::size_t>(i)] =
              (info->PanelItems[i].Flags & far::PPIF_SELECTED) != 0;
        }
      }
      break;
    default:
      if (param) arg = ", param";
      // A command that has a name but no case above is answered with 1, an unknown number with 0.
      result = name ? 1 : 0;
      break;
  }
  Record(head + arg + ") -> " + std::to_string(result));
  return result;
}

}  // namespace standin
