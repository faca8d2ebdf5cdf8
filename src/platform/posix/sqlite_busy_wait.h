// How a connection to the registry file waits for a lock that another
// connection holds (a write transaction of another process): in growing
// steps up to a bound, and not at all once a wait of the same
// RegistryWaitScope (platform/registry.h) was given up.
#pragma once

#include <sqlite3.h>

#include <chrono>
#include <cstdint>

namespace tavrin::platform {

class BusyWait {
 public:
  // The longest wait for one lock.
  static constexpr std::chrono::milliseconds kBound{2000};

  // Makes db wait through this. REQUIRES: this outlives db.
  void Attach(sqlite3* db);

 private:
  // SQLite's busy handler: nonzero to look at the lock again.
  static int OnBusy(void* self, int count);

  std::chrono::steady_clock::time_point deadline_;
  // The scope in which a wait was given up; 0: none.
  std::uint64_t gaveUpIn_ = 0;
};

}  // namespace tavrin::platform
