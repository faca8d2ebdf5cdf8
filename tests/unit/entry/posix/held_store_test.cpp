// A store file that another process holds for writing (a write it keeps
// open, or one that hangs): a call of the host that makes many writes gives
// up within one bounded wait, changes nothing and reports the failure, and
// the next call tries again.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "../../host/host_fixture.h"
#include "../../platform/posix/held_store_file.h"
#include "entry/entry_points.h"
#include "platform/posix/sqlite_registry.h"
#include "store/catalog.h"
#include "store/shortcut.h"

namespace tavrin::entry {
namespace {

using platform::testing::kNoHangSeconds;
using platform::testing::SecondsSince;
using std::chrono::steady_clock;

constexpr int kSubCatalogs = 10;

class HeldStoreTest : public host::testing::HostTest {
 protected:
  void TearDown() override {
    Release();
    HostTest::TearDown();
  }

  // Another connection to the store's file begins a write and keeps it.
  void Hold() {
    std::string error;
    ASSERT_TRUE(holder_.Hold(platform::DefaultRegistryPath(), &error)) << error;
  }
  void Release() { holder_.Release(); }

  far::HANDLE Command(const std::string& line) {
    return entry::OpenPlugin(far::OPEN_COMMANDLINE,
                             reinterpret_cast<std::intptr_t>(line.c_str()));
  }

  platform::testing::HeldStoreFile holder_;
};

TEST_F(HeldStoreTest, ACommandGivesUpWithinOneWaitAndChangesNothing) {
  ASSERT_TRUE(store::CreateCatalog("", "work"));
  for (int i = 0; i < kSubCatalogs; ++i) {
    ASSERT_TRUE(store::CreateCatalog("work", "c" + std::to_string(i)));
  }
  host::TheSettings().SetInt(host::IntSetting::CONFIRM_DELETE_CATALOGS, 0);
  host::TheSettings().SetInt(
      host::IntSetting::CONFIRM_DELETE_NOT_EMPTY_CATALOGS, 0);
  const std::string before = registry::testing::DumpTree(PluginKey());
  Hold();

  const auto start = steady_clock::now();
  EXPECT_EQ(Command("cd:-work/"), far::InvalidHandle());
  EXPECT_LT(SecondsSince(start), kNoHangSeconds);
  EXPECT_EQ(Transcript(), "");
  EXPECT_EQ(registry::testing::DumpTree(PluginKey()), before);

  // The next command waits afresh, and goes through once the other
  // process lets go.
  std::thread letGo([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Release();
  });
  EXPECT_EQ(Command("cd:-work/"), far::InvalidHandle());
  letGo.join();
  EXPECT_FALSE(store::OpenCatalog("work", false).key);
}

}  // namespace
}  // namespace tavrin::entry
