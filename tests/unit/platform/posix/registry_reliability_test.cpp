// The registry stand-in's file under stress from several processes: a writer
// killed in the middle of its work, two writers at once, a watch that sees
// another process's change, and files that must never be overwritten.
//
// The other processes are this test program started again with
// TAVRIN_REGTEST_ROLE set: before the tests run, a hook below plays the role
// and exits. Every wait is bounded in time.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/sqlite_registry.h"
#include "platform/registry.h"

namespace tavrin::platform {
namespace {

using std::chrono::seconds;
using std::chrono::steady_clock;

const char* Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

RegStatus SetText(RegistryService& reg, RegKey key, const std::string& name,
                  const std::string& text) {
  const std::string data = text + '\0';
  return reg.SetValue(key, name.c_str(), kRegSz,
                      reinterpret_cast<const std::uint8_t*>(data.data()),
                      static_cast<std::uint32_t>(data.size()));
}

std::string ReadText(RegistryService& reg, RegKey key,
                     const std::string& name) {
  char data[256];
  std::uint32_t size = sizeof data - 1;
  std::uint32_t type = 0;
  const RegStatus status = reg.QueryValue(
      key, name.c_str(), &type, reinterpret_cast<std::uint8_t*>(data), &size);
  if (status != kRegSuccess) return "error " + std::to_string(status);
  return std::string(data, size);
}

// --- the roles the other processes play ------------------------------

// writer: under HKCU\Software\Writers makes key keys\<tag><i> and value
// <tag><i> = "<i>" for i from 0 below TAVRIN_REGTEST_LIMIT, printing i once
// both calls have succeeded.
int PlayWriter() {
  std::string error;
  auto reg = OpenSqliteRegistry(Env("TAVRIN_REGTEST_DB"), &error);
  if (!reg) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  const std::string tag = Env("TAVRIN_REGTEST_TAG");
  const int limit = std::atoi(Env("TAVRIN_REGTEST_LIMIT"));
  RegKey parent = nullptr;
  if (reg->CreateKey(CurrentUserKey(), "Software\\Writers", nullptr,
                     kKeyAllAccess, &parent) != 0) {
    return 3;
  }
  for (int i = 0; i < limit; ++i) {
    const std::string name = tag + std::to_string(i);
    RegKey key = nullptr;
    RegStatus status = reg->CreateKey(parent, ("keys\\" + name).c_str(),
                                      nullptr, kKeyAllAccess, &key);
    reg->CloseKey(key);
    if (status == kRegSuccess)
      status = SetText(*reg, parent, name, std::to_string(i));
    if (status != kRegSuccess) {
      std::fprintf(stderr, "writing %s: error %ld\n", name.c_str(), status);
      return 4;
    }
    std::printf("%d\n", i);
    std::fflush(stdout);
  }
  reg->CloseKey(parent);
  return 0;
}

// setter: sets value TAVRIN_REGTEST_NAME of key TAVRIN_REGTEST_KEY (below
// HKCU, created when missing) to TAVRIN_REGTEST_TEXT.
int PlaySetter() {
  std::string error;
  auto reg = OpenSqliteRegistry(Env("TAVRIN_REGTEST_DB"), &error);
  if (!reg) return 2;
  RegKey key = nullptr;
  if (reg->CreateKey(CurrentUserKey(), Env("TAVRIN_REGTEST_KEY"), nullptr,
                     kKeyAllAccess, &key) != 0) {
    return 3;
  }
  const RegStatus status = SetText(*reg, key, Env("TAVRIN_REGTEST_NAME"),
                                   Env("TAVRIN_REGTEST_TEXT"));
  reg->CloseKey(key);
  return status == kRegSuccess ? 0 : 4;
}

// default: uses the process-wide service (TAVRIN_REGISTRY names its file)
// and prints its open error and what two calls answer.
int PlayDefault() {
  RegKey key = nullptr;
  const RegStatus opened =
      Registry().OpenKey(CurrentUserKey(), "Software", kKeyRead, &key);
  const RegStatus created = Registry().CreateKey(
      CurrentUserKey(), "Software\\New", nullptr, kKeyAllAccess, &key);
  std::printf("%s\n%ld %ld\n", RegistryOpenError(), opened, created);
  std::fflush(stdout);
  return 0;
}

// The world of a role that meets a file it may not use: another user
// (TAVRIN_REGTEST_UID, taken by a superuser to meet the file's permissions
// as others do) and a full disk (TAVRIN_REGTEST_FSIZE: no file written past
// that many bytes).
bool Confine(const char* uid, const char* fileSize) {
  if (*uid != '\0') {
    const auto id = static_cast<uid_t>(std::atol(uid));
    if (setgid(id) != 0 || setuid(id) != 0) return false;
  }
  if (*fileSize != '\0') {
    std::signal(SIGXFSZ, SIG_IGN);
    const auto size = static_cast<rlim_t>(std::atoll(fileSize));
    const rlimit limit{size, size};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  }
  return true;
}

// opener: in its confined world, opens TAVRIN_REGTEST_DB and prints
// "opened", or "refused" and the error.
int PlayOpener() {
  if (!Confine(Env("TAVRIN_REGTEST_UID"), Env("TAVRIN_REGTEST_FSIZE")))
    return 2;
  std::string error;
  auto reg = OpenSqliteRegistry(Env("TAVRIN_REGTEST_DB"), &error);
  std::printf("%s\n%s\n", reg ? "opened" : "refused", error.c_str());
  return 0;
}

// full-writer: opens TAVRIN_REGTEST_DB, then, on a disk that is full from
// now on, sets HKCU\Software\Kept "new" to a long text; prints that call's
// status and the text of "old" read back.
int PlayFullWriter() {
  std::string error;
  auto reg = OpenSqliteRegistry(Env("TAVRIN_REGTEST_DB"), &error);
  RegKey key = nullptr;
  if (!reg || reg->OpenKey(CurrentUserKey(), "Software\\Kept", kKeyAllAccess,
                           &key) != 0)
    return 2;
  if (!Confine("", Env("TAVRIN_REGTEST_FSIZE"))) return 3;
  const RegStatus status = SetText(*reg, key, "new", std::string(100000, 'n'));
  std::printf("%ld\n%s\n", status, ReadText(*reg, key, "old").c_str());
  reg->CloseKey(key);
  return 0;
}

struct RoleHook {
  RoleHook() {
    const std::string role = Env("TAVRIN_REGTEST_ROLE");
    if (role.empty()) return;
    const int code = role == "writer"        ? PlayWriter()
                     : role == "setter"      ? PlaySetter()
                     : role == "default"     ? PlayDefault()
                     : role == "opener"      ? PlayOpener()
                     : role == "full-writer" ? PlayFullWriter()
                                             : 100;
    std::fflush(stdout);
    _exit(code);
  }
} roleHook;

// --- driving them ------------------------------------------------------

struct Child {
  pid_t pid = -1;
  int output = -1;
};

// Starts this program again in a role; its standard output comes back
// through Child::output.
Child Spawn(const std::map<std::string, std::string>& env) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    for (const auto& [name, value] : env)
      setenv(name.c_str(), value.c_str(), 1);
    execl("/proc/self/exe", "registry-role", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  if (pid < 0) {
    close(fds[0]);
    return {};
  }
  return {pid, fds[0]};
}

// Reads the child's output until it has printed at least `lines` lines, it
// closes its output, or the time is up.
void ReadLines(int fd, std::size_t lines, seconds limit, std::string* text) {
  const auto deadline = steady_clock::now() + limit;
  while (static_cast<std::size_t>(
             std::count(text->begin(), text->end(), '\n')) < lines &&
         steady_clock::now() < deadline) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, 100) <= 0) continue;
    char buffer[4096];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) return;
    text->append(buffer, static_cast<std::size_t>(got));
  }
}

// The exit status of a child, or -1 when it had to be killed after the limit.
int WaitExit(pid_t pid, seconds limit) {
  const auto deadline = steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The numbers a writer printed, in order.
std::vector<int> Acknowledged(const std::string& text) {
  std::vector<int> numbers;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!in.eof())
      numbers.push_back(std::stoi(line));  // a cut last line is not counted
  }
  return numbers;
}

// The bytes of a file; empty for anything else.
std::string FileBytes(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return "";
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class RegistryProcesses : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = std::string(*Env("TMPDIR") ? Env("TMPDIR") : "/tmp") +
                          "/tavrin-reg.XXXXXX";
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    folder_ = pattern;
    db_ = folder_ + "/registry.db";
  }
  void TearDown() override {
    chmod(db_.c_str(), 0600);
    std::system(("rm -rf '" + folder_ + "'").c_str());
  }

  std::unique_ptr<RegistryService> OpenOrFail() {
    std::string error;
    auto reg = OpenSqliteRegistry(db_, &error);
    EXPECT_NE(reg, nullptr) << error;
    EXPECT_EQ(error, "");
    return reg;
  }

  // Every value a writer reported is there with its text.
  void ExpectWritten(RegistryService& reg, const std::string& tag,
                     const std::vector<int>& acked) {
    RegKey parent = nullptr;
    ASSERT_EQ(
        reg.OpenKey(CurrentUserKey(), "Software\\Writers", kKeyRead, &parent),
        kRegSuccess);
    for (int i : acked) {
      const std::string name = tag + std::to_string(i);
      ASSERT_EQ(ReadText(reg, parent, name), std::to_string(i) + '\0') << name;
      RegKey key = nullptr;
      ASSERT_EQ(reg.OpenKey(parent, ("keys\\" + name).c_str(), kKeyRead, &key),
                kRegSuccess)
          << name;
      reg.CloseKey(key);
    }
    reg.CloseKey(parent);
  }

  std::string folder_;
  std::string db_;
};

TEST_F(RegistryProcesses, WriterKilledMidWayLosesNothingItReported) {
  // Three rounds on the same file, each writer killed after another count.
  std::vector<int> all;
  for (const std::size_t killAfter : {50u, 200u, 400u}) {
    SCOPED_TRACE(killAfter);
    const std::string tag = "r" + std::to_string(killAfter) + "_";
    Child writer = Spawn({{"TAVRIN_REGTEST_ROLE", "writer"},
                          {"TAVRIN_REGTEST_DB", db_},
                          {"TAVRIN_REGTEST_TAG", tag},
                          {"TAVRIN_REGTEST_LIMIT", "1000000"}});
    ASSERT_GT(writer.pid, 0);
    std::string output;
    ReadLines(writer.output, killAfter, seconds(60), &output);
    kill(writer.pid, SIGKILL);
    WaitExit(writer.pid, seconds(10));
    ReadLines(writer.output, SIZE_MAX, seconds(1),
              &output);  // what it printed before dying
    close(writer.output);
    const std::vector<int> acked = Acknowledged(output);
    ASSERT_GE(acked.size(), killAfter) << "the writer did not get far enough";

    auto reg = OpenOrFail();
    ASSERT_NE(reg, nullptr);
    ExpectWritten(*reg, tag, acked);
  }
}

TEST_F(RegistryProcesses, TwoWritersAtOnceLoseNothing) {
  constexpr int kEach = 300;
  Child first = Spawn({{"TAVRIN_REGTEST_ROLE", "writer"},
                       {"TAVRIN_REGTEST_DB", db_},
                       {"TAVRIN_REGTEST_TAG", "a"},
                       {"TAVRIN_REGTEST_LIMIT", std::to_string(kEach)}});
  Child second = Spawn({{"TAVRIN_REGTEST_ROLE", "writer"},
                        {"TAVRIN_REGTEST_DB", db_},
                        {"TAVRIN_REGTEST_TAG", "b"},
                        {"TAVRIN_REGTEST_LIMIT", std::to_string(kEach)}});
  ASSERT_GT(first.pid, 0);
  ASSERT_GT(second.pid, 0);
  std::string firstOutput;
  std::string secondOutput;
  ReadLines(first.output, kEach, seconds(120), &firstOutput);
  ReadLines(second.output, kEach, seconds(120), &secondOutput);
  EXPECT_EQ(WaitExit(first.pid, seconds(30)), 0);
  EXPECT_EQ(WaitExit(second.pid, seconds(30)), 0);
  close(first.output);
  close(second.output);
  ASSERT_EQ(Acknowledged(firstOutput).size(), static_cast<std::size_t>(kEach));
  ASSERT_EQ(Acknowledged(secondOutput).size(), static_cast<std::size_t>(kEach));

  auto reg = OpenOrFail();
  ASSERT_NE(reg, nullptr);
  ExpectWritten(*reg, "a", Acknowledged(firstOutput));
  ExpectWritten(*reg, "b", Acknowledged(secondOutput));
  RegKey keys = nullptr;
  ASSERT_EQ(reg->OpenKey(CurrentUserKey(), "Software\\Writers\\keys", kKeyRead,
                         &keys),
            kRegSuccess);
  RegKeyInfo info;
  ASSERT_EQ(reg->QueryInfoKey(keys, &info), kRegSuccess);
  EXPECT_EQ(info.subKeys, 2u * kEach);
  reg->CloseKey(keys);
}

TEST_F(RegistryProcesses, ChangeByAnotherProcessSignalsTheWatch) {
  auto reg = OpenOrFail();
  ASSERT_NE(reg, nullptr);
  RegKey watched = nullptr;
  ASSERT_EQ(reg->CreateKey(CurrentUserKey(), "Software\\Watched\\sub", nullptr,
                           kKeyAllAccess, &watched),
            kRegSuccess);
  reg->CloseKey(watched);
  ASSERT_EQ(
      reg->OpenKey(CurrentUserKey(), "Software\\Watched", kKeyRead, &watched),
      kRegSuccess);
  RegEvent event = reg->CreateChangeEvent();
  const auto setInOtherProcess = [&](const char* key, const char* text) {
    Child setter = Spawn({{"TAVRIN_REGTEST_ROLE", "setter"},
                          {"TAVRIN_REGTEST_DB", db_},
                          {"TAVRIN_REGTEST_KEY", key},
                          {"TAVRIN_REGTEST_NAME", "v"},
                          {"TAVRIN_REGTEST_TEXT", text}});
    ASSERT_GT(setter.pid, 0);
    close(setter.output);
    ASSERT_EQ(WaitExit(setter.pid, seconds(30)), 0);
  };

  ASSERT_EQ(reg->NotifyChange(watched, true,
                              kNotifyChangeName | kNotifyChangeLastSet, event),
            kRegSuccess);
  setInOtherProcess("Software\\Elsewhere", "1");
  EXPECT_FALSE(reg->PollChangeEvent(event))
      << "a change outside the watched key";
  setInOtherProcess("Software\\Watched\\sub", "2");
  EXPECT_TRUE(reg->PollChangeEvent(event));
  EXPECT_FALSE(reg->PollChangeEvent(event));
  RegKey sub = nullptr;
  ASSERT_EQ(reg->OpenKey(watched, "sub", kKeyRead, &sub), kRegSuccess);
  EXPECT_EQ(ReadText(*reg, sub, "v"), std::string("2") + '\0');

  // Re-armed, it sees a key made by the other process too.
  ASSERT_EQ(reg->NotifyChange(watched, true, kNotifyChangeName, event),
            kRegSuccess);
  setInOtherProcess("Software\\Watched\\sub\\deeper", "3");
  EXPECT_TRUE(reg->PollChangeEvent(event));
  reg->CloseKey(sub);
  reg->CloseKey(watched);
  reg->CloseChangeEvent(event);
}

// Files that are not registries of ours are refused and left as they were.
TEST_F(RegistryProcesses, ForeignOrDamagedFileIsNeverOverwritten) {
  // A real registry cut in half: the pages of its tables are gone.
  {
    auto reg = OpenOrFail();
    ASSERT_NE(reg, nullptr);
    RegKey key = nullptr;
    ASSERT_EQ(reg->CreateKey(CurrentUserKey(), "Software\\Big", nullptr,
                             kKeyAllAccess, &key),
              0);
    for (int i = 0; i < 2000; ++i) {
      ASSERT_EQ(SetText(*reg, key, "value" + std::to_string(i),
                        std::string(100, 'x')),
                0);
    }
    reg->CloseKey(key);
  }
  const std::string whole = FileBytes(db_);
  ASSERT_GT(whole.size(), 100000u);
  const std::string cut = folder_ + "/cut.db";
  std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() / 2);
  const std::string garbage = folder_ + "/garbage.db";
  std::ofstream(garbage, std::ios::binary)
      << std::string(5000, '\x5a') << "not a database";
  const std::string folder = folder_ + "/folder.db";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);

  for (const std::string& path : {cut, garbage, folder}) {
    SCOPED_TRACE(path);
    const std::string before = FileBytes(path);
    std::string error;
    EXPECT_EQ(OpenSqliteRegistry(path, &error), nullptr);
    EXPECT_NE(error.find("'" + path + "'"), std::string::npos) << error;
    EXPECT_EQ(FileBytes(path), before);
  }

  if (geteuid() != 0) {  // the superuser reads every file
    ASSERT_EQ(chmod(db_.c_str(), 0), 0);
    std::string error;
    EXPECT_EQ(OpenSqliteRegistry(db_, &error), nullptr);
    EXPECT_NE(error.find(db_), std::string::npos) << error;
    chmod(db_.c_str(), 0600);
  }
  EXPECT_EQ(FileBytes(db_), whole);
}

TEST_F(RegistryProcesses, ProcessWideServiceOverADamagedFileAnswersErrors) {
  const std::string garbage = folder_ + "/garbage.db";
  std::ofstream(garbage, std::ios::binary) << std::string(5000, '\x5a');
  const std::string before = FileBytes(garbage);
  Child user =
      Spawn({{"TAVRIN_REGTEST_ROLE", "default"}, {"TAVRIN_REGISTRY", garbage}});
  ASSERT_GT(user.pid, 0);
  std::string output;
  ReadLines(user.output, 2, seconds(30), &output);
  close(user.output);
  ASSERT_EQ(WaitExit(user.pid, seconds(30)), 0);
  const std::size_t lineEnd = output.find('\n');
  ASSERT_NE(lineEnd, std::string::npos) << output;
  EXPECT_NE(output.substr(0, lineEnd).find("'" + garbage + "'"),
            std::string::npos)
      << output;
  EXPECT_EQ(output.substr(lineEnd + 1), std::to_string(kRegBadDatabase) + " " +
                                            std::to_string(kRegBadDatabase) +
                                            "\n");
  EXPECT_EQ(FileBytes(garbage), before);
}

// A registry of ours holding HKCU\Software\Kept "old" = "kept".
void MakeKeptRegistry(const std::string& path) {
  std::string error;
  auto reg = OpenSqliteRegistry(path, &error);
  ASSERT_NE(reg, nullptr) << error;
  RegKey key = nullptr;
  ASSERT_EQ(reg->CreateKey(CurrentUserKey(), "Software\\Kept", nullptr,
                           kKeyAllAccess, &key),
            0);
  ASSERT_EQ(SetText(*reg, key, "old", "kept"), kRegSuccess);
  reg->CloseKey(key);
}

// The files SQLite keeps beside a database while it is open.
bool HasCompanions(const std::string& path) {
  struct stat info {};
  return stat((path + "-wal").c_str(), &info) == 0 ||
         stat((path + "-shm").c_str(), &info) == 0 ||
         stat((path + "-journal").c_str(), &info) == 0;
}

void MakeForeignDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  const int rc = sqlite3_exec(
      db, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('mine')",
      nullptr, nullptr, nullptr);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK);
}

// Whatever keeps the stand-in from using a file, the file is refused and
// keeps every byte: nothing is written to it, truncated or deleted.
TEST_F(RegistryProcesses, FileItMayNotUseIsRefusedAndKeptAsItWas) {
  MakeKeptRegistry(db_);
  const std::string garbage = folder_ + "/garbage.db";
  std::ofstream(garbage, std::ios::binary) << std::string(5000, '\x5a');
  const std::string other = folder_ + "/other.db";
  MakeForeignDatabase(other);
  // A superuser meets the permissions as another user would.
  const std::string otherUser = geteuid() == 0 ? "65534" : "";
  ASSERT_EQ(chmod(folder_.c_str(), 0777), 0);
  const struct {
    const char* what;
    std::string path;
    mode_t mode;
    bool permissions;  // run as another user
    const char* fileSize;
    const char* says;
  } cases[] = {
      {"not a database", garbage, 0644, false, "",
       "cannot be read as a registry"},
      {"another schema", other, 0644, false, "",
       "holds a database of another kind"},
      {"unreadable", db_, 0, true, "", "cannot be opened"},
      {"read-only", db_, 0444, true, "", "cannot be written"},
      {"on a full disk", db_, 0644, false, "4096", "cannot be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = FileBytes(c.path);
    ASSERT_EQ(chmod(c.path.c_str(), c.mode), 0);
    Child opener =
        Spawn({{"TAVRIN_REGTEST_ROLE", "opener"},
               {"TAVRIN_REGTEST_DB", c.path},
               {"TAVRIN_REGTEST_UID", c.permissions ? otherUser : ""},
               {"TAVRIN_REGTEST_FSIZE", c.fileSize}});
    ASSERT_GT(opener.pid, 0);
    std::string output;
    ReadLines(opener.output, 2, seconds(30), &output);
    close(opener.output);
    ASSERT_EQ(WaitExit(opener.pid, seconds(30)), 0) << output;
    ASSERT_EQ(chmod(c.path.c_str(), 0644), 0);
    EXPECT_EQ(
        output.rfind("refused\nregistry file '" + c.path + "' " + c.says, 0),
        0u)
        << output;
    EXPECT_TRUE(FileBytes(c.path) == before) << "the file was written";
    // Where the disk was too full for SQLite to finish its shared index,
    // the index and an empty log may stay; they do no harm.
    if (*c.fileSize == '\0') {
      EXPECT_FALSE(HasCompanions(c.path));
    }
  }
  auto reg = OpenOrFail();
  ASSERT_NE(reg, nullptr);
  RegKey key = nullptr;
  ASSERT_EQ(reg->OpenKey(CurrentUserKey(), "Software\\Kept", kKeyRead, &key),
            kRegSuccess);
  EXPECT_EQ(ReadText(*reg, key, "old"), std::string("kept") + '\0');
  reg->CloseKey(key);
}

TEST_F(RegistryProcesses, WriteOnAFullDiskFailsAndLosesNothing) {
  MakeKeptRegistry(db_);
  const std::string before = FileBytes(db_);
  Child writer = Spawn({{"TAVRIN_REGTEST_ROLE", "full-writer"},
                        {"TAVRIN_REGTEST_DB", db_},
                        {"TAVRIN_REGTEST_FSIZE", "0"}});
  ASSERT_GT(writer.pid, 0);
  std::string output;
  ReadLines(writer.output, 2, seconds(30), &output);
  close(writer.output);
  ASSERT_EQ(WaitExit(writer.pid, seconds(30)), 0) << output;
  EXPECT_EQ(output, std::to_string(kRegBadDatabase) + "\nkept\n");
  EXPECT_TRUE(FileBytes(db_) == before) << "the file was written";
  EXPECT_FALSE(HasCompanions(db_));
  auto reg = OpenOrFail();
  ASSERT_NE(reg, nullptr);
  RegKey key = nullptr;
  ASSERT_EQ(reg->OpenKey(CurrentUserKey(), "Software\\Kept", kKeyRead, &key),
            kRegSuccess);
  EXPECT_EQ(ReadText(*reg, key, "old"), std::string("kept") + '\0');
  EXPECT_EQ(ReadText(*reg, key, "new"),
            "error " + std::to_string(kRegFileNotFound));
  reg->CloseKey(key);
}

// The stand-in host of this build names a registry file it cannot use once,
// on its error output. Its scenarios still run: the module starts on its
// default settings, a command finds nothing and shows nothing, and the file
// keeps every byte.
TEST_F(RegistryProcesses, HostNamesAFileItCannotUseOnceAndLeavesIt) {
  const std::string plugin = TAVRIN_PLUGIN_DIR;
  const std::string host =
      plugin.substr(0, plugin.find_last_of('/')) + "/bin/tavrin-host";
  const std::string other = folder_ + "/other.db";
  MakeForeignDatabase(other);
  const std::string before = FileBytes(other);
  const std::string scenarios = folder_ + "/case.scn";
  std::ofstream(scenarios, std::ios::binary)
      << "scenario the module starts on its defaults\n"
         "call GetPluginInfo\n"
         "> GetPluginInfo -> StructSize=sizeof Flags=0x10 Reserved=0\n"
         ">   DiskMenuStrings 1 \"Tavrin\"\n"
         ">   PluginMenuStrings 1 \"Tavrin\"\n"
         ">   PluginConfigStrings 1 \"Tavrin\"\n"
         ">   CommandPrefix \"cd:cc:\"\n"
         "scenario a command finds nothing and shows nothing\n"
         "command \"cd:docs\"\n"
         "> OpenPlugin(COMMANDLINE, \"cd:docs\")\n"
         "> OpenPlugin -> INVALID_HANDLE_VALUE\n";
  const std::string command = "TAVRIN_REGISTRY='" + other + "' '" + host +
                              "' run --module '" + plugin + "/libTavrin.so' '" +
                              scenarios + "' >'" + folder_ + "/out' 2>'" +
                              folder_ + "/err'";
  const int status = std::system(command.c_str());
  const std::string out = FileBytes(folder_ + "/out");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  // Once: the first line of the error output, and no other line of the
  // host's own (a sanitizer may add its report below).
  const std::string err = FileBytes(folder_ + "/err");
  EXPECT_EQ(err.substr(0, err.find('\n') + 1),
            "tavrin-host: registry file '" + other +
                "' holds a database of another kind\n")
      << err;
  EXPECT_EQ(err.find("\ntavrin-host:"), std::string::npos) << err;
  EXPECT_NE(out.find("2 passed, 0 failed\n"), std::string::npos) << out;
  EXPECT_TRUE(FileBytes(other) == before) << "the file was written";
  EXPECT_FALSE(HasCompanions(other));
}

}  // namespace
}  // namespace tavrin::platform
