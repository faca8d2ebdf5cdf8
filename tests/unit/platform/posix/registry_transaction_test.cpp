// Writes of the registry stand-in gathered into one transaction: another
// connection sees all of them once it commits and none before; a rollback
// leaves the file and this connection's view as they were; a write that
// fails inside undoes itself alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/posix/sqlite_registry.h"
#include "platform/registry.h"

namespace tavrin::platform {
namespace {

// Two connections to one database file let a test compare what the writer sees inside its
// transaction with what an independent connection sees. Tests start from a committed value "kept"
// = "old" below Software\T.
class RegistryTransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X's in place, so it needs the string's own buffer, not a literal.
    // The path becomes folder_ after that succeeds.
    std::string pattern = "/tmp/tavrin-transaction.XXXXXX";
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    folder_ = pattern;
    std::string error;
    writer_ = OpenSqliteRegistry(folder_ + "/registry.db", &error, 1252);
    ASSERT_NE(writer_, nullptr) << error;
    reader_ = OpenSqliteRegistry(folder_ + "/registry.db", &error, 1252);
    ASSERT_NE(reader_, nullptr) << error;
    // Written with no transaction open, so it is committed at once and the reader can see "old"
    // from the start.
    ASSERT_TRUE(Write(*writer_, "Software\\T", "kept", "old"));
  }
  void TearDown() override {
    // Both connections close before their file is removed. A reset does nothing on a pointer
    // already empty, as after a failed SetUp or a test that dropped the writer itself.
    writer_.reset();
    reader_.reset();
    std::system(("rm -rf '" + folder_ + "'").c_str());
  }

  // Creates the key if it is missing, then sets the value. False means that either step was
  // refused.
  static bool Write(RegistryService& reg, const char* key, const char* name,
                    const std::string& text) {
    RegKey handle = nullptr;
    if (reg.CreateKey(CurrentUserKey(), key, nullptr, kKeyAllAccess, &handle) !=
        kRegSuccess) {
      return false;
    }
    // The size counts the terminating NUL, so "old" is stored as 4 bytes. The status is held back
    // so that the handle is closed on failure too.
    const RegStatus status =
        reg.SetValue(handle, name, kRegSz,
                     reinterpret_cast<const std::uint8_t*>(text.c_str()),
                     static_cast<std::uint32_t>(text.size() + 1));
    reg.CloseKey(handle);
    return status == kRegSuccess;
  }
  // The value's text, or "(missing)".
  static std::string Read(RegistryService& reg, const char* key,
                          const char* name) {
    RegKey handle = nullptr;
    if (reg.OpenKey(CurrentUserKey(), key, kKeyRead, &handle) != kRegSuccess)
      return "(missing)";
    // Zero-filled, so the bytes after a short value end the text.
    char data[64] = {};
    std::uint32_t size = sizeof data;
    const RegStatus status = reg.QueryValue(
        handle, name, nullptr, reinterpret_cast<std::uint8_t*>(data), &size);
    reg.CloseKey(handle);
    return status == kRegSuccess ? std::string(data) : "(missing)";
  }

  std::string folder_;
  std::unique_ptr<RegistryService> writer_;
  std::unique_ptr<RegistryService> reader_;
};

TEST_F(RegistryTransactionTest, ACommitShowsEveryWriteTogether) {
  ASSERT_TRUE(writer_->BeginTransaction());
  EXPECT_TRUE(Write(*writer_, "Software\\T", "kept", "new"));
  EXPECT_TRUE(Write(*writer_, "Software\\T\\a\\b", "deep", "1"));
  EXPECT_EQ(Read(*writer_, "Software\\T\\a\\b", "deep"), "1")
      << "the writer sees its writes";
  EXPECT_EQ(Read(*reader_, "Software\\T", "kept"), "old")
      << "nobody else sees them yet";
  // The key itself was made inside the transaction, so the reader already fails at opening it.
  EXPECT_EQ(Read(*reader_, "Software\\T\\a\\b", "deep"), "(missing)");
  EXPECT_TRUE(writer_->EndTransaction(true));
  EXPECT_EQ(Read(*reader_, "Software\\T", "kept"), "new");
  EXPECT_EQ(Read(*reader_, "Software\\T\\a\\b", "deep"), "1");
  EXPECT_TRUE(Write(*writer_, "Software\\T", "after", "x"))
      << "writes go on after it";
  EXPECT_EQ(Read(*reader_, "Software\\T", "after"), "x");
}

TEST_F(RegistryTransactionTest, ARollbackLeavesEverythingAsItWas) {
  ASSERT_TRUE(writer_->BeginTransaction());
  EXPECT_TRUE(Write(*writer_, "Software\\T", "kept", "new"));
  // A key that did not exist before: the rollback has to undo a creation as well as a changed
  // value.
  EXPECT_TRUE(Write(*writer_, "Software\\U", "made", "1"));
  // A write the registry refuses (a key that has sub-keys) fails alone.
  EXPECT_NE(writer_->DeleteKey(CurrentUserKey(), "Software"), kRegSuccess);
  // The refused delete has not ended the transaction or taken the earlier writes with it.
  EXPECT_EQ(Read(*writer_, "Software\\U", "made"), "1");
  EXPECT_TRUE(writer_->EndTransaction(false));
  // The writer is checked too, because it had seen the new values and has to go back to the old
  // ones.
  for (RegistryService* reg : {writer_.get(), reader_.get()}) {
    EXPECT_EQ(Read(*reg, "Software\\T", "kept"), "old");
    EXPECT_EQ(Read(*reg, "Software\\U", "made"), "(missing)");
  }
  EXPECT_FALSE(writer_->EndTransaction(true))
      << "no transaction is open any more";
}

TEST_F(RegistryTransactionTest,
       ATransactionLeftOpenByADeadProcessLeavesNothing) {
  ASSERT_TRUE(writer_->BeginTransaction());
  EXPECT_TRUE(Write(*writer_, "Software\\T", "kept", "new"));
  // Destroying the connection with its transaction open plays the part of the process's death.
  writer_.reset();  // the connection goes without a commit
  EXPECT_EQ(Read(*reader_, "Software\\T", "kept"), "old");
}

}  // namespace
}  // namespace tavrin::platform
