// Times the directory search by mask on a tree of 100,000 directories (up
// to eight levels deep) made in a temporary folder: a mask expansion and a
// sub-path search that cover the whole tree, each against one
// single-threaded readdir pass over the same tree and against
// find <root> -type d -iname <mask>. For comparison it also times the walk
// as first described, which lists every directory twice (once to match,
// once to descend).
//
// Usage: mask_bench [number of directories, default 100000]
// The tree lives below $TMPDIR (or /tmp) and is removed when done.
#include <dirent.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/host_core.h"
#include "host/host_api.h"
#include "paths/mask_search.h"
#include "platform/directory_listing.h"

extern char** environ;

namespace {

using namespace tavrin;
namespace fs = std::filesystem;

constexpr int kMaxDepth = 8;
const char* const kWords[] = {"src", "Bin",   "docs", "lib",  "Test",
                              "tmp", "build", "Data", "misc", "old"};

// Makes `count` directories below root, breadth first with three to six
// children each, so that no directory lies deeper than kMaxDepth.
int MakeTree(const std::string& root, int count) {
  struct Pending {
    std::string path;
    int depth;
  };
  std::deque<Pending> queue{{root, 0}};
  int made = 0;
  unsigned seed = 12345;
  while (made < count && !queue.empty()) {
    const Pending parent = queue.front();
    queue.pop_front();
    if (parent.depth == kMaxDepth) continue;
    seed = seed * 1103515245u + 12345u;
    const int children = 3 + static_cast<int>((seed >> 16) % 4);
    for (int i = 0; i < children && made < count; ++i) {
      const std::string path =
          parent.path + "/" + kWords[(made + i) % 10] + std::to_string(made);
      if (mkdir(path.c_str(), 0755) != 0) return made;
      queue.push_back({path, parent.depth + 1});
      ++made;
    }
  }
  return made;
}

// One readdir pass: every directory opened once, its entries read, its
// subdirectories visited.
std::size_t ReaddirPass(const std::string& dir) {
  std::size_t seen = 0;
  DIR* handle = opendir(dir.c_str());
  if (handle == nullptr) return 0;
  std::vector<std::string> subdirectories;
  while (const dirent* entry = readdir(handle)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (entry->d_type == DT_DIR) subdirectories.push_back(name);
  }
  closedir(handle);
  for (const std::string& name : subdirectories) {
    seen += 1 + ReaddirPass(dir + "/" + name);
  }
  return seen;
}

// find <root> -type d -iname <mask>, its output counted line by line.
std::size_t Find(const std::string& root, const std::string& mask) {
  int out[2];
  if (pipe(out) != 0) return 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> args = {"find",  root, "-mindepth", "1",
                                   "-type", "d",  "-iname",    mask};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned =
      posix_spawnp(&pid, "find", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::size_t lines = 0;
  char buffer[65536];
  ssize_t got = 0;
  while ((got = read(out[0], buffer, sizeof buffer)) > 0) {
    lines += static_cast<std::size_t>(std::count(buffer, buffer + got, '\n'));
  }
  close(out[0]);
  if (spawned == 0) waitpid(pid, nullptr, 0);
  return lines;
}

// The walk as first described: the matcher lists the directory, and the
// descent lists it once more.
void DescribedWalk(const platform::DirectoryListing& files,
                   const std::string& dir, const std::string& component,
                   int depth, std::vector<std::string>* found) {
  const platform::OemText oemComponent(component);
  for (const platform::OemText& name :
       files.List(platform::OemText(dir), platform::OemText("*"),
                  platform::EntryKind::Directories)) {
    if (name == oemComponent || host::CmpName(oemComponent, name))
      found->push_back(
          host::ToAnsi(platform::OemText(dir + "\\") + name).str());
  }
  if (depth == 1) return;
  for (const platform::OemText& name :
       files.List(platform::OemText(dir), platform::OemText("*"),
                  platform::EntryKind::Directories)) {
    DescribedWalk(files, dir + "\\" + name.str(), component, depth - 1, found);
  }
}

double Milliseconds(const std::function<std::size_t()>& run,
                    std::size_t* found) {
  const auto start = std::chrono::steady_clock::now();
  *found = run();
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now() - start)
      .count();
}

constexpr int kRounds = 7;

// The median time of each of several runs in milliseconds. The programs
// take turns, so that a change in the machine's load weighs on all of them
// alike.
std::vector<double> TimeInTurns(
    const std::vector<std::function<std::size_t()>>& runs,
    std::vector<std::size_t>* found) {
  std::vector<std::vector<double>> times(runs.size());
  found->assign(runs.size(), 0);
  for (int round = 0; round < kRounds; ++round) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
      times[i].push_back(Milliseconds(runs[i], &(*found)[i]));
    }
  }
  std::vector<double> medians;
  for (std::vector<double>& t : times) {
    std::sort(t.begin(), t.end());
    medians.push_back(t[t.size() / 2]);
  }
  return medians;
}

struct Row {
  std::string operation;
  double ours, reference;
  std::size_t found;
  bool checked;  // the directories found are as many as find finds
};

}  // namespace

int main(int argc, char** argv) {
  const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
  standin::HostCore host(".");
  host::InitHostApi(host.StartupInfo());

  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp ? tmp : "/tmp") +
                        "/tavrin-mask-bench.XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string root = pattern;
  const auto buildStart = std::chrono::steady_clock::now();
  const int made = MakeTree(root, count);
  std::printf("built %d directories (depth up to %d) below %s in %.0f ms\n",
              made, kMaxDepth, root.c_str(),
              std::chrono::duration<double, std::milli>(
                  std::chrono::steady_clock::now() - buildStart)
                  .count());
  std::fflush(stdout);

  // The tree in Windows form, through drive Z: on "/".
  std::string winRoot = "Z:" + root;
  std::replace(winRoot.begin(), winRoot.end(), '/', '\\');
  // One separator more than the tree is deep: the walk then opens every
  // directory, the deepest ones too, as the readdir pass and find do.
  const std::string deep(kMaxDepth + 1, '\\');
  const platform::DirectoryListing& files = platform::SystemDirectoryListing();
  const platform::DriveList& drives = platform::SystemDriveList();

  const auto readdir = [&] { return ReaddirPass(root); };
  const auto find = [&](const char* mask) {
    return [&root, mask] { return Find(root, mask); };
  };
  const auto expand = [&](const char* mask) {
    return [&, mask] {
      std::vector<std::string> results;
      paths::ExpandMaskPath(
          files, drives, platform::AnsiText(winRoot + deep + mask), &results);
      return results.size();
    };
  };
  const auto subPath = [&] {
    std::vector<std::string> results;
    paths::SearchSubPath(files, platform::AnsiText(deep + "7"), true,
                         host::ToAnsi(platform::OemText(winRoot)), &results);
    return results.size();
  };
  const auto described = [&] {
    std::vector<std::string> results;
    DescribedWalk(files, winRoot, "*7*", kMaxDepth + 1, &results);
    return results.size();
  };

  struct Operation {
    std::string name;
    std::function<std::size_t()> ours;
    std::string findMask;  // empty: no find row
  };
  const Operation operations[] = {
      {"ExpandMaskPath *", expand("*"), "*"},
      {"ExpandMaskPath *7*", expand("*7*"), "*7*"},
      {"SearchSubPath 7", subPath, "*7*"},
      {"described walk *7*", described, ""},
  };
  std::vector<Row> rows;
  std::size_t findFound = 0;  // the last find's count, which the walk must give
  for (const Operation& op : operations) {
    std::vector<std::function<std::size_t()>> runs = {op.ours, readdir};
    if (!op.findMask.empty()) runs.push_back(find(op.findMask.c_str()));
    std::vector<std::size_t> found;
    const std::vector<double> ms = TimeInTurns(runs, &found);
    if (runs.size() > 2) findFound = found[2];
    const bool checked = found[0] > 0 && found[0] == findFound;
    rows.push_back({op.name + " / readdir", ms[0], ms[1], found[0], checked});
    if (runs.size() > 2) {
      rows.push_back(
          {op.name + " / find -iname", ms[0], ms[2], found[0], checked});
    }
    std::printf("%s: %zu found, readdir %zu directories\n", op.name.c_str(),
                found[0], found[1]);
    std::fflush(stdout);
  }
  std::error_code error;
  fs::remove_all(root, error);

  std::printf(
      "\nTimes are medians of %d runs each; the directories found "
      "must be as many as find finds.\n",
      kRounds);
  std::printf("\n%-34s %11s %10s %12s %7s %8s\n", "operation", "directories",
              "ours ms", "reference ms", "ratio", "found");
  bool ok = true;
  for (const Row& row : rows) {
    char ratio[16] = "  WRONG";
    if (row.checked && row.reference > 0) {
      std::snprintf(ratio, sizeof ratio, "%7.2f", row.ours / row.reference);
    }
    ok = ok && row.checked;
    std::printf("%-34s %11d %10.1f %12.1f %s %8zu\n", row.operation.c_str(),
                made, row.ours, row.reference, ratio, row.found);
  }
  return ok ? 0 : 1;
}
