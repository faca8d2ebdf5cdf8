// The concurrency trial: writers in processes of their own store distinct
// shortcuts into one catalog of one store file at once, while a reader
// walks the whole tree again and again.
//
//   concurrency_trial [--writers 2,4] [--shortcuts 2000]
//
// For each writer count: every store must succeed (a store held by another
// process is waited for, never reported failed), every shortcut must be
// there at the end with its own value (no process wrote back a stale copy
// of the tree over another's newer data), and every reader walk must show
// each shortcut that a writer had reported stored before the walk began,
// with a whole value (no half-made tree). Prints the figures; exits with 0
// only when all of that held.
//
// Each writer i stores trial/w<i>n<k> for k = 0, 1, ... and after every
// tenth (and the last) store records its progress as progress/w<i>; a walk
// reads the progress first, so a shortcut below it that the walk misses was
// stored before the walk began.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "store/search.h"
#include "store/shortcut.h"
#include "trial_support.h"

namespace tavrin::trials {
namespace {

const char kTrialCatalog[] = "trial";
const char kProgressCatalog[] = "progress";
constexpr unsigned kProgressStep = 10;

std::string WriterName(unsigned writer) { return "w" + std::to_string(writer); }

std::string ShortcutName(unsigned writer, unsigned k) {
  return WriterName(writer) + "n" + std::to_string(k);
}

// The number of shortcut k of writer i: unique, and the two read back from
// it.
std::uint64_t NumberFor(unsigned writer, unsigned k) {
  return (static_cast<std::uint64_t>(writer) << 32) | k;
}

// Stores its shortcuts; reports "stored N failed M".
int RunWriter(unsigned writer, unsigned count) {
  StoreWorld world;
  unsigned failed = 0;
  const store::Shortcut progress{kProgressCatalog, WriterName(writer), false};
  for (unsigned k = 0; k < count; ++k) {
    const store::Shortcut shortcut{kTrialCatalog, ShortcutName(writer, k),
                                   false};
    if (!shortcut.StoreValue(ValueOf(NumberFor(writer, k)), false)) {
      std::printf("  writer %u: storing %s failed\n", writer,
                  shortcut.name.c_str());
      ++failed;
    }
    if ((k + 1) % kProgressStep == 0 || k + 1 == count) {
      if (!progress.StoreValue(std::to_string(k + 1), true)) {
        std::printf("  writer %u: storing its progress failed\n", writer);
        ++failed;
      }
    }
  }
  Report("stored " + std::to_string(count - failed) + " failed " +
         std::to_string(failed));
  return failed == 0 ? 0 : 1;
}

// What one walk of the whole tree found wrong.
struct WalkResult {
  unsigned missing = 0;  // reported stored before the walk, not seen
  unsigned damaged = 0;  // a value that is not whole or not its own
  unsigned seen = 0;
};

WalkResult Walk(unsigned writers) {
  WalkResult result;
  std::vector<unsigned> progress(writers, 0);
  for (unsigned i = 0; i < writers; ++i) {
    std::string value;
    if (store::Shortcut{kProgressCatalog, WriterName(i), false}.ReadValue(
            &value)) {
      progress[i] = static_cast<unsigned>(std::stoul(value));
    }
  }
  store::ShortcutList all;
  store::FindShortcuts("", "", &all, true);
  const std::vector<std::string> values = store::ReadShortcutValues(all);
  std::set<std::uint64_t> seen;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i].catalog != std::string("/") + kTrialCatalog) continue;
    std::uint64_t number = 0;
    if (!NumberOf(values[i], &number) ||
        ShortcutName(static_cast<unsigned>(number >> 32),
                     static_cast<unsigned>(number & 0xFFFFFFFFu)) !=
            all[i].name) {
      ++result.damaged;
      continue;
    }
    seen.insert(number);
  }
  result.seen = static_cast<unsigned>(seen.size());
  for (unsigned i = 0; i < writers; ++i) {
    for (unsigned k = 0; k < progress[i]; ++k) {
      if (seen.count(NumberFor(i, k)) == 0) ++result.missing;
    }
  }
  return result;
}

// Walks until its standard input closes, then once more; reports "walks N
// missing M damaged D".
int RunReader(unsigned writers) {
  StoreWorld world;
  unsigned walks = 0, missing = 0, damaged = 0;
  for (bool last = false;;) {
    pollfd stop{STDIN_FILENO, POLLIN, 0};
    last = poll(&stop, 1, 0) > 0;
    const WalkResult result = Walk(writers);
    ++walks;
    missing += result.missing;
    damaged += result.damaged;
    if (last) break;
  }
  Report("walks " + std::to_string(walks) + " missing " +
         std::to_string(missing) + " damaged " + std::to_string(damaged));
  return missing == 0 && damaged == 0 ? 0 : 1;
}

// The numbers of a report line "word N word M ...", in order.
std::vector<unsigned long> Numbers(const std::string& report) {
  std::vector<unsigned long> numbers;
  std::istringstream words(report);
  std::string word;
  while (words >> word) {
    if (!word.empty() &&
        word.find_first_not_of("0123456789") == std::string::npos) {
      numbers.push_back(std::stoul(word));
    }
  }
  return numbers;
}

bool RunRound(const std::string& program, unsigned writers, unsigned count) {
  ScratchFolder folder("tavrin-concurrency-trial");
  const std::string registry = folder.path() + "/registry.db";
  const auto start = std::chrono::steady_clock::now();

  // The reader's standard input is a pipe this process closes when the
  // writers are done; no child but the reader holds its read end, and none
  // its write end.
  int stop[2];
  if (pipe2(stop, O_CLOEXEC) != 0) return false;
  const int savedInput = dup(STDIN_FILENO);
  dup2(stop[0], STDIN_FILENO);
  close(stop[0]);
  auto reader = std::make_unique<Child>(
      program, std::vector<std::string>{"--reader", std::to_string(writers)},
      registry);
  dup2(savedInput, STDIN_FILENO);
  close(savedInput);

  std::vector<std::unique_ptr<Child>> children;
  for (unsigned i = 0; i < writers; ++i) {
    children.push_back(std::make_unique<Child>(
        program,
        std::vector<std::string>{"--writer", std::to_string(i), "--shortcuts",
                                 std::to_string(count)},
        registry));
  }
  unsigned long stored = 0, failed = 0, crashed = 0;
  for (auto& child : children) {
    const int status = child->Wait();
    const std::vector<unsigned long> numbers = Numbers(child->TakeReport());
    if (numbers.size() == 2) {
      stored += numbers[0];
      failed += numbers[1];
    } else {
      ++crashed;
    }
    if (status != 0 && numbers.size() != 2) {
      std::printf("  a writer ended with %d\n", status);
    }
  }
  close(stop[1]);
  const int readerStatus = reader->Wait();
  const std::vector<unsigned long> read = Numbers(reader->TakeReport());
  if (read.size() != 3) {
    std::printf("  the reader ended with %d\n", readerStatus);
    ++crashed;
  }

  // The end state, read by this process.
  unsigned long present = 0, lost = 0;
  {
    setenv("TAVRIN_REGISTRY", (folder.path() + "/checker.db").c_str(), 1);
    StoreWorld world;
    CheckedRegistry opened(registry);
    if (!opened) {
      std::printf("  %s\n", opened.error().c_str());
      ++crashed;
    } else {
      for (unsigned i = 0; i < writers; ++i) {
        for (unsigned k = 0; k < count; ++k) {
          std::string value;
          std::uint64_t number = 0;
          if (store::Shortcut{kTrialCatalog, ShortcutName(i, k), false}
                  .ReadValue(&value) &&
              NumberOf(value, &number) && number == NumberFor(i, k)) {
            ++present;
          } else {
            ++lost;
          }
        }
      }
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  const unsigned long walks = read.size() == 3 ? read[0] : 0;
  const unsigned long missing = read.size() == 3 ? read[1] : 0;
  const unsigned long damaged = read.size() == 3 ? read[2] : 0;
  std::printf(
      "concurrency trial: %u writers x %u shortcuts in %.1f s: %lu stored, "
      "%lu failed, %lu present at the end, %lu lost; %lu reader walks saw "
      "%lu missing and %lu damaged; %lu processes ended badly\n",
      writers, count, seconds, stored, failed, present, lost, walks, missing,
      damaged, crashed);
  return failed == 0 && lost == 0 && missing == 0 && damaged == 0 &&
         crashed == 0 && stored == static_cast<unsigned long>(writers) * count;
}

}  // namespace
}  // namespace tavrin::trials

int main(int argc, char** argv) {
  using namespace tavrin::trials;
  const unsigned count = static_cast<unsigned>(
      std::stoul(Option(argc, argv, "--shortcuts", "2000")));
  const std::string writer = Option(argc, argv, "--writer", "");
  if (!writer.empty()) {
    return RunWriter(static_cast<unsigned>(std::stoul(writer)), count);
  }
  const std::string reader = Option(argc, argv, "--reader", "");
  if (!reader.empty()) {
    return RunReader(static_cast<unsigned>(std::stoul(reader)));
  }
  bool clean = true;
  std::istringstream counts(Option(argc, argv, "--writers", "2,4"));
  for (std::string writers; std::getline(counts, writers, ',');) {
    clean = RunRound("/proc/self/exe",
                     static_cast<unsigned>(std::stoul(writers)), count) &&
            clean;
  }
  return clean ? 0 : 1;
}
