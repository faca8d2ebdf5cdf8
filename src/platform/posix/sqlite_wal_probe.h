// Tells cheaply, without an SQL statement, whether another connection may
// have committed to a database in WAL mode since the last look. SQLite keeps
// the WAL index beside the database ("<file>-shm", shared by every
// connection) and rewrites its header on every commit; the probe reads that
// header and compares it with the copy taken at the last look. While no
// index is attached every look reports a possible change, so the caller
// falls back to asking SQLite.
//
// REQUIRES: Attach only while this process has the database open in WAL
// mode, which keeps the index file in place for as long as it stays open.
#pragma once

#include <array>
#include <string>

namespace tavrin::platform {

class WalChangeProbe {
 public:
  WalChangeProbe() = default;
  WalChangeProbe(const WalChangeProbe&) = delete;
  WalChangeProbe& operator=(const WalChangeProbe&) = delete;
  ~WalChangeProbe();

  // Opens the WAL index of the database at dbPath; false (and the probe
  // stays detached) when there is none.
  bool Attach(const std::string& dbPath);

  // True when the header changed since the last call, could not be read, or
  // nothing is attached; the copy is refreshed either way.
  bool MaybeChanged();

 private:
  // Both copies of the WAL-index header.
  static constexpr std::size_t kHeaderBytes = 96;

  // Read with pread rather than mapped: a file that shrank under a mapping
  // would kill the process, a short read merely counts as a change.
  int fd_ = -1;
  std::array<unsigned char, kHeaderBytes> last_{};
};

}  // namespace tavrin::platform
