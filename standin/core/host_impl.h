// The stand-in host's model behind HostCore: its state and the operations
// the services, the panels, the module calls and the keys are made of. One
// instance per HostCore; shared by the files host_*.cpp of this folder.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/answers.h"
#include "core/host_core.h"
#include "core/language.h"
#include "core/oem_text.h"
#include "core/platform_hooks.h"
#include "core/text_format.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/working_directory.h"
#include "screen/draw.h"

namespace standin {

namespace internal {

constexpr std::intptr_t kModuleNumber = 1;
// The host this stand-in claims to be: 1.75 build 2634.
constexpr far::DWORD kHostVersion = far::MakeFarVersion(1, 75, 2634);
constexpr int kScreenWidth = 80;
constexpr int kPanelBottom = 22;  // rows 23 and 24: command line, key bar
constexpr far::DWORD kDifManualAddHistory = 0x00008000;
constexpr far::DWORD kDifGroup = 0x00000400;
constexpr int kSmUnsorted = 1;
constexpr int kSmName = 2;
constexpr int kViewModes = 10;  // Ctrl+0 to Ctrl+9
// The language of the host's own texts the screen draws (its key bar, its
// menus' titles); in another one they are left out.
constexpr const char* kHostTextLanguage = "English";

constexpr far::DWORD kKeyCtrl = 0x01000000;
constexpr far::DWORD kKeyAlt = 0x02000000;
constexpr far::DWORD kKeyShift = 0x04000000;
constexpr far::DWORD kKeyBs = 0x08;

inline const char* ControlName(int command) {
  static const char* const names[] = {
      "CLOSEPLUGIN",         "GETPANELINFO",
      "GETANOTHERPANELINFO", "UPDATEPANEL",
      "UPDATEANOTHERPANEL",  "REDRAWPANEL",
      "REDRAWANOTHERPANEL",  "SETANOTHERPANELDIR",
      "GETCMDLINE",          "SETCMDLINE",
      "SETSELECTION",        "SETANOTHERSELECTION",
      "SETVIEWMODE",         "SETANOTHERVIEWMODE",
      "INSERTCMDLINE",       "SETUSERSCREEN",
      "SETPANELDIR",         "SETCMDLINEPOS",
      "GETCMDLINEPOS",       "SETSORTMODE",
      "SETANOTHERSORTMODE",  "SETSORTORDER",
      "SETANOTHERSORTORDER", "GETCMDLINESELECTEDTEXT",
      "SETCMDLINESELECTION", "GETCMDLINESELECTION",
      "GETPANELSHORTINFO",   "GETANOTHERPANELSHORTINFO"};
  if (command >= 0 &&
      command < static_cast<int>(sizeof names / sizeof names[0])) {
    return names[command];
  }
  return nullptr;
}

inline const char* OpenFromName(int openFrom) {
  static const char* const names[] = {"DISKMENU", "PLUGINSMENU", "FINDLIST",
                                      "SHORTCUT", "COMMANDLINE", "EDITOR",
                                      "VIEWER"};
  if (openFrom >= 0 && openFrom < 7) return names[openFrom];
  return nullptr;
}

inline const char* DialogTypeName(int type) {
  static const char* const names[] = {
      "TEXT",    "VTEXT",  "SINGLEBOX", "DOUBLEBOX",   "EDIT",     "PSWEDIT",
      "FIXEDIT", "BUTTON", "CHECKBOX",  "RADIOBUTTON", "COMBOBOX", "LISTBOX"};
  if (type >= 0 && type < 12) return names[type];
  return nullptr;
}

inline bool IsEditType(int type) {
  return type == far::DI_EDIT || type == far::DI_PSWEDIT ||
         type == far::DI_FIXEDIT || type == far::DI_COMBOBOX;
}

// A fixed-size host field as text: up to its first NUL or its end.
inline std::string FieldText(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

inline int ButtonsOfMessageType(far::DWORD flags) {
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

inline far::PluginPanelItem DotDotItem() {
  far::PluginPanelItem item{};
  item.FindData.dwFileAttributes = far::attr::Directory;
  std::strcpy(item.FindData.cFileName, "..");
  return item;
}

inline std::string ItemName(const far::PluginPanelItem& item) {
  return FieldText(item.FindData.cFileName, sizeof item.FindData.cFileName);
}

inline bool IsFolder(const far::PluginPanelItem& item) {
  return (item.FindData.dwFileAttributes & far::attr::Directory) != 0;
}

}  // namespace internal

class HostCore::Impl {
 public:
  explicit Impl(const std::string& pluginDir);
  ~Impl();

  // Set-up (host_core.cpp).
  void SetModulePath(const std::string& path);
  void CopyModuleName();
  void SetRootKey(const std::string& rootKey);

  // The transcript and the failures (host_core.cpp).
  void Record(const std::string& line) { transcript_ += line + "\n"; }
  void Fail(const std::string& message) { failures_.push_back(message); }
  std::string U(const std::string& oem) const { return text_.ToUtf8(oem); }
  std::string Q(const std::string& oem) const { return Quote(U(oem)); }
  std::string QOrNull(const char* oem) const { return oem ? Q(oem) : "null"; }
  std::string HandleName(far::HANDLE handle);
  bool HandleByName(const std::string& name, far::HANDLE* handle) const;

  // Queued answers (host_core.cpp).
  bool Answer(const std::string& text);
  bool Answer(const std::vector<Word>& words, const std::string& source);
  // The next answer if it is of that kind; otherwise a failure naming the
  // call that found none.
  bool NextAnswer(QueuedAnswer::Kind kind, const std::string& call,
                  QueuedAnswer* out);

  // The services that show something (host_services.cpp).
  bool CheckModuleNumber(std::intptr_t number, const char* service);
  const char* GetMsg(std::intptr_t number, int id);
  int Message(std::intptr_t number, far::DWORD flags, const char* help,
              const char* const* items, int itemsNumber, int buttonsNumber);
  int Menu(std::intptr_t number, int x, int y, int maxHeight, far::DWORD flags,
           const char* title, const char* bottom, const char* help,
           const int* breakKeys, int* breakCode, const far::FarMenuItem* items,
           int count);
  void RecordDialogItem(int index, const far::FarDialogItem& item);
  void SelectRadio(far::FarDialogItem* items, int count, int index);
  int Dialog(std::intptr_t number, int x1, int y1, int x2, int y2,
             const char* help, far::FarDialogItem* items, int count);
  void AddHistory(const std::string& name, const std::string& entry);
  int CmpName(const char* pattern, const char* name, int skipPath);
  std::intptr_t AdvControl(std::intptr_t number, int command, void* param);

  // The panels and Control (host_panels.cpp).
  int SideIndex(Side side) const { return side == Side::Left ? 0 : 1; }
  Side Other(Side side) const {
    return side == Side::Left ? Side::Right : Side::Left;
  }
  Panel& At(Side side) { return panels_[SideIndex(side)]; }
  // The panel a Control handle names: INVALID_HANDLE_VALUE is the active one.
  bool PanelOfHandle(far::HANDLE handle, Side* side);
  bool LessByName(const far::PluginPanelItem& a,
                  const far::PluginPanelItem& b) const;
  // Puts new items in the panel, keeping the cursor on the same name and,
  // with keepSelection, the marks on the same names.
  void ReplaceItems(Panel& panel, std::vector<far::PluginPanelItem> items,
                    bool sort, bool keepSelection);
  void ListDirectory(Panel& panel, bool keepSelection);
  // The directory as the host keeps it: full, without a trailing backslash
  // except at a drive's root.
  std::string NormalDirectory(const std::string& directory) const;
  void SetFilePanel(Side side, const std::string& directory);
  // The process's current directory follows the active panel, as in the
  // real host, so that relative paths resolve against its folder: the
  // active side when it becomes a file panel on a folder, or when a file
  // panel becomes the active side; a plugin panel leaves it as it was.
  void SetActiveSide(Side side);
  void FollowActivePanel();
  bool HasModule(const char* what);
  // Reads a plugin panel's description and items, then frees the items it
  // had before.
  void ReadPluginPanel(Side side, bool keepSelection, bool opening);
  // The description's parts a scenario checks (host_plugin_info.cpp).
  void DescribePluginInfo(const far::OpenPluginInfo& info, Panel* panel);
  void ChangeViewMode(Side side, int mode);
  void FreeListing(Side side);
  void RefreshPanel(Side side, bool keepSelection);
  void OpenPluginPanel(far::HANDLE handle);
  void ClosePluginPanel(Side side, const std::string& directory);
  // As the host does when it unloads the module or exits: the listing of
  // every plugin panel still open is given back and its handle closed.
  void CloseEveryPluginPanel();
  void ReturnToStartFolder();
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
  void FinishPluginCall();
  void FillPanelInfo(Side side, far::PanelInfo* info, bool withItems);
  // FCTL_SETPANELDIR and FCTL_SETANOTHERPANELDIR: a file panel changes at
  // once when the folder exists; a plugin panel is closed onto it after the
  // plugin returns.
  // A folder, as the host can show it (a drive's root has no entry of its
  // own to find).
  static bool IsFolderPath(const std::string& path);
  int SetPanelDir(Side side, const char* directory);
  std::string RedrawText(const void* param) const;
  void Redraw(Side side, const void* param);
  int Control(far::HANDLE handle, int command, void* param);

  // Calls into the module (host_module_calls.cpp).
  bool StartModule();
  int CallGetMinFarVersion();
  void CallSetStartupInfo();
  std::string MenuStrings(const char* const* strings, int count);
  void CallGetPluginInfo();
  void SetPrefixes(const std::string& list);
  std::string ItemText(int openFrom, std::intptr_t item,
                       const std::string& itemText);
  far::HANDLE CallOpenPlugin(int openFrom, std::intptr_t item,
                             const std::string& itemText);
  void CallClosePlugin(far::HANDLE handle);
  int CallSetDirectory(far::HANDLE handle, const std::string& dir, int opMode);
  int CallMakeDirectory(far::HANDLE handle, const std::string& name,
                        int opMode);
  int CallPutFiles(far::HANDLE handle, bool move, int opMode);
  int CallProcessKey(far::HANDLE handle, int key, unsigned state);
  int CallProcessEvent(far::HANDLE handle, int event, const std::string& param);
  int CallConfigure(int item);
  // The host's own menus of the module's entries (host_menus.cpp): the
  // plugins menu (F11) opens the chosen entry, the plugin-configuration
  // menu (Alt+Shift+F9) configures it and then re-reads the plugin's menus.
  // The chosen row, or -1 for Esc or a menu without entries.
  int HostMenu(const char* name, const std::vector<std::string>& entries);
  void ShowPluginsMenu();
  void ShowConfigMenu();
  void RefreshHandle(far::HANDLE handle, bool keep);

  // The screen (host_screen.cpp): the desktop drawn from the state, and
  // each modal drawn over it as it is shown; Answered notes what the user
  // did with the last one.
  screen::Screen DrawDesktop();
  void ShowMenu(const screen::MenuView& menu);
  void ShowMessage(const screen::MessageView& message);
  void ShowDialog(int x1, int y1, int x2, int y2,
                  const far::FarDialogItem* items, int count);
  void Answered(const std::string& words);

  // Keys and the command line (host_command_line.cpp).
  bool MatchesPrefix(const std::string& line) const;
  void ExecuteCommandLine();
  // Enter on a panel's current item when nobody else took it.
  void EnterItem(Side side);
  void PressKey(far::DWORD key);
  void PlayPostedKeys();

  // The services as the plugin calls them (host_core.cpp).
  static Impl* Current();
  static const char* FARAPI GetMsgService(std::intptr_t number, int id);
  static int FARAPI MessageService(std::intptr_t number, far::DWORD flags,
                                   const char* help, const char* const* items,
                                   int itemsNumber, int buttons);
  static int FARAPI MenuService(std::intptr_t number, int x, int y,
                                int maxHeight, far::DWORD flags,
                                const char* title, const char* bottom,
                                const char* help, const int* breakKeys,
                                int* breakCode, const far::FarMenuItem* items,
                                int count);
  static int FARAPI DialogService(std::intptr_t number, int x1, int y1, int x2,
                                  int y2, const char* help,
                                  far::FarDialogItem* items, int count);
  static int FARAPI ControlService(far::HANDLE handle, int command,
                                   void* param);
  static int FARAPI CmpNameService(const char* pattern, const char* name,
                                   int skipPath);
  static std::intptr_t FARAPI AdvControlService(std::intptr_t number,
                                                int command, void* param);

  // State.
  // The process's current directory when the host was made, given back when
  // it goes: scenarios and tests each start where the process was, and no
  // fixture folder stays a process's current directory (which Windows would
  // not let be removed).
  tavrin::platform::OemText startDirectory_ =
      tavrin::platform::WorkingDirectory();
  OemText text_;
  std::string modulePath_;
  std::string moduleFolder_;
  std::string rootKey_;
  std::string language_ = "English";
  bool languageLoaded_ = false;
  std::list<std::unique_ptr<LanguageFile>>
      languages_;  // GetMsg pointers stay valid
  far::PluginStartupInfo info_;
  far::FarStandardFunctions fsf_;
  ModuleEntryPoints module_;
  bool hasModule_ = false;

  std::deque<QueuedAnswer> answers_;
  std::string transcript_;
  std::vector<std::string> failures_;

  Panel panels_[2];
  Side active_ = Side::Left;
  // While the host runs a drop (PutFiles from the active file panel), it
  // counts "the other panel" from the active panel whatever handle the
  // query names, as the real host does: the plugin's "other panel" is then
  // its own. Its own panel, asked for by its handle, is still its own.
  bool dropping_ = false;
  int sortMode_[2] = {internal::kSmName, internal::kSmName};
  std::pair<far::PluginPanelItem*, int> listing_[2] = {{nullptr, 0},
                                                       {nullptr, 0}};
  std::vector<far::PluginPanelItem> infoItems_[2];
  std::vector<far::PluginPanelItem> infoSelected_[2];
  std::deque<std::pair<Side, std::string>> pendingCloses_;
  int pluginDepth_ = 0;  // entry points of the module now running
  std::string commandLine_;
  std::vector<std::string> prefixes_;
  // The module's plugins-menu and configuration-menu entries (OEM), as its
  // last GetPluginInfo gave them.
  std::vector<std::string> pluginsMenuEntries_;
  std::vector<std::string> configEntries_;
  std::deque<far::DWORD> postedKeys_;
  std::map<std::string, std::vector<std::string>> histories_;
  std::map<far::HANDLE, int> handles_;
  int screenWidth_ = 120;
  int screenHeight_ = 40;
  std::vector<HostCore::DrawnModal> drawn_;
};

}  // namespace standin
