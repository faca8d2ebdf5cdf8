// The whole of a jump command as the user meets it: "cd:<name>" typed on the
// command line of a running stand-in host and carried out by the plugin
// module through its entry point (parse, sorted search, choice, value read,
// target resolution, panel set), over stores of 10,000 and 100,000
// shortcuts in a tenth as many catalogs, each pointing to a directory of its
// own. Beside it the reference: "zoxide query <name>" over a zoxide database
// of the same directories (imported in one go), a whole process each time.
// Then the cold start: a fresh process that loads the module, starts it
// (SetStartupInfo and the rest of the host's start) and runs the first
// command. Each run is checked: the panel must reach the shortcut's
// directory and zoxide must print that same directory.
//
//   command_bench <module> <lng folder> <work folder> [largest size]
//   command_bench --cold <module> <lng folder> <name> <expected directory>
//                 <start folder>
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
#include <tuple>
#include <vector>

#include "core/host_core.h"
#include "core/module.h"
#include "core/platform_hooks.h"
#include "host/host_api.h"
#include "host/settings.h"
#include "registry/registry_access.h"
#include "store/catalog.h"
#include "timing.h"

namespace {

namespace fs = std::filesystem;
using namespace tavrin;

constexpr char kRootKey[] = "Software\\TavrinCommandBench";
constexpr int kPerCatalog = 10;
constexpr int kGroups = 10;  // top-level catalogs, the rest spread below them

std::string Padded(int n) {
  char text[16];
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

// Runs a program and waits for it; its exit code (-1 when it did not run).
// With output, its standard output is kept there; else it goes to
// /dev/null.
int RunProcess(const std::vector<std::string>& args, std::string* output) {
  int pipeEnds[2];
  if (output != nullptr && pipe(pipeEnds) != 0) return -1;
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (output != nullptr) {
      dup2(pipeEnds[1], STDOUT_FILENO);
      close(pipeEnds[0]);
      close(pipeEnds[1]);
    } else if (std::freopen("/dev/null", "w", stdout) == nullptr) {
      _exit(126);
    }
    std::vector<char*> argv;
    for (const std::string& arg : args)
      argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  if (output != nullptr) {
    close(pipeEnds[1]);
    output->clear();
    char buffer[4096];
    ssize_t got;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
      output->append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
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

void BuildStore(int shortcuts, const std::string& directories) {
  registry::DeleteKeyTree(platform::CurrentUserKey(),
                          std::string(kRootKey) + "\\Tavrin");
  host::CreateSettings(kRootKey);
  for (int c = 0; c < shortcuts / kPerCatalog; ++c) {
    const std::string key = store::CatalogKeyPath(CatalogPath(c));
    registry::CreatedRegistryKey keys(platform::CurrentUserKey(),
                                      key + "\\keys");
    for (int j = 0; j < kPerCatalog; ++j) {
      const int n = c * kPerCatalog + j;
      registry::WriteTextValue(
          keys.Handle(), ShortcutName(n),
          standin::WindowsPath(directories + "/" + DirectoryName(n)));
    }
  }
}

// A zoxide database of the directories, imported from a file in the format
// zoxide imports ("path|rank|time" lines).
bool BuildZoxide(int shortcuts, const std::string& directories,
                 const fs::path& work) {
  const fs::path list = work / "z-import";
  {
    std::FILE* out = std::fopen(list.c_str(), "w");
    if (out == nullptr) return false;
    for (int n = 0; n < shortcuts; ++n) {
      std::fprintf(out, "%s/%s|1|1700000000\n", directories.c_str(),
                   DirectoryName(n).c_str());
    }
    std::fclose(out);
  }
  fs::remove_all(work / "zoxide");
  fs::create_directories(work / "zoxide");
  return RunProcess({"zoxide", "import", list.string()}, nullptr) == 0;
}

int Cold(const std::string& modulePath, const std::string& lngFolder,
         const std::string& name, const std::string& expected,
         const std::string& start) {
  RunningHost running(modulePath, lngFolder, start);
  if (!running.host) {
    std::fprintf(stderr, "command_bench: %s\n", running.error.c_str());
    return 2;
  }
  return running.Command("cd:" + name, expected) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // The host's current folder follows its active panel, so every path is
  // made absolute first.
  if (argc == 7 && std::string(argv[1]) == "--cold") {
    return Cold(fs::absolute(argv[2]).string(), fs::absolute(argv[3]).string(),
                argv[4], argv[5], argv[6]);
  }
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr,
                 "usage: command_bench <module> <lng folder> <work folder> "
                 "[largest size]\n");
    return 2;
  }
  const std::string modulePath = fs::absolute(argv[1]).string();
  const std::string lngFolder = fs::absolute(argv[2]).string();
  const fs::path work = fs::absolute(argv[3]);
  const int largest = argc == 5 ? std::atoi(argv[4]) : 100000;
  const std::string self = fs::canonical("/proc/self/exe").string();
  setenv("_ZO_DATA_DIR", (work / "zoxide").c_str(), 1);
  setenv("_ZO_MAXAGE", "100000000", 1);

  std::vector<bench::Row> rows;
  for (int size : {10000, 100000}) {
    if (size > largest) break;
    const std::string directories =
        (work / ("dirs" + std::to_string(size))).string();
    auto start = std::chrono::steady_clock::now();
    fs::create_directories(directories);
    for (int n = 0; n < size; ++n)
      fs::create_directory(directories + "/" + DirectoryName(n));
    {
      standin::HostCore builder(lngFolder);
      host::InitHostApi(builder.StartupInfo());
      BuildStore(size, directories);
    }
    if (!BuildZoxide(size, directories, work)) {
      std::fprintf(stderr, "command_bench: zoxide import failed\n");
      return 1;
    }
    std::printf(
        "built %d shortcuts in %d catalogs and zoxide's database in "
        "%.0f ms\n",
        size, size / kPerCatalog, Ms(start));
    std::fflush(stdout);

    const int target = size / 2 + 17;
    const std::string name = ShortcutName(target);
    const std::string directory = directories + "/" + DirectoryName(target);
    const std::string expected = standin::WindowsPath(directory);
    // The panel starts on the work folder, which holds few entries (the
    // directories' folder would cost its listing to every reset).
    const std::string base = standin::WindowsPath(work.string());

    RunningHost running(modulePath, lngFolder, base);
    if (!running.host) {
      std::fprintf(stderr, "command_bench: %s\n", running.error.c_str());
      return 1;
    }
    bool reached = true;
    bool found = true;
    std::string output;
    const auto zoxideQuery = [&] {
      found = RunProcess({"zoxide", "query", DirectoryName(target)}, &output) ==
                  0 &&
              output == directory + "\n" && found;
    };
    bench::Row command;
    command.operation = "cd:" + name;
    command.size = size;
    std::tie(command.ours, command.reference) = bench::MedianTimesInTurns(
        [&] { reached = running.Command("cd:" + name, expected) && reached; },
        zoxideQuery,
        [&] {
          running.host->SetPanelDirectory(standin::Side::Left, base);
          running.host->TakeTranscript();
        });
    reached = reached && !running.host->HasFailures();
    if (!reached) {
      std::fprintf(stderr, "command_bench: cd:%s did not reach %s\n%s",
                   name.c_str(), expected.c_str(),
                   running.host->TakeFailures().c_str());
    }

    bool cold = true;
    bench::Row coldRow;
    coldRow.operation = "cold start, first command";
    coldRow.size = size;
    std::tie(coldRow.ours, coldRow.reference) = bench::MedianTimesInTurns(
        [&] {
          cold = RunProcess({self, "--cold", modulePath, lngFolder, name,
                             expected, base},
                            nullptr) == 0 &&
                 cold;
        },
        zoxideQuery);
    if (!found) {
      std::fprintf(stderr, "command_bench: zoxide query gave %s, not %s\n",
                   output.c_str(), directory.c_str());
    }
    command.checked = reached && found;
    rows.push_back(command);
    coldRow.checked = cold && found;
    if (!cold) {
      std::fprintf(stderr, "command_bench: a cold start did not reach %s\n",
                   expected.c_str());
    }
    rows.push_back(coldRow);
    fs::remove_all(directories);
  }

  std::printf("\nTimes are medians; the reference is zoxide query.\n");
  bench::PrintHeader("shortcuts", "ours ms", "zoxide ms");
  return bench::PrintRows(rows) ? 0 : 1;
}
