// Timing and checked result rows for the benchmarks: the medians of runs of
// ours and of the reference taken in turns, and rows that give a ratio only
// when the result was checked against the reference's.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tavrin::bench {

struct Timing {
  double ms = 0;  // the median run's
  int runs = 0;
};

// The medians of two programs timed in turns, ours then the reference's,
// each with its prepare run untimed before it, so that a change in the
// machine's load weighs on both alike. The runs: $TAVRIN_BENCH_RUNS pairs
// when set (a profile wants many), else at least 7, and up to 51 while they
// add up to under two seconds.
inline std::pair<Timing, Timing> MedianTimesInTurns(
    const std::function<void()>& ours, const std::function<void()>& reference,
    const std::function<void()>& prepareOurs = {}) {
  const char* fixed = std::getenv("TAVRIN_BENCH_RUNS");
  const int wanted = fixed != nullptr ? std::max(1, std::atoi(fixed)) : 0;
  std::vector<double> times[2];
  double total = 0;
  const auto timed = [](const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now() - start)
        .count();
  };
  while (wanted > 0
             ? static_cast<int>(times[0].size()) < wanted
             : times[0].size() < 7 || (times[0].size() < 51 && total < 2000)) {
    if (prepareOurs) prepareOurs();
    times[0].push_back(timed(ours));
    times[1].push_back(timed(reference));
    total += times[0].back() + times[1].back();
  }
  Timing result[2];
  for (int i = 0; i < 2; ++i) {
    std::sort(times[i].begin(), times[i].end());
    result[i] = {times[i][times[i].size() / 2],
                 static_cast<int>(times[i].size())};
  }
  return {result[0], result[1]};
}

// One row: an operation at a size, our time beside the reference's, and
// whether our result was the reference's; extra is printed after the runs
// (ours/the reference's).
struct Row {
  std::string operation;
  long size = 0;
  Timing ours, reference;
  bool checked = false;
  std::string extra;
};

inline void PrintHeader(const char* size, const char* ours,
                        const char* reference, const char* extra = "") {
  std::printf("\n%-34s %9s %12s %12s %7s %7s %s\n", "operation", size, ours,
              reference, "ratio", "runs", extra);
}

// The ratio only for a checked row; a failed check says so instead.
inline void PrintRow(const Row& row) {
  char ratio[16];
  if (row.checked && row.reference.ms > 0) {
    std::snprintf(ratio, sizeof ratio, "%7.2f", row.ours.ms / row.reference.ms);
  } else {
    std::snprintf(ratio, sizeof ratio, "%7s", "WRONG");
  }
  const std::string runs =
      std::to_string(row.ours.runs) + "/" + std::to_string(row.reference.runs);
  std::printf("%-34s %9ld %12.3f %12.3f %s %7s %s\n", row.operation.c_str(),
              row.size, row.ours.ms, row.reference.ms, ratio, runs.c_str(),
              row.extra.c_str());
}

// Prints the rows; false when a check failed (the program then fails).
inline bool PrintRows(const std::vector<Row>& rows) {
  bool ok = true;
  for (const Row& row : rows) {
    PrintRow(row);
    if (!row.checked) {
      std::fprintf(stderr, "%s at %ld: the result differs from the reference\n",
                   row.operation.c_str(), row.size);
      ok = false;
    }
  }
  return ok;
}

}  // namespace tavrin::bench
