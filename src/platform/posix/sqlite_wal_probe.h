// Tells cheaply, without an SQL statement or a system call, whether another
// connection may have committed to a database in WAL mode since the last
// look. SQLite keeps a WAL index in memory shared by every connection to the
// file and rewrites its header on every commit; the probe reads that header
// through the connection's own mapping of it and compares it with the copy
// taken at the last look. While nothing is attached every look reports a
// possible change, so the caller falls back to asking SQLite.
//
// The index is reached through SQLite's own mapping, never by opening its
// file: closing any descriptor of a file drops every POSIX lock the process
// holds on it, SQLite's included.
//
// REQUIRES: Attach only once the connection has read the database in WAL
// mode; the probe must not outlive the connection.
#pragma once

#include <sqlite3.h>

#include <array>
#include <cstdint>

namespace tavrin::platform {

class WalChangeProbe {
 public:
  // False (and the probe stays detached) when the connection has no WAL
  // index to show.
  bool Attach(sqlite3* db);

  // True when the header changed since the last call (or nothing is
  // attached); the copy is refreshed either way.
  bool MaybeChanged();

 private:
  // Both copies of the WAL-index header, compared word by word.
  static constexpr std::size_t kHeaderBytes = 96;
  using Header = std::array<std::uint64_t, kHeaderBytes / 8>;
  // The size of the regions in which SQLite maps the index.
  static constexpr int kRegionBytes = 32768;

  const volatile unsigned char* header_ = nullptr;
  Header last_{};
};

}  // namespace tavrin::platform
