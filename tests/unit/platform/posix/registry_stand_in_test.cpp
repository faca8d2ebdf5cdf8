// The registry stand-in's own promises, beyond what the system registry
// shares with it: two connections to one file in one process (the host and
// the module each carry one), where the file lives, and the name collation
// of each code page.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/posix/registry_names.h"
#include "platform/posix/sqlite_registry.h"
#include "platform/registry.h"

namespace tavrin::platform {
namespace {

// Joins both filter bits, so a watch given this mask fires on value writes as well as on key
// creation and deletion; the watch test sets it against kNotifyChangeName alone.
constexpr std::uint32_t kAllChanges = kNotifyChangeName | kNotifyChangeLastSet;

RegStatus SetText(RegistryService& reg, RegKey key, const char* name,
                  const std::string& text) {
  const std::string data = text + '\0';
  return reg.SetValue(key, name, kRegSz,
                      reinterpret_cast<const std::uint8_t*>(data.data()),
                      static_cast<std::uint32_t>(data.size()));
}

std::string ReadText(RegistryService& reg, RegKey key, const char* name) {
  char data[64];
  std::uint32_t size = sizeof data;
  const RegStatus status = reg.QueryValue(
      key, name, nullptr, reinterpret_cast<std::uint8_t*>(data), &size);
  return status == kRegSuccess ? std::string(data, size)
                               : "error " + std::to_string(status);
}

class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = "/tmp/tavrin-reg.XXXXXX";
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::system(("rm -rf '" + folder_ + "'").c_str());
  }

  std::unique_ptr<RegistryService> Open(const std::string& path,
                                        unsigned codePage = 1252) {
    std::string error;
    auto reg = OpenSqliteRegistry(path, &error, codePage);
    EXPECT_NE(reg, nullptr) << error;
    return reg;
  }

  std::string folder_;
};

// Two connections to one file: what one writes, the other reads at its next
// call, and the other's watch sees it.
class TwoConnections : public TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    host_ = Open(folder_ + "/registry.db");
    module_ = Open(folder_ + "/registry.db");
    ASSERT_TRUE(host_ && module_);
  }
  void TearDown() override {
    host_.reset();
    module_.reset();
    TempFolder::TearDown();
  }
  RegKey Create(RegistryService& reg, const char* path) {
    RegKey key = nullptr;
    EXPECT_EQ(
        reg.CreateKey(CurrentUserKey(), path, nullptr, kKeyAllAccess, &key),
        kRegSuccess);
    return key;
  }

  std::unique_ptr<RegistryService> host_;
  std::unique_ptr<RegistryService> module_;
};

TEST_F(TwoConnections, EachSeesTheOthersWritesAtOnce) {
  RegKey hostKey = Create(*host_, "Software\\Far\\Plugins\\Tavrin");
  ASSERT_EQ(SetText(*host_, hostKey, "prefix", "cd:"), kRegSuccess);
  RegKey moduleKey = Create(*module_, "Software\\Far\\Plugins\\Tavrin");
  // Written as "prefix" and read as "PREFIX": the lookup ignores case across connections too.
  EXPECT_EQ(ReadText(*module_, moduleKey, "PREFIX"), std::string("cd:") + '\0');

  ASSERT_EQ(SetText(*module_, moduleKey, "prefix", "go:"), kRegSuccess);
  EXPECT_EQ(ReadText(*host_, hostKey, "prefix"), std::string("go:") + '\0');

  // A key deleted through one connection is a deleted key for the other's
  // handle, and a key made in its place is another key.
  RegKey doomed = Create(*module_, "Software\\Far\\Plugins\\Tavrin\\keys");
  ASSERT_EQ(host_->DeleteKey(hostKey, "keys"), kRegSuccess);
  RegKeyInfo info;
  EXPECT_EQ(module_->QueryInfoKey(doomed, &info), kRegKeyDeleted);
  RegKey reborn = Create(*host_, "Software\\Far\\Plugins\\Tavrin\\keys");
  // A handle stays bound to the key it was opened on, not to the path, so creating the same path
  // again does not revive it.
  EXPECT_EQ(module_->QueryInfoKey(doomed, &info), kRegKeyDeleted);
  EXPECT_EQ(module_->QueryInfoKey(moduleKey, &info), kRegSuccess);
  // Only the new key counts; the deleted one no longer shows among the subkeys.
  EXPECT_EQ(info.subKeys, 1u);

  // Both creating the same key at once end with one key.
  RegKey again = Create(*module_, "Software\\Far\\Plugins\\Tavrin\\KEYS");
  EXPECT_EQ(module_->QueryInfoKey(moduleKey, &info), kRegSuccess);
  // "KEYS" differs from the existing "keys" only by case, so the create opened that key and the
  // count stays 1.
  EXPECT_EQ(info.subKeys, 1u);
  // Each handle goes back to the connection that issued it, including the one whose key was
  // deleted.
  for (RegKey key : {doomed, again}) module_->CloseKey(key);
  for (RegKey key : {reborn}) host_->CloseKey(key);
  host_->CloseKey(hostKey);
  module_->CloseKey(moduleKey);
}

TEST_F(TwoConnections, WatchSeesTheOtherConnectionsChange) {
  RegKey root = Create(*module_, "Software\\Tavrin");
  RegKey outside = Create(*host_, "Software\\Other");
  RegKey inside = Create(*host_, "Software\\Tavrin\\Catalogs\\a");
  RegEvent event = module_->CreateChangeEvent();
  ASSERT_EQ(module_->NotifyChange(root, true, kAllChanges, event), kRegSuccess);

  ASSERT_EQ(SetText(*host_, outside, "v", "1"), kRegSuccess);
  EXPECT_FALSE(module_->PollChangeEvent(event));
  ASSERT_EQ(SetText(*host_, inside, "v", "1"), kRegSuccess);
  ASSERT_EQ(SetText(*host_, inside, "w", "2"), kRegSuccess);
  EXPECT_TRUE(module_->PollChangeEvent(event));
  EXPECT_FALSE(module_->PollChangeEvent(event));

  // Only the kinds of change the filter names.
  ASSERT_EQ(module_->NotifyChange(root, true, kAllChanges, event), kRegSuccess);
  RegKey watchNames = nullptr;
  ASSERT_EQ(module_->OpenKey(root, "", kKeyNotify, &watchNames), kRegSuccess);
  RegEvent names = module_->CreateChangeEvent();
  ASSERT_EQ(module_->NotifyChange(watchNames, true, kNotifyChangeName, names),
            kRegSuccess);
  ASSERT_EQ(SetText(*host_, inside, "v", "3"), kRegSuccess);
  EXPECT_TRUE(module_->PollChangeEvent(event));
  EXPECT_FALSE(module_->PollChangeEvent(names));
  ASSERT_EQ(host_->DeleteKey(inside, ""), kRegSuccess);
  EXPECT_TRUE(module_->PollChangeEvent(names));

  module_->CloseKey(watchNames);
  module_->CloseKey(root);
  module_->CloseChangeEvent(event);
  module_->CloseChangeEvent(names);
  host_->CloseKey(outside);
  host_->CloseKey(inside);
}

// The other connection's commits are seen together: a watched key that is
// gone by then lost its sub-keys first (a change of its names, which the
// system signals while the key is there), while a key that went as a leaf
// signals nothing, as on the system.
TEST_F(TwoConnections, WatchedKeyGoneWithItsSubKeysSignals) {
  const struct {
    const char* what;
    bool withSubKey;
    std::uint32_t filter;
    bool signalled;
  } cases[] = {
      {"with a sub-key", true, kAllChanges, true},
      {"with a sub-key, values only", true, kNotifyChangeLastSet, false},
      {"as a leaf", false, kAllChanges, false},
  };
  // Deletes Software\\Gone through the host's connection, a leaf at a time;
  // a sub-key that is not there is no change.
  const auto removeGone = [this] {
    RegKey software = Create(*host_, "Software");
    for (const char* path : {"Gone\\Key\\sub", "Gone\\Key", "Gone"}) {
      host_->DeleteKey(software, path);
    }
    host_->CloseKey(software);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RegKey watched = Create(*module_, "Software\\Gone\\Key");
    if (c.withSubKey) {
      module_->CloseKey(Create(*module_, "Software\\Gone\\Key\\sub"));
    }
    RegEvent event = module_->CreateChangeEvent();
    ASSERT_EQ(module_->NotifyChange(watched, true, c.filter, event),
              kRegSuccess);
    removeGone();
    host_->CloseKey(Create(*host_, "Software\\Gone\\Key\\sub"));
    EXPECT_EQ(module_->PollChangeEvent(event), c.signalled);
    removeGone();
    module_->CloseKey(watched);
    module_->CloseChangeEvent(event);
  }
}

TEST_F(TwoConnections, EverythingSurvivesReopening) {
  RegKey key = Create(*host_, "Software\\Kept\\deep");
  ASSERT_EQ(host_->SetValue(key, "bin", kRegBinary,
                            reinterpret_cast<const std::uint8_t*>("\0\1\2"), 3),
            kRegSuccess);
  RegKey classed = nullptr;
  ASSERT_EQ(host_->CreateKey(key, "c", "Cls", kKeyAllAccess, &classed),
            kRegSuccess);
  host_->CloseKey(classed);
  host_->CloseKey(key);
  host_.reset();
  module_.reset();

  auto reg = Open(folder_ + "/registry.db");
  ASSERT_NE(reg, nullptr);
  ASSERT_EQ(
      reg->OpenKey(CurrentUserKey(), "software\\KEPT\\Deep", kKeyRead, &key),
      kRegSuccess);
  std::uint8_t data[8];
  std::uint32_t size = sizeof data;
  std::uint32_t type = 0;
  ASSERT_EQ(reg->QueryValue(key, "BIN", &type, data, &size), kRegSuccess);
  EXPECT_EQ(type, kRegBinary);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size),
            std::string("\0\1\2", 3));
  char name[8];
  char keyClass[8];
  std::uint32_t nameLen = sizeof name;
  std::uint32_t classLen = sizeof keyClass;
  ASSERT_EQ(reg->EnumKey(key, 0, name, &nameLen, keyClass, &classLen),
            kRegSuccess);
  EXPECT_EQ(std::string(keyClass), "Cls");

  // A key as read from the file and deleted through this connection is a
  // deleted key for its open handle, also once one of its name is made
  // again; the handles of the keys around it stay good.
  RegKey leaf = nullptr;
  ASSERT_EQ(reg->OpenKey(key, "C", kKeyRead, &leaf), kRegSuccess);
  ASSERT_EQ(reg->DeleteKey(key, "c"), kRegSuccess);
  RegKeyInfo info;
  EXPECT_EQ(reg->QueryInfoKey(leaf, &info), kRegKeyDeleted);
  RegKey reborn = nullptr;
  ASSERT_EQ(reg->CreateKey(key, "c", nullptr, kKeyAllAccess, &reborn),
            kRegSuccess);
  EXPECT_EQ(reg->QueryInfoKey(leaf, &info), kRegKeyDeleted);
  EXPECT_EQ(reg->QueryInfoKey(reborn, &info), kRegSuccess);
  ASSERT_EQ(reg->QueryInfoKey(key, &info), kRegSuccess);
  EXPECT_EQ(info.subKeys, 1u);
  EXPECT_EQ(info.values, 1u);
  reg->CloseKey(reborn);
  reg->CloseKey(leaf);
  reg->CloseKey(key);
}

// What the file holds is read into the hive in bulk: many values whose
// data adds up to far more than one piece of memory, one value larger than
// such a piece, and empty ones read back byte for byte, and one of them
// rewritten afterwards reads back new while its neighbours stay as read.
TEST_F(TempFolder, ManyAndLargeValuesSurviveReopening) {
  const std::string path = folder_ + "/registry.db";
  const auto dataOf = [](int n) {
    if (n == 7) return std::string();
    const std::size_t size = n == 100 ? 300000 : 500 + n % 37;
    std::string data(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
      data[i] = static_cast<char>((n * 31 + i) % 251);
    return data;
  };
  constexpr int kValues = 400;
  {
    auto reg = Open(path);
    ASSERT_NE(reg, nullptr);
    RegKey key = nullptr;
    ASSERT_EQ(reg->CreateKey(CurrentUserKey(), "Software\\Bulk", nullptr,
                             kKeyAllAccess, &key),
              kRegSuccess);
    for (int n = 0; n < kValues; ++n) {
      const std::string data = dataOf(n);
      ASSERT_EQ(
          reg->SetValue(key, ("v" + std::to_string(n)).c_str(), kRegBinary,
                        reinterpret_cast<const std::uint8_t*>(data.data()),
                        static_cast<std::uint32_t>(data.size())),
          kRegSuccess);
    }
    reg->CloseKey(key);
  }
  auto reg = Open(path);
  ASSERT_NE(reg, nullptr);
  RegKey key = nullptr;
  ASSERT_EQ(
      reg->OpenKey(CurrentUserKey(), "Software\\Bulk", kKeyAllAccess, &key),
      kRegSuccess);
  const auto read = [&](int n) {
    std::string data(300001, '\0');
    auto size = static_cast<std::uint32_t>(data.size());
    std::uint32_t type = 0;
    const RegStatus status =
        reg->QueryValue(key, ("v" + std::to_string(n)).c_str(), &type,
                        reinterpret_cast<std::uint8_t*>(&data[0]), &size);
    EXPECT_EQ(status, kRegSuccess) << n;
    EXPECT_EQ(type, kRegBinary) << n;
    data.resize(status == kRegSuccess ? size : 0);
    return data;
  };
  for (int n = 0; n < kValues; ++n) EXPECT_TRUE(read(n) == dataOf(n)) << n;
  const std::string rewritten = "rewritten";
  ASSERT_EQ(
      reg->SetValue(key, "v8", kRegBinary,
                    reinterpret_cast<const std::uint8_t*>(rewritten.data()),
                    static_cast<std::uint32_t>(rewritten.size())),
      kRegSuccess);
  EXPECT_EQ(read(8), rewritten);
  for (int n : {7, 9, 100}) EXPECT_TRUE(read(n) == dataOf(n)) << n;
  reg->CloseKey(key);
}

TEST_F(TempFolder, FileAndItsFoldersAreMadeOnFirstUse) {
  const std::string path = folder_ + "/a/b/registry.db";
  auto reg = Open(path);
  ASSERT_NE(reg, nullptr);
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0);
  auto memory = Open(":memory:");
  ASSERT_NE(memory, nullptr);
  RegKey key = nullptr;
  EXPECT_EQ(memory->CreateKey(CurrentUserKey(), "Software", nullptr,
                              kKeyAllAccess, &key),
            kRegSuccess);
  memory->CloseKey(key);
}

TEST(RegistryLocation, FollowsTheEnvironment) {
  struct Case {
    const char* registry;
    const char* dataHome;
    const char* home;
    std::string expected;
  };
  const Case cases[] = {
      {"/r/file.db", "/data", "/home/me", "/r/file.db"},
      {nullptr, "/data", "/home/me", "/data/tavrin/registry.db"},
      {"", "/data", "/home/me", "/data/tavrin/registry.db"},
      {nullptr, "relative", "/home/me",
       "/home/me/.local/share/tavrin/registry.db"},
      {nullptr, nullptr, "/home/me",
       "/home/me/.local/share/tavrin/registry.db"},
      {nullptr, nullptr, nullptr, ""},
  };
  const char* names[] = {"TAVRIN_REGISTRY", "XDG_DATA_HOME", "HOME"};
  std::string saved[3];
  bool had[3];
  for (int i = 0; i < 3; ++i) {
    const char* value = std::getenv(names[i]);
    had[i] = value != nullptr;
    saved[i] = had[i] ? value : "";
  }
  for (const Case& c : cases) {
    const char* values[] = {c.registry, c.dataHome, c.home};
    for (int i = 0; i < 3; ++i) {
      if (values[i] != nullptr)
        setenv(names[i], values[i], 1);
      else
        unsetenv(names[i]);
    }
    EXPECT_EQ(DefaultRegistryPath(), c.expected)
        << (c.registry ? c.registry : "-") << " "
        << (c.dataHome ? c.dataHome : "-");
  }
  for (int i = 0; i < 3; ++i) {
    if (had[i])
      setenv(names[i], saved[i].c_str(), 1);
    else
      unsetenv(names[i]);
  }
}

// Every capital letter of the page equals its small letter, and the pages
// order their letters by their Unicode values.
TEST(NameCollation, LettersOfEachPageFoldTogether) {
  struct Case {
    unsigned page;
    unsigned first;
    unsigned last;
    unsigned skip;
  };
  for (const Case& c :
       {Case{1251, 0xC0, 0xDF, 0}, Case{1252, 0xC0, 0xDE, 0xD7}}) {
    const NameCollation& collation = NameCollation::ForCodePage(c.page);
    for (unsigned capital = c.first; capital <= c.last; ++capital) {
      if (capital == c.skip) continue;
      const std::string upper(1, static_cast<char>(capital));
      const std::string lower(1, static_cast<char>(capital + 0x20));
      EXPECT_TRUE(collation.Equal(upper, lower))
          << c.page << " " << std::hex << capital;
    }
    EXPECT_FALSE(collation.Equal("a", "b"));
    EXPECT_GT(collation.Compare("Z", "_"), 0)
        << "letters are compared in small form";
    EXPECT_LT(collation.Compare("ab", "abc"), 0);
  }
  const NameCollation& cyrillic = NameCollation::ForCodePage(1251);
  EXPECT_TRUE(cyrillic.Equal("\xa8", "\xb8"));     // Ё ё
  EXPECT_TRUE(cyrillic.Equal("\x80", "\x90"));     // Ђ ђ
  EXPECT_TRUE(cyrillic.Equal("\xa5", "\xb4"));     // Ґ ґ
  EXPECT_FALSE(cyrillic.Equal("\xe5", "\xb8"));    // е ё
  EXPECT_LT(cyrillic.Compare("\xff", "\xb8"), 0);  // я before ё
  const NameCollation& western = NameCollation::ForCodePage(1252);
  EXPECT_TRUE(western.Equal("\x8a", "\x9a"));     // Š š
  EXPECT_TRUE(western.Equal("\x9f", "\xff"));     // Ÿ ÿ
  EXPECT_TRUE(western.Equal("\x8c", "\x9c"));     // Œ œ
  EXPECT_LT(western.Compare("\xff", "\x9a"), 0);  // ÿ before š
}

// A registry opened for another page compares names as that page does,
// whatever the process's own page.
TEST_F(TempFolder, CollationFollowsTheGivenPage) {
  auto cyrillic = Open(":memory:", 1251);
  auto western = Open(":memory:", 1252);
  ASSERT_TRUE(cyrillic && western);
  // 0xA8 and 0xB8 are Ё and ё in 1251, but two different marks in 1252.
  for (RegistryService* reg : {cyrillic.get(), western.get()}) {
    RegKey key = nullptr;
    ASSERT_EQ(
        reg->CreateKey(CurrentUserKey(), "\xa8", nullptr, kKeyAllAccess, &key),
        kRegSuccess);
    reg->CloseKey(key);
  }
  RegKey key = nullptr;
  EXPECT_EQ(cyrillic->OpenKey(CurrentUserKey(), "\xb8", kKeyRead, &key),
            kRegSuccess);
  cyrillic->CloseKey(key);
  EXPECT_EQ(western->OpenKey(CurrentUserKey(), "\xb8", kKeyRead, &key),
            kRegFileNotFound);
}

}  // namespace
}  // namespace tavrin::platform
