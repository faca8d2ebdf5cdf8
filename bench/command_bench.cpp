// The whole of a jump command as the user meets it: "cd:<name>" typed on the
// command line of a running stand-in host and carried out by the plugin
// module through its entry point (parse, sorted search, choice, value read,
// target resolution, panel set), over a store of 10,000 shortcuts in 1,000
// catalogs, each pointing to a directory of its own. Beside it the
// reference: "zoxide query <name>" over a zoxide database of the same
// 10,000 directories, a whole process each time. Then the cold start: a
// fresh process that loads the module, starts it (SetStartupInfo and the
// rest of the host's start) and runs the first command.
//
//   command_bench <module> <lng folder> <work folder>
//   command_bench --cold <module> <lng folder> <name>   (one cold start)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/host_core.h"
#include "core/module.h"
#include "core/platform_hooks.h"
#include "host/host_api.h"
#include "host/settings.h"
#include "store/catalog.h"
#include "store/registry/registry_access.h"

namespace {

namespace fs = std::filesystem;
using namespace tavrin;

constexpr char kRootKey[] = "Software\\TavrinCommandBench";
constexpr int kShortcuts = 10000;
constexpr int kCatalogs = 1000;
constexpr int kPerCatalog = kShortcuts / kCatalogs;
constexpr int kGroups = 10;  // top-level catalogs, the rest spread below them

std::string Padded(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%05d", n);
  return text;
}

// Catalog i: the ten groups first, then /gK/cM below them.
std::string CatalogPath(int i) {
  if (i < kGroups) return "/g" + std::to_string(i);
  return "/g" + std::to_string(i % kGroups) + "/c" + std::to_string(i);
}

// Names of one width, so that a whole name matches itself alone.
std::string ShortcutName(int n) { return "sc" + Padded(n); }
std::string DirectoryName(int n) { return "dir" + Padded(n); }

double Ms(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now() - start)
      .count();
}

// The median of several runs in milliseconds; prepare runs untimed before
// each.
double Median(
    int runs, const std::function<void()>& run,
    const std::function<void()>& prepare = [] {}) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    prepare();
    const auto start = std::chrono::steady_clock::now();
    run();
    times.push_back(Ms(start));
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Runs a program and waits for it; its exit code (-1 when it did not run).
int RunProcess(const std::vector<std::string>& args, bool quiet) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (quiet) {
      if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(126);
    }
    std::vector<char*> argv;
    for (const std::string& arg : args)
      argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A started host driving the module, the left panel on start.
struct RunningHost {
  std::unique_ptr<standin::LoadedModule> module;
  std::unique_ptr<standin::HostCore> host;
  std::string error;

  RunningHost(const std::string& modulePath, const std::string& lngFolder,
              const std::string& start) {
    module = standin::LoadedModule::Load(modulePath, &error);
    if (!module) return;
    host = std::make_unique<standin::HostCore>(lngFolder);
    host->SetRootKey(kRootKey);
    host->SetModulePath(module->Path());
    host->AttachModule(module->EntryPoints());
    host->SetPanelDirectory(standin::Side::Left, start);
    if (!host->StartModule()) error = host->TakeFailures();
  }

  // Types the command and Enter; whether the left panel went to expected.
  bool Command(const std::string& line, const std::string& expected) {
    for (char c : line) host->PressKey(static_cast<unsigned char>(c));
    host->PressKey(far::KEY_ENTER);
    host->PlayPostedKeys();
    host->TakeTranscript();
    return host->PanelAt(standin::Side::Left).directory == expected;
  }
};

void BuildStore(const std::string& directories) {
  store::DeleteKeyTree(platform::CurrentUserKey(),
                       std::string(kRootKey) + "\\Tavrin");
  host::CreateSettings(kRootKey);
  for (int c = 0; c < kCatalogs; ++c) {
    const std::string key = store::CatalogKeyPath(CatalogPath(c));
    store::CreatedRegistryKey keys(platform::CurrentUserKey(), key + "\\keys");
    for (int j = 0; j < kPerCatalog; ++j) {
      const int n = c * kPerCatalog + j;
      store::WriteTextValue(
          keys.Handle(), ShortcutName(n),
          standin::WindowsPath(directories + "/" + DirectoryName(n)));
    }
  }
}

int Cold(const std::string& modulePath, const std::string& lngFolder,
         const std::string& name, const std::string& expected) {
  RunningHost running(modulePath, lngFolder,
                      standin::WindowsPath(fs::current_path().string()));
  if (!running.host) {
    std::fprintf(stderr, "command_bench: %s\n", running.error.c_str());
    return 2;
  }
  return running.Command("cd:" + name, expected) ? 0 : 1;
}

void PrintRow(const char* operation, int size, double ours, double reference) {
  std::printf("%-28s %9d %12.3f %12.3f %7.2f\n", operation, size, ours,
              reference, ours / reference);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 6 && std::string(argv[1]) == "--cold") {
    return Cold(argv[2], argv[3], argv[4], argv[5]);
  }
  if (argc != 4) {
    std::fprintf(stderr,
                 "usage: command_bench <module> <lng folder> <work folder>\n");
    return 2;
  }
  const std::string modulePath = argv[1];
  const std::string lngFolder = argv[2];
  const fs::path work = fs::absolute(argv[3]);
  const std::string directories = (work / "dirs").string();
  const std::string zoxideData = (work / "zoxide").string();
  fs::create_directories(directories);
  fs::create_directories(zoxideData);
  setenv("_ZO_DATA_DIR", zoxideData.c_str(), 1);
  setenv("_ZO_MAXAGE", "1000000", 1);

  auto start = std::chrono::steady_clock::now();
  for (int n = 0; n < kShortcuts; ++n)
    fs::create_directory(directories + "/" + DirectoryName(n));
  {
    standin::HostCore builder(lngFolder);
    host::InitHostApi(builder.StartupInfo());
    BuildStore(directories);
  }
  std::printf("built %d shortcuts in %d catalogs in %.0f ms\n", kShortcuts,
              kCatalogs, Ms(start));
  std::fflush(stdout);

  start = std::chrono::steady_clock::now();
  for (int n = 0; n < kShortcuts; ++n) {
    if (RunProcess({"zoxide", "add", directories + "/" + DirectoryName(n)},
                   true) != 0) {
      std::fprintf(stderr, "command_bench: zoxide add failed\n");
      return 1;
    }
  }
  std::printf("built a zoxide database of %d directories in %.0f ms\n",
              kShortcuts, Ms(start));
  std::fflush(stdout);

  const int target = kShortcuts / 2 + 17;
  const std::string name = ShortcutName(target);
  const std::string expected =
      standin::WindowsPath(directories + "/" + DirectoryName(target));
  // The panel starts on the work folder, which holds two entries (the
  // directories' folder of 10,000 would cost its listing to every reset).
  const std::string base = standin::WindowsPath(work.string());

  RunningHost running(modulePath, lngFolder, base);
  if (!running.host) {
    std::fprintf(stderr, "command_bench: %s\n", running.error.c_str());
    return 1;
  }
  bool reached = true;
  const double command = Median(
      51, [&] { reached = running.Command("cd:" + name, expected) && reached; },
      [&] {
        running.host->SetPanelDirectory(standin::Side::Left, base);
        running.host->TakeTranscript();
      });
  if (!reached || running.host->HasFailures()) {
    std::fprintf(stderr, "command_bench: cd:%s did not reach %s\n%s",
                 name.c_str(), expected.c_str(),
                 running.host->TakeFailures().c_str());
    return 1;
  }

  bool found = true;
  const double zoxide = Median(51, [&] {
    found = RunProcess({"zoxide", "query", DirectoryName(target)}, true) == 0 &&
            found;
  });
  if (!found) {
    std::fprintf(stderr, "command_bench: zoxide query failed\n");
    return 1;
  }

  const std::string self = fs::canonical("/proc/self/exe").string();
  bool cold = true;
  const double coldStart = Median(21, [&] {
    cold = RunProcess({self, "--cold", modulePath, lngFolder, name, expected},
                      false) == 0 &&
           cold;
  });
  if (!cold) {
    std::fprintf(stderr, "command_bench: a cold start did not reach %s\n",
                 expected.c_str());
    return 1;
  }

  std::printf("\n%-28s %9s %12s %12s %7s\n", "operation", "shortcuts",
              "ours ms", "zoxide ms", "ratio");
  PrintRow(("cd:" + name).c_str(), kShortcuts, command, zoxide);
  PrintRow("cold start, first command", kShortcuts, coldStart, zoxide);
  return 0;
}
