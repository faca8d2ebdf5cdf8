// The Start-menu search: what a command asks for, which programs the walk
// of the two Start menus finds and how the menu shows them, and what each
// key of the menu starts, opens or shows, over an in-memory file system and
// a shell that records instead of starting.
#include "paths/start_menu.h"
#include "../host/page_bytes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../host/host_fixture.h"
#include "../platform/memory_file_system.h"
#include "host/settings.h"

namespace tavrin::paths {
namespace {

using host::IntSetting;

// A shell with Start menus and links given by the test, recording every
// start and every folder opened.
class RecordingShell final : public platform::Shell {
 public:
  // An empty path stands for a menu the system does not have; the call then fails and leaves the
  // output as it was.
  bool StartMenuFolder(platform::StartMenu which,
                       platform::AnsiText* folder) const override {
    const std::string& root =
        which == platform::StartMenu::User ? userMenu : commonMenu;
    if (root.empty()) return false;
    *folder = platform::AnsiText(root);
    return true;
  }
  bool LinkTargetPath(const platform::AnsiText& linkPath,
                      platform::AnsiText* target) const override {
    // The lookup is logged before its outcome is known, so a file that turns out to be no link
    // still leaves a "link" line.
    calls.push_back("link " + linkPath.str());
    const auto link = links.find(linkPath.str());
    if (link == links.end()) return false;
    *target = platform::AnsiText(link->second);
    return true;
  }
  void StartProgram(const platform::AnsiText& path,
                    const platform::AnsiText& parameters) const override {
    // The brackets make missing parameters visible: a start without them is logged as "[]".
    calls.push_back("start " + path.str() + " [" + parameters.str() + "]");
  }
  void OpenFolderForBrowsing(
      const platform::AnsiText& directory) const override {
    calls.push_back("browse " + directory.str());
  }
  unsigned PlatformId() const override { return platformId; }

  std::string userMenu;
  std::string commonMenu;
  // Link files by their full path without quotes, each with the path it points to; a path not
  // listed here counts as no link.
  std::map<std::string, std::string> links;
  // With 2 the program path is expected in ANSI bytes, with 1 in OEM bytes.
  unsigned platformId = 2;
  // Mutable because the Shell interface declares its methods const while the recording has to
  // append to the log.
  mutable std::vector<std::string> calls;
};

constexpr char kUser[] = "C:\\Menu\\User";
constexpr char kCommon[] = "C:\\Menu\\All";

// The tests fill files_ and shell_, queue answers for the menus and call Search. MenuRows then
// tells what was offered and Calls what was done, the panel changes included, in one ordered log.
class StartMenuTest : public host::testing::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    shell_.userMenu = kUser;
    shell_.commonMenu = kCommon;
  }

  // Files below a root, in the order given (their folders made with them).
  void Files(const std::string& root, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) files_.AddFile(root + "\\" + path);
  }

  void Search(const std::string& name, const std::string& subPath = "") {
    grammar::ParsedCommand command;
    command.Code = grammar::CommandCode::StartMenu;
    command.NamePart = name;
    command.SubPath = subPath;
    SearchStartMenu(command, Services());
  }

  // The services are put together anew for each search, so changes a test makes to shell_ or
  // windows_ between two searches take effect. The two functors are bound to this fixture and must
  // not outlive it.
  StartMenuServices Services() {
    return StartMenuServices{
        files_, shell_,
        Loki::Functor<bool, LOKI_TYPELIST_1(std::string*)>(
            this, &StartMenuTest::WindowsDirectory),
        Loki::Functor<void, LOKI_TYPELIST_1(const std::string&)>(
            this, &StartMenuTest::ShowInPanel)};
  }

  bool WindowsDirectory(std::string* directory) {
    // An empty windows_ plays a system that cannot name its directory.
    if (windows_.empty()) return false;
    *directory = windows_;
    return true;
  }
  void ShowInPanel(const std::string& folder) {
    // Panel changes go into the shell's log, so one comparison also proves that nothing was
    // started or browsed besides.
    shell_.calls.push_back("panel " + folder);
  }

  // The row texts of each menu shown, one list per menu.
  std::vector<std::vector<std::string>> MenuRows() {
    std::vector<std::vector<std::string>> menus;
    // Reading the transcript also takes it, so a second call would not see the same menus again.
    const std::string transcript = Transcript();
    std::size_t at = 0;
    while (at < transcript.size()) {
      std::size_t end = transcript.find('\n', at);
      // A last line without a newline is still read; at then lands past the end and stops the
      // loop.
      if (end == std::string::npos) end = transcript.size();
      const std::string line = transcript.substr(at, end - at);
      // A header line opens a new list and the quoted lines after it become its rows. Other lines,
      // such as the "  -> 0" result, match neither test and are skipped.
      if (line.rfind("Menu ", 0) == 0) {
        menus.emplace_back();
      } else if (line.rfind("  \"", 0) == 0 && !menus.empty()) {
        // Two spaces and the opening quote are skipped and the closing quote is dropped: for a row
        // "ab" the line has 6 characters, and 2 are kept from position 3.
        menus.back().push_back(line.substr(3, line.size() - 4));
      }
      at = end + 1;
    }
    return menus;
  }

  std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    // The swap empties the log as it is read, so the next case in a loop starts from nothing.
    calls.swap(shell_.calls);
    return calls;
  }

  platform::testing::MemoryFileSystem files_;
  RecordingShell shell_;
  std::string windows_;
};

TEST(StartMenuQueryTest, MasksAndParametersComeFromTheNameAndTheSubPath) {
  struct Case {
    const char* name;
    const char* subPath;
    const char* programMask;
    const char* folderMask;
    const char* parameters;
  };
  // A text without wildcards is wrapped in stars, so an empty one becomes "**", while "note*" and
  // "n?te" stay as typed. Without a sub-path the first space splits the name into mask and
  // parameters. With a sub-path the name turns into the folder mask, and the sub-path, its leading
  // backslashes dropped, into the program mask.
  const Case cases[] = {
      {"notepad", "", "*notepad*", "*", ""},
      {"note*", "", "note*", "*", ""},
      {"notepad readme.txt -x", "", "*notepad*", "*", "readme.txt -x"},
      {"n?te", "", "n?te", "*", ""},
      {"games", "\\sol", "*sol*", "*games*", ""},
      {"gam*", "\\\\\\sol", "*sol*", "gam*", ""},
      {"games", "\\*", "*", "*games*", ""},
      {"", "\\", "**", "**", ""},
      {"[ab]*", "", "[ab]*", "*", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "|" + c.subPath);
    grammar::ParsedCommand command;
    command.NamePart = c.name;
    command.SubPath = c.subPath;
    const StartMenuQuery query = MakeStartMenuQuery(command);
    EXPECT_EQ(query.programMask, c.programMask);
    EXPECT_EQ(query.folderMask, c.folderMask);
    EXPECT_EQ(query.parameters, c.parameters);
  }
}

// What is cut from the entries is added to the roots, so root plus folder still names the same
// place: "C:\A" with "\Programs\Games" becomes "C:\A\Programs" with "\Games". The shared part has
// to end at a whole folder name.
TEST(StartMenuShortenTest, EntriesBelowOneFolderLoseItInFavourOfTheRoots) {
  struct Case {
    std::vector<std::string> folders;
    std::vector<std::string> shortened;
    const char* appended;
  };
  const Case cases[] = {
      {{"\\Programs\\Games", "\\Programs\\Tools"},
       {"\\Games", "\\Tools"},
       "\\Programs"},
      {{"\\Programs\\Games\\Cards", "\\Programs\\Games\\Board"},
       {"\\Cards", "\\Board"},
       "\\Programs\\Games"},
      {{"\\Programs\\Games", "\\Programs"}, {"\\Games", ""}, "\\Programs"},
      // A name that merely begins like the first folder is not below it.
      {{"\\Games\\Cards", "\\GamesOld\\Chess"},
       {"\\Games\\Cards", "\\GamesOld\\Chess"},
       ""},
      {{"\\Games\\Cards", ""}, {"\\Games\\Cards", ""}, ""},
      {{"\\Games", "\\Games"}, {"\\Games", "\\Games"}, ""},
      {{}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folders.empty() ? "none" : c.folders.front());
    ProgramEntries entries;
    for (const std::string& folder : c.folders) {
      // The name and the flag are the same throughout, as the shortening is judged by the folders
      // alone.
      entries.push_back({folder, "p.lnk", false});
    }
    std::vector<std::string> roots{"C:\\A", "C:\\B"};
    ShortenFolders(&entries, &roots);
    std::vector<std::string> folders;
    for (const ProgramEntry& entry : entries) folders.push_back(entry.catalog);
    EXPECT_EQ(folders, c.shortened);
    // Both roots get the same addition, since one list of entries serves them together.
    EXPECT_EQ(roots,
              (std::vector<std::string>{std::string("C:\\A") + c.appended,
                                        std::string("C:\\B") + c.appended}));
  }
}

TEST_F(StartMenuTest, BothMenusAreWalkedFoldersFirstThenTheRootsOwnFiles) {
  Files(kUser, {"Top.lnk", "Games\\Sol.lnk", "Games\\Cards\\Hearts.lnk",
                "Office\\Word.lnk"});
  Files(kCommon, {"Games\\Chess.lnk", "Setup.lnk"});
  ProgramEntries entries;
  const StartMenuQuery query{"*", "*", ""};
  // The empty root in the middle adds no entries. The last column of the expected texts is the
  // temporary flag: 0 for what the first root gave, 1 for what the common one gave.
  CollectPrograms(files_, {kUser, "", kCommon}, query, &entries);
  std::vector<std::string> found;
  for (const ProgramEntry& entry : entries) {
    found.push_back(entry.catalog + "|" + entry.name + "|" +
                    (entry.temporary ? "1" : "0"));
  }
  // A folder's own files come before those of its subfolders, so Sol.lnk precedes Hearts.lnk.
  // Files lying directly in a root come last and have an empty folder.
  EXPECT_EQ(found, (std::vector<std::string>{
                       "\\Games|Sol.lnk|0", "\\Games\\Cards|Hearts.lnk|0",
                       "\\Office|Word.lnk|0", "|Top.lnk|0",
                       "\\Games|Chess.lnk|1", "|Setup.lnk|1"}));
}

// A folder link keeps its own programs, but the walk does not go below it:
// links back to the folder above them or to the root would make it endless.
TEST_F(StartMenuTest, AFolderLinkIsExaminedButNotWalked) {
  Files(kUser, {"Games\\Sol.lnk", "Games\\Cards\\Hearts.lnk", "Top.lnk"});
  files_.AddDirectoryLink(std::string(kUser) + "\\Games\\Cards\\Back",
                          std::string(kUser) + "\\Games");
  files_.AddDirectoryLink(std::string(kUser) + "\\Games\\Home", kUser);
  files_.StopListingAfter(1000);  // an endless walk ends and shows here
  ProgramEntries entries;
  CollectPrograms(files_, {kUser}, {"*", "*", ""}, &entries);
  std::vector<std::string> found;
  for (const ProgramEntry& entry : entries) {
    found.push_back(entry.catalog + "|" + entry.name);
  }
  // Back leads to Games, so Sol.lnk is found a second time, under the link's path. Hearts.lnk is
  // not, because it would take a step from Back down into Cards.
  EXPECT_EQ(found, (std::vector<std::string>{
                       "\\Games|Sol.lnk", "\\Games\\Cards|Hearts.lnk",
                       "\\Games\\Cards\\Back|Sol.lnk", "\\Games\\Home|Top.lnk",
                       "|Top.lnk"}));
}

TEST_F(StartMenuTest, AFolderMaskThatCannotBeEmptyLeavesTheRootFilesOut) {
  Files(kUser, {"Top.lnk", "Games\\Sol.lnk", "Games\\Cards\\Hearts.lnk",
                "Office\\Word.lnk"});
  ProgramEntries entries;
  // The mask is held against the folder path below the root. "\Games\Cards" contains "games" and
  // passes with its subfolder; the root's own path is empty, so Top.lnk drops out, as does the
  // Office folder.
  CollectPrograms(files_, {kUser}, {"*", "*games*", ""}, &entries);
  std::vector<std::string> names;
  for (const ProgramEntry& entry : entries) names.push_back(entry.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Sol.lnk", "Hearts.lnk"}));
}

TEST_F(StartMenuTest, SoftMasksHideEntriesUntilF11) {
  Files(kUser, {"Tools\\Edit.lnk", "Tools\\Edit readme.txt"});
  Files(kCommon, {"Tools\\Uninstall Edit.lnk"});
  host::TheSettings().SetInt(IntSetting::ST_SELECT_SH_MENU_SHOWCATALOGS_MODE,
                             1);
  // The answers are used in order, one per menu: F11 in the first menu brings up a second, which
  // Esc then ends.
  Answer("menu F11 0");
  Answer("menu esc");
  Search("edit");
  const std::vector<std::vector<std::string>> menus = MenuRows();
  ASSERT_EQ(menus.size(), 2u);
  EXPECT_EQ(menus[0], (std::vector<std::string>{"\\Tools  Edit.lnk"}));
  EXPECT_EQ(menus[1], (std::vector<std::string>{
                          "\\Tools  Edit.lnk", "\\Tools  Edit readme.txt",
                          "\\Tools  Uninstall Edit.lnk"}));
  // F11 flips the stored setting from 1 to 0, so the choice outlasts this search.
  EXPECT_EQ(host::TheSettings().GetInt(
                IntSetting::ST_SELECT_SH_MENU_SHOWCATALOGS_MODE),
            0);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(StartMenuTest, AFolderPartOffersOnlyProgramsBelowMatchingFolders) {
  Files(kUser, {"Games\\Solitaire.lnk", "Games\\Cards\\Spider.lnk",
                "Office\\Slides.lnk", "Spell.lnk"});
  Answer("menu 1");
  // The program mask is "*s*" and the folder mask "*games*". Slides.lnk and Spell.lnk fit the
  // first but not the second, since one lies in Office and the other in the root.
  Search("games", "\\s");
  EXPECT_EQ(
      MenuRows(),
      (std::vector<std::vector<std::string>>{
          {"\\Games        Solitaire.lnk", "\\Games\\Cards  Spider.lnk"}}));
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "start \"C:\\Menu\\User\\Games\\Cards\\Spider.lnk\" "
                         "[]"}));
}

TEST_F(StartMenuTest, TextAfterASpaceIsPassedAsTheParameters) {
  Files(kUser, {"Tools\\Notepad.lnk"});
  Files(kCommon, {"Notes.lnk"});
  Answer("menu 1");
  // Only the first space separates; the text after it, with its own space, is handed over
  // unchanged. Rows count from 0, so answer 1 picks Notes.lnk, which the second root supplies.
  Search("note C:\\docs\\a.txt -r");
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"start \"C:\\Menu\\All\\Notes.lnk\" "
                                      "[C:\\docs\\a.txt -r]"}));
}

TEST_F(StartMenuTest, OnTheWindows9xFamilyTheProgramPathGoesInOem) {
  // A letter of both ANSI pages that sits elsewhere in their OEM pages.
  const std::string name = "\xE9.lnk";
  // The file system holds the name in OEM bytes, so the path has to be converted to reach the ANSI
  // form expected for platform 2.
  files_.AddFile(std::string(kUser) + "\\" + host::testing::OemBytes(name));
  for (unsigned platform : {1u, 2u}) {
    SCOPED_TRACE(platform);
    shell_.platformId = platform;
    Answer("menu 0");
    Search("*");
    const std::string path = "\"" + std::string(kUser) + "\\" + name + "\"";
    EXPECT_EQ(
        Calls(),
        (std::vector<std::string>{
            "start " + (platform == 1 ? host::testing::OemBytes(path) : path) +
            " []"}));
    Transcript();
  }
}

TEST_F(StartMenuTest, MatchesBelowOneFolderAreShownRelativeToIt) {
  Files(kUser, {"Programs\\Games\\Solitaire.lnk", "Programs\\Tools\\Edit.lnk"});
  Files(kCommon, {"Programs\\Games\\Mines.lnk"});
  Answer("menu 2");
  Search("i");
  // All three matches lie below "\Programs", which the rows leave out. The start still needs the
  // full path, so the part cut from the folders must return through the root, here for Mines.lnk
  // in the common menu.
  EXPECT_EQ(MenuRows(), (std::vector<std::vector<std::string>>{
                            {"\\Games  Solitaire.lnk", "\\Tools  Edit.lnk",
                             "\\Games  Mines.lnk"}}));
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "start \"C:\\Menu\\All\\Programs\\Games\\Mines.lnk\" "
                         "[]"}));
}

TEST_F(StartMenuTest, F11SearchesTheRootsAgainWithTheSameFolderMask) {
  Files(kUser, {"Programs\\Games\\Solitaire.lnk", "Programs\\Tools\\Edit.lnk"});
  host::TheSettings().SetInt(IntSetting::ST_SELECT_SH_MENU_SHOWCATALOGS_MODE,
                             0);
  Answer("menu F11 0");
  Answer("menu 1");
  // Showing the first menu cuts "\Programs" from the folders and moves it to the roots. A second
  // search from those moved roots would see "\Games" and "\Tools", which "*prog*" does not match.
  // Equal rows in both menus show that it starts from the original roots.
  Search("prog", "\\e");
  const std::vector<std::string> rows{"\\Games  Solitaire.lnk",
                                      "\\Tools  Edit.lnk"};
  EXPECT_EQ(MenuRows(), (std::vector<std::vector<std::string>>{rows, rows}));
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "start \"C:\\Menu\\User\\Programs\\Tools\\Edit.lnk\" "
                         "[]"}));
}

TEST_F(StartMenuTest, ShiftEnterBrowsesAndCtrlEnterShowsTheLinkTargetsFolder) {
  Files(kUser, {"Tools\\Edit.lnk", "Tools\\Calc.lnk"});
  // This is row 1, although Calc sorts before Edit: the programs keep the order in which they were
  // added. Edit.lnk has no entry in links, so picking the wrong row would fail.
  const std::string link = "C:\\Menu\\User\\Tools\\Calc.lnk";
  shell_.links[link] = "C:\\Program Files\\Calc\\calc.exe";
  struct Case {
    const char* answer;
    const char* effect;
  };
  const Case cases[] = {
      {"menu Shift+Enter 1", "browse C:\\Program Files\\Calc"},
      {"menu Ctrl+Enter 1", "panel C:\\Program Files\\Calc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Answer(c.answer);
    Search("*");
    // The exact list shows that the link is read once, then its folder is used without the file
    // name, and the program itself is not started.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"link " + link, c.effect}));
    Transcript();
  }
}

TEST_F(StartMenuTest, AFileThatIsNoLinkChangesNothing) {
  Files(kUser, {"Tools\\Edit readme.txt"});
  // With this setting at 0 the soft masks are off; otherwise the readme would be hidden and there
  // would be no row to choose.
  host::TheSettings().SetInt(IntSetting::ST_SELECT_SH_MENU_SHOWCATALOGS_MODE,
                             0);
  for (const char* answer : {"menu Shift+Enter 0", "menu Ctrl+Enter 0"}) {
    SCOPED_TRACE(answer);
    Answer(answer);
    Search("*");
    // The attempt to read the file as a link is the sole call: when it fails, no folder is browsed
    // or shown, and the file's own folder is not used instead.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "link C:\\Menu\\User\\Tools\\Edit readme.txt"}));
    Transcript();
  }
}

TEST_F(StartMenuTest, NothingFoundOrEscEndsTheSearchWithoutAStart) {
  Files(kUser, {"Tools\\Edit.lnk"});
  // No answer is queued here because no menu may appear when nothing matches, as the empty
  // transcript confirms.
  Search("zzz");
  EXPECT_EQ(Transcript(), "");
  Answer("menu esc");
  Search("edit");
  EXPECT_TRUE(Calls().empty());
}

TEST_F(StartMenuTest, WithoutStartMenusTheWindowsDirectoryGivesTheRoots) {
  shell_.userMenu.clear();
  shell_.commonMenu.clear();
  // The folder names are spelled as byte escapes, so the encoding of this source file cannot
  // change them.
  const std::string russian =
      "\\\xC3\xEB\xE0\xE2\xED\xEE\xE5 \xEC\xE5\xED\xFE\\"
      "\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xFB";
  // Here windows_ is still empty, so neither the shell nor the Windows directory provides a root,
  // and the list is empty.
  EXPECT_TRUE(StartMenuRoots(Services()).empty());
  windows_ = "C:\\WINDOWS";
  EXPECT_EQ(StartMenuRoots(Services()),
            (std::vector<std::string>{"C:\\WINDOWS" + russian,
                                      "C:\\WINDOWS\\Start menu\\Programs"}));
  // One menu from the shell is enough to leave the Windows directory out, although windows_ is
  // still set.
  shell_.commonMenu = kCommon;
  EXPECT_EQ(StartMenuRoots(Services()), (std::vector<std::string>{kCommon}));
}

// With no user menu the common one moves up to first place in the list of roots. The started path
// shows that an entry is joined to the root it was found under and not to a fixed second place.
TEST_F(StartMenuTest, OnlyTheCommonMenuCountsAsTheFirstRoot) {
  shell_.userMenu.clear();
  Files(kCommon, {"Games\\Chess.lnk"});
  Answer("menu 0");
  Search("chess");
  EXPECT_EQ(Calls(), (std::vector<std::string>{
                         "start \"C:\\Menu\\All\\Games\\Chess.lnk\" []"}));
}

// The path may come with or without quotes, as the menu's start path has them. A target that is a
// drive root has no file name to drop and keeps its backslash, and a failed lookup leaves the
// output alone, which the preset "unchanged" reveals.
TEST(LinkTargetFolderTest, TheQuotedLinkIsReadAndItsTargetsFileNameDropped) {
  RecordingShell shell;
  shell.links["C:\\m\\a.lnk"] = "C:\\Tools\\a.exe";
  shell.links["C:\\m\\root.lnk"] = "C:\\";
  struct Case {
    const char* path;
    bool found;
    const char* folder;
  };
  const Case cases[] = {
      {"\"C:\\m\\a.lnk\"", true, "C:\\Tools"},
      {"C:\\m\\a.lnk", true, "C:\\Tools"},
      {"\"C:\\m\\root.lnk\"", true, "C:\\"},
      {"\"C:\\m\\none.lnk\"", false, "unchanged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string folder = "unchanged";
    EXPECT_EQ(LinkTargetFolder(shell, c.path, &folder), c.found);
    EXPECT_EQ(folder, c.folder);
  }
}

}  // namespace
}  // namespace tavrin::paths
