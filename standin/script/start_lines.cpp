/*
 * Carries out three kinds of scenario line about the Start menu and started programs. Fixture
 * folders are made and handed over as Start menus, through the registry on Windows and through an
 * environment variable elsewhere; links are made that lead to the recording launcher; and what was
 * recorded is compared with the expected lines. The functions keep no state of their own: settings
 * and comparisons go through the ScenarioRun, while the launcher's path and the record come from
 * StartRecord::Process(). A step that fails leaves through Throw.
 */
#include "script/start_lines.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/platform_hooks.h"
#include "core/start_record.h"
#include "platform/code_page.h"
#include "platform/link_files.h"
#include "platform/registry.h"
#include "script/registry_tools.h"
#include "script/scenario_error.h"

namespace standin {

namespace {

namespace fs = std::filesystem;

void MakeFolders(const std::string& localPath) {
  std::error_code ec;
  // A folder that is already there sets no error, so several lines may name the same one.
  fs::create_directories(fs::u8path(localPath), ec);
  if (ec) Throw("cannot make the folder: " + ec.message());
}

// A Windows-form path of the scenario (UTF-8) in the ANSI page, as the
// shell calls take it.
tavrin::platform::AnsiText Ansi(ScenarioRun& run, const std::string& utf8) {
  tavrin::platform::AnsiText ansi;
  if (!tavrin::platform::ConvertOemToAnsi(
          tavrin::platform::OemText(run.Oem(utf8)), &ansi))
    Throw("the path cannot be converted: " + utf8);
  return ansi;
}

#ifdef _WIN32
// The shell takes its Start menus from the user shell folders of the
// registry; what is written there is put back after the scenario.
void PointStartMenu(ScenarioRun& run, const std::string& key,
                    const std::string& name, const std::string& folder) {
  RegPath path;
  if (!ParseRegPath(key, &path)) Throw("not a registry key: " + key);
  // Must come before WriteValue, since the value standing now is the one to put back.
  run.Registry().RememberOutsideWrite(path, &name);
  const std::string text = run.Oem(folder);
  std::vector<std::uint8_t> data(text.begin(), text.end());
  // Registry strings are stored with their closing zero, so a folder of 10 bytes is written as 11.
  data.push_back(0);
  const tavrin::platform::RegStatus status =
      WriteValue(path, name, tavrin::platform::kRegExpandSz, data);
  if (status != tavrin::platform::kRegSuccess)
    Throw("cannot point the Start menu there: " + StatusText(status));
}
#endif

}  // namespace

void UseStartMenus(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 2, 3);
  const std::string user = run.Arg(line, 1, "user Start menu");
  MakeFolders(run.FixturePath(line, 1));
  std::string common;
  // The count includes the command word at index 0, so three words mean that the common folder was
  // given.
  if (line.words.size() == 3) {
    common = run.Arg(line, 2, "common Start menu");
    MakeFolders(run.FixturePath(line, 2));
  }
#ifdef _WIN32
  const std::string folders =
      "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\"
      "User Shell Folders";
  PointStartMenu(run, "HKCU" + folders, "Start Menu", user);
  // A folder that does not exist stands for no common Start menu.
  PointStartMenu(run, "HKLM" + folders, "Common Start Menu",
                 common.empty() ? user + "\\..\\no common Start menu" : common);
#else
  // One variable carries both folders with the user's first: /a and /b give "/a:/b", and /a alone
  // gives "/a".
  std::string value = LocalPath(user);
  if (!common.empty()) value += ":" + LocalPath(common);
  run.SetEnvironment("TAVRIN_STARTMENU", value, false);
#endif
}

void MakeProgram(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 2, 3);
  const std::string& recorder = StartRecord::Process().Recorder();
  if (recorder.empty()) Throw("the recording launcher was not found");
  const std::string linkLocal = run.FixturePath(line, 1);
  // The link's parent folders are made first, so a link may lie in a subfolder that no earlier
  // line has made.
  MakeFolders(fs::u8path(linkLocal).parent_path().u8string());
  std::string target = WindowsPath(recorder);
  if (line.words.size() == 3) {
    const std::string programLocal = run.FixturePath(line, 2);
    MakeFolders(fs::u8path(programLocal).parent_path().u8string());
    std::error_code ec;
    // Overwriting lets a later line name the same program again.
    fs::copy_file(fs::u8path(recorder), fs::u8path(programLocal),
                  fs::copy_options::overwrite_existing, ec);
    if (ec) Throw("cannot make the program: " + ec.message());
    target = run.Arg(line, 2, "program");
  }
  const std::string link =
      run.Arg(line, 1, "link") + tavrin::platform::LinkFileSuffix();
  if (!tavrin::platform::MakeLinkFile(Ansi(run, link), Ansi(run, target)))
    Throw("cannot make the link " + link);
}

void CheckStarted(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 2, 2);
  const StartRecord& record = StartRecord::Process();
  std::string actual;
  for (const std::string& started : record.Lines(line.expected.size())) {
    actual += started + "\n";
  }
  // Emptied before the comparison, so that a mismatch does not leave these starts behind for the
  // next check.
  record.Clear();
  ScenarioLine sorted = line;
  // Expansion comes before sorting because it can change the order: a line that begins with %
  // sorts before letters, but its expanded text may not.
  for (std::string& expected : sorted.expected) expected = run.Expand(expected);
  std::sort(sorted.expected.begin(), sorted.expected.end());
  run.Compare(sorted, "the programs started", actual);
}

}  // namespace standin
