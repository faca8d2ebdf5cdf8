/*
 * Starts a trial's processes, carries their reports back over a pipe, and makes values that can be
 * checked for wholeness. A trial creates a ScratchFolder, then starts a Child on a registry path
 * inside it; the child calls Report, and the parent calls Wait before TakeReport. ValueOf and
 * NumberOf are a pair: the second rebuilds the value through the first, so a change of format
 * belongs in ValueOf, with NumberOf's parsing kept in step.
 */
#include "trial_support.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "host/host_api.h"
#include "host/settings.h"
#include "platform/posix/sqlite_registry.h"

namespace tavrin::trials {

const char kHostRootKey[] = "Software\\Far\\Plugins";

namespace {

constexpr int kReportDescriptor = 3;
const char kValueHead[] = "C:\\trial\\";

[[noreturn]] void Die(const std::string& what) {
  std::perror(what.c_str());
  std::exit(2);
}

}  // namespace

StoreWorld::StoreWorld() : host_(TAVRIN_PLUGIN_DIR) {
  host::InitHostApi(host_.StartupInfo());
  host::CreateSettings(kHostRootKey);
}

CheckedRegistry::CheckedRegistry(const std::string& path)
    : service_(platform::OpenSqliteRegistry(path, &error_)) {
  if (service_) platform::SetRegistry(service_.get());
}

// Runs before service_ is destroyed, so the process-wide pointer never outlives the service. It
// sets null rather than the previous service, so two of these must not overlap.
CheckedRegistry::~CheckedRegistry() {
  if (service_) platform::SetRegistry(nullptr);
}

std::string ValueOf(std::uint64_t number) {
  std::string value = kValueHead + std::to_string(number) + "\\";
  // Number 0 gives length 24: the 11 characters up to the second backslash, 12 letters, then "$".
  // The longest target is 3023.
  const std::size_t length = 24 + (number * 2654435761u) % 3000;
  while (value.size() + 1 < length) {
    value += static_cast<char>('a' + (number + value.size()) % 26);
  }
  return value + "$";
}

bool NumberOf(const std::string& value, std::uint64_t* number) {
  const std::size_t head = sizeof kValueHead - 1;
  if (value.compare(0, head, kValueHead) != 0) return false;
  const std::size_t end = value.find('\\', head);
  // At most 19 digits, so parsed cannot overflow 64 bits.
  if (end == std::string::npos || end == head || end - head > 19) return false;
  std::uint64_t parsed = 0;
  for (std::size_t i = head; i < end; ++i) {
    if (value[i] < '0' || value[i] > '9') return false;
    parsed = parsed * 10 + static_cast<std::uint64_t>(value[i] - '0');
  }
  // Rebuilding catches what the digits alone don't show: a wrong length, a changed letter, a
  // missing "$" or leading zeros.
  if (ValueOf(parsed) != value) return false;
  *number = parsed;
  return true;
}

Child::Child(const std::string& program, const std::vector<std::string>& args,
             const std::string& registryPath) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) Die("pipe");
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) {
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ < 0) Die("fork");
  if (pid_ == 0) {
    // dup2 clears close-on-exec on the copy, so only the report end stays.
    if (dup2(fds[1], kReportDescriptor) < 0) _exit(2);
    setenv("TAVRIN_REGISTRY", registryPath.c_str(), 1);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails; _exit skips the exit handlers and stdio buffers copied from
    // the parent.
    _exit(127);
  }
  // While the parent held this write end, TakeReport would never see end of file.
  close(fds[1]);
  report_ = fds[0];
  // Room for a whole trial's reports, so a writer never waits on the pipe.
  fcntl(report_, F_SETPIPE_SZ, 1 << 20);
}

Child::~Child() {
  if (!ended_) {
    Kill();
    Wait();
  }
  if (report_ >= 0) close(report_);
}

void Child::Kill() { kill(pid_, SIGKILL); }

int Child::Wait() {
  // The status is kept because a child can be reaped only once; later calls return the same
  // result. SIGKILL gives 128 + 9 = 137.
  if (!ended_) {
    while (waitpid(pid_, &status_, 0) < 0) {
      if (errno != EINTR) Die("waitpid");
    }
    ended_ = true;
  }
  if (WIFEXITED(status_)) return WEXITSTATUS(status_);
  return 128 + WTERMSIG(status_);
}

std::string Child::TakeReport() {
  std::string report;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(report_, buffer, sizeof buffer);
    if (got > 0) {
      report.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0 || errno != EINTR) {
      return report;
    }
  }
}

void Report(const std::string& line) {
  const std::string text = line + "\n";
  if (write(kReportDescriptor, text.data(), text.size()) !=
      static_cast<ssize_t>(text.size())) {
    Die("report");
  }
}

std::vector<std::string> ReportLines(const std::string& report) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = report.find('\n', start)) != std::string::npos;
       start = end + 1) {
    lines.push_back(report.substr(start, end - start));
  }
  return lines;
}

ScratchFolder::ScratchFolder(const std::string& name) {
  const char* base = std::getenv("TMPDIR");
  std::string pattern =
      std::string(base && *base ? base : "/tmp") + "/" + name + ".XXXXXX";
  // mkdtemp replaces the X's in place, so pattern then holds the real path.
  if (mkdtemp(pattern.data()) == nullptr) Die("mkdtemp");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void RemoveRegistryFile(const std::string& path) {
  // A leftover -wal file must not be paired with a new database of the same name. Files that don't
  // exist are passed over.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    unlink((path + suffix).c_str());
  }
}

std::string Option(int argc, char** argv, const std::string& option,
                   const std::string& fallback) {
  // Stops one short of the end, so an option given last without a value yields the fallback.
  for (int i = 1; i + 1 < argc; ++i) {
    if (argv[i] == option) return argv[i + 1];
  }
  return fallback;
}

}  // namespace tavrin::trials
