// tavrin-host: the stand-in host's scripted face.
//
//   tavrin-host run [--calls] --module <module> <scenario files...>
//
// --calls: "show screen" and "show drawn" lines print the host calls of the
// last action too.
//
// Plays every scenario of the files against the module, one result line per
// scenario, then "N passed, M failed"; exit code 0 only when none failed. A
// registry that cannot be used is named once on the error output.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "core/platform_hooks.h"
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

int Usage() {
  std::cerr << "usage: tavrin-host run [--calls] --module <module> <scenario files...>\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // As the real host does at start: file functions take OEM names.
  tavrin::platform::UseOemFileApis();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] != "run") return Usage();
  standin::RunOptions options;
  std::vector<std::string> files;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--module" && i + 1 < args.size()) {
      options.modulePath = standin::ArgumentPath(args[++i]);
    } else if (args[i] == "--calls") {
      options.showCalls = true;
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
