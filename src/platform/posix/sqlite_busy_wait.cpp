// Waiting for a registry file that another connection holds, and the wait
// scopes of the process.
#include "platform/posix/sqlite_busy_wait.h"

#include <algorithm>
#include <iterator>
#include <thread>

#include "platform/registry.h"

namespace tavrin::platform {

namespace {

// The host calls the plugin on one thread, one call at a time.
int scopeDepth = 0;
std::uint64_t lastScope = 0;

// The outermost scope alive, 0 when there is none.
std::uint64_t CurrentScope() { return scopeDepth > 0 ? lastScope : 0; }

// The pauses between looks at the lock, the last one repeated.
constexpr int kStepsMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};

}  // namespace

RegistryWaitScope::RegistryWaitScope() {
  if (scopeDepth++ == 0) ++lastScope;
}

RegistryWaitScope::~RegistryWaitScope() { --scopeDepth; }

void BusyWait::Attach(sqlite3* db) { sqlite3_busy_handler(db, &OnBusy, this); }

int BusyWait::OnBusy(void* self, int count) {
  BusyWait& wait = *static_cast<BusyWait*>(self);
  const std::uint64_t scope = CurrentScope();
  const auto now = std::chrono::steady_clock::now();
  if (count == 0) {
    if (scope != 0 && scope == wait.gaveUpIn_) return 0;
    wait.deadline_ = now + kBound;
  }
  if (now >= wait.deadline_) {
    wait.gaveUpIn_ = scope;
    return 0;
  }
  const int step =
      kStepsMs[std::min<std::size_t>(count, std::size(kStepsMs) - 1)];
  std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
      std::chrono::milliseconds(step), wait.deadline_ - now));
  return 1;
}

}  // namespace tavrin::platform
