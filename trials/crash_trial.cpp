// The crash trial: a writer stores and deletes shortcuts through the store
// and is killed with SIGKILL at a random moment, over and over, on one store
// file. After each kill the store must open, hold every write the writer
// reported done before it died (the one write under way may have happened
// or not), and hold no value that is not whole.
//
//   crash_trial [--trials N] [--max-delay MS] [--seed S]
//
// prints its figures and exits with 0 only when nothing was lost, damaged
// or refused. The writer is this program again (--writer), reporting each
// write through a pipe before and after the store's call.
#include <signal.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "store/search.h"
#include "store/shortcut.h"
#include "trial_support.h"

namespace tavrin::trials {
namespace {

const char* const kCatalogs[] = {"", "Work", "Work/Src", "Docs"};
constexpr unsigned kNames = 120;

// A shortcut's place and its state: the number of its value, or none.
using Place = std::pair<std::string, std::string>;
using State = std::optional<std::uint64_t>;

// Writes until killed. Report lines: "begin store|delete <catalog>|<name>
// [number]" before the store's call, then "done" or "failed".
int RunWriter(std::uint64_t seed) {
  StoreWorld world;
  std::mt19937_64 random(seed);
  for (std::uint64_t op = 0;; ++op) {
    const std::string catalog = kCatalogs[random() % 4];
    const std::string name = "s" + std::to_string(random() % kNames);
    const store::Shortcut shortcut{catalog, name, false};
    const bool store = random() % 10 < 7;
    const std::uint64_t number = seed * 10000000 + op;
    Report(std::string("begin ") + (store ? "store " : "delete ") + catalog +
           "|" + name + (store ? " " + std::to_string(number) : ""));
    const bool ok =
        store ? shortcut.StoreValue(ValueOf(number), true) : shortcut.Remove();
    Report(ok ? "done" : "failed");
  }
}

struct Figures {
  unsigned trials = 0;
  unsigned long stores = 0, deletes = 0, failed = 0;
  unsigned long lost = 0, damaged = 0, unexpected = 0, unopenable = 0;
};

// One write the writer began, and whether it reported it done.
struct Write {
  Place place;
  State after;
  bool done = false;
  bool failed = false;
};

std::vector<Write> ParseReport(const std::string& report) {
  std::vector<Write> writes;
  for (const std::string& line : ReportLines(report)) {
    if (line == "done" || line == "failed") {
      if (writes.empty()) continue;
      (line == "done" ? writes.back().done : writes.back().failed) = true;
      continue;
    }
    std::istringstream words(line);
    std::string begin, kind, where;
    words >> begin >> kind;
    std::getline(words >> std::ws, where);
    Write write;
    if (kind == "store") {
      const std::size_t space = where.rfind(' ');
      write.after = std::stoull(where.substr(space + 1));
      where.erase(space);
    }
    const std::size_t bar = where.find('|');
    write.place = {where.substr(0, bar), where.substr(bar + 1)};
    writes.push_back(write);
  }
  return writes;
}

State Read(const Place& place, Figures* figures) {
  std::string value;
  if (!store::Shortcut{place.first, place.second, false}.ReadValue(&value)) {
    return std::nullopt;
  }
  std::uint64_t number = 0;
  if (!NumberOf(value, &number)) {
    ++figures->damaged;
    std::printf("  %s|%s holds a damaged value of %zu bytes\n",
                place.first.c_str(), place.second.c_str(), value.size());
    return std::nullopt;
  }
  return number;
}

std::string Text(const State& state) {
  return state ? std::to_string(*state) : "nothing";
}

// Checks the store against what was reported and takes what it holds as
// the state the next writer starts from.
void Check(const std::vector<Write>& writes, std::map<Place, State>* model,
           Figures* figures) {
  // What each place may hold: its last state reported done, or, for a write
  // not reported done, also that write's result.
  std::map<Place, std::vector<State>> allowed;
  for (const auto& [place, state] : *model) allowed[place] = {state};
  for (const Write& write : writes) {
    auto& states = allowed[write.place];
    if (states.empty()) states.push_back(std::nullopt);
    if (write.done) {
      states = {write.after};
      write.after ? ++figures->stores : ++figures->deletes;
    } else {
      states.push_back(write.after);
      if (write.failed) ++figures->failed;
    }
  }
  for (const auto& [place, states] : allowed) {
    const State now = Read(place, figures);
    bool fits = false;
    for (const State& state : states) fits = fits || state == now;
    if (!fits) {
      const State& reported = states.front();
      std::printf("  %s|%s holds %s, reported %s\n", place.first.c_str(),
                  place.second.c_str(), Text(now).c_str(),
                  Text(reported).c_str());
      ++(reported && (!now || *now < *reported) ? figures->lost
                                                : figures->unexpected);
    }
    (*model)[place] = now;
  }
  // No shortcut that no writer stored, and no damaged one elsewhere.
  store::ShortcutList everything;
  store::FindShortcuts("", "", &everything, true);
  for (const store::Shortcut& shortcut : everything) {
    // The search gives catalog paths with their leading "/".
    const std::string& catalog = shortcut.catalog;
    const Place place{catalog.empty() ? catalog : catalog.substr(1),
                      shortcut.name};
    if (shortcut.temporary || allowed.count(place) == 0) {
      std::printf("  %s|%s was never stored\n", place.first.c_str(),
                  place.second.c_str());
      ++figures->unexpected;
    }
  }
}

int RunTrials(const std::string& program, unsigned trials, unsigned maxDelayMs,
              std::uint64_t seed) {
  ScratchFolder folder("tavrin-crash-trial");
  const std::string registry = folder.path() + "/registry.db";
  // This process reads the trial's file only through CheckedRegistry; its
  // own settings live apart.
  setenv("TAVRIN_REGISTRY", (folder.path() + "/checker.db").c_str(), 1);
  StoreWorld world;
  std::mt19937_64 random(seed);
  std::map<Place, State> model;
  Figures figures;
  for (unsigned trial = 1; trial <= trials; ++trial) {
    const unsigned delay = static_cast<unsigned>(random() % (maxDelayMs + 1));
    Child writer(program, {"--writer", std::to_string(seed * 1000 + trial)},
                 registry);
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    writer.Kill();
    const int status = writer.Wait();
    const std::vector<Write> writes = ParseReport(writer.TakeReport());
    ++figures.trials;
    if (status != 128 + SIGKILL) {
      std::printf("  trial %u: the writer ended by itself (%d)\n", trial,
                  status);
      ++figures.unexpected;
    }
    CheckedRegistry opened(registry);
    if (!opened) {
      std::printf("  trial %u: %s\n", trial, opened.error().c_str());
      ++figures.unopenable;
      RemoveRegistryFile(registry);
      model.clear();
      continue;
    }
    Check(writes, &model, &figures);
  }
  std::printf(
      "crash trial: %u trials, %lu stores and %lu deletes reported done, "
      "%lu writes reported failed; %lu lost, %lu half-written, %lu "
      "unexpected, %lu of %u reopenings refused\n",
      figures.trials, figures.stores, figures.deletes, figures.failed,
      figures.lost, figures.damaged, figures.unexpected, figures.unopenable,
      figures.trials);
  const bool clean = figures.lost == 0 && figures.damaged == 0 &&
                     figures.unexpected == 0 && figures.unopenable == 0 &&
                     figures.failed == 0;
  return clean ? 0 : 1;
}

}  // namespace
}  // namespace tavrin::trials

int main(int argc, char** argv) {
  using namespace tavrin::trials;
  const std::string writer = Option(argc, argv, "--writer", "");
  if (!writer.empty()) return RunWriter(std::stoull(writer));
  const unsigned trials =
      static_cast<unsigned>(std::stoul(Option(argc, argv, "--trials", "100")));
  const unsigned maxDelay = static_cast<unsigned>(
      std::stoul(Option(argc, argv, "--max-delay", "300")));
  const std::uint64_t seed = std::stoull(Option(argc, argv, "--seed", "1"));
  return RunTrials("/proc/self/exe", trials, maxDelay, seed);
}
