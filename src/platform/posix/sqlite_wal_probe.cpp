#include "platform/posix/sqlite_wal_probe.h"

#include <atomic>
#include <cstring>

namespace tavrin::platform {

bool WalChangeProbe::Attach(sqlite3* db) {
  sqlite3_file* file = nullptr;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) !=
          SQLITE_OK ||
      file == nullptr || file->pMethods == nullptr ||
      file->pMethods->iVersion < 2 || file->pMethods->xShmMap == nullptr) {
    return false;
  }
  // Region 0, which holds the header, is mapped already once the connection
  // has read in WAL mode; asking for it without extending changes nothing.
  volatile void* region = nullptr;
  if (file->pMethods->xShmMap(file, 0, kRegionBytes, 0, &region) != SQLITE_OK ||
      region == nullptr) {
    return false;
  }
  header_ = static_cast<const volatile unsigned char*>(region);
  MaybeChanged();
  return true;
}

bool WalChangeProbe::MaybeChanged() {
  if (header_ == nullptr) return true;
  // The fences keep the compiler from reusing an earlier read of the shared
  // header; one block copy is far cheaper than a volatile read per byte, and
  // this runs on every registry call.
  Header now;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  std::memcpy(now.data(), const_cast<const unsigned char*>(header_),
              kHeaderBytes);
  std::atomic_thread_fence(std::memory_order_acquire);
  std::uint64_t changed = 0;
  for (std::size_t i = 0; i < now.size(); ++i) changed |= now[i] ^ last_[i];
  if (changed == 0) return false;
  last_ = now;
  return true;
}

}  // namespace tavrin::platform
