#include "platform/posix/sqlite_wal_probe.h"

#include <fcntl.h>
#include <unistd.h>

namespace tavrin::platform {

WalChangeProbe::~WalChangeProbe() {
  if (fd_ >= 0) close(fd_);
}

bool WalChangeProbe::Attach(const std::string& dbPath) {
  const std::string indexPath = dbPath + "-shm";
  fd_ = open(indexPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  MaybeChanged();
  return true;
}

bool WalChangeProbe::MaybeChanged() {
  if (fd_ < 0) return true;
  std::array<unsigned char, kHeaderBytes> now{};
  const ssize_t got = pread(fd_, now.data(), now.size(), 0);
  if (got != static_cast<ssize_t>(now.size())) return true;
  if (now == last_) return false;
  last_ = now;
  return true;
}

}  // namespace tavrin::platform
