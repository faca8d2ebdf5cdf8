// The registry stand-in while another connection holds its file for
// writing (another process in the middle of a write, or one that hangs in
// it): writes fail and change nothing, reads go on, and the calls of one
// wait scope give up together instead of each waiting on its own.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "held_store_file.h"
#include "platform/posix/sqlite_registry.h"
#include "platform/registry.h"

namespace tavrin::platform {
namespace {

using std::chrono::steady_clock;
using testing::kNoHangSeconds;
using testing::SecondsSince;

constexpr int kWrites = 12;

class HeldFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = "/tmp/tavrin-busy.XXXXXX";
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    folder_ = pattern;
    path_ = folder_ + "/registry.db";
    std::string error;
    reg_ = OpenSqliteRegistry(path_, &error, 1252);
    ASSERT_NE(reg_, nullptr) << error;
    ASSERT_EQ(reg_->CreateKey(CurrentUserKey(), "Software\\Tavrin", nullptr,
                              kKeyAllAccess, &key_),
              kRegSuccess);
    ASSERT_EQ(SetText("v", "old"), kRegSuccess);
  }
  void TearDown() override {
    Release();
    if (reg_ != nullptr) reg_->CloseKey(key_);
    reg_.reset();
    std::system(("rm -rf '" + folder_ + "'").c_str());
  }

  // Another connection begins a write and keeps it open.
  void Hold() {
    std::string error;
    ASSERT_TRUE(holder_.Hold(path_, &error)) << error;
  }
  void Release() { holder_.Release(); }

  RegStatus SetText(const char* name, const std::string& text) {
    const std::string data = text + '\0';
    return reg_->SetValue(key_, name, kRegSz,
                          reinterpret_cast<const std::uint8_t*>(data.data()),
                          static_cast<std::uint32_t>(data.size()));
  }
  std::string Text(const char* name) {
    char data[64];
    std::uint32_t size = sizeof data;
    const RegStatus status = reg_->QueryValue(
        key_, name, nullptr, reinterpret_cast<std::uint8_t*>(data), &size);
    return status == kRegSuccess ? std::string(data, size - 1)
                                 : "error " + std::to_string(status);
  }

  std::string folder_;
  std::string path_;
  std::unique_ptr<RegistryService> reg_;
  RegKey key_ = nullptr;
  testing::HeldStoreFile holder_;
};

TEST_F(HeldFile, WritesOfOneScopeFailTogetherAndChangeNothing) {
  Hold();
  const auto start = steady_clock::now();
  {
    const RegistryWaitScope scope;
    for (int i = 0; i < kWrites; ++i) {
      SCOPED_TRACE(i);
      EXPECT_NE(SetText("v", "new"), kRegSuccess);
      RegKey created = nullptr;
      EXPECT_NE(reg_->CreateKey(key_, "sub", nullptr, kKeyAllAccess, &created),
                kRegSuccess);
      EXPECT_EQ(created, nullptr);
      EXPECT_NE(reg_->DeleteValue(key_, "v"), kRegSuccess);
      EXPECT_EQ(Text("v"), "old") << "reads go on";
    }
  }
  EXPECT_LT(SecondsSince(start), kNoHangSeconds);
  Release();
  EXPECT_EQ(Text("v"), "old");
  RegKey sub = nullptr;
  EXPECT_EQ(reg_->OpenKey(key_, "sub", kKeyRead, &sub), kRegFileNotFound);
  EXPECT_EQ(SetText("v", "new"), kRegSuccess);
  EXPECT_EQ(Text("v"), "new");
}

// A scope after one that gave up waits again: the write goes through once
// the other connection lets go.
TEST_F(HeldFile, TheNextScopeWaitsAfresh) {
  Hold();
  {
    const RegistryWaitScope scope;
    ASSERT_NE(SetText("v", "first"), kRegSuccess);
  }
  const RegistryWaitScope scope;
  std::thread letGo([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Release();
  });
  EXPECT_EQ(SetText("v", "second"), kRegSuccess);
  letGo.join();
  EXPECT_EQ(Text("v"), "second");
}

}  // namespace
}  // namespace tavrin::platform
