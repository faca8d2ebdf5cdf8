// The Start-menu search over the system: fixture folders as the platform's
// Start menus with links of its own kind to the recording launcher, the
// platform's shell starting and opening (recorded, nothing real starts), and
// the host's active panel for Ctrl+Enter.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "../host/host_fixture.h"
#include "../host/page_bytes.h"
#include "core/platform_hooks.h"
#include "core/start_record.h"
#include "host/host_api.h"
#include "paths/start_menu.h"
#include "platform/link_files.h"
#include "script/registry_tools.h"

namespace tavrin::paths {
namespace {

namespace fs = std::filesystem;

// The folder of a path in Windows form.
std::string FolderOf(const std::string& path) {
  // The cut drops the last backslash too: "C:\a\b.exe" gives "C:\a". A text without a backslash
  // comes back whole, as substr then runs to the end.
  return path.substr(0, path.find_last_of('\\'));
}

// SetUp builds one link, Recorder, in the user menu's Tools folder and points it at the recording
// launcher. The tests queue a menu key, run Search, and then read the effect from the start record
// or the host's transcript.
class StartMenuSystemTest : public host::testing::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    ASSERT_FALSE(record_.Recorder().empty());
    folder_ = standin::MakeScratchFolder("tavrin-startmenu-");
    ASSERT_FALSE(folder_.empty());
    windows_ = standin::WindowsPath(folder_);
    fs::create_directories(fs::u8path(folder_ + "/user/Tools"));
    fs::create_directories(fs::u8path(folder_ + "/common"));
    // The menus are redirected before a search runs, so the walk covers the scratch folders and
    // not the machine's own Start menus. The common one stays empty, which leaves the link as the
    // sole match for "record".
    UseStartMenus(windows_ + "\\user", windows_ + "\\common");
    recorder_ = standin::WindowsPath(record_.Recorder());
    ASSERT_TRUE(platform::MakeLinkFile(
        platform::AnsiText(windows_ + "\\user\\Tools\\Recorder" +
                           platform::LinkFileSuffix()),
        platform::AnsiText(recorder_)));
    // The record belongs to the process and not to the test, so lines left by an earlier test
    // would otherwise be counted here.
    record_.Clear();
  }
  void TearDown() override {
#ifndef _WIN32
    unsetenv("TAVRIN_STARTMENU");
#endif
    // The error_code overload reports a failed removal without throwing, so HostTest::TearDown
    // still runs.
    std::error_code ec;
    fs::remove_all(fs::u8path(folder_), ec);
    HostTest::TearDown();
  }

  // Natively the folders named in $TAVRIN_STARTMENU; under Wine the user
  // shell folders of the run's own prefix.
  static void UseStartMenus(const std::string& user,
                            const std::string& common) {
#ifdef _WIN32
    const std::string key =
        "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\"
        "User Shell Folders";
    // Each entry joins a key path and a value name with a bar; the loop splits them there, since
    // the value names contain spaces and the paths contain backslashes.
    const std::pair<std::string, std::string> values[] = {
        {"HKCU" + key + "|Start Menu", user},
        { "HKLM" + key + "|Common Start Menu",
          common }};
    for (const auto& [where, folder] : values) {
      standin::RegPath path;
      const std::size_t bar = where.find('|');
      ASSERT_TRUE(standin::ParseRegPath(where.substr(0, bar), &path));
      std::vector<std::uint8_t> data(folder.begin(), folder.end());
      data.push_back(0);
      ASSERT_EQ(standin::WriteValue(path, where.substr(bar + 1),
                                    platform::kRegExpandSz, data),
                platform::kRegSuccess);
    }
#else
    // The variable lists local paths separated by a colon, the user's menu first, so the Windows
    // forms are converted back before they are joined.
    setenv(
        "TAVRIN_STARTMENU",
        (standin::LocalPath(user) + ":" + standin::LocalPath(common)).c_str(),
        1);
#endif
  }

  void Search(const std::string& name) {
    grammar::ParsedCommand command;
    command.Code = grammar::CommandCode::StartMenu;
    command.NamePart = name;
    // Without a services argument the search uses the platform's own shell, file system and panel,
    // which is what these tests are after.
    SearchStartMenu(command);
  }

  const standin::StartRecord& record_ = standin::StartRecord::Process();
  std::string folder_;
  std::string windows_;
  std::string recorder_;
};

TEST_F(StartMenuSystemTest, EnterStartsTheLinkWithTheParameters) {
  Answer("menu 0");
  // The first space ends the name: "record" finds the link and the rest goes to the program. The
  // recorded line shows the quoted "two words" arriving as one argument.
  Search("record one \"two words\"");
  EXPECT_EQ(
      record_.Lines(1),
      (std::vector<std::string>{"tavrin-recorder \"one\" \"two words\""}));
}

TEST_F(StartMenuSystemTest, ShiftEnterOpensTheTargetsFolderForBrowsing) {
  Answer("menu Shift+Enter 0");
  // What opens is the launcher's own folder, read from the link, and not the Tools folder that
  // holds the link.
  Search("record");
#ifdef _WIN32
  const std::string expected = "explorer \"" + FolderOf(recorder_) + "\"";
#else
  const std::string local = standin::LocalPath(FolderOf(recorder_));
  const std::string expected = "tavrin-recorder \"" + local + "\"";
#endif
  EXPECT_EQ(record_.Lines(1), (std::vector<std::string>{expected}));
}

TEST_F(StartMenuSystemTest, CtrlEnterShowsTheTargetsFolderInTheActivePanel) {
  Answer("menu Ctrl+Enter 0");
  Search("record");
  const std::string transcript = Transcript();
  // The transcript also contains the menu, so the command is searched for within it. The folder is
  // compared in OEM bytes, the form in which the host receives it.
  EXPECT_NE(
      transcript.find("Control(active, SETPANELDIR, \"" +
                      host::testing::OemBytes(FolderOf(recorder_)) + "\")"),
      std::string::npos)
      << transcript;
  // Ctrl+Enter stays inside the host: no program is started and no folder is opened outside it.
  EXPECT_TRUE(record_.Lines(0).empty());
}

}  // namespace
}  // namespace tavrin::paths
