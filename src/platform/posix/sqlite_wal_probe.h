// Tells cheaply, without an SQL statement, whether another connection may
// have committed to a database in WAL mode since the last look. SQLite keeps
// the WAL index beside the database ("<file>-shm", shared memory of every
// connection) and rewrites its header on every commit; the probe maps that
// header read-only and compares it with the copy taken at the last look.
// While no header is mapped every look reports a possible change, so the
// caller always falls back to asking SQLite.
//
// REQUIRES: the connection that made the WAL index stays open as long as the
// probe is attached (it keeps the file from being truncated).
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

  // Maps the WAL index of the database at dbPath; false (and the probe stays
  // detached) when it does not exist or cannot be mapped.
  bool Attach(const std::string& dbPath);

  // True when the header changed since the last call (or nothing is
  // mapped); the copy is refreshed either way.
  bool MaybeChanged();

 private:
  // Both copies of the WAL-index header.
  static constexpr std::size_t kHeaderBytes = 96;

  const unsigned char* header_ = nullptr;
  std::array<unsigned char, kHeaderBytes> last_{};
};

}  // namespace tavrin::platform
