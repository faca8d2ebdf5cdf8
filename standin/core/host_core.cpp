// The host model and its services.
#include "core/host_core.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <list>
#include <map>

#include "core/answers.h"
#include "core/language.h"
#include "core/oem_text.h"
#include "core/platform_hooks.h"
#include "core/text_format.h"
#include "platform/code_page.h"
#include "platform/file_system.h"

namespace standin {

namespace {

constexpr std::intptr_t kModuleNumber = 1;
// The host this stand-in claims to be: 1.75 build 2634.
constexpr far::DWORD kHostVersion = far::MakeFarVersion(1, 75, 2634);
constexpr int kScreenWidth = 80;
constexpr int kPanelBottom = 22;  // rows 23 and 24: command line, key bar
constexpr far::DWORD kDifManualAddHistory = 0x00008000;
constexpr far::DWORD kDifGroup = 0x00000400;
constexpr int kSmUnsorted = 1;
constexpr int kSmName = 2;

constexpr far::DWORD kKeyCtrl = 0x01000000;
constexpr far::DWORD kKeyAlt = 0x02000000;
constexpr far::DWORD kKeyShift = 0x04000000;
constexpr far::DWORD kKeyBs = 0x08;

HostCore::Impl* g_current = nullptr;
std::vector<HostCore::Impl*> g_live;

const char* ControlName(int command) {
  static const char* const names[] = {
      "CLOSEPLUGIN", "GETPANELINFO", "GETANOTHERPANELINFO", "UPDATEPANEL",
      "UPDATEANOTHERPANEL", "REDRAWPANEL", "REDRAWANOTHERPANEL",
      "SETANOTHERPANELDIR", "GETCMDLINE", "SETCMDLINE", "SETSELECTION",
      "SETANOTHERSELECTION", "SETVIEWMODE", "SETANOTHERVIEWMODE",
      "INSERTCMDLINE", "SETUSERSCREEN", "SETPANELDIR", "SETCMDLINEPOS",
      "GETCMDLINEPOS", "SETSORTMODE", "SETANOTHERSORTMODE", "SETSORTORDER",
      "SETANOTHERSORTORDER", "GETCMDLINESELECTEDTEXT", "SETCMDLINESELECTION",
      "GETCMDLINESELECTION", "GETPANELSHORTINFO", "GETANOTHERPANELSHORTINFO"};
  if (command >= 0 && command < static_cast<int>(sizeof names / sizeof names[0])) {
    return names[command];
  }
  return nullptr;
}

const char* OpenFromName(int openFrom) {
  static const char* const names[] = {"DISKMENU", "PLUGINSMENU", "FINDLIST", "SHORTCUT",
                                      "COMMANDLINE", "EDITOR", "VIEWER"};
  if (openFrom >= 0 && openFrom < 7) return names[openFrom];
  return nullptr;
}

const char* DialogTypeName(int type) {
  static const char* const names[] = {"TEXT", "VTEXT", "SINGLEBOX", "DOUBLEBOX",
                                      "EDIT", "PSWEDIT", "FIXEDIT", "BUTTON",
                                      "CHECKBOX", "RADIOBUTTON", "COMBOBOX", "LISTBOX"};
  if (type >= 0 && type < 12) return names[type];
  return nullptr;
}

bool IsEditType(int type) {
  return type == far::DI_EDIT || type == far::DI_PSWEDIT || type == far::DI_FIXEDIT ||
         type == far::DI_COMBOBOX;
}

// A fixed-size host field as text: up to its first NUL or its end.
std::string FieldText(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

int ButtonsOfMessageType(far::DWORD flags) {
  switch (flags & far::FMSG_MB_MASK) {
    case far::FMSG_MB_OK:
      return 1;
    case far::FMSG_MB_OKCANCEL:
    case far::FMSG_MB_YESNO:
    case far::FMSG_MB_RETRYCANCEL:
      return 2;
    case far::FMSG_MB_ABORTRETRYIGNORE:
    case far::FMSG_MB_YESNOCANCEL:
      return 3;
    default:
      return -1;
  }
}

far::PluginPanelItem DotDotItem() {
  far::PluginPanelItem item{};
  item.FindData.dwFileAttributes = far::attr::Directory;
  std::strcpy(item.FindData.cFileName, "..");
  return item;
}

std::string ItemName(const far::PluginPanelItem& item) {
  return FieldText(item.FindData.cFileName, sizeof item.FindData.cFileName);
}

bool IsFolder(const far::PluginPanelItem& item) {
  return (item.FindData.dwFileAttributes & far::attr::Directory) != 0;
}

}  // namespace

class HostCore::Impl {
 public:
  explicit Impl(const std::string& pluginDir)
      : text_(tavrin::platform::OemCodePage()), rootKey_("Software\\Far\\Plugins") {
    const char separator = pluginDir.find('\\') != std::string::npos ? '\\' : '/';
    std::string path = pluginDir;
    if (!path.empty() && path.back() != separator) path += separator;
    SetModulePath(path + DefaultModuleFileName());
    std::memset(&fsf_, 0, sizeof fsf_);
    fsf_.StructSize = sizeof fsf_;
    std::memset(&info_, 0, sizeof info_);
    info_.StructSize = sizeof info_;
    info_.ModuleNumber = kModuleNumber;
    info_.RootKey = rootKey_.c_str();
    info_.Menu = &MenuService;
    info_.Dialog = &DialogService;
    info_.Message = &MessageService;
    info_.GetMsg = &GetMsgService;
    info_.Control = &ControlService;
    info_.CmpName = &CmpNameService;
    info_.FSF = &fsf_;
    info_.AdvControl = &AdvControlService;
    CopyModuleName();
    for (Panel& panel : panels_) panel.directory = "C:\\";
    g_live.push_back(this);
    g_current = this;
  }

  ~Impl() {
    g_live.erase(std::remove(g_live.begin(), g_live.end(), this), g_live.end());
    if (g_current == this) g_current = g_live.empty() ? nullptr : g_live.back();
  }

  // --- set-up ----------------------------------------------------------------
  void SetModulePath(const std::string& path) {
    modulePath_ = path;
    const std::size_t slash = path.find_last_of("\\/");
    moduleFolder_ = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    languageLoaded_ = false;
    CopyModuleName();
  }

  void CopyModuleName() {
    std::memset(info_.ModuleName, 0, sizeof info_.ModuleName);
    std::strncpy(info_.ModuleName, modulePath_.c_str(), sizeof info_.ModuleName - 1);
  }

  void SetRootKey(const std::string& rootKey) {
    rootKey_ = rootKey;
    info_.RootKey = rootKey_.c_str();
  }

  // --- results ---------------------------------------------------------------
  void Record(const std::string& line) { transcript_ += line + "\n"; }
  void Fail(const std::string& message) { failures_.push_back(message); }
  std::string U(const std::string& oem) const { return text_.ToUtf8(oem); }
  std::string Q(const std::string& oem) const { return Quote(U(oem)); }
  std::string QOrNull(const char* oem) const { return oem ? Q(oem) : "null"; }

  std::string HandleName(far::HANDLE handle) {
    if (handle == far::InvalidHandle()) return "active";
    if (!handle) return "null";
    auto found = handles_.find(handle);
    if (found == handles_.end()) {
      found = handles_.emplace(handle, static_cast<int>(handles_.size()) + 1).first;
    }
    return "#" + std::to_string(found->second);
  }

  bool HandleByName(const std::string& name, far::HANDLE* handle) const {
    if (name == "active") {
      *handle = far::InvalidHandle();
      return true;
    }
    if (name == "null") {
      *handle = nullptr;
      return true;
    }
    for (const auto& entry : handles_) {
      if ("#" + std::to_string(entry.second) == name) {
        *handle = entry.first;
        return true;
      }
    }
    return false;
  }

  // --- answers ---------------------------------------------------------------
  bool Answer(const std::string& text) {
    QueuedAnswer answer;
    std::string error;
    if (!ParseAnswer(text, &answer, &error)) {
      Fail("bad answer \"" + text + "\": " + error);
      return false;
    }
    answers_.push_back(answer);
    return true;
  }

  // The next answer if it is of that kind; otherwise a failure naming the
  // call that found none.
  bool NextAnswer(QueuedAnswer::Kind kind, const std::string& call, QueuedAnswer* out) {
    if (answers_.empty()) {
      Fail("unanswered " + call + ": no answer was queued");
      return false;
    }
    if (answers_.front().kind != kind) {
      Fail("unexpected " + call + ": the next answer is \"" + answers_.front().source + "\"");
      return false;
    }
    *out = answers_.front();
    answers_.pop_front();
    return true;
  }

  // --- services --------------------------------------------------------------
  bool CheckModuleNumber(std::intptr_t number, const char* service) {
    if (number == kModuleNumber) return true;
    Fail(std::string(service) + " called with module number " + std::to_string(number) +
         " (the host gave " + std::to_string(kModuleNumber) + ")");
    return false;
  }

  const char* GetMsg(std::intptr_t number, int id) {
    static const char empty[] = "";
    if (!CheckModuleNumber(number, "GetMsg")) return empty;
    if (!languageLoaded_) {
      auto file = std::make_unique<LanguageFile>();
      std::string error;
      if (!LoadLanguage(moduleFolder_, language_, file.get(), &error)) {
        Fail("GetMsg: " + error);
        return empty;
      }
      languages_.push_back(std::move(file));
      languageLoaded_ = true;
    }
    const LanguageFile& file = *languages_.back();
    if (id < 0 || id >= static_cast<int>(file.messages.size())) {
      Fail("GetMsg: message " + std::to_string(id) + " does not exist (" + file.path +
           " holds " + std::to_string(file.messages.size()) + ")");
      return empty;
    }
    return file.messages[static_cast<std::size_t>(id)].c_str();
  }

  int Message(std::intptr_t number, far::DWORD flags, const char* help,
              const char* const* items, int itemsNumber, int buttonsNumber) {
    CheckModuleNumber(number, "Message");
    std::vector<std::string> lines;
    if (flags & far::FMSG_ALLINONE) {
      const std::string all = items ? reinterpret_cast<const char*>(items) : "";
      std::size_t start = 0;
      for (;;) {
        const std::size_t nl = all.find('\n', start);
        lines.push_back(all.substr(start, nl - start));
        if (nl == std::string::npos) break;
        start = nl + 1;
      }
    } else {
      for (int i = 0; i < itemsNumber && items; ++i) lines.push_back(items[i] ? items[i] : "");
    }
    const int typed = ButtonsOfMessageType(flags);
    const int buttons = typed >= 0 ? typed : buttonsNumber;
    const int textLines = typed >= 0 ? static_cast<int>(lines.size())
                                     : static_cast<int>(lines.size()) - buttonsNumber;
    Record("Message flags=" + Hex(flags) + " help=" + QOrNull(help) +
           " buttons=" + std::to_string(buttons));
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
      Record(std::string(i < textLines ? "  " : "  button ") + Q(lines[static_cast<std::size_t>(i)]));
    }
    if (lines.size() < 2 || textLines < 1 || buttons < 0) {
      Fail("Message with " + std::to_string(lines.size()) + " lines and " +
           std::to_string(buttonsNumber) + " buttons: the host needs a title and a line");
      Record("  -> -1");
      return -1;
    }
    if (buttons == 0) {
      Record("  -> -1 (no buttons: shown, not waited for)");
      return -1;
    }
    QueuedAnswer answer;
    if (!NextAnswer(QueuedAnswer::Kind::Message, "message", &answer)) {
      Record("  -> -1 (unanswered)");
      return -1;
    }
    if (answer.esc) {
      Record("  -> esc");
      return -1;
    }
    if (answer.index >= buttons) {
      Fail("answer \"" + answer.source + "\": the message has " + std::to_string(buttons) +
           " buttons");
      Record("  -> -1 (no such button)");
      return -1;
    }
    Record("  -> " + std::to_string(answer.index));
    return answer.index;
  }

  int Menu(std::intptr_t number, int x, int y, int maxHeight, far::DWORD flags,
           const char* title, const char* bottom, const char* help, const int* breakKeys,
           int* breakCode, const far::FarMenuItem* items, int count) {
    CheckModuleNumber(number, "Menu");
    if (breakCode) *breakCode = -1;
    std::string keys;
    int keyCount = 0;
    for (const int* k = breakKeys; k && *k; ++k, ++keyCount) {
      keys += (keys.empty() ? "" : ",") + Hex(static_cast<far::DWORD>(*k));
    }
    std::string place;
    if (x != -1 || y != -1 || maxHeight != 0) {
      place = " at=" + std::to_string(x) + "," + std::to_string(y) +
              " maxheight=" + std::to_string(maxHeight);
    }
    Record("Menu flags=" + std::to_string(flags) + place + " title=" + QOrNull(title) +
           " bottom=" + QOrNull(bottom) + " help=" + QOrNull(help) +
           " breakkeys=" + (keys.empty() ? std::string("none") : keys));
    if (count < 0 || (count > 0 && !items)) {
      Fail("Menu with " + std::to_string(count) + " rows and no row array");
      Record("  -> -1");
      return -1;
    }
    if (flags & far::FMENU_USEEXT) {
      Fail("Menu with FMENU_USEEXT: extended menu items are not supported");
      Record("  -> -1");
      return -1;
    }
    int firstSelected = -1;
    for (int i = 0; i < count && items; ++i) {
      const far::FarMenuItem& item = items[i];
      if (item.Separator) {
        Record("  ---");
        continue;
      }
      std::string row = "  " + Q(FieldText(item.Text, sizeof item.Text));
      if (item.Selected) {
        row += " selected";
        if (firstSelected < 0) firstSelected = i;
      }
      if (item.Checked) row += " checked=" + std::to_string(item.Checked);
      Record(row);
    }
    QueuedAnswer answer;
    if (!NextAnswer(QueuedAnswer::Kind::Menu, "menu", &answer)) {
      Record("  -> -1 (unanswered)");
      return -1;
    }
    if (answer.esc) {
      Record("  -> esc");
      return -1;
    }
    int row = answer.index;
    if (answer.breakKey != 0 && !answer.rowGiven) row = firstSelected >= 0 ? firstSelected : 0;
    if (row < 0 || row >= count || items[row].Separator) {
      Fail("answer \"" + answer.source + "\": the menu has no row " + std::to_string(row) +
           " (" + std::to_string(count) + " rows)");
      Record("  -> -1 (no such row)");
      return -1;
    }
    if (answer.breakKey == 0) {
      Record("  -> " + std::to_string(row));
      return row;
    }
    int keyIndex = -1;
    for (int i = 0; i < keyCount; ++i) {
      if (breakKeys[i] == answer.breakKey) {
        keyIndex = i;
        break;
      }
    }
    if (keyIndex < 0) {
      Fail("answer \"" + answer.source + "\": " + BreakKeyName(answer.breakKey) +
           " is not a break key of this menu");
      Record("  -> -1 (not a break key)");
      return -1;
    }
    if (breakCode) *breakCode = keyIndex;
    Record("  -> break " + std::to_string(keyIndex) + " (" + BreakKeyName(answer.breakKey) +
           ") row " + std::to_string(row));
    return row;
  }

  void RecordDialogItem(int index, const far::FarDialogItem& item) {
    const char* type = DialogTypeName(item.Type);
    std::string line = "  " + std::to_string(index) + " " +
                       (type ? std::string(type) : "type" + std::to_string(item.Type)) + " " +
                       std::to_string(item.X1) + "," + std::to_string(item.Y1) + "," +
                       std::to_string(item.X2) + "," + std::to_string(item.Y2);
    if (item.Flags) line += " flags=" + Hex(item.Flags);
    if (item.Focus) line += " focus";
    if (item.DefaultButton) line += " default";
    if (item.Type == far::DI_CHECKBOX || item.Type == far::DI_RADIOBUTTON) {
      line += " selected=" + std::to_string(item.Param.Selected);
    }
    if (IsEditType(item.Type) && (item.Flags & far::DIF_HISTORY)) {
      line += " history=" + QOrNull(item.Param.History);
    }
    line += " " + Q(FieldText(item.Data, sizeof item.Data));
    Record(line);
  }

  void SelectRadio(far::FarDialogItem* items, int count, int index) {
    int start = index;
    while (start > 0 && !(items[start].Flags & kDifGroup) &&
           items[start - 1].Type == far::DI_RADIOBUTTON) {
      --start;
    }
    for (int i = start; i < count && items[i].Type == far::DI_RADIOBUTTON; ++i) {
      if (i > start && (items[i].Flags & kDifGroup)) break;
      items[i].Param.Selected = i == index;
    }
  }

  int Dialog(std::intptr_t number, int x1, int y1, int x2, int y2, const char* help,
             far::FarDialogItem* items, int count) {
    CheckModuleNumber(number, "Dialog");
    if (count < 0 || (count > 0 && !items)) {
      Fail("Dialog with " + std::to_string(count) + " items and no item array");
      return -1;
    }
    for (int i = 0; i < count; ++i) {
      far::FarDialogItem& item = items[i];
      if (IsEditType(item.Type) && (item.Flags & far::DIF_HISTORY) &&
          (item.Flags & far::DIF_USELASTHISTORY) && item.Param.History && !item.Data[0]) {
        const auto& entries = histories_[item.Param.History];
        if (!entries.empty()) {
          std::strncpy(item.Data, entries.back().c_str(), sizeof item.Data - 1);
        }
      }
    }
    std::string where = x1 == -1 && y1 == -1
                            ? std::to_string(x2) + "x" + std::to_string(y2)
                            : std::to_string(x1) + "," + std::to_string(y1) + "-" +
                                  std::to_string(x2) + "," + std::to_string(y2);
    Record("Dialog " + where + " help=" + QOrNull(help) + " items=" + std::to_string(count));
    for (int i = 0; i < count; ++i) RecordDialogItem(i, items[i]);
    QueuedAnswer answer;
    if (!NextAnswer(QueuedAnswer::Kind::Dialog, "dialog", &answer)) {
      Record("  -> -1 (unanswered)");
      return -1;
    }
    if (answer.esc) {
      Record("  -> esc");
      return -1;
    }
    if (answer.index >= count) {
      Fail("answer \"" + answer.source + "\": the dialog has " + std::to_string(count) +
           " items");
      Record("  -> -1 (no such item)");
      return -1;
    }
    std::vector<std::string> changes;
    for (const auto& edit : answer.texts) {
      if (edit.first >= count || !IsEditType(items[edit.first].Type)) {
        Fail("answer \"" + answer.source + "\": item " + std::to_string(edit.first) +
             " is not an edit line");
        continue;
      }
      bool lossless = true;
      const std::string oem = text_.FromUtf8(edit.second, &lossless);
      if (!lossless) Fail("answer text " + Quote(edit.second) + " has characters outside the OEM page");
      if (oem.size() >= sizeof items[edit.first].Data) {
        Fail("answer text for item " + std::to_string(edit.first) + " is longer than 511 bytes");
        continue;
      }
      std::memset(items[edit.first].Data, 0, sizeof items[edit.first].Data);
      std::memcpy(items[edit.first].Data, oem.data(), oem.size());
      changes.push_back("  " + std::to_string(edit.first) + " = " + Q(oem));
    }
    for (const auto& check : answer.checks) {
      const int type = check.first < count ? items[check.first].Type : -1;
      if (type != far::DI_CHECKBOX && type != far::DI_RADIOBUTTON) {
        Fail("answer \"" + answer.source + "\": item " + std::to_string(check.first) +
             " is not a check box or radio button");
        continue;
      }
      if (type == far::DI_RADIOBUTTON) {
        SelectRadio(items, count, check.first);
      } else {
        items[check.first].Param.Selected = check.second;
      }
      changes.push_back("  " + std::to_string(check.first) + " = selected " +
                        std::to_string(check.second));
    }
    for (int i = 0; i < count; ++i) {
      const far::FarDialogItem& item = items[i];
      if (IsEditType(item.Type) && (item.Flags & far::DIF_HISTORY) &&
          !(item.Flags & kDifManualAddHistory) && item.Param.History && item.Data[0]) {
        AddHistory(item.Param.History, FieldText(item.Data, sizeof item.Data));
      }
    }
    Record("  -> " + std::to_string(answer.index));
    for (const std::string& change : changes) Record(change);
    return answer.index;
  }

  void AddHistory(const std::string& name, const std::string& entry) {
    auto& entries = histories_[name];
    entries.erase(std::remove(entries.begin(), entries.end(), entry), entries.end());
    entries.push_back(entry);
  }

  int CmpName(const char* pattern, const char* name, int skipPath) {
    if (!pattern || !name) return 0;
    return MatchMask(pattern, name, skipPath != 0, text_.UpperTable()) ? 1 : 0;
  }

  std::intptr_t AdvControl(std::intptr_t number, int command, void* param) {
    CheckModuleNumber(number, "AdvControl");
    if (command == far::ACTL_GETFARVERSION) return static_cast<std::intptr_t>(kHostVersion);
    if (command == far::ACTL_POSTKEYSEQUENCE) {
      const auto* sequence = static_cast<const far::KeySequence*>(param);
      if (!sequence || sequence->Count < 0 || (sequence->Count > 0 && !sequence->Sequence)) {
        Record("AdvControl POSTKEYSEQUENCE (no sequence) -> 0");
        Fail("AdvControl POSTKEYSEQUENCE without a valid key sequence");
        return 0;
      }
      std::string keys, run;
      auto flush = [&] {
        if (!run.empty()) keys += " " + Q(run);
        run.clear();
      };
      for (int i = 0; i < sequence->Count; ++i) {
        const far::DWORD key = sequence->Sequence[i];
        postedKeys_.push_back(key);
        if (key >= 0x20 && key < 0x100 && key != 0x7F) {
          run += static_cast<char>(key);
        } else {
          flush();
          keys += " " + FarKeyName(key);
        }
      }
      flush();
      Record("AdvControl POSTKEYSEQUENCE flags=" + Hex(sequence->Flags) + keys + " -> 1");
      return 1;
    }
    Record("AdvControl " + std::to_string(command) + " -> 0");
    return 0;
  }

  // --- panels ----------------------------------------------------------------
  int SideIndex(Side side) const { return side == Side::Left ? 0 : 1; }
  Side Other(Side side) const { return side == Side::Left ? Side::Right : Side::Left; }
  Panel& At(Side side) { return panels_[SideIndex(side)]; }

  // The panel a Control handle names: INVALID_HANDLE_VALUE is the active one.
  bool PanelOfHandle(far::HANDLE handle, Side* side) {
    if (handle == far::InvalidHandle()) {
      *side = active_;
      return true;
    }
    for (Side s : {Side::Left, Side::Right}) {
      if (handle && At(s).plugin == handle) {
        *side = s;
        return true;
      }
    }
    return false;
  }

  bool LessByName(const far::PluginPanelItem& a, const far::PluginPanelItem& b) const {
    const std::string na = ItemName(a), nb = ItemName(b);
    if ((na == "..") != (nb == "..")) return na == "..";
    if (IsFolder(a) != IsFolder(b)) return IsFolder(a);
    return std::lexicographical_compare(
        na.begin(), na.end(), nb.begin(), nb.end(), [this](char x, char y) {
          return text_.Upper(static_cast<unsigned char>(x)) <
                 text_.Upper(static_cast<unsigned char>(y));
        });
  }

  // Puts new items in the panel, keeping the cursor on the same name and,
  // with keepSelection, the marks on the same names.
  void ReplaceItems(Panel& panel, std::vector<far::PluginPanelItem> items, bool sort,
                    bool keepSelection) {
    std::string current;
    if (panel.currentItem >= 0 && panel.currentItem < static_cast<int>(panel.items.size())) {
      current = ItemName(panel.items[static_cast<std::size_t>(panel.currentItem)]);
    }
    std::vector<std::string> marked;
    for (std::size_t i = 0; i < panel.items.size(); ++i) {
      if (keepSelection && panel.selected[i]) marked.push_back(ItemName(panel.items[i]));
    }
    if (sort) {
      std::stable_sort(items.begin(), items.end(),
                       [this](const far::PluginPanelItem& a, const far::PluginPanelItem& b) {
                         return LessByName(a, b);
                       });
    }
    panel.items = std::move(items);
    panel.selected.assign(panel.items.size(), false);
    int found = -1;
    for (std::size_t i = 0; i < panel.items.size(); ++i) {
      const std::string name = ItemName(panel.items[i]);
      if (found < 0 && name == current) found = static_cast<int>(i);
      if (std::find(marked.begin(), marked.end(), name) != marked.end()) panel.selected[i] = true;
    }
    if (found >= 0) {
      panel.currentItem = found;
    } else if (panel.currentItem >= static_cast<int>(panel.items.size())) {
      panel.currentItem = panel.items.empty() ? 0 : static_cast<int>(panel.items.size()) - 1;
    }
    if (panel.currentItem < 0) panel.currentItem = 0;
  }

  void ListDirectory(Panel& panel, bool keepSelection) {
    std::string spec = panel.directory;
    if (!spec.empty() && spec.back() != '\\') spec += '\\';
    std::vector<far::PluginPanelItem> items;
    for (const tavrin::platform::FoundFile& found : tavrin::platform::FindFiles(spec + "*")) {
      if (found.name == ".") continue;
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
  std::string NormalDirectory(const std::string& directory) const {
    std::string full = tavrin::platform::FullPathName(directory);
    while (full.size() > 3 && (full.back() == '\\' || full.back() == '/')) full.pop_back();
    return full;
  }

  void SetFilePanel(Side side, const std::string& directory) {
    Panel& panel = At(side);
    panel.directory = NormalDirectory(directory);
    panel.currentItem = 0;
    panel.topItem = 0;
    panel.items.clear();
    panel.selected.clear();
    ListDirectory(panel, false);
  }

  bool HasModule(const char* what) {
    if (hasModule_) return true;
    Fail(std::string(what) + ": no module is loaded");
    return false;
  }

  // Reads a plugin panel's description and items, then frees the items it
  // had before.
  void ReadPluginPanel(Side side, bool keepSelection, bool opening) {
    Panel& panel = At(side);
    if (!HasModule("plugin panel")) return;
    const std::string name = HandleName(panel.plugin);
    far::OpenPluginInfo info;
    std::memset(&info, 0, sizeof info);
    module_.GetOpenPluginInfo(panel.plugin, &info);
    panel.pluginCurDir = info.CurDir ? info.CurDir : "";
    panel.pluginTitle = info.PanelTitle ? info.PanelTitle : "";
    panel.pluginFlags = info.Flags;
    Record("GetOpenPluginInfo(" + name + ") -> Flags=" + Hex(info.Flags) +
           " CurDir=" + QOrNull(info.CurDir) + " PanelTitle=" + QOrNull(info.PanelTitle));
    if (info.StructSize != static_cast<int>(sizeof info)) {
      Fail("GetOpenPluginInfo(" + name + ") set StructSize " + std::to_string(info.StructSize) +
           ", not " + std::to_string(sizeof info));
    }
    if (opening) {
      if (info.StartPanelMode >= '0' && info.StartPanelMode <= '9') {
        panel.viewMode = info.StartPanelMode - '0';
      }
      sortMode_[SideIndex(side)] = info.StartSortMode ? info.StartSortMode : kSmName;
    }
    far::PluginPanelItem* items = nullptr;
    int count = 0;
    const int ok = module_.GetFindData(panel.plugin, &items, &count, 0);
    Record("GetFindData(" + name + ") -> " + std::to_string(ok) + ", " + std::to_string(count) +
           " items");
    std::vector<far::PluginPanelItem> shown;
    if (info.Flags & far::OPIF_ADDDOTS) shown.push_back(DotDotItem());
    if (ok && items && count > 0) shown.insert(shown.end(), items, items + count);
    FreeListing(side);
    if (ok) {
      listing_[SideIndex(side)] = {items, count};
    }
    ReplaceItems(panel, std::move(shown), sortMode_[SideIndex(side)] != kSmUnsorted,
                 keepSelection);
    if (!ok) {
      Record("  (GetFindData failed: the host closes the panel)");
      if (pluginDepth_ > 0) {
        pendingCloses_.emplace_back(side, std::string());
      } else {
        ClosePluginPanel(side, std::string());
      }
    }
  }

  void FreeListing(Side side) {
    auto& listing = listing_[SideIndex(side)];
    if (listing.first) {
      module_.FreeFindData(At(side).plugin, listing.first, listing.second);
      Record("FreeFindData(" + HandleName(At(side).plugin) + ", " +
             std::to_string(listing.second) + " items)");
    }
    listing = {nullptr, 0};
  }

  void RefreshPanel(Side side, bool keepSelection) {
    if (At(side).IsPlugin()) {
      ReadPluginPanel(side, keepSelection, false);
    } else {
      ListDirectory(At(side), keepSelection);
    }
  }

  void OpenPluginPanel(far::HANDLE handle) {
    Panel& panel = At(active_);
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

  void ClosePluginPanel(Side side, const std::string& directory) {
    Panel& panel = At(side);
    if (!panel.IsPlugin()) return;
    const far::HANDLE handle = panel.plugin;
    FreeListing(side);
    panel.plugin = nullptr;
    panel.pluginCurDir.clear();
    panel.pluginTitle.clear();
    panel.pluginFlags = 0;
    if (hasModule_) {
      Record("ClosePlugin(" + HandleName(handle) + ")");
      InPlugin running(this);
      module_.ClosePlugin(handle);
    }
    SetFilePanel(side, directory.empty() ? panel.directoryBeforePlugin : directory);
  }

  // Marks the module as running for the life of the object.
  struct InPlugin {
    explicit InPlugin(Impl* host) : host_(host) { ++host_->pluginDepth_; }
    ~InPlugin() { --host_->pluginDepth_; }
    InPlugin(const InPlugin&) = delete;
    InPlugin& operator=(const InPlugin&) = delete;
    Impl* host_;
  };

  // Closes requested by the plugin (FCTL_CLOSEPLUGIN, FCTL_SETPANELDIR on its
  // own panel, a failed listing during its call) happen after it returns, as
  // in the real host: the panel object must outlive the call.
  void FinishPluginCall() {
    if (pluginDepth_ > 0) return;
    while (!pendingCloses_.empty()) {
      const auto close = pendingCloses_.front();
      pendingCloses_.pop_front();
      if (At(close.first).IsPlugin()) ClosePluginPanel(close.first, close.second);
    }
  }

  void FillPanelInfo(Side side, far::PanelInfo* info, bool withItems) {
    Panel& panel = At(side);
    std::memset(info, 0, sizeof *info);
    info->PanelType = far::PTYPE_FILEPANEL;
    info->Plugin = panel.IsPlugin() ? 1 : 0;
    const int half = kScreenWidth / 2;
    info->PanelRect = side == Side::Left ? far::RECT{0, 0, half - 1, kPanelBottom}
                                         : far::RECT{half, 0, kScreenWidth - 1, kPanelBottom};
    auto& all = infoItems_[SideIndex(side)];
    auto& marked = infoSelected_[SideIndex(side)];
    all = panel.items;
    marked.clear();
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (panel.selected[i]) {
        all[i].Flags |= far::PPIF_SELECTED;
        marked.push_back(all[i]);
      }
    }
    if (marked.empty() && panel.currentItem < static_cast<int>(all.size()) &&
        ItemName(all[static_cast<std::size_t>(panel.currentItem)]) != "..") {
      marked.push_back(all[static_cast<std::size_t>(panel.currentItem)]);
    }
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
    const std::string& dir = panel.IsPlugin() ? panel.pluginCurDir : panel.directory;
    std::strncpy(info->CurDir, dir.c_str(), sizeof info->CurDir - 1);
    info->SortMode = sortMode_[SideIndex(side)];
  }

  // FCTL_SETPANELDIR and FCTL_SETANOTHERPANELDIR: a file panel changes at
  // once when the folder exists; a plugin panel is closed onto it after the
  // plugin returns.
  // A folder, as the host can show it (a drive's root has no entry of its
  // own to find).
  static bool IsFolderPath(const std::string& path) {
    std::string trimmed = path;
    while (trimmed.size() > 3 && (trimmed.back() == '\\' || trimmed.back() == '/')) {
      trimmed.pop_back();
    }
    if (trimmed.size() <= 3) return tavrin::platform::PathExists(trimmed);
    const auto found = tavrin::platform::FindFiles(trimmed);
    return found.size() == 1 && found.front().IsDirectory();
  }

  int SetPanelDir(Side side, const char* directory) {
    if (!directory || !*directory) return 0;
    if (!IsFolderPath(directory)) return 0;
    if (At(side).IsPlugin()) {
      pendingCloses_.emplace_back(side, NormalDirectory(directory));
      return 1;
    }
    SetFilePanel(side, directory);
    return 1;
  }

  std::string RedrawText(const void* param) const {
    if (!param) return "null";
    const auto* redraw = static_cast<const far::PanelRedrawInfo*>(param);
    return "{CurrentItem=" + std::to_string(redraw->CurrentItem) +
           " TopPanelItem=" + std::to_string(redraw->TopPanelItem) + "}";
  }

  void Redraw(Side side, const void* param) {
    if (!param) return;
    const auto* redraw = static_cast<const far::PanelRedrawInfo*>(param);
    Panel& panel = At(side);
    const int count = static_cast<int>(panel.items.size());
    if (redraw->CurrentItem >= 0 && redraw->CurrentItem < count) {
      panel.currentItem = redraw->CurrentItem;
    }
    if (redraw->TopPanelItem >= 0 && redraw->TopPanelItem < std::max(count, 1)) {
      panel.topItem = redraw->TopPanelItem;
    }
  }

  int Control(far::HANDLE handle, int command, void* param) {
    const char* name = ControlName(command);
    const std::string head = "Control(" + HandleName(handle) + ", " +
                             (name ? std::string(name) : std::to_string(command));
    Side side = active_;
    if (!PanelOfHandle(handle, &side)) {
      Record(head + ") -> 0");
      Fail("Control " + (name ? std::string(name) : std::to_string(command)) +
           " with the handle " + HandleName(handle) + ", which is no panel of the host");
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
          pendingCloses_.emplace_back(side, text && *text ? std::string(text) : std::string());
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
        if (!param) {
          result = 0;
        } else {
          FillPanelInfo(another ? other : side, static_cast<far::PanelInfo*>(param), items);
        }
        break;
      }
      case far::FCTL_UPDATEPANEL:
      case far::FCTL_UPDATEANOTHERPANEL:
        arg = param ? ", keep" : ", null";
        Record(head + arg + ")");
        RefreshPanel(command == far::FCTL_UPDATEPANEL ? side : other, param != nullptr);
        return 1;
      case far::FCTL_REDRAWPANEL:
      case far::FCTL_REDRAWANOTHERPANEL:
        arg = ", " + RedrawText(param);
        Redraw(command == far::FCTL_REDRAWPANEL ? side : other, param);
        break;
      case far::FCTL_SETPANELDIR:
      case far::FCTL_SETANOTHERPANELDIR:
        arg = ", " + QOrNull(text);
        result = SetPanelDir(command == far::FCTL_SETPANELDIR ? side : other, text);
        break;
      case far::FCTL_GETCMDLINE:
      case far::FCTL_GETCMDLINESELECTEDTEXT:
        if (!param) {
          result = 0;
        } else {
          const std::string value = command == far::FCTL_GETCMDLINE ? commandLine_ : "";
          std::strncpy(static_cast<char*>(param), value.c_str(), 1023);
          static_cast<char*>(param)[std::min<std::size_t>(value.size(), 1023)] = '\0';
        }
        break;
      case far::FCTL_SETCMDLINE:
      case far::FCTL_INSERTCMDLINE:
        arg = ", " + QOrNull(text);
        if (text) {
          commandLine_ = command == far::FCTL_SETCMDLINE ? text : commandLine_ + text;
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
          sortMode_[SideIndex(command == far::FCTL_SETSORTMODE ? side : other)] = mode;
        }
        break;
      case far::FCTL_SETSELECTION:
      case far::FCTL_SETANOTHERSELECTION:
        if (param) {
          const auto* info = static_cast<const far::PanelInfo*>(param);
          Panel& panel = At(command == far::FCTL_SETSELECTION ? side : other);
          for (int i = 0; i < info->ItemsNumber && i < static_cast<int>(panel.items.size()) &&
                          info->PanelItems;
               ++i) {
            panel.selected[static_cast<std::size_t>(i)] =
                (info->PanelItems[i].Flags & far::PPIF_SELECTED) != 0;
          }
        }
        break;
      default:
        if (param) arg = ", param";
        result = name ? 1 : 0;
        break;
    }
    Record(head + arg + ") -> " + std::to_string(result));
    return result;
  }

  // --- module calls --------------------------------------------------------
  bool StartModule() {
    if (!HasModule("start")) return false;
    const int minimum = CallGetMinFarVersion();
    if (static_cast<far::DWORD>(minimum) > kHostVersion) {
      Fail("the module needs host version " + Hex(static_cast<far::DWORD>(minimum)) +
           ", newer than this host's " + Hex(kHostVersion));
      return false;
    }
    CallSetStartupInfo();
    CallGetPluginInfo();
    return true;
  }

  int CallGetMinFarVersion() {
    if (!HasModule("GetMinFarVersion")) return 0;
    const int version = module_.GetMinFarVersion();
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(version));
    Record(std::string("GetMinFarVersion -> ") + text);
    return version;
  }

  void CallSetStartupInfo() {
    if (!HasModule("SetStartupInfo")) return;
    // ModuleName is left out: it differs from one build folder to another.
    Record("SetStartupInfo RootKey=" + Q(rootKey_));
    far::PluginStartupInfo copy = info_;
    {
      InPlugin running(this);
      module_.SetStartupInfo(&copy);
    }
    // The structure is valid only during the call: spoil the copy so a
    // module that kept the pointer fails visibly.
    std::memset(&copy, 0xCC, sizeof copy);
    FinishPluginCall();
  }

  std::string MenuStrings(const char* const* strings, int count) {
    std::string text;
    for (int i = 0; i < count && strings; ++i) text += " " + QOrNull(strings[i]);
    if (count > 0 && !strings) text = " (no list)";
    return text;
  }

  void CallGetPluginInfo() {
    if (!HasModule("GetPluginInfo")) return;
    far::PluginInfo info;
    std::memset(&info, 0, sizeof info);
    module_.GetPluginInfo(&info);
    // The structure's size differs between 32-bit Windows and other builds:
    // the right one is shown by name, so one transcript serves both.
    const std::string size = info.StructSize == static_cast<int>(sizeof info)
                                 ? std::string("sizeof")
                                 : std::to_string(info.StructSize);
    Record("GetPluginInfo -> StructSize=" + size +
           " Flags=" + Hex(info.Flags) + " Reserved=" + std::to_string(info.Reserved));
    std::string numbers;
    if (info.DiskMenuNumbers) {
      numbers = " numbers=";
      for (int i = 0; i < info.DiskMenuStringsNumber; ++i) {
        numbers += (i ? "," : "") + std::to_string(info.DiskMenuNumbers[i]);
      }
    }
    Record("  DiskMenuStrings " + std::to_string(info.DiskMenuStringsNumber) +
           MenuStrings(info.DiskMenuStrings, info.DiskMenuStringsNumber) + numbers);
    Record("  PluginMenuStrings " + std::to_string(info.PluginMenuStringsNumber) +
           MenuStrings(info.PluginMenuStrings, info.PluginMenuStringsNumber));
    Record("  PluginConfigStrings " + std::to_string(info.PluginConfigStringsNumber) +
           MenuStrings(info.PluginConfigStrings, info.PluginConfigStringsNumber));
    Record("  CommandPrefix " + QOrNull(info.CommandPrefix));
    if (info.StructSize != static_cast<int>(sizeof info)) {
      Fail("GetPluginInfo set StructSize " + std::to_string(info.StructSize) + ", not " +
           std::to_string(sizeof info));
    }
    SetPrefixes(info.CommandPrefix ? info.CommandPrefix : "");
  }

  void SetPrefixes(const std::string& list) {
    prefixes_.clear();
    std::size_t start = 0;
    while (start <= list.size()) {
      const std::size_t colon = list.find(':', start);
      const std::string prefix = list.substr(start, colon - start);
      if (!prefix.empty()) prefixes_.push_back(prefix);
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
  }

  std::string ItemText(int openFrom, std::intptr_t item, const std::string& itemText) {
    if (!itemText.empty() || openFrom == far::OPEN_COMMANDLINE || openFrom == far::OPEN_SHORTCUT) {
      return Q(itemText);
    }
    return std::to_string(item);
  }

  far::HANDLE CallOpenPlugin(int openFrom, std::intptr_t item, const std::string& itemText) {
    if (!HasModule("OpenPlugin")) return far::InvalidHandle();
    const char* from = OpenFromName(openFrom);
    Record(std::string("OpenPlugin(") + (from ? from : std::to_string(openFrom).c_str()) + ", " +
           ItemText(openFrom, item, itemText) + ")");
    std::string buffer = itemText;
    const std::intptr_t argument =
        itemText.empty() && openFrom != far::OPEN_COMMANDLINE && openFrom != far::OPEN_SHORTCUT
            ? item
            : reinterpret_cast<std::intptr_t>(buffer.c_str());
    far::HANDLE handle;
    {
      InPlugin running(this);
      handle = module_.OpenPlugin(openFrom, argument);
    }
    Record("OpenPlugin -> " + (handle == far::InvalidHandle() ? std::string("INVALID_HANDLE_VALUE")
                                                               : HandleName(handle)));
    FinishPluginCall();
    if (!handle) {
      Fail("OpenPlugin returned 0: the real host would unload the module");
    } else if (handle != far::InvalidHandle()) {
      OpenPluginPanel(handle);
    }
    return handle;
  }

  void CallClosePlugin(far::HANDLE handle) {
    if (!HasModule("ClosePlugin")) return;
    for (Side side : {Side::Left, Side::Right}) {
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

  int CallSetDirectory(far::HANDLE handle, const std::string& dir, int opMode) {
    if (!HasModule("SetDirectory")) return 0;
    Record("SetDirectory(" + HandleName(handle) + ", " + Q(dir) + ", " + std::to_string(opMode) + ")");
    int result;
    {
      InPlugin running(this);
      result = module_.SetDirectory(handle, dir.c_str(), opMode);
    }
    Record("SetDirectory -> " + std::to_string(result));
    FinishPluginCall();
    RefreshHandle(handle, false);
    return result;
  }

  int CallMakeDirectory(far::HANDLE handle, const std::string& name, int opMode) {
    if (!HasModule("MakeDirectory")) return 0;
    Record("MakeDirectory(" + HandleName(handle) + ", " + Q(name) + ", " + std::to_string(opMode) + ")");
    std::vector<char> buffer(far::NM, '\0');
    std::strncpy(buffer.data(), name.c_str(), far::NM - 1);
    int result;
    {
      InPlugin running(this);
      result = module_.MakeDirectory(handle, buffer.data(), opMode);
    }
    Record("MakeDirectory -> " + std::to_string(result) + " " + Q(buffer.data()));
    FinishPluginCall();
    RefreshHandle(handle, false);
    return result;
  }

  int CallPutFiles(far::HANDLE handle, bool move, int opMode) {
    if (!HasModule("PutFiles")) return 0;
    Side side = active_;
    for (Side s : {Side::Left, Side::Right}) {
      if (handle && At(s).plugin == handle) side = s;
    }
    far::PanelInfo source;
    FillPanelInfo(Other(side), &source, true);
    std::vector<far::PluginPanelItem> items(source.SelectedItems,
                                            source.SelectedItems + source.SelectedItemsNumber);
    std::string names;
    for (const auto& item : items) names += " " + Q(ItemName(item));
    Record("PutFiles(" + HandleName(handle) + ", " + std::to_string(items.size()) + " items" +
           names + ", move=" + std::to_string(move ? 1 : 0) + ", " + std::to_string(opMode) + ")");
    int result;
    {
      InPlugin running(this);
      result = module_.PutFiles(handle, items.empty() ? nullptr : items.data(),
                                static_cast<int>(items.size()), move ? 1 : 0, opMode);
    }
    Record("PutFiles -> " + std::to_string(result));
    FinishPluginCall();
    RefreshHandle(handle, false);
    return result;
  }

  int CallProcessKey(far::HANDLE handle, int key, unsigned state) {
    if (!HasModule("ProcessKey")) return 0;
    Record("ProcessKey(" + HandleName(handle) + ", " + BreakKeyName(key | static_cast<int>(state << 16)) +
           ")");
    int result;
    {
      InPlugin running(this);
      result = module_.ProcessKey(handle, key, state);
    }
    Record("ProcessKey -> " + std::to_string(result));
    FinishPluginCall();
    return result;
  }

  int CallProcessEvent(far::HANDLE handle, int event, const std::string& param) {
    if (!HasModule("ProcessEvent")) return 0;
    static const char* const names[] = {"CHANGEVIEWMODE", "REDRAW", "IDLE", "CLOSE", "BREAK", "COMMAND"};
    const std::string eventName = event >= 0 && event < 6 ? names[event] : std::to_string(event);
    const bool withText = event == far::FE_CHANGEVIEWMODE || event == far::FE_COMMAND;
    Record("ProcessEvent(" + HandleName(handle) + ", " + eventName +
           (withText ? ", " + Q(param) : std::string()) + ")");
    std::string buffer = param;
    int result;
    {
      InPlugin running(this);
      result = module_.ProcessEvent(handle, event, withText ? static_cast<void*>(&buffer[0]) : nullptr);
    }
    Record("ProcessEvent -> " + std::to_string(result));
    FinishPluginCall();
    return result;
  }

  int CallConfigure(int item) {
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

  void RefreshHandle(far::HANDLE handle, bool keep) {
    for (Side side : {Side::Left, Side::Right}) {
      if (handle && At(side).plugin == handle) RefreshPanel(side, keep);
    }
  }

  // --- keys ------------------------------------------------------------------
  bool MatchesPrefix(const std::string& line) const {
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

  void ExecuteCommandLine() {
    std::string line = commandLine_;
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
  void EnterItem(Side side) {
    Panel& panel = At(side);
    if (panel.currentItem >= static_cast<int>(panel.items.size())) return;
    const far::PluginPanelItem& item = panel.items[static_cast<std::size_t>(panel.currentItem)];
    if (!IsFolder(item)) return;
    const std::string name = ItemName(item);
    if (panel.IsPlugin()) {
      if (name == ".." && panel.pluginCurDir.empty()) {
        if (!CallProcessEvent(panel.plugin, far::FE_CLOSE, std::string())) {
          ClosePluginPanel(side, std::string());
        }
        return;
      }
      CallSetDirectory(panel.plugin, name, 0);
      return;
    }
    std::string dir = panel.directory;
    if (dir.empty() || dir.back() != '\\') dir += '\\';
    SetFilePanel(side, dir + name);
  }

  void PressKey(far::DWORD key) {
    const far::DWORD modifiers = key & (kKeyCtrl | kKeyAlt | kKeyShift);
    const far::DWORD code = key & 0x00FFFFFF;
    if (!modifiers) {
      if (code == far::KEY_TAB) {
        active_ = Other(active_);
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
    if (code >= 0x100 && code < 0x200) {
      vk = static_cast<int>(code - 0x100);
    } else if (code < 0x100) {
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
    } else if (vk == far::vk::F7 && state == 0 && panel.IsPlugin()) {
      CallMakeDirectory(panel.plugin, std::string(), 0);
    } else if ((vk == far::vk::F5 || vk == far::vk::F6) && state == 0 && !panel.IsPlugin() &&
               At(Other(active_)).IsPlugin()) {
      CallPutFiles(At(Other(active_)).plugin, vk == far::vk::F6, 0);
    }
  }

  void PlayPostedKeys() {
    while (!postedKeys_.empty()) {
      const far::DWORD key = postedKeys_.front();
      postedKeys_.pop_front();
      PressKey(key);
    }
  }

  // --- static services -------------------------------------------------------
  static Impl* Current(const char* service) {
    (void)service;
    return g_current;
  }

  static const char* FARAPI GetMsgService(std::intptr_t number, int id) {
    Impl* host = Current("GetMsg");
    return host ? host->GetMsg(number, id) : "";
  }
  static int FARAPI MessageService(std::intptr_t number, far::DWORD flags, const char* help,
                                   const char* const* items, int itemsNumber, int buttons) {
    Impl* host = Current("Message");
    return host ? host->Message(number, flags, help, items, itemsNumber, buttons) : -1;
  }
  static int FARAPI MenuService(std::intptr_t number, int x, int y, int maxHeight,
                                far::DWORD flags, const char* title, const char* bottom,
                                const char* help, const int* breakKeys, int* breakCode,
                                const far::FarMenuItem* items, int count) {
    Impl* host = Current("Menu");
    return host ? host->Menu(number, x, y, maxHeight, flags, title, bottom, help, breakKeys,
                             breakCode, items, count)
                : -1;
  }
  static int FARAPI DialogService(std::intptr_t number, int x1, int y1, int x2, int y2,
                                  const char* help, far::FarDialogItem* items, int count) {
    Impl* host = Current("Dialog");
    return host ? host->Dialog(number, x1, y1, x2, y2, help, items, count) : -1;
  }
  static int FARAPI ControlService(far::HANDLE handle, int command, void* param) {
    Impl* host = Current("Control");
    return host ? host->Control(handle, command, param) : 0;
  }
  static int FARAPI CmpNameService(const char* pattern, const char* name, int skipPath) {
    Impl* host = Current("CmpName");
    return host ? host->CmpName(pattern, name, skipPath) : 0;
  }
  static std::intptr_t FARAPI AdvControlService(std::intptr_t number, int command, void* param) {
    Impl* host = Current("AdvControl");
    return host ? host->AdvControl(number, command, param) : 0;
  }

  // --- state -----------------------------------------------------------------
  OemText text_;
  std::string modulePath_;
  std::string moduleFolder_;
  std::string rootKey_;
  std::string language_ = "English";
  bool languageLoaded_ = false;
  std::list<std::unique_ptr<LanguageFile>> languages_;  // GetMsg pointers stay valid
  far::PluginStartupInfo info_;
  far::FarStandardFunctions fsf_;
  ModuleEntryPoints module_;
  bool hasModule_ = false;

  std::deque<QueuedAnswer> answers_;
  std::string transcript_;
  std::vector<std::string> failures_;

  Panel panels_[2];
  Side active_ = Side::Left;
  int sortMode_[2] = {kSmName, kSmName};
  std::pair<far::PluginPanelItem*, int> listing_[2] = {{nullptr, 0}, {nullptr, 0}};
  std::vector<far::PluginPanelItem> infoItems_[2];
  std::vector<far::PluginPanelItem> infoSelected_[2];
  std::deque<std::pair<Side, std::string>> pendingCloses_;
  int pluginDepth_ = 0;  // entry points of the module now running
  std::string commandLine_;
  std::vector<std::string> prefixes_;
  std::deque<far::DWORD> postedKeys_;
  std::map<std::string, std::vector<std::string>> histories_;
  std::map<far::HANDLE, int> handles_;
};

// --- HostCore --------------------------------------------------------------

HostCore::HostCore(const std::string& pluginDir) : impl_(std::make_unique<Impl>(pluginDir)) {}
HostCore::~HostCore() = default;

const far::PluginStartupInfo& HostCore::StartupInfo() const { return impl_->info_; }
void HostCore::MakeCurrent() { g_current = impl_.get(); }

void HostCore::SetModulePath(const std::string& path) { impl_->SetModulePath(path); }
void HostCore::SetRootKey(const std::string& rootKey) { impl_->SetRootKey(rootKey); }
const std::string& HostCore::RootKey() const { return impl_->rootKey_; }
void HostCore::SetLanguage(const std::string& language) {
  impl_->language_ = language;
  impl_->languageLoaded_ = false;
}
void HostCore::AttachModule(const ModuleEntryPoints& module) {
  impl_->module_ = module;
  impl_->hasModule_ = true;
}
void HostCore::DetachModule() {
  impl_->module_ = ModuleEntryPoints();
  impl_->hasModule_ = false;
}
void HostCore::SetPrefixes(const std::string& colonSeparated) {
  impl_->SetPrefixes(colonSeparated);
}
const std::vector<std::string>& HostCore::Prefixes() const { return impl_->prefixes_; }
void HostCore::SetPanelDirectory(Side side, const std::string& directory) {
  impl_->SetFilePanel(side, directory);
}
void HostCore::SetActiveSide(Side side) { impl_->active_ = side; }
void HostCore::SetHistory(const std::string& name, const std::vector<std::string>& entries) {
  impl_->histories_[name] = entries;
}
const std::vector<std::string>& HostCore::History(const std::string& name) const {
  return impl_->histories_[name];
}

bool HostCore::Answer(const std::string& answer) { return impl_->Answer(answer); }
std::vector<std::string> HostCore::PendingAnswers() const {
  std::vector<std::string> pending;
  for (const QueuedAnswer& answer : impl_->answers_) pending.push_back(answer.source);
  return pending;
}
void HostCore::ClearAnswers() { impl_->answers_.clear(); }

std::string HostCore::TakeTranscript() {
  std::string text;
  text.swap(impl_->transcript_);
  return text;
}
std::string HostCore::TakeFailures() {
  std::string text;
  for (const std::string& failure : impl_->failures_) text += failure + "\n";
  impl_->failures_.clear();
  return text;
}
bool HostCore::HasFailures() const { return !impl_->failures_.empty(); }
void HostCore::Fail(const std::string& utf8Message) { impl_->Fail(utf8Message); }
void HostCore::Record(const std::string& utf8Line) { impl_->Record(utf8Line); }

Side HostCore::ActiveSide() const { return impl_->active_; }
const Panel& HostCore::PanelAt(Side side) const { return impl_->panels_[impl_->SideIndex(side)]; }
const std::string& HostCore::CommandLine() const { return impl_->commandLine_; }
void HostCore::SetCommandLine(const std::string& oemText) { impl_->commandLine_ = oemText; }

void HostCore::PressKey(far::DWORD farKey) { impl_->PressKey(farKey); }
void HostCore::PlayPostedKeys() { impl_->PlayPostedKeys(); }
std::size_t HostCore::PostedKeyCount() const { return impl_->postedKeys_.size(); }

void HostCore::OpenPluginPanel(far::HANDLE handle) { impl_->OpenPluginPanel(handle); }
void HostCore::ClosePluginPanel(Side side, const std::string& directory) {
  impl_->ClosePluginPanel(side, directory);
}
void HostCore::RefreshPanel(Side side, bool keepSelection) {
  impl_->RefreshPanel(side, keepSelection);
}
bool HostCore::SetCurrentItem(Side side, const std::string& name) {
  Panel& panel = impl_->At(side);
  for (std::size_t i = 0; i < panel.items.size(); ++i) {
    if (ItemName(panel.items[i]) == name) {
      panel.currentItem = static_cast<int>(i);
      return true;
    }
  }
  return false;
}
bool HostCore::SelectItem(Side side, const std::string& name, bool selected) {
  Panel& panel = impl_->At(side);
  for (std::size_t i = 0; i < panel.items.size(); ++i) {
    if (ItemName(panel.items[i]) == name) {
      panel.selected[i] = selected;
      return true;
    }
  }
  return false;
}

bool HostCore::StartModule() { return impl_->StartModule(); }
int HostCore::CallGetMinFarVersion() { return impl_->CallGetMinFarVersion(); }
void HostCore::CallSetStartupInfo() { impl_->CallSetStartupInfo(); }
void HostCore::CallGetPluginInfo() { impl_->CallGetPluginInfo(); }
far::HANDLE HostCore::CallOpenPlugin(int openFrom, std::intptr_t item, const std::string& itemText) {
  return impl_->CallOpenPlugin(openFrom, item, itemText);
}
void HostCore::CallClosePlugin(far::HANDLE handle) { impl_->CallClosePlugin(handle); }
int HostCore::CallSetDirectory(far::HANDLE handle, const std::string& oemDir, int opMode) {
  return impl_->CallSetDirectory(handle, oemDir, opMode);
}
int HostCore::CallMakeDirectory(far::HANDLE handle, const std::string& oemName, int opMode) {
  return impl_->CallMakeDirectory(handle, oemName, opMode);
}
int HostCore::CallPutFiles(far::HANDLE handle, bool move, int opMode) {
  return impl_->CallPutFiles(handle, move, opMode);
}
int HostCore::CallProcessKey(far::HANDLE handle, int key, unsigned controlState) {
  return impl_->CallProcessKey(handle, key, controlState);
}
int HostCore::CallProcessEvent(far::HANDLE handle, int event, const std::string& oemParam) {
  return impl_->CallProcessEvent(handle, event, oemParam);
}
int HostCore::CallConfigure(int itemNumber) { return impl_->CallConfigure(itemNumber); }
far::HANDLE HostCore::PanelHandle(Side side) const { return PanelAt(side).plugin; }

std::string HostCore::HandleName(far::HANDLE handle) { return impl_->HandleName(handle); }
bool HostCore::HandleByName(const std::string& name, far::HANDLE* handle) const {
  return impl_->HandleByName(name, handle);
}

std::string HostCore::OemToUtf8(const std::string& oem) const { return impl_->text_.ToUtf8(oem); }
std::string HostCore::Utf8ToOem(const std::string& utf8) const {
  return impl_->text_.FromUtf8(utf8);
}
unsigned char HostCore::UpperOem(unsigned char c) const { return impl_->text_.Upper(c); }
const unsigned char* HostCore::UpperTable() const { return impl_->text_.UpperTable(); }

}  // namespace standin
