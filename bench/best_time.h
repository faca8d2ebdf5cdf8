// Timing for the benchmarks: the best of several runs.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>

namespace tavrin::bench {

// Milliseconds per run: the best of at least 3 and at most 15 runs (more
// while they add up to under a second), so that a stray pause of the
// machine does not count. *found is what the last run returned.
inline double BestTime(const std::function<std::size_t()>& run,
                       std::size_t* found) {
  double best = 1e300;
  double total = 0;
  for (int i = 0; i < 15 && (i < 3 || total < 1000.0); ++i) {
    const auto start = std::chrono::steady_clock::now();
    *found = run();
    const double ms = std::chrono::duration<double, std::milli>(
                          std::chrono::steady_clock::now() - start)
                          .count();
    best = std::min(best, ms);
    total += ms;
  }
  return best;
}

}  // namespace tavrin::bench
