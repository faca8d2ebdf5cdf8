// The shell service keeps one contract natively and under Wine: links made
// as the platform's own link files (.lnk through IShellLinkA, .desktop
// entries) name their target, programs start with their parameters as an
// argument list, and folders reach the file browser as one argument. What
// starts is the recording launcher, so every start can be read back from
// its record.
#include "platform/shell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fixture_folder.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/link_files.h"

namespace tavrin::platform {
namespace {

using testing::FixtureFolder;
using testing::Native;

void SetVariable(const std::string& name, const std::string& value) {
#ifdef _WIN32
  _putenv_s(name.c_str(), value.c_str());
#else
  setenv(name.c_str(), value.c_str(), 1);
#endif
}

// The world of the suite, set up before the shell is first used: the
// record file of the launcher and, natively, the desktop's default folder
// browser, which is the launcher too (GIO reads that choice once).
class ShellWorld : public ::testing::Environment {
 public:
  void SetUp() override {
    folder_ = std::make_unique<FixtureFolder>("tavrin-shell");
    record_ = folder_->Posix() + "/record";
    SetVariable("TAVRIN_RECORD", record_);
#ifndef _WIN32
    folder_->MakeDirectory("config");
    folder_->MakeDirectory("handlers/applications");
    std::ofstream(folder_->Posix() + "/config/mimeapps.list")
        << "[Default Applications]\ninode/directory=tavrin-browser.desktop\n";
    std::ofstream(folder_->Posix() +
                  "/handlers/applications/tavrin-browser.desktop")
        << "[Desktop Entry]\nType=Application\nName=Browser\n"
        << "MimeType=inode/directory;\nExec=" << TAVRIN_RECORDER << " %U\n";
    SetVariable("XDG_CONFIG_HOME", folder_->Posix() + "/config");
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    SetVariable("XDG_DATA_DIRS", std::string(dirs != nullptr ? dirs : "") +
                                     ":" + folder_->Posix() + "/handlers");
#endif
  }
  void TearDown() override { folder_.reset(); }

  static const std::string& Record() { return record_; }
  static const FixtureFolder& Folder() { return *folder_; }

 private:
  static inline std::unique_ptr<FixtureFolder> folder_;
  static inline std::string record_;
};

::testing::Environment* const kWorld =
    ::testing::AddGlobalTestEnvironment(new ShellWorld);

// The recording launcher in the form the shell takes paths.
std::string Recorder() {
#ifdef _WIN32
  return TAVRIN_RECORDER;
#else
  return testing::OnDriveZ(TAVRIN_RECORDER);
#endif
}

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseOemFileApis();  // as the host does
    std::remove(Native(ShellWorld::Record()).string().c_str());
  }

  // The record's lines once it holds count of them; the launches do not
  // wait for what they start, so the record is read until the lines are
  // there (or it is plain that they will not come).
  static std::vector<std::string> RecordedLines(std::size_t count) {
    std::vector<std::string> lines;
    for (int attempt = 0; attempt < 400; ++attempt) {
      lines.clear();
      std::ifstream in(Native(ShellWorld::Record()));
      std::string line;
      while (std::getline(in, line)) lines.push_back(line);
      if (lines.size() >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return lines;
  }

  // A link of this platform's kind to the recorder, below the fixture.
  static std::string MakeLink(const std::string& name) {
    const std::string link =
        ShellWorld::Folder().Windows() + "\\" + name + LinkFileSuffix();
    EXPECT_TRUE(MakeLinkFile(AnsiText(link), AnsiText(Recorder()))) << link;
    return link;
  }

  const Shell& shell_ = SystemShell();
};

TEST_F(ShellTest, ALinkNamesItsTargetAndOtherFilesNameNone) {
  const std::string link = MakeLink("Recorder link");
  AnsiText target("unchanged");
  ASSERT_TRUE(shell_.LinkTargetPath(AnsiText(link), &target));
  EXPECT_EQ(CompareAnsiNoCase(target.str(), Recorder()), 0) << target;

  ShellWorld::Folder().MakeFile("plain.txt");
  const std::string plain = ShellWorld::Folder().Windows() + "\\plain.txt";
  const std::string missing =
      ShellWorld::Folder().Windows() + "\\none" + LinkFileSuffix();
  for (const std::string& path : {plain, missing}) {
    SCOPED_TRACE(path);
    target = AnsiText("unchanged");
    EXPECT_FALSE(shell_.LinkTargetPath(AnsiText(path), &target));
    EXPECT_EQ(target.str(), "unchanged");
  }
}

TEST_F(ShellTest, AStartedLinkGetsTheParametersAsItsArguments) {
  const std::string link = MakeLink("Started");
  shell_.StartProgram(AnsiText("\"" + link + "\""),
                      AnsiText("one \"two words\" C:\\dir"));
  EXPECT_EQ(RecordedLines(1),
            (std::vector<std::string>{"tavrin-recorder \"one\" \"two words\" "
                                      "\"C:\\dir\""}));
}

TEST_F(ShellTest, AFolderReachesTheBrowserAsOneArgumentAndAQuoteStopsIt) {
  ShellWorld::Folder().MakeDirectory("with space");
#ifndef _WIN32
  // Linux lets a folder hold a quote; the browser must not get it either.
  ShellWorld::Folder().MakeDirectory("with\"quote");
#endif
  const std::string folder = ShellWorld::Folder().Windows() + "\\with space";
#ifdef _WIN32
  const std::string expected = "explorer \"" + folder + "\"";
#else
  const std::string expected =
      "tavrin-recorder \"" + ShellWorld::Folder().Posix() + "/with space\"";
#endif
  // The folder with the quote goes first: had it started, its line would
  // be in the record by the time the later starts have written theirs.
  shell_.OpenFolderForBrowsing(
      AnsiText(ShellWorld::Folder().Windows() + "\\with\"quote"));
  shell_.OpenFolderForBrowsing(AnsiText(folder));
  ASSERT_EQ(RecordedLines(1).size(), 1u);
  shell_.OpenFolderForBrowsing(AnsiText(folder));
  EXPECT_EQ(RecordedLines(2), (std::vector<std::string>{expected, expected}));
}

#ifdef _WIN32
// The current directory, back to what it was when the holder goes.
class CurrentDirectoryHolder {
 public:
  explicit CurrentDirectoryHolder(const std::filesystem::path& directory)
      : saved_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
  }
  ~CurrentDirectoryHolder() {
    std::error_code error;
    std::filesystem::current_path(saved_, error);
  }
  CurrentDirectoryHolder(const CurrentDirectoryHolder&) = delete;
  CurrentDirectoryHolder& operator=(const CurrentDirectoryHolder&) = delete;

 private:
  std::filesystem::path saved_;
};

// The host's current directory follows the folder the user browses, so an
// explorer.exe put there must not run: the browser is the Windows
// directory's (in the run's prefix the recording launcher), and the program
// planted in the current directory would leave its mark there.
TEST_F(ShellTest, TheBrowserIsTheWindowsDirectorysNotOneInTheCurrentFolder) {
  ShellWorld::Folder().MakeDirectory("planted");
  const std::string planted = ShellWorld::Folder().Posix() + "/planted";
  std::filesystem::copy_file(TAVRIN_MARKER, Native(planted + "/explorer.exe"));
  const std::string folder = ShellWorld::Folder().Windows() + "\\planted";
  {
    const CurrentDirectoryHolder current(Native(planted));
    shell_.OpenFolderForBrowsing(AnsiText(folder));
    EXPECT_EQ(RecordedLines(1),
              (std::vector<std::string>{"explorer \"" + folder + "\""}));
  }
  EXPECT_FALSE(std::filesystem::exists(Native(planted + "/marker-ran")));
}
#endif

TEST_F(ShellTest, StartMenusAreExistingFoldersOrNone) {
  for (StartMenu which : {StartMenu::User, StartMenu::Common}) {
    AnsiText folder("unchanged");
    if (shell_.StartMenuFolder(which, &folder)) {
      // Fixture folders are named in ASCII, the same in both pages.
      EXPECT_TRUE(PathExists(OemText(folder.str() + "\\"))) << folder;
    } else {
      EXPECT_EQ(folder.str(), "unchanged");
    }
  }
}

TEST_F(ShellTest, ThePlatformIsOfTheWindowsNtFamily) {
  EXPECT_EQ(shell_.PlatformId(), 2u);
}

}  // namespace
}  // namespace tavrin::platform
