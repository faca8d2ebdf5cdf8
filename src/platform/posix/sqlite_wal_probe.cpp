#include "platform/posix/sqlite_wal_probe.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace tavrin::platform {

WalChangeProbe::~WalChangeProbe() {
  if (header_ != nullptr) munmap(const_cast<unsigned char*>(header_), kHeaderBytes);
}

bool WalChangeProbe::Attach(const std::string& dbPath) {
  const std::string shmPath = dbPath + "-shm";
  const int fd = open(shmPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  void* map = MAP_FAILED;
  if (fstat(fd, &info) == 0 && info.st_size >= static_cast<off_t>(kHeaderBytes)) {
    map = mmap(nullptr, kHeaderBytes, PROT_READ, MAP_SHARED, fd, 0);
  }
  close(fd);  // the mapping keeps the file
  if (map == MAP_FAILED) return false;
  header_ = static_cast<const unsigned char*>(map);
  std::memcpy(last_.data(), header_, kHeaderBytes);
  return true;
}

bool WalChangeProbe::MaybeChanged() {
  if (header_ == nullptr) return true;
  std::array<unsigned char, kHeaderBytes> now;
  std::memcpy(now.data(), header_, kHeaderBytes);
  std::atomic_thread_fence(std::memory_order_acquire);
  if (now == last_) return false;
  last_ = now;
  return true;
}

}  // namespace tavrin::platform
