// The registry file's integrity check (SQLite's quick check of every page)
// on a connection and a thread of its own, so that it runs while the
// opening connection reads the tree through: both only read, and the file
// is written to only once both are done and found it sound.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace tavrin::platform {

class ConcurrentIntegrityCheck {
 public:
  // Starts checking the database file at path, which exists: another
  // connection of this process has it open and outlives the check. Where
  // no thread can be started, checks it before returning.
  explicit ConcurrentIntegrityCheck(const std::string& path);
  ConcurrentIntegrityCheck(const ConcurrentIntegrityCheck&) = delete;
  ConcurrentIntegrityCheck& operator=(const ConcurrentIntegrityCheck&) = delete;
  // Waits for the check.
  ~ConcurrentIntegrityCheck();

  // True once the check has found the file damaged (or unreadable); while
  // it runs, false. Safe to ask from the reading thread.
  bool Failed() const { return failed_.load(std::memory_order_relaxed); }

  // Waits for the check; false, with *problem saying what the file is
  // ("cannot be read as a registry: ..." or "is damaged: ..."), when it
  // could not be checked or is damaged.
  bool Passed(std::string* problem);

 private:
  void Run(const std::string& path);

  // Written by the thread alone; the problem is read once it has ended.
  std::string problem_;
  std::atomic<bool> failed_{false};
  std::thread thread_;
};

}  // namespace tavrin::platform
