// Loading rows into the registry stand-in's hive: the rows of a sound file
// come with ascending key ids, a damaged file's in any order; either way
// the same rows make the same tree, and the same faults are found.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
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
  for (const KeyRow& row : keys)
    hive->AddLoadedKey(row.id, row.parent, row.name, "", 0, 0);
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

// Many values: runs that cross the end of the room taken for them, a key
// whose values outgrow it, keys numbered with gaps, and keys whose values
// come in several runs; then changes to what was loaded.
TEST(HiveLoad, LargeLoadsKeepEveryValueOfEveryKey) {
  Hive hive(NameCollation::ForCodePage(1252));
  constexpr int kKeys = 300;
  hive.AddLoadedKey(1, 0, "root", "", 0, 0);
  for (int k = 0; k < kKeys; ++k)
    hive.AddLoadedKey(10 + 7 * k, 1, "k" + std::to_string(k), "", 0, 0);
  const auto keyId = [](int k) { return std::int64_t{10} + 7 * k; };
  const auto valueName = [](std::size_t n) {
    char name[32];
    std::snprintf(name, sizeof name, "v%05zu", n);
    return std::string(name);
  };
  // Key k gets 3 + k values, the last key 5,000 in one run (more than the
  // room taken at a time); keys k and k + 1 take turns, three values each,
  // so that most keys' values come in several runs. Names come in
  // descending order.
  std::vector<std::size_t> counts(kKeys), given(kKeys);
  for (int k = 0; k < kKeys; ++k) counts[k] = k == kKeys - 1 ? 5000 : 3 + k;
  std::int64_t valueId = 1;
  const auto addValues = [&](int k, std::size_t n) {
    for (; n > 0 && given[k] < counts[k]; --n, ++given[k]) {
      hive.AddLoadedValue(keyId(k), valueId++,
                          valueName(counts[k] - 1 - given[k]), 1,
                          std::to_string(k));
    }
  };
  for (int k = 0; k + 1 < kKeys; k += 2) {
    while (given[k] < counts[k] || given[k + 1] < counts[k + 1]) {
      addValues(k, 3);
      addValues(k + 1, k + 1 == kKeys - 1 ? counts[k + 1] : 3);
    }
  }
  std::string problem;
  ASSERT_TRUE(hive.Link(&problem)) << problem;
  for (int k = 0; k < kKeys; ++k) {
    SCOPED_TRACE("key " + std::to_string(k));
    const HiveKey* key = hive.Find(keyId(k));
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(key->values.size(), counts[k]);
    for (std::size_t i = 0; i < key->values.size(); ++i) {
      ASSERT_EQ(key->values[i].name, valueName(i));
      ASSERT_EQ(key->values[i].data.view(), std::to_string(k));
    }
  }
  EXPECT_EQ(hive.Find(11), nullptr);
  ASSERT_EQ(hive.Find(1)->subKeys.size(), static_cast<std::size_t>(kKeys));

  HiveKey* first = hive.Find(keyId(0));
  HiveValue changed;
  changed.name = "V00001";
  changed.data = HiveBytes("new");
  hive.PutValue(first, std::move(changed));
  hive.RemoveValue(first, "v00000");
  ASSERT_EQ(first->values.size(), 2u);
  EXPECT_EQ(first->values[0].name, "v00001");
  EXPECT_EQ(first->values[0].data.view(), "new");
  EXPECT_EQ(hive.Find(keyId(1))->values.size(), 4u);

  HiveKey* root = hive.Find(1);
  auto made = std::make_unique<HiveKey>();
  made->id = 100000;
  made->name = "k0a";
  HiveKey* added = hive.AddSubKey(root, std::move(made));
  EXPECT_EQ(hive.Find(100000), added);
  EXPECT_EQ(root->subKeys[1], added);
  hive.RemoveKey(hive.Find(keyId(5)));
  EXPECT_EQ(hive.Find(keyId(5)), nullptr);
  EXPECT_EQ(hive.FindSubKey(*root, "K5"), nullptr);
  EXPECT_EQ(hive.Find(keyId(6))->name, "k6");
  hive.RemoveKey(added);
  EXPECT_EQ(hive.Find(100000), nullptr);
  EXPECT_EQ(root->subKeys.size(), static_cast<std::size_t>(kKeys - 1));
}

}  // namespace
}  // namespace tavrin::platform
