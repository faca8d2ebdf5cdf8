// tavrin-host: the stand-in host's scripted face.
//
//   tavrin-host run --module <module> [--keep-plugin-tree] [--calls] [--marks]
//                   <scenario files...>
//   tavrin-host --help
//
// --calls: "show screen" and "show drawn" lines print the host calls of the
// last action too; --marks: they show a terminal the screen's marks (the
// cursor in reverse video, hot keys underlined, marked items in bold).
//
// Plays every scenario of the files against the module, one result line per
// scenario, then "N passed, M failed"; exit code 0 only when none failed. A
// module that cannot be loaded and a registry that cannot be used are named
// once on the error output.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "core/module.h"
#include "core/platform_hooks.h"
#include "core/start_record.h"
#include "platform/file_system.h"
#include "platform/registry.h"
#include "script/runner.h"
#include "script/scenario.h"

namespace {

// A scenario file as result lines name it: its folder and file name.
std::string ShownName(const std::string& path) {
  const std::size_t last = path.find_last_of("\\/");
  if (last == std::string::npos) return path;
  const std::size_t before =
      last == 0 ? std::string::npos : path.find_last_of("\\/", last - 1);
  std::string shown = path.substr(before == std::string::npos ? 0 : before + 1);
  for (char& c : shown) {
    if (c == '\\') c = '/';
  }
  return shown;
}

constexpr const char kUsage[] =
    "usage: tavrin-host run --module <module> [--keep-plugin-tree] [--calls]\n"
    "                       [--marks]\n"
    "                       <scenario files...>\n"
    "       tavrin-host --help\n";

// What --help prints: the usage, then every environment variable that the
// host and the platform stand-ins it runs the module over read.
constexpr const char kHelp[] =
    "\n"
    "Plays the scenarios of the files (format: standin/SCENARIOS.md) against\n"
    "the module, one result line each, then \"N passed, M failed\". Exit code\n"
    "0 when none failed, 1 when one failed or none ran, 2 for a wrong\n"
    "command line. scripts/scenario runs it with a throw-away registry.\n"
    "--keep-plugin-tree leaves the plugin's registry tree as the scenarios\n"
    "left it, for a program that reads it afterwards. --calls adds the host\n"
    "calls of the last action under every \"show screen\" and \"show drawn\";\n"
    "--marks shows their cursor, hot keys and marked items to a terminal.\n"
    "\n"
    "Environment:\n"
    "  TAVRIN_FIXTURE_ROOT  the folder the scenarios' fixtures are made in\n"
    "                       (%FIXTURE%), emptied before each scenario;\n"
    "                       unset: a new temporary folder for each\n"
    "  TMPDIR               where temporary folders are made (Linux; /tmp\n"
    "                       when unset); under Windows TEMP and TMP\n"
    "The Linux build only (its stand-ins of the Windows services):\n"
    "  TAVRIN_REGISTRY      the registry stand-in's file; unset:\n"
    "                       $XDG_DATA_HOME/tavrin/registry.db, else\n"
    "                       $HOME/.local/share/tavrin/registry.db\n"
    "  TAVRIN_CODEPAGES     the OEM and ANSI code pages, as \"866,1251\";\n"
    "                       unset: from LC_ALL, LC_CTYPE or LANG (a Russian\n"
    "                       locale gives 866,1251, any other 437,1252)\n"
    "  TAVRIN_DRIVES        the drive table of the file stand-in, as\n"
    "                       \"Z=/,D:cdrom=/media/cd\" (Z: is / when unset);\n"
    "                       a scenario's drive lines add to it\n"
    "  TAVRIN_STARTMENU     the user's and the common Start menu folders,\n"
    "                       as \"USER:COMMON\"; unset: the applications\n"
    "                       folders of $XDG_DATA_HOME (else\n"
    "                       $HOME/.local/share) and of $XDG_DATA_DIRS\n"
    "  XDG_DATA_HOME, XDG_DATA_DIRS, HOME  as above; the host adds its own\n"
    "                       folder browser to XDG_DATA_DIRS and sets\n"
    "                       XDG_CONFIG_HOME for what the module starts\n"
    "Set by the host for what the module starts: TAVRIN_RECORD, the file\n"
    "in which tavrin-recorder notes each start.\n";

int Usage() {
  std::cerr << kUsage << "(tavrin-host --help tells more)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // As the real host does at start: file functions take OEM names.
  tavrin::platform::UseOemFileApis();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage << kHelp;
    return 0;
  }
  if (args.empty() || args[0] != "run") return Usage();
  standin::RunOptions options;
  std::vector<std::string> files;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--module" && i + 1 < args.size()) {
      options.modulePath = standin::ArgumentPath(args[++i]);
    } else if (args[i] == "--keep-plugin-tree") {
      options.keepPluginTree = true;
    } else if (args[i] == "--calls") {
      options.showCalls = true;
    } else if (args[i] == "--marks") {
      options.showMarks = true;
    } else if (args[i].rfind("--", 0) == 0) {
      return Usage();
    } else {
      files.push_back(args[i]);
    }
  }
  if (options.modulePath.empty() || files.empty()) return Usage();
  std::string root;
  if (standin::GetEnvironmentValue("TAVRIN_FIXTURE_ROOT", &root) &&
      !root.empty()) {
    options.fixtureRoot = standin::ArgumentPath(root);
  }

  // Nothing the module starts may start for real, from its first load on.
  standin::StartRecord::Process();
  // A module that cannot be loaded is named once, with the reason, and no
  // scenario is played: each would fail the same way.
  std::string loadError;
  if (!standin::LoadedModule::Load(options.modulePath, &loadError)) {
    std::cerr << "tavrin-host: the module cannot be loaded: " << loadError
              << "\n";
    return 1;
  }

  // A registry that cannot be used is named once, with the reason; the
  // scenarios still run, against a registry that holds nothing.
  const char* unusable = tavrin::platform::RegistryOpenError();
  if (*unusable != '\0') std::cerr << "tavrin-host: " << unusable << "\n";

  int passed = 0, failed = 0, skipped = 0;
  for (const std::string& file : files) {
    std::vector<standin::Scenario> scenarios;
    std::string error;
    if (!standin::ReadScenarioFile(standin::ArgumentPath(file), ShownName(file),
                                   &scenarios, &error)) {
      std::cout << "FAIL " << error << "\n";
      ++failed;
      continue;
    }
    if (scenarios.empty()) {
      std::cout << "FAIL " << ShownName(file) << ": holds no scenario\n";
      ++failed;
    }
    for (const standin::Scenario& scenario : scenarios) {
      switch (standin::RunScenario(scenario, options, std::cout)) {
        case standin::Outcome::Passed:
          ++passed;
          break;
        case standin::Outcome::Failed:
          ++failed;
          break;
        case standin::Outcome::Skipped:
          ++skipped;
          break;
      }
      std::cout.flush();
    }
  }
  if (skipped) std::cout << skipped << " skipped\n";
  std::cout << passed << " passed, " << failed << " failed\n";
  return failed == 0 && passed + skipped > 0 ? 0 : 1;
}
