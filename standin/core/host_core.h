// The stand-in host without its scripted face: a host that a plugin can run
// in, with or without a loaded module. It hands out a complete
// PluginStartupInfo whose services (GetMsg, Message, Menu, Dialog, Control,
// CmpName, AdvControl) behave as the real host's published interface says,
// keeps two panels and the command line, reads the plugin's language file
// from the module's folder, answers menus, dialogs and messages from a queue
// of answers written in the scenario answer syntax, and records every call
// that matters in one canonical transcript text (standin/SCENARIOS.md).
//
// Typical use in a unit test:
//
//   standin::HostCore host(TAVRIN_PLUGIN_DIR);   // folder with the .lng files
//   host.Answer("menu 1");
//   tavrin::host::InitHostApi(host.StartupInfo());
//   ... run plugin code ...
//   EXPECT_EQ(host.TakeTranscript(), "Menu flags=7 ...\n");
//   EXPECT_EQ(host.TakeFailures(), "");
//
// A call that finds no queued answer (or the wrong kind of answer) returns
// the host's cancel value (-1) and is recorded as a failure; so is a call
// the host refuses (an unknown panel handle, a message id out of range...).
//
// Texts exchanged with the plugin are OEM. The transcript and the failures
// are UTF-8: every text the plugin passed is converted through the OEM code
// page in force; answer texts are UTF-8 and converted to OEM.
//
// Threading: the services carry no context, so they reach the instance
// through a process-wide "current host" pointer: the most recently
// constructed HostCore that still lives (or the one made current with
// MakeCurrent). One thread at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "abi/plugin_interface.h"
#include "core/text_format.h"
#include "screen/screen.h"

namespace standin {

// The fourteen entry points of a module, as the host calls them.
struct ModuleEntryPoints {
  far::SetStartupInfoFn SetStartupInfo = nullptr;
  far::GetMinFarVersionFn GetMinFarVersion = nullptr;
  far::GetPluginInfoFn GetPluginInfo = nullptr;
  far::OpenPluginFn OpenPlugin = nullptr;
  far::ClosePluginFn ClosePlugin = nullptr;
  far::GetFindDataFn GetFindData = nullptr;
  far::FreeFindDataFn FreeFindData = nullptr;
  far::GetOpenPluginInfoFn GetOpenPluginInfo = nullptr;
  far::SetDirectoryFn SetDirectory = nullptr;
  far::MakeDirectoryFn MakeDirectory = nullptr;
  far::PutFilesFn PutFiles = nullptr;
  far::ProcessKeyFn ProcessKey = nullptr;
  far::ProcessEventFn ProcessEvent = nullptr;
  far::ConfigureFn Configure = nullptr;
};

enum class Side { Left, Right };

// One panel as the host keeps it. A file panel shows a directory; a plugin
// panel is fed by the module (GetOpenPluginInfo, GetFindData).
struct Panel {
  std::string directory;         // file panel: its directory (OEM)
  far::HANDLE plugin = nullptr;  // plugin panel: the module's handle
  std::string pluginCurDir;      // plugin panel: OpenPluginInfo.CurDir (OEM)
  std::string pluginTitle;       // plugin panel: OpenPluginInfo.PanelTitle
  far::DWORD pluginFlags = 0;    // plugin panel: OpenPluginInfo.Flags
  // plugin panel: the rest of its description as the last GetOpenPluginInfo
  // gave it, one canonical line per part (format, start mode, panel modes,
  // key bar; standin/SCENARIOS.md), and the column types of each of its
  // panel modes ("" where it gave none).
  std::vector<std::string> pluginInfo;
  std::vector<std::string> pluginModeTypes;
  // What the screen draws of them: each mode's column widths and titles as
  // given, and the labels of the plain key bar row the plugin set (OEM).
  std::vector<std::string> pluginModeWidths;
  std::vector<std::vector<std::string>> pluginModeTitles;
  std::vector<std::pair<int, std::string>> pluginKeyBar;
  int viewMode = 2;  // the host's "medium" mode
  int currentItem = 0;
  int topItem = 0;
  // The items in the order the host shows them; names OEM.
  std::vector<far::PluginPanelItem> items;
  std::vector<bool> selected;
  // The directory the file panel had before a plugin panel replaced it.
  std::string directoryBeforePlugin;

  bool IsPlugin() const { return plugin != nullptr; }
};

class HostCore {
 public:
  // pluginDir: the module's folder, where its .lng files lie. ModuleName
  // becomes that folder joined with the module's file name (Tavrin.dll on
  // Windows, libTavrin.so elsewhere) until SetModulePath names the real one.
  explicit HostCore(const std::string& pluginDir);
  ~HostCore();
  HostCore(const HostCore&) = delete;
  HostCore& operator=(const HostCore&) = delete;

  // The structure to hand to SetStartupInfo (or InitHostApi). Stays valid
  // and up to date (RootKey, ModuleName) for the host's life.
  const far::PluginStartupInfo& StartupInfo() const;

  // Makes this instance the one the services reach.
  void MakeCurrent();

  // --- Set-up -------------------------------------------------------------
  // The module's full path; its folder is searched for .lng files.
  void SetModulePath(const std::string& path);
  // RootKey handed to the plugin; default "Software\Far\Plugins".
  void SetRootKey(const std::string& rootKey);
  const std::string& RootKey() const;
  // The interface language (the .Language name); default "English". The
  // language file is read anew at the next GetMsg.
  void SetLanguage(const std::string& language);
  // The module whose panels, command line and posted keys this host drives;
  // without one, plugin panels and prefixed command lines are refused.
  // Detaching it, as destroying the host, first closes every plugin panel
  // still open (FreeFindData for its listing, then ClosePlugin), as the real
  // host does before it unloads a module.
  void AttachModule(const ModuleEntryPoints& module);
  void DetachModule();
  // Makes the process's folder the one it had when the host was made again
  // (as destroying the host does), so that the panels' folders can be
  // deleted: Windows keeps a process's current folder in use.
  void ReturnToStartFolder();
  // Colon-separated prefixes (as PluginInfo.CommandPrefix gives them).
  void SetPrefixes(const std::string& colonSeparated);
  const std::vector<std::string>& Prefixes() const;
  // A file panel on a directory (OEM, Windows form); it is listed at once.
  void SetPanelDirectory(Side side, const std::string& directory);
  void SetActiveSide(Side side);
  // History list of a dialog edit (most recent last), OEM.
  void SetHistory(const std::string& name,
                  const std::vector<std::string>& entries);
  const std::vector<std::string>& History(const std::string& name) const;

  // --- Answers ------------------------------------------------------------
  // Queues one answer in the scenario syntax:
  //   menu <row> | menu esc | menu <break key> [<row>]
  //   message <button> | message esc
  //   dialog <item> | dialog esc, then any of: text <item> "<text>",
  //     check <item> <state>
  // False (and a failure recorded) when the text is not an answer.
  bool Answer(const std::string& answer);
  // The same from words already split, their escapes read (a scenario's
  // words); source is shown where the answer is named.
  bool Answer(const std::vector<Word>& words, const std::string& source);
  // Answers still queued, in the scenario syntax.
  std::vector<std::string> PendingAnswers() const;
  void ClearAnswers();

  // --- Results ------------------------------------------------------------
  // The transcript since the last call (one call per line, indented detail
  // lines under it), UTF-8.
  std::string TakeTranscript();
  // Failures recorded since the last call, one per line; empty when none.
  std::string TakeFailures();
  bool HasFailures() const;
  // Records a failure as the host's own (used by the scripted face too).
  void Fail(const std::string& utf8Message);
  // Appends a line to the transcript (UTF-8).
  void Record(const std::string& utf8Line);

  // --- Host model -------------------------------------------------------
  Side ActiveSide() const;
  const Panel& PanelAt(Side side) const;
  const std::string& CommandLine() const;
  void SetCommandLine(const std::string& oemText);

  // Presses a key as a user would (FAR key code: a character, KEY_TAB,
  // KEY_ENTER, KEY_ESC, KEY_BS, or a key with KEY_CTRL/KEY_ALT/KEY_SHIFT).
  // Characters go to the command line; Tab switches the active panel; Enter
  // executes the command line, or, when it is empty, goes to the active
  // panel. Other keys go to a plugin panel's ProcessKey.
  void PressKey(far::DWORD farKey);
  // Plays the keys the plugin posted (ACTL_POSTKEYSEQUENCE), as the host
  // does after the plugin returns; keys posted meanwhile are played too.
  void PlayPostedKeys();
  std::size_t PostedKeyCount() const;

  // Opens a plugin panel on the active side with a handle the module gave
  // (as after OpenPlugin), reading its info and items.
  void OpenPluginPanel(far::HANDLE handle);
  // Closes a plugin panel (ClosePlugin), leaving a file panel on directory,
  // or on the directory the panel had before, when directory is empty.
  void ClosePluginPanel(Side side, const std::string& directory);
  // Re-reads a plugin panel's info and items (or relists a directory),
  // keeping the cursor on the same name where possible.
  void RefreshPanel(Side side, bool keepSelection);
  // The user picks a view mode (Ctrl+0 to Ctrl+9): a plugin panel then
  // hears FE_CHANGEVIEWMODE with that mode's column types.
  void ChangeViewMode(Side side, int mode);
  // Moves the cursor to the item of that name (OEM); false when absent.
  bool SetCurrentItem(Side side, const std::string& name);
  // Marks the item of that name; false when absent.
  bool SelectItem(Side side, const std::string& name, bool selected);

  // --- The screen (standin/screen) ----------------------------------------
  // What the host draws, at the real host's size (120x40 unless set): the
  // panels, the command line and the key bar; each menu, message and dialog
  // shown since the last TakeDrawn is kept as drawn over them.
  struct DrawnModal {
    std::string kind;                    // "menu", "message", "dialog"
    screen::Screen screen{1, 1};         // the whole screen as drawn
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // its box with the margin
    std::string answer;                  // what the user did, in words
    std::vector<std::string> faults;     // items drawn over one another, cut
  };
  void SetScreenSize(int width, int height);
  screen::Screen DrawScreen() const;
  // The screen now in UTF-8, one line per row, trailing blanks removed;
  // marks as screen::ScreenLines shows them to a terminal.
  std::vector<std::string> ScreenLines(bool marks = false) const;
  // The same of a drawn modal: the whole screen, or its box.
  std::vector<std::string> ScreenLines(const DrawnModal& modal,
                                       bool marks = false) const;
  std::vector<std::string> BoxLines(const DrawnModal& modal,
                                    bool marks = false) const;
  std::vector<DrawnModal> TakeDrawn();

  // --- Calls into the attached module, each recorded ---------------------
  // The host's start: GetMinFarVersion (a module needing a newer host is
  // refused: false), SetStartupInfo, GetPluginInfo (which gives the
  // prefixes).
  bool StartModule();
  int CallGetMinFarVersion();
  void CallSetStartupInfo();
  void CallGetPluginInfo();
  // A panel handle opens a plugin panel on the active side; 0 is a failure
  // (the real host would unload the module). itemText, when not empty, is
  // what item points to.
  far::HANDLE CallOpenPlugin(int openFrom, std::intptr_t item,
                             const std::string& itemText);
  void CallClosePlugin(far::HANDLE handle);
  int CallSetDirectory(far::HANDLE handle, const std::string& oemDir,
                       int opMode);
  int CallMakeDirectory(far::HANDLE handle, const std::string& oemName,
                        int opMode);
  // Puts the passive panel's selection (or its current item) on the panel.
  int CallPutFiles(far::HANDLE handle, bool move, int opMode);
  int CallProcessKey(far::HANDLE handle, int key, unsigned controlState);
  int CallProcessEvent(far::HANDLE handle, int event,
                       const std::string& oemParam);
  int CallConfigure(int itemNumber);
  // The plugin panel's handle on a side, or null.
  far::HANDLE PanelHandle(Side side) const;

  // The transcript's name for a handle: "active" for INVALID_HANDLE_VALUE,
  // "null", or "#n" numbered in order of appearance; and back.
  std::string HandleName(far::HANDLE handle);
  bool HandleByName(const std::string& name, far::HANDLE* handle) const;

  // OEM <-> UTF-8 through the OEM code page in force; letter case folding
  // in that page (used by CmpName and by case-insensitive comparisons).
  std::string OemToUtf8(const std::string& oem) const;
  std::string Utf8ToOem(const std::string& utf8) const;
  unsigned char UpperOem(unsigned char c) const;
  const unsigned char* UpperTable() const;  // 256 entries

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// CmpName's mask rules: "*" any run, "?" one character, "[...]" one of a
// set of characters and ranges (commas optional), letter case ignored
// through upper (a 256-entry OEM table); with skipPath only the part after
// the last backslash of name is compared.
bool MatchMask(const std::string& pattern, const std::string& name,
               bool skipPath, const unsigned char* upper);

// Host key names <-> FAR key codes ("Enter", "Tab", "Esc", "BS", "F1".."F12",
// "Del", "Ins", "Home", "End", "Space", "PgUp", "PgDn", "Left", "Up", "Right",
// "Down", a single character; prefixes "Ctrl+", "Alt+", "Shift+").
bool ParseFarKey(const std::string& name, far::DWORD* farKey);
std::string FarKeyName(far::DWORD farKey);
// The same names as a Windows virtual key with PKF_* flags in the high word
// (menu break keys), and as ProcessKey's key and control state.
bool ParseBreakKey(const std::string& name, int* breakKey);
std::string BreakKeyName(int breakKey);

}  // namespace standin
