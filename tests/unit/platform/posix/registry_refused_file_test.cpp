// Files the registry stand-in refuses: a damaged tree of ours, a format it
// does not know, a database of somebody else. Whatever the file holds, the
// refusal says what is wrong and the file keeps every byte, in either
// journal mode, with no log files left beside it.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>

#include "platform/posix/sqlite_registry.h"
#include "platform/registry.h"

namespace tavrin::platform {
namespace {

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

// Runs SQL on a file through a connection of its own, then closes it.
void Execute(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  const std::string text = message != nullptr ? message : "";
  sqlite3_free(message);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << text << "\n" << sql;
}

RegStatus SetText(RegistryService& reg, RegKey key, const char* name,
                  const char* text) {
  return reg.SetValue(
      key, name, kRegSz, reinterpret_cast<const std::uint8_t*>(text),
      static_cast<std::uint32_t>(std::char_traits<char>::length(text) + 1));
}

class RefusedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern =
        std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
        "/tavrin-refused.XXXXXX";
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::system(("rm -rf '" + folder_ + "'").c_str());
  }

  // A registry of ours holding Software\mid\leaf with a value on each of
  // the two keys.
  void MakeRegistry(const std::string& path) {
    std::string error;
    auto reg = OpenSqliteRegistry(path, &error, 1252);
    ASSERT_NE(reg, nullptr) << error;
    RegKey leaf = nullptr;
    ASSERT_EQ(reg->CreateKey(CurrentUserKey(), "Software\\mid\\leaf", nullptr,
                             kKeyAllAccess, &leaf),
              kRegSuccess);
    ASSERT_EQ(SetText(*reg, leaf, "v", "leaf value"), kRegSuccess);
    RegKey mid = nullptr;
    ASSERT_EQ(
        reg->OpenKey(CurrentUserKey(), "Software\\mid", kKeyAllAccess, &mid),
        kRegSuccess);
    ASSERT_EQ(SetText(*reg, mid, "w", "mid value"), kRegSuccess);
    reg->CloseKey(mid);
    reg->CloseKey(leaf);
  }

  // Opening the file fails with a message naming the file and holding
  // each of `says`; the file is as it was and nothing is left beside it.
  void ExpectRefused(const std::string& path,
                     std::initializer_list<const char*> says) {
    const std::string before = FileBytes(path);
    std::string error;
    EXPECT_EQ(OpenSqliteRegistry(path, &error, 1252), nullptr);
    EXPECT_NE(error.find("'" + path + "'"), std::string::npos) << error;
    for (const char* part : says)
      EXPECT_NE(error.find(part), std::string::npos) << error;
    EXPECT_EQ(error.find("not an error"), std::string::npos) << error;
    EXPECT_TRUE(FileBytes(path) == before) << "the refused file was written";
    EXPECT_FALSE(Exists(path + "-wal"));
    EXPECT_FALSE(Exists(path + "-shm"));
    EXPECT_FALSE(Exists(path + "-journal"));
  }

  std::string folder_;
};

const char* const kModes[] = {"DELETE", "WAL"};

// The key rows of Software\mid\leaf by name.
constexpr const char* kLeaf =
    "(SELECT id FROM registry_keys WHERE name = CAST('leaf' AS BLOB))";
constexpr const char* kMid =
    "(SELECT id FROM registry_keys WHERE name = CAST('mid' AS BLOB))";

TEST_F(RefusedFile, DamagedTreeIsRefusedSayingWhatIsWrong) {
  const struct {
    std::string damage;
    const char* says;
  } cases[] = {
      // The key keeps its value row while its parent row is gone.
      {std::string("UPDATE registry_keys SET parent = 9999 WHERE id = ") +
           kLeaf,
       "names parent key 9999, which does not exist"},
      {std::string("UPDATE registry_keys SET parent = id WHERE id = ") + kLeaf,
       "is its own ancestor"},
      {std::string("UPDATE registry_keys SET parent = ") + kLeaf +
           " WHERE id = " + kMid,
       "is its own ancestor"},
      {std::string("INSERT INTO registry_keys(parent, name, class, name_stamp, "
                   "value_stamp) "
                   "VALUES(") +
           kMid + ", CAST('LEAF' AS BLOB), x'', 0, 0)",
       "has two sub-keys of the same name"},
      {std::string(
           "INSERT INTO registry_values(key, name, type, data) VALUES(") +
           kLeaf + ", CAST('V' AS BLOB), 1, x'00')",
       "has two values of the same name"},
      {std::string("UPDATE registry_keys SET name = x'6c00' WHERE id = ") +
           kLeaf,
       "has a name no key can have"},
      {std::string("UPDATE registry_keys SET name = x'' WHERE id = ") + kLeaf,
       "has a name no key can have"},
      {std::string(
           "UPDATE registry_keys SET name = CAST('a\\b' AS BLOB) WHERE id = ") +
           kLeaf,
       "has a name no key can have"},
      {"UPDATE registry_values SET name = x'7600' WHERE name = CAST('v' AS "
       "BLOB)",
       "has a name no value can have"},
      {"UPDATE registry_values SET key = 9999 WHERE name = CAST('v' AS BLOB)",
       "belongs to key 9999, which does not exist"},
      {std::string("UPDATE registry_keys SET parent = 0 WHERE id = ") + kLeaf,
       "has no parent"},
      {"UPDATE registry_keys SET parent = 2 WHERE id = 1",
       "root key 1 has a parent"},
      {"DELETE FROM registry_keys WHERE id = 2", "a root key is missing"},
      {"DELETE FROM registry_meta WHERE name = 'seq'",
       "its change counter is missing"},
  };
  for (const char* mode : kModes) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(mode) + ": " + c.damage);
      const std::string path = folder_ + "/registry.db";
      MakeRegistry(path);
      Execute(path, c.damage + "; PRAGMA journal_mode = " + mode);
      ExpectRefused(path, {"is damaged: ", c.says});
      unlink(path.c_str());
    }
  }
}

// Where the first page of a table or index of the file starts, in bytes.
std::size_t RootPageOffset(const std::string& path, const char* object) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* query = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(
                db,
                "SELECT rootpage, (SELECT page_size FROM pragma_page_size)"
                " FROM sqlite_master WHERE name = ?1",
                -1, &query, nullptr),
            SQLITE_OK);
  sqlite3_bind_text(query, 1, object, -1, SQLITE_STATIC);
  std::size_t offset = 0;
  if (sqlite3_step(query) == SQLITE_ROW) {
    offset = static_cast<std::size_t>(sqlite3_column_int(query, 0) - 1) *
             static_cast<std::size_t>(sqlite3_column_int(query, 1));
  }
  sqlite3_finalize(query);
  sqlite3_close(db);
  EXPECT_GT(offset, 0u) << object;
  return offset;
}

std::uint16_t BigEndian16(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) << 8 |
                                    static_cast<unsigned char>(bytes[at + 1]));
}

// Damaged pages, which the file's integrity check finds and which refuse
// the file before anything is written to it, the check's finding told:
// a page that reading the tree never reaches (the index of values by key,
// which only a write would use), and a page of values that the table's
// first page names for each of its children, so that reading the table
// meets its rows again and again.
TEST_F(RefusedFile, DamagedPagesAreRefusedSayingTheCheckFoundThem) {
  for (const char* mode : kModes) {
    SCOPED_TRACE(mode);
    const std::string path = folder_ + "/registry.db";
    MakeRegistry(path);
    Execute(path, std::string("PRAGMA journal_mode = ") + mode);
    std::string bytes = FileBytes(path);
    const std::size_t index = RootPageOffset(path, "registry_values_by_key");
    ASSERT_LT(index, bytes.size());
    bytes[index] = '\0';  // no kind of page
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    ExpectRefused(path, {"is damaged: "});
    unlink(path.c_str());
  }
  const std::string path = folder_ + "/registry.db";
  MakeRegistry(path);
  {
    std::string error;
    auto reg = OpenSqliteRegistry(path, &error, 1252);
    ASSERT_NE(reg, nullptr) << error;
    RegKey key = nullptr;
    ASSERT_EQ(reg->CreateKey(CurrentUserKey(), "Software\\many", nullptr,
                             kKeyAllAccess, &key),
              kRegSuccess);
    const std::string data(100, 'x');
    for (int n = 0; n < 400; ++n) {
      ASSERT_EQ(
          SetText(*reg, key, ("v" + std::to_string(n)).c_str(), data.c_str()),
          kRegSuccess);
    }
    reg->CloseKey(key);
  }
  std::string bytes = FileBytes(path);
  const std::size_t table = RootPageOffset(path, "registry_values");
  ASSERT_LT(table + 12, bytes.size());
  ASSERT_EQ(bytes[table], '\x05');  // a page of children
  const std::uint16_t cells = BigEndian16(bytes, table + 3);
  ASSERT_GT(cells, 1);
  const std::size_t first = table + BigEndian16(bytes, table + 12);
  for (std::uint16_t cell = 1; cell < cells; ++cell) {
    const std::size_t at = table + BigEndian16(bytes, table + 12 + 2 * cell);
    bytes.replace(at, 4, bytes, first, 4);
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  ExpectRefused(path, {"is damaged: ", "reference to page"});
}

// A writer that died left its last commits in the log: a tree damaged
// there refuses the file, and neither the file nor the log is changed (the
// commits are not moved into the file).
TEST_F(RefusedFile, DamageStillInTheLogIsRefusedWithoutMovingIt) {
  const std::string path = folder_ + "/registry.db";
  MakeRegistry(path);
  const std::string crashed = folder_ + "/crashed.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  const std::string damage =
      std::string(
          "PRAGMA wal_autocheckpoint = 0;"
          "UPDATE registry_keys SET parent = 9999 WHERE id = ") +
      kLeaf;
  ASSERT_EQ(sqlite3_exec(db, damage.c_str(), nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Copied while the writer still has them open, as its death leaves them.
  for (const char* suffix : {"", "-wal", "-shm"}) {
    std::ofstream(crashed + suffix, std::ios::binary)
        << FileBytes(path + suffix);
  }
  sqlite3_close(db);
  const std::string file = FileBytes(crashed);
  const std::string log = FileBytes(crashed + "-wal");
  ASSERT_FALSE(log.empty());
  std::string error;
  EXPECT_EQ(OpenSqliteRegistry(crashed, &error, 1252), nullptr);
  EXPECT_NE(error.find("is damaged: key"), std::string::npos) << error;
  EXPECT_TRUE(FileBytes(crashed) == file) << "the file was written";
  EXPECT_TRUE(FileBytes(crashed + "-wal") == log) << "the log was changed";
}

// A database of another kind, or a registry of another format or layout,
// is refused before anything is written to it; an empty database is no
// database yet and becomes a registry.
TEST_F(RefusedFile, OtherDatabasesAreRefusedUnwritten) {
  const struct {
    const char* contents;
    const char* says;
  } cases[] = {
      {"CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('mine')",
       "holds a database of another kind"},
      {"CREATE VIEW answer AS SELECT 42", "holds a database of another kind"},
      {"CREATE TABLE registry_meta(name TEXT PRIMARY KEY, value INTEGER NOT "
       "NULL);"
       "INSERT INTO registry_meta VALUES('format', 2), ('seq', 0)",
       "has a format this program does not know"},
      {"CREATE TABLE registry_meta(name TEXT PRIMARY KEY, value INTEGER NOT "
       "NULL);"
       "INSERT INTO registry_meta VALUES('format', 1), ('seq', 0);"
       "CREATE TABLE registry_keys(id INTEGER PRIMARY KEY, parent INTEGER)",
       "holds registry tables of another layout"},
  };
  for (const char* mode : kModes) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(mode) + ": " + c.contents);
      const std::string path = folder_ + "/other.db";
      Execute(path,
              std::string("PRAGMA journal_mode = ") + mode + ";" + c.contents);
      ExpectRefused(path, {c.says});
      unlink(path.c_str());
    }
  }
  const std::string empty = folder_ + "/empty.db";
  std::ofstream(empty, std::ios::binary).flush();
  std::string error;
  auto reg = OpenSqliteRegistry(empty, &error, 1252);
  ASSERT_NE(reg, nullptr) << error;
  RegKey key = nullptr;
  EXPECT_EQ(reg->CreateKey(CurrentUserKey(), "Software", nullptr, kKeyAllAccess,
                           &key),
            kRegSuccess);
  reg->CloseKey(key);
}

}  // namespace
}  // namespace tavrin::platform
