// The stand-in host's services as a plugin meets them: language files,
// queued answers and their failures, panels, posted keys.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/host_core.h"
#include "core/platform_hooks.h"
#include "platform/working_directory.h"

namespace {

namespace fs = std::filesystem;

// A folder of language files for one test; removed afterwards.
class LanguageFolder {
 public:
  // The folder name is read as UTF-8 here; the folder already exists once the constructor returns.
  LanguageFolder()
      : path_(fs::u8path(standin::MakeScratchFolder("standin-lng-"))) {}
  // The error_code overload keeps a failed removal from throwing out of the destructor, which
  // would end the test program. Declare the folder before the host that reads it, so that the host
  // is destroyed first.
  ~LanguageFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // Binary mode keeps line ends and non-ASCII bytes exactly as given. The stream is a temporary,
  // so the file is flushed and closed when the statement ends, and a host created next can read
  // it.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(path_ / name, std::ios::binary) << text;
  }
  std::string Path() const { return path_.string(); }

 private:
  fs::path path_;
};

class HostCoreTest : public ::testing::Test {
 protected:
  HostCoreTest() : host_(TAVRIN_PLUGIN_DIR), info_(host_.StartupInfo()) {}

  // The line count comes from the vector, and buttons says how many of its last lines are button
  // texts: four lines with buttons 2 are a title, one text line and two buttons. Pass 0 when the
  // flags ask for a standard button set.
  int Message(far::DWORD flags, std::vector<const char*> lines, int buttons) {
    return info_.Message(info_.ModuleNumber, flags, nullptr, lines.data(),
                         static_cast<int>(lines.size()), buttons);
  }

  standin::HostCore host_;
  // Refers to the structure inside host_, so it must stay declared after host_: members are
  // initialized in declaration order.
  const far::PluginStartupInfo& info_;
};

TEST_F(HostCoreTest, StartupInfoHasTheHostsShape) {
  EXPECT_EQ(info_.StructSize, static_cast<int>(sizeof(far::PluginStartupInfo)));
  EXPECT_STREQ(info_.RootKey, "Software\\Far\\Plugins");
  ASSERT_NE(info_.FSF, nullptr);
  EXPECT_EQ(info_.FSF->StructSize,
            static_cast<int>(sizeof(far::FarStandardFunctions)));
  EXPECT_NE(std::string(info_.ModuleName).find("Tavrin"), std::string::npos);
  // The services have different function types; casting them to const void* lets one loop check
  // them all.
  for (const void* service :
       {reinterpret_cast<const void*>(info_.Menu),
        reinterpret_cast<const void*>(info_.Dialog),
        reinterpret_cast<const void*>(info_.Message),
        reinterpret_cast<const void*>(info_.GetMsg),
        reinterpret_cast<const void*>(info_.Control),
        reinterpret_cast<const void*>(info_.CmpName),
        reinterpret_cast<const void*>(info_.AdvControl)}) {
    EXPECT_NE(service, nullptr);
  }
  // The root key can be changed after construction, and the structure returned from then on shows
  // the new text.
  host_.SetRootKey("Software\\Other");
  EXPECT_STREQ(host_.StartupInfo().RootKey, "Software\\Other");
}

TEST_F(HostCoreTest, LanguageFileIsChosenByItsLanguageLine) {
  LanguageFolder folder;
  // File names do not matter; the .Language line does. Comments and
  // escapes are read as the host reads them.
  folder.Write("b.lng",
               ".Language=English,English\n// comment\n\"Zero\"\n  "
               "\"One\\tTab\"\n\"Say \"hi\"\"\n");
  folder.Write("a.lng", ".Language=Russian,Russian\n\"\x8D\xAE\xAB\xEC\"\n");
  // The host is created after both files are written. It starts in English although a.lng sorts
  // before b.lng.
  standin::HostCore host(folder.Path());
  const far::PluginStartupInfo& info = host.StartupInfo();
  EXPECT_STREQ(info.GetMsg(info.ModuleNumber, 0), "Zero");
  EXPECT_STREQ(info.GetMsg(info.ModuleNumber, 1), "One\tTab");
  // The outermost quotes delimit the text, so the inner pair needs no escaping. The pointer is
  // kept to check below that a language switch leaves the text behind it intact.
  const char* quoted = info.GetMsg(info.ModuleNumber, 2);
  EXPECT_STREQ(quoted, "Say \"hi\"");
  host.SetLanguage("Russian");
  // The bytes come back as they stand in the file, without conversion to another encoding.
  EXPECT_STREQ(info.GetMsg(info.ModuleNumber, 0), "\x8D\xAE\xAB\xEC");
  EXPECT_STREQ(quoted, "Say \"hi\"") << "earlier pointers stay valid";
  host.SetLanguage("German");
  EXPECT_STREQ(info.GetMsg(info.ModuleNumber, 0), "Zero")
      << "English when the language is missing";
  // Falling back to English is not recorded as a failure. An index past the last message is: the
  // file has messages 0 to 2, so 3 yields an empty text and a failure.
  EXPECT_EQ(host.TakeFailures(), "");
  EXPECT_STREQ(info.GetMsg(info.ModuleNumber, 3), "");
  EXPECT_NE(host.TakeFailures().find("message 3 does not exist"),
            std::string::npos);
}

TEST_F(HostCoreTest, MessageTakesItsAnswerAndRecordsTheCall) {
  // Answers are queued before the call that uses them. The number is a zero-based button index, so
  // 1 picks "No".
  host_.Answer("message 1");
  EXPECT_EQ(Message(far::FMSG_WARNING, {"Title", "Delete it?", "Yes", "No"}, 2),
            1);
  EXPECT_EQ(host_.TakeTranscript(),
            "Message flags=0x1 help=null buttons=2\n"
            "  \"Title\"\n  \"Delete it?\"\n  button \"Yes\"\n  button "
            "\"No\"\n  -> 1\n");
  host_.Answer("message esc");
  // With a standard button set the caller passes 0 buttons and no button lines, yet the transcript
  // reports buttons=2. Esc is returned as -1.
  EXPECT_EQ(Message(far::FMSG_MB_YESNO, {"Title", "Sure?"}, 0), -1);
  // With FMSG_ALLINONE the pointer argument is the text itself, not an array of lines, hence the
  // cast below and the line count of 0. The host splits the text at the newlines, and the first
  // part becomes the title.
  const std::string all = "Title\nfirst\nsecond";
  host_.Answer("message 0");
  EXPECT_EQ(
      info_.Message(info_.ModuleNumber,
                    far::FMSG_MB_OKCANCEL | far::FMSG_ALLINONE, nullptr,
                    reinterpret_cast<const char* const*>(all.c_str()), 0, 0),
      0);
  // Taking the transcript also empties it: the first call of this test, taken above, does not
  // appear again.
  EXPECT_EQ(host_.TakeTranscript(),
            "Message flags=0x40000 help=null buttons=2\n  \"Title\"\n  "
            "\"Sure?\"\n  -> esc\n"
            "Message flags=0x20020 help=null buttons=2\n"
            "  \"Title\"\n  \"first\"\n  \"second\"\n  -> 0\n");
  EXPECT_EQ(host_.TakeFailures(), "");
}

TEST_F(HostCoreTest, MissingOrWrongAnswersAreFailures) {
  // Each row breaks the script differently: an empty queue, an answer meant for another service,
  // and an index out of range, as two buttons allow just 0 and 1.
  const struct {
    const char* queued;  // nullptr: nothing queued
    const char* failure;
  } cases[] = {
      {nullptr, "unanswered message"},
      {"menu 0", "unexpected message: the next answer is \"menu 0\""},
      {"message 2", "the message has 2 buttons"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.queued ? c.queued : "(nothing)");
    if (c.queued) host_.Answer(c.queued);
    // A failed call returns -1, the same as Esc, so the plugin code goes on as if cancelled. The
    // recorded failure is what tells the two apart.
    EXPECT_EQ(Message(0, {"T", "text", "Yes", "No"}, 2), -1);
    EXPECT_NE(host_.TakeFailures().find(c.failure), std::string::npos);
    // Drops whatever a rejected call may have left queued, so that it cannot answer the next case.
    host_.ClearAnswers();
  }
  // A malformed answer is refused when it is queued, before any service is called.
  EXPECT_FALSE(host_.Answer("menu sideways"));
  EXPECT_NE(host_.TakeFailures().find("bad answer"), std::string::npos);
}

TEST_F(HostCoreTest, MenuReportsRowsAndBreakKeys) {
  far::FarMenuItem items[3] = {};
  std::strcpy(items[0].Text, "first");
  std::strcpy(items[1].Text, "second");
  // Row 1 is the preselected row. The "menu F2" case below names no row and gets this one.
  items[1].Selected = 1;
  std::strcpy(items[2].Text, "third");
  // The list ends with 0. The reported break code is an index into it: F2 is 0x71 at index 1, and
  // Ctrl+Enter is 0x1000D at index 2, with the modifier in the high word.
  const int breakKeys[] = {0x2E, 0x71, 0x1000D, 0};
  const struct {
    const char* answer;
    int result, breakCode;
    const char* last;
  } cases[] = {
      {"menu 2", 2, -1, "  -> 2"},
      {"menu esc", -1, -1, "  -> esc"},
      {"menu F2", 1, 1, "  -> break 1 (F2) row 1"},
      {"menu Ctrl+Enter 0", 0, 2, "  -> break 2 (Ctrl+Enter) row 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    host_.Answer(c.answer);
    // Starts at a value no case expects, so the -1 expected for a plain choice or Esc proves that
    // the host wrote it.
    int breakCode = 99;
    EXPECT_EQ(info_.Menu(info_.ModuleNumber, -1, -1, 0, 7, "Title", "Del, F2",
                         "MenuSelect", breakKeys, &breakCode, items, 3),
              c.result);
    EXPECT_EQ(breakCode, c.breakCode);
    EXPECT_EQ(
        host_.TakeTranscript(),
        "Menu flags=7 title=\"Title\" bottom=\"Del, F2\" help=\"MenuSelect\" "
        "breakkeys=0x2E,0x71,0x1000D\n"
        "  \"first\"\n  \"second\" selected\n  \"third\"\n" +
            std::string(c.last) + "\n");
  }
  EXPECT_EQ(host_.TakeFailures(), "");
  // F3 is a known key name but is not in breakKeys, so the answer fails when the menu is shown,
  // not when it is queued.
  host_.Answer("menu F3");
  EXPECT_EQ(info_.Menu(info_.ModuleNumber, -1, -1, 0, 7, "", "", "", breakKeys,
                       nullptr, items, 3),
            -1);
  EXPECT_NE(host_.TakeFailures().find("F3 is not a break key"),
            std::string::npos);
  // Three items make rows 0 to 2, so row 3 is one past the end. This call also passes no break
  // keys at all.
  host_.Answer("menu 3");
  EXPECT_EQ(info_.Menu(info_.ModuleNumber, -1, -1, 0, 7, "", "", "", nullptr,
                       nullptr, items, 3),
            -1);
  EXPECT_NE(host_.TakeFailures().find("no row 3"), std::string::npos);
}

TEST_F(HostCoreTest, DialogWritesAnswersBackAndKeepsHistory) {
  far::FarDialogItem items[5] = {};
  items[0].Type = far::DI_DOUBLEBOX;
  std::strcpy(items[0].Data, "Edit");
  items[1].Type = far::DI_EDIT;
  // The second flag fills the line from the newest history entry: Data is left empty here, but the
  // transcript shows "last".
  items[1].Flags = far::DIF_HISTORY | far::DIF_USELASTHISTORY;
  items[1].Param.History = "names";
  items[1].Focus = 1;
  items[2].Type = far::DI_CHECKBOX;
  std::strcpy(items[2].Data, "Keep");
  items[3].Type = far::DI_BUTTON;
  items[3].DefaultButton = 1;
  std::strcpy(items[3].Data, "OK");
  items[4].Type = far::DI_BUTTON;
  std::strcpy(items[4].Data, "Cancel");
  host_.SetHistory("names", {"old", "last"});
  // The first number is the item that closes the dialog, here the OK button. Then come the
  // changes: text for item 1, with quotes doubled inside the quoted string, and state 1 for
  // checkbox 2.
  host_.Answer("dialog 3 text 1 \"new \"\"text\"\"\" check 2 1");
  EXPECT_EQ(info_.Dialog(info_.ModuleNumber, -1, -1, 40, 8, "Help", items, 5),
            3);
  EXPECT_STREQ(items[1].Data, "new \"text\"");
  EXPECT_EQ(items[2].Param.Selected, 1);
  // Items are recorded as they were shown, before the answer is applied: item 1 still reads "last"
  // and item 2 is unchecked. The changes follow the "-> 3" line.
  EXPECT_EQ(host_.TakeTranscript(),
            "Dialog 40x8 help=\"Help\" items=5\n"
            "  0 DOUBLEBOX 0,0,0,0 \"Edit\"\n"
            "  1 EDIT 0,0,0,0 flags=0x240000 focus history=\"names\" \"last\"\n"
            "    offers \"old\" \"last\"\n"
            "  2 CHECKBOX 0,0,0,0 selected=0 \"Keep\"\n"
            "  3 BUTTON 0,0,0,0 default \"OK\"\n"
            "  4 BUTTON 0,0,0,0 \"Cancel\"\n"
            "  -> 3\n"
            "  1 = \"new \"\"text\"\"\"\n"
            "  2 = selected 1\n");
  // The history runs from oldest to newest, so the accepted text is added at the end.
  EXPECT_EQ(host_.History("names"),
            (std::vector<std::string>{"old", "last", "new \"text\""}));
  // Item 2 is a checkbox, so a text answer for it is a failure even though the answer itself is
  // well formed.
  host_.Answer("dialog 3 text 2 \"x\"");
  info_.Dialog(info_.ModuleNumber, -1, -1, 40, 8, "", items, 5);
  EXPECT_NE(host_.TakeFailures().find("item 2 is not an edit line"),
            std::string::npos);
}

TEST_F(HostCoreTest, ControlDescribesAndMovesThePanels) {
  host_.SetPanelDirectory(standin::Side::Left,
                          standin::WindowsPath(TAVRIN_PLUGIN_DIR));
  // Both sides are set explicitly, because the checks below tell the active panel from the other
  // by its side and its left column, 40 or 0.
  host_.SetActiveSide(standin::Side::Right);
  far::PanelInfo info{};
  EXPECT_EQ(info_.Control(far::InvalidHandle(), far::FCTL_GETPANELINFO, &info),
            1);
  EXPECT_EQ(info.PanelRect.left, 40) << "the right panel is active";
  EXPECT_EQ(info.Focus, 1);
  EXPECT_EQ(info.Plugin, 0);
  EXPECT_EQ(
      info_.Control(far::InvalidHandle(), far::FCTL_GETANOTHERPANELINFO, &info),
      1);
  EXPECT_EQ(info.PanelRect.left, 0);
  EXPECT_EQ(info.Focus, 0);
  EXPECT_GT(info.ItemsNumber, 0) << "the language files are listed";
  const std::string leftDir = info.CurDir;
  // A refused move returns 0 and must leave the panel in its old folder, which the next check
  // compares with the path saved above.
  EXPECT_EQ(info_.Control(far::InvalidHandle(), far::FCTL_SETANOTHERPANELDIR,
                          const_cast<char*>("Z:\\no\\such\\folder")),
            0);
  EXPECT_EQ(host_.PanelAt(standin::Side::Left).directory, leftDir);
  const std::string file = leftDir + "\\Tavrin_eng.lng";
  EXPECT_EQ(info_.Control(far::InvalidHandle(), far::FCTL_SETPANELDIR,
                          const_cast<char*>(file.c_str())),
            0)
      << "a file is no folder for a panel";
  EXPECT_EQ(info_.Control(far::InvalidHandle(), far::FCTL_SETPANELDIR,
                          const_cast<char*>(leftDir.c_str())),
            1);
  EXPECT_EQ(host_.PanelAt(standin::Side::Right).directory, leftDir);
  far::PanelRedrawInfo redraw{0, 0};
  info_.Control(far::InvalidHandle(), far::FCTL_REDRAWANOTHERPANEL, &redraw);
  info_.Control(far::InvalidHandle(), far::FCTL_CLOSEPLUGIN, nullptr);
  // Panel paths are in the OEM code page while the transcript is UTF-8, so paths are converted
  // before they are compared. The results of the last two calls are checked here alone.
  EXPECT_EQ(
      host_.TakeTranscript(),
      "Control(active, GETPANELINFO) -> 1\n"
      "Control(active, GETANOTHERPANELINFO) -> 1\n"
      "Control(active, SETANOTHERPANELDIR, \"Z:\\no\\such\\folder\") -> 0\n"
      "Control(active, SETPANELDIR, \"" +
          host_.OemToUtf8(file) +
          "\") -> 0\n"
          "Control(active, SETPANELDIR, \"" +
          host_.OemToUtf8(leftDir) +
          "\") -> 1\n"
          "Control(active, REDRAWANOTHERPANEL, {CurrentItem=0 TopPanelItem=0}) "
          "-> 1\n"
          "Control(active, CLOSEPLUGIN, null) -> 0\n");
  // The address of a local variable is neither InvalidHandle() nor a handle the host gave out, so
  // the call must fail.
  int dummy = 0;
  EXPECT_EQ(info_.Control(&dummy, far::FCTL_GETPANELINFO, &info), 0);
  EXPECT_NE(host_.TakeFailures().find("no panel of the host"),
            std::string::npos);
}

TEST_F(HostCoreTest, PostedKeysAreTypedAfterThePluginReturns) {
  host_.SetPrefixes("cd:cc");
  // Traced through: "dir" is typed, Enter executes it and empties the line, Tab moves to the right
  // panel, "x" is typed and erased by backspace (0x08), and "y" stays on the command line.
  const far::DWORD keys[] = {'d',          'i', 'r',  far::KEY_ENTER,
                             far::KEY_TAB, 'x', 0x08, 'y'};
  far::KeySequence sequence{0, 8, const_cast<far::DWORD*>(keys)};
  EXPECT_EQ(info_.AdvControl(info_.ModuleNumber, far::ACTL_POSTKEYSEQUENCE,
                             &sequence),
            1);
  EXPECT_EQ(host_.CommandLine(), "") << "nothing is played during the call";
  EXPECT_EQ(host_.PostedKeyCount(), 8u);
  host_.PlayPostedKeys();
  EXPECT_EQ(host_.CommandLine(), "y");
  EXPECT_EQ(host_.ActiveSide(), standin::Side::Right);
  EXPECT_EQ(host_.TakeTranscript(),
            "AdvControl POSTKEYSEQUENCE flags=0x0 \"dir\" Enter Tab \"x\" BS "
            "\"y\" -> 1\n"
            "execute \"dir\"\n");
  // A 1.7x host new enough to know FCTL_GETPANELSHORTINFO (build 1355).
  const auto version = static_cast<far::DWORD>(
      info_.AdvControl(info_.ModuleNumber, far::ACTL_GETFARVERSION, nullptr));
  // The low byte is the minor version, the next byte the major one and the high word the build.
  // Version 1.70 build 1355 would be 0x054B0146. The shift binds tighter than the mask.
  EXPECT_EQ(version >> 8 & 0xFF, 1u);
  EXPECT_GE(version & 0xFF, 70u);
  EXPECT_GE(version >> 16, 1355u);
}

TEST_F(HostCoreTest, CmpNameServiceSkipsThePathOnRequest) {
  // With 1 the mask is compared with "Docs" alone, ignoring case. With 0 it is compared with the
  // whole path, which starts with "C:", so it does not match.
  EXPECT_EQ(info_.CmpName("doc*", "C:\\a\\Docs", 1), 1);
  EXPECT_EQ(info_.CmpName("doc*", "C:\\a\\Docs", 0), 0);
}

// A module of the test's own that keeps count of the listings and panel
// handles it has handed out and not yet got back.
struct CountingModule {
  // The counters are static because the entry points are plain functions without an object. They
  // outlive a test, so each test using this module must end with both back at zero or it upsets
  // the next one.
  static int listings;
  static int panels;

  static void FARAPI GetOpenPluginInfo(far::HANDLE, far::OpenPluginInfo* info) {
    info->StructSize = sizeof *info;
  }
  // Hands out a one-item listing. It is allocated with new[], so it has to come back through
  // FreeFindData, which uses delete[] and lowers the count.
  static int FARAPI GetFindData(far::HANDLE, far::PluginPanelItem** items,
                                int* count, int) {
    *items = new far::PluginPanelItem[1]{};
    std::strcpy((*items)[0].FindData.cFileName, "item");
    *count = 1;
    ++listings;
    return 1;
  }
  static void FARAPI FreeFindData(far::HANDLE, far::PluginPanelItem* items,
                                  int) {
    delete[] items;
    --listings;
  }
  static void FARAPI ClosePlugin(far::HANDLE) { --panels; }

  static standin::ModuleEntryPoints EntryPoints() {
    standin::ModuleEntryPoints entries;
    entries.GetOpenPluginInfo = &GetOpenPluginInfo;
    entries.GetFindData = &GetFindData;
    entries.FreeFindData = &FreeFindData;
    entries.ClosePlugin = &ClosePlugin;
    return entries;
  }
  // Opens a plugin panel on each side.
  static void OpenTwoPanels(standin::HostCore& host) {
    // The addresses serve as two distinct panel handles. They are static so that they stay valid
    // after this function returns, until the host closes the panels.
    static int handles[2];
    for (int side = 0; side < 2; ++side) {
      host.SetActiveSide(side == 0 ? standin::Side::Left
                                   : standin::Side::Right);
      host.OpenPluginPanel(&handles[side]);
      // Counted by hand, as the module has no entry point for opening a panel. Listings are
      // counted in GetFindData when the host reads the panel.
      ++panels;
    }
  }
};
int CountingModule::listings = 0;
int CountingModule::panels = 0;

TEST(HostShutdownTest, PanelsStillOpenAreFreedAndClosed) {
  {
    standin::HostCore host(TAVRIN_PLUGIN_DIR);
    host.AttachModule(CountingModule::EntryPoints());
    CountingModule::OpenTwoPanels(host);
    // Without these checks the zeros expected below would also hold if no panel had ever opened.
    // The host's destructor runs at the end of this block, before the counters are read again.
    ASSERT_EQ(CountingModule::listings, 2);
    ASSERT_EQ(CountingModule::panels, 2);
  }
  EXPECT_EQ(CountingModule::listings, 0) << "a listing was never freed";
  EXPECT_EQ(CountingModule::panels, 0) << "a panel was never closed";

  // Unloading the module does the same, and leaves file panels.
  standin::HostCore host(TAVRIN_PLUGIN_DIR);
  host.AttachModule(CountingModule::EntryPoints());
  CountingModule::OpenTwoPanels(host);
  // The counters are checked while this host is still alive, so the detaching itself must have
  // released everything, not the destructor.
  host.DetachModule();
  EXPECT_EQ(CountingModule::listings, 0);
  EXPECT_EQ(CountingModule::panels, 0);
  EXPECT_FALSE(host.PanelAt(standin::Side::Left).IsPlugin());
  EXPECT_FALSE(host.PanelAt(standin::Side::Right).IsPlugin());
}

// As in the real host, relative paths resolve against the active panel's
// folder: the process's current directory follows the active file panel
// and stays where it was while a plugin panel is active.
TEST(HostWorkingDirectoryTest, FollowsTheActiveFilePanel) {
  using standin::Side;
  using tavrin::platform::WorkingDirectory;
  const std::string start = WorkingDirectory().str();
  const std::string plugin = standin::WindowsPath(TAVRIN_PLUGIN_DIR);
  {
    standin::HostCore host(TAVRIN_PLUGIN_DIR);
    host.AttachModule(CountingModule::EntryPoints());
    host.SetPanelDirectory(Side::Left, plugin);
    host.SetPanelDirectory(Side::Right, plugin + "\\..");
    // The folders are read back from the host because the right one was given with "..", and its
    // stored form may differ from the text passed in.
    const std::string left = host.PanelAt(Side::Left).directory;
    const std::string right = host.PanelAt(Side::Right).directory;
    // If both panels had the same folder, the checks below could not tell whether a switch had
    // moved anything.
    ASSERT_NE(left, right);
    EXPECT_EQ(WorkingDirectory().str(), left)
        << "a passive panel moves nothing";

    host.PressKey(far::KEY_TAB);
    EXPECT_EQ(WorkingDirectory().str(), right);
    host.SetActiveSide(Side::Left);
    EXPECT_EQ(WorkingDirectory().str(), left);

    static int handle;
    host.OpenPluginPanel(&handle);
    ++CountingModule::panels;
    EXPECT_EQ(WorkingDirectory().str(), left);
    // The first Tab activates the right file panel and moves the process there. The second returns
    // to the left plugin panel, which moves nothing, so the folder is still the right one.
    host.PressKey(far::KEY_TAB);
    host.PressKey(far::KEY_TAB);
    EXPECT_EQ(WorkingDirectory().str(), right) << "a plugin panel leaves it";
    // Closing the plugin panel on the active side brings its file panel back, and the current
    // directory follows it at once.
    host.ClosePluginPanel(Side::Left, std::string());
    EXPECT_EQ(WorkingDirectory().str(), left);
  }
  EXPECT_EQ(WorkingDirectory().str(), start) << "the host gives it back";
}

TEST(ScratchFolderTest, EachCallMakesANewEmptyFolder) {
  const std::string first = standin::MakeScratchFolder("standin-scratch-");
  const std::string second = standin::MakeScratchFolder("standin-scratch-");
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_NE(first, second);
  for (const std::string& folder : {first, second}) {
    EXPECT_TRUE(fs::is_directory(fs::u8path(folder))) << folder;
    EXPECT_TRUE(fs::is_empty(fs::u8path(folder))) << folder;
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the name begins with the prefix.
    EXPECT_EQ(
        fs::u8path(folder).filename().string().rfind("standin-scratch-", 0), 0u)
        << folder;
    std::error_code ec;
    fs::remove_all(fs::u8path(folder), ec);
  }
}

TEST(KeyNamesTest, RoundTrip) {
  // The two encodings differ. In these rows F2, F4 and Del have 0x100 added in the first but not
  // in the second, and the modifiers sit higher: Shift+F4 is 0x04000000 + 0x100 + 0x73 against
  // 0x40000 + 0x73.
  const struct {
    const char* name;
    far::DWORD farKey;
    int breakKey;
  } cases[] = {
      {"Enter", 0x0D, 0x0D},
      {"Tab", 0x09, 0x09},
      {"F2", 0x171, 0x71},
      {"Del", 0x12E, 0x2E},
      {"Ctrl+Enter", 0x0100000D, 0x1000D},
      {"Shift+F4", 0x04000173, 0x40073},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    far::DWORD farKey = 0;
    int breakKey = 0;
    ASSERT_TRUE(standin::ParseFarKey(c.name, &farKey));
    ASSERT_TRUE(standin::ParseBreakKey(c.name, &breakKey));
    EXPECT_EQ(farKey, c.farKey);
    EXPECT_EQ(breakKey, c.breakKey);
    // Turning the parsed codes back into names must give the original spelling, modifier prefix
    // included.
    EXPECT_EQ(standin::FarKeyName(farKey), c.name);
    EXPECT_EQ(standin::BreakKeyName(breakKey), c.name);
  }
  far::DWORD key = 0;
  EXPECT_FALSE(standin::ParseFarKey("Hyper+Q", &key));
}

}  // namespace
