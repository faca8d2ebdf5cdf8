// Loading rows into the registry stand-in's hive: the rows of a sound file
// come with ascending key ids, a damaged file's in any order; either way
// the same rows make the same tree, and the same faults are found.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/posix/registry_hive.h"
#include "platform/posix/registry_names.h"

namespace tavrin::platform {
namespace {

struct KeyRow {
  std::int64_t id;
  std::int64_t parent;
  const char* name;
};

struct ValueRow {
  std::int64_t key;
  std::int64_t id;
  const char* name;
};

// The rows loaded in the order given; Link's answer, its problem in
// *problem.
bool LoadRows(Hive* hive, const std::vector<KeyRow>& keys,
              const std::vector<ValueRow>& values, std::string* problem) {
  for (const KeyRow& row : keys) {
    auto key = std::make_unique<HiveKey>();
    key->id = row.id;
    key->name = row.name;
    hive->AddLoadedKey(std::move(key), row.parent);
  }
  for (const ValueRow& row : values)
    hive->AddLoadedValue(row.key, row.id, row.name, 1, "data");
  return hive->Link(problem);
}

// Key 1 is the root; 2 and 3 are its sub-keys, 4 is below 3.
const std::vector<std::vector<KeyRow>> kOrders = {
    {{1, 0, "root"}, {2, 1, "b"}, {3, 1, "a"}, {4, 3, "leaf"}},
    {{4, 3, "leaf"}, {1, 0, "root"}, {3, 1, "a"}, {2, 1, "b"}},
    {{1, 0, "root"}, {3, 1, "a"}, {2, 1, "b"}, {4, 3, "leaf"}},
};

TEST(HiveLoad, RowsInAnyOrderMakeTheSameTree) {
  for (std::size_t order = 0; order < kOrders.size(); ++order) {
    SCOPED_TRACE("order " + std::to_string(order));
    Hive hive(NameCollation::ForCodePage(1252));
    std::string problem;
    ASSERT_TRUE(LoadRows(&hive, kOrders[order],
                         {{4, 10, "y"}, {2, 11, "x"}, {4, 12, "X2"}}, &problem))
        << problem;
    const HiveKey* root = hive.Find(1);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->subKeys.size(), 2u);
    EXPECT_EQ(root->subKeys[0]->name, "a");
    EXPECT_EQ(root->subKeys[1]->name, "b");
    const HiveKey* leaf = hive.FindSubKey(*root->subKeys[0], "LEAF");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf, hive.Find(4));
    ASSERT_EQ(leaf->values.size(), 2u);
    EXPECT_EQ(leaf->values[0].name, "X2");
    EXPECT_EQ(leaf->values[1].name, "y");
    ASSERT_NE(hive.FindValue(*hive.Find(2), "x"), nullptr);
    EXPECT_EQ(hive.Find(5), nullptr);
  }
}

TEST(HiveLoad, FaultsAreFoundWhateverTheOrder) {
  const struct {
    std::vector<KeyRow> keys;
    std::vector<ValueRow> values;
    const char* says;
  } cases[] = {
      {{{1, 0, "root"}, {2, 1, "a"}, {2, 1, "b"}},
       {},
       "two keys have the number 2"},
      {{{1, 0, "root"}, {3, 1, "a"}, {2, 1, "b"}, {3, 1, "c"}},
       {},
       "two keys have the number 3"},
      {{{1, 0, "root"}, {2, 9, "a"}},
       {},
       "names parent key 9, which does not exist"},
      {{{1, 0, "root"}, {3, 1, "a"}, {2, 9, "b"}},
       {},
       "names parent key 9, which does not exist"},
      {{{1, 0, "root"}, {2, 1, "a"}},
       {{9, 5, "v"}},
       "value 5 belongs to key 9"},
      {{{1, 0, "root"}, {3, 1, "a"}, {2, 1, "b"}},
       {{9, 5, "v"}},
       "value 5 belongs to key 9"},
      {{{1, 0, "root"}, {3, 2, "a"}, {2, 3, "b"}}, {}, "is its own ancestor"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    Hive hive(NameCollation::ForCodePage(1252));
    std::string problem;
    EXPECT_FALSE(LoadRows(&hive, c.keys, c.values, &problem));
    EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
  }
}

}  // namespace
}  // namespace tavrin::platform
