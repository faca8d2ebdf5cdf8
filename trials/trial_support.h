// What the crash and concurrency trials share: the store's world in a
// process (a stand-in host and the settings), the values they store, which
// tell a whole value from a damaged one, and child processes of the trial
// program that report through pipes.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/host_core.h"
#include "platform/registry.h"

namespace tavrin::trials {

// The host's root key the trials store below.
extern const char kHostRootKey[];

// The store's world: a stand-in host whose services the store calls and the
// settings below kHostRootKey, over the process-wide registry (the file
// named by $TAVRIN_REGISTRY).
class StoreWorld {
 public:
  StoreWorld();
  StoreWorld(const StoreWorld&) = delete;
  StoreWorld& operator=(const StoreWorld&) = delete;

 private:
  standin::HostCore host_;
};

// The registry file at path opened for one check, and made the process-wide
// service while this lives; null when the file cannot be opened (error()
// says why).
class CheckedRegistry {
 public:
  explicit CheckedRegistry(const std::string& path);
  ~CheckedRegistry();
  CheckedRegistry(const CheckedRegistry&) = delete;
  CheckedRegistry& operator=(const CheckedRegistry&) = delete;

  explicit operator bool() const { return service_ != nullptr; }
  const std::string& error() const { return error_; }

 private:
  std::string error_;  // before service_, which the constructor opens into it
  std::unique_ptr<platform::RegistryService> service_;
};

// The value stored under a number: a directory naming the number, grown to
// a length of its own (up to a few thousand bytes) by letters that depend on
// the number and closed by a mark, so a value cut short or mixed with
// another is told apart.
std::string ValueOf(std::uint64_t number);
// The number of a whole value; false for anything ValueOf did not make.
bool NumberOf(const std::string& value, std::uint64_t* number);

// A running child: this program started again with arguments, its standard
// output (and error) left to the terminal and the write end of a report
// pipe as file descriptor 3.
class Child {
 public:
  Child(const std::string& program, const std::vector<std::string>& args,
        const std::string& registryPath);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  // Kills the child with SIGKILL.
  void Kill();
  // Waits for the child's end; its exit code, or 128 + the signal.
  int Wait();
  // Everything the child wrote to its report pipe; call after Wait.
  std::string TakeReport();

 private:
  pid_t pid_ = -1;
  int report_ = -1;
  bool ended_ = false;
  int status_ = 0;
};

// The report descriptor of a child (3): one line per report, each written in
// one call so no line is cut by the child's death.
void Report(const std::string& line);

// Lines of a report, the last one dropped when it has no line feed.
std::vector<std::string> ReportLines(const std::string& report);

// A fresh folder below $TMPDIR (or /tmp), removed with what it holds when
// this goes.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Removes a registry file with its -wal and -shm files.
void RemoveRegistryFile(const std::string& path);

// The argument after option in argv, or fallback.
std::string Option(int argc, char** argv, const std::string& option,
                   const std::string& fallback);

}  // namespace tavrin::trials
