// The registry service's contract, run unchanged against every registry of
// the platform (registry_contract.h): natively against the SQLite stand-in,
// as the process-wide service, in memory and over a file of its own; under
// Wine against the system registry. Each test opens its registry, works
// below its own scratch key HKEY_CURRENT_USER\Software\TavrinTest\<unique>
// and removes it afterwards.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "platform/registry.h"
#include "registry_contract.h"

namespace tavrin::platform {
namespace {

// Both kinds of change the watch tests tell apart: keys made or deleted, and values written or
// deleted.
constexpr std::uint32_t kAllChanges = kNotifyChangeName | kNotifyChangeLastSet;

// Bytes with embedded NULs: Data("a\0b", 3).
std::string Data(const char* bytes, std::size_t size) {
  // The size is passed along because a string built from the pointer alone would end at the first
  // NUL. Data("1:one\0", 6) keeps the stored terminator as its sixth byte.
  return std::string(bytes, size);
}
const std::uint8_t* Bytes(const std::string& data) {
  return reinterpret_cast<const std::uint8_t*>(data.data());
}
// What Get gives for a call that failed.
std::string Failed(RegStatus status) {
  // A successful Get starts with the type number and a colon, so a failure can't be mistaken for a
  // value.
  return "error " + std::to_string(status);
}

class RegistryContract : public ::testing::TestWithParam<RegistryFactory> {
 protected:
  void SetUp() override {
    registry_ = GetParam().open();
    service_ = registry_->Service();
    // A failure here skips the test body, but the test framework still calls TearDown, which
    // therefore checks service_ first.
    ASSERT_NE(service_, nullptr) << registry_->Error();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The tick keeps this run's key apart from one that an earlier, interrupted run may have left.
    // LocalMachineIsARootToo cuts the tick out of path_ again by looking for the last '-', so it
    // has to stay at the end.
    const auto tick =
        std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = std::string("Software\\TavrinTest\\") + test->name() + "-" +
            std::to_string(tick);
    base_ = Create(path_);
    ASSERT_NE(base_, nullptr);
  }

  void TearDown() override {
    if (service_ == nullptr) return;
    // Keys are closed before the events, because closing a key with an armed watch still signals
    // its event. Slots emptied by Forget hold null, for which CloseKey just returns an error that
    // is ignored here.
    for (RegKey key : keys_) reg().CloseKey(key);
    for (RegEvent event : events_) reg().CloseChangeEvent(event);
    DeleteTree(CurrentUserKey(), path_);
    // Fails while other tests use it.
    reg().DeleteKey(CurrentUserKey(), "Software\\TavrinTest");
  }

  RegistryService& reg() { return *service_; }

  // Keys made or opened through these helpers are closed by TearDown.
  RegKey Create(const std::string& sub, const char* keyClass = nullptr,
                RegKey parent = nullptr) {
    // Stays null when the call fails. Track skips null, so the caller gets null back and nothing
    // is queued for closing.
    RegKey key = nullptr;
    const RegStatus status =
        reg().CreateKey(parent ? parent : CurrentUserKey(), sub.c_str(),
                        keyClass, kKeyAllAccess, &key);
    EXPECT_EQ(status, kRegSuccess) << sub;
    return Track(key);
  }
  // Works below the scratch key, while Create without a parent starts at HKEY_CURRENT_USER. If the
  // key already exists, this opens it, and a null keyClass clears its class.
  RegKey Sub(const std::string& sub, const char* keyClass = nullptr) {
    return Create(sub, keyClass, base_);
  }
  RegKey Open(const std::string& sub, std::uint32_t access = kKeyAllAccess) {
    RegKey key = nullptr;
    EXPECT_EQ(reg().OpenKey(base_, sub.c_str(), access, &key), kRegSuccess)
        << sub;
    return Track(key);
  }
  RegStatus TryOpen(const char* sub) {
    RegKey key = nullptr;
    const RegStatus status = reg().OpenKey(base_, sub, kKeyRead, &key);
    // Checks on each call that a handle comes back exactly when the status is success. The status
    // itself is left to the caller, so expected failures can be tested.
    EXPECT_EQ(status == kRegSuccess, key != nullptr) << (sub ? sub : "(null)");
    Track(key);
    return status;
  }
  RegStatus TryCreate(const char* sub, RegKey parent = nullptr) {
    RegKey key = nullptr;
    const RegStatus status = reg().CreateKey(parent ? parent : base_, sub,
                                             nullptr, kKeyAllAccess, &key);
    EXPECT_EQ(status == kRegSuccess, key != nullptr) << (sub ? sub : "(null)");
    Track(key);
    return status;
  }
  RegKey Track(RegKey key) {
    if (key != nullptr) keys_.push_back(key);
    return key;
  }
  // To be called before a test closes a tracked key itself, or TearDown would close the same
  // handle a second time. The slot is set to null and not erased.
  void Forget(RegKey key) {
    for (RegKey& kept : keys_) {
      if (kept == key) kept = nullptr;
    }
  }
  RegEvent Event() {
    RegEvent event = reg().CreateChangeEvent();
    EXPECT_NE(event, nullptr);
    events_.push_back(event);
    return event;
  }

  RegStatus Set(RegKey key, const char* name, const std::string& data,
                std::uint32_t type = kRegSz) {
    // Only the bytes in data are counted. A terminator is part of the count only if the caller put
    // it into the string, as SetText does.
    return reg().SetValue(key, name, type, Bytes(data),
                          static_cast<std::uint32_t>(data.size()));
  }
  // A text value with its terminator counted, as the store writes it.
  RegStatus SetText(RegKey key, const char* name, const std::string& text) {
    return Set(key, name, std::string(text).append(1, '\0'));
  }
  // The value's type and bytes as "type:bytes", or Failed(status).
  std::string Get(RegKey key, const char* name) {
    // Asks twice: first without a buffer to learn the size, then for the bytes. The text "one"
    // stored by SetText comes back as "1:one" and a NUL, with 1 for kRegSz. An empty value works
    // too, since &data[0] of an empty string is still a valid address.
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    RegStatus status = reg().QueryValue(key, name, &type, nullptr, &size);
    if (status != kRegSuccess) return Failed(status);
    std::string data(size, '\0');
    status = reg().QueryValue(key, name, &type,
                              reinterpret_cast<std::uint8_t*>(&data[0]), &size);
    if (status != kRegSuccess) return Failed(status);
    data.resize(size);
    return std::to_string(type) + ":" + data;
  }

  std::vector<std::string> SubKeyNames(RegKey key) {
    std::vector<std::string> names;
    // Ends at the first status that isn't success. Anything but kRegNoMoreItems fails the test,
    // but the names found so far are still returned.
    for (std::uint32_t i = 0;; ++i) {
      char name[300];
      // Set anew for each index, because EnumKey replaces the capacity with the length of the
      // name. 300 is enough for a key name, which may have 256 characters at most.
      std::uint32_t len = sizeof name;
      const RegStatus status =
          reg().EnumKey(key, i, name, &len, nullptr, nullptr);
      if (status != kRegSuccess) {
        EXPECT_EQ(status, kRegNoMoreItems);
        return names;
      }
      names.emplace_back(name, len);
    }
  }
  std::vector<std::string> ValueNames(RegKey key) {
    std::vector<std::string> names;
    for (std::uint32_t i = 0;; ++i) {
      // Value names may be far longer than this buffer. One that doesn't fit gives kRegMoreData
      // and so fails the test, which is why OverlongNamesAreRefused counts its values through
      // Info.
      char name[300];
      std::uint32_t len = sizeof name;
      const RegStatus status =
          reg().EnumValue(key, i, name, &len, nullptr, nullptr, nullptr);
      if (status != kRegSuccess) {
        EXPECT_EQ(status, kRegNoMoreItems);
        return names;
      }
      names.emplace_back(name, len);
    }
  }
  RegKeyInfo Info(RegKey key) {
    RegKeyInfo info;
    EXPECT_EQ(reg().QueryInfoKey(key, &info), kRegSuccess);
    return info;
  }

  void DeleteTree(RegKey parent, const std::string& sub) {
    RegKey key = nullptr;
    if (reg().OpenKey(parent, sub.c_str(), kKeyAllAccess, &key) != kRegSuccess)
      return;
    // Children go first, since a key that still has sub-keys can't be deleted. SubKeyNames
    // collects the whole list before the first deletion, because deleting while enumerating would
    // shift the indexes and skip keys.
    for (const std::string& name : SubKeyNames(key)) DeleteTree(key, name);
    reg().CloseKey(key);
    reg().DeleteKey(parent, sub.c_str());
  }

  // Owns the registry that service_ points into, so it has to outlive each use of service_, those
  // in TearDown included.
  std::unique_ptr<RegistryUnderTest> registry_;
  RegistryService* service_ = nullptr;
  std::string path_;
  // Also held in keys_, as Create tracks it, so TearDown closes it like the others.
  RegKey base_ = nullptr;
  std::vector<RegKey> keys_;
  std::vector<RegEvent> events_;
};

// Letters of the ANSI page in use, as {capital, small}, and pairs that only
// look alike. Empty for a page this suite has no letters for.
struct PagePairs {
  std::vector<std::pair<std::string, std::string>> same;
  std::vector<std::pair<std::string, std::string>> different;
};
PagePairs LettersOfAnsiPage() {
  // For other pages both lists are empty, so the loops over them do nothing and the tests are left
  // with their ASCII part. The first 1251 pair mixes capital and small on both sides, so neither
  // side is simply the lower-cased form of the other.
  switch (AnsiCodePage()) {
    case 1251:
      return {{{"\xc0\xe1", "\xe0\xc1"},
               {"\xa8", "\xb8"},
               {"\x8a", "\x9a"},
               {"\xdf", "\xff"}},
              {{"\xe5", "\xb8"}, {"\xe8", "\xe9"}}};
    case 1252:
      return {{{"\xc9", "\xe9"},
               {"\x8a", "\x9a"},
               {"\x9f", "\xff"},
               {"\xc6", "\xe6"}},
              {{"e", "\xe9"}, {"\xdf", "ss"}}};
    default:
      return {};
  }
}

TEST_P(RegistryContract, KeyNamesIgnoreCaseAndKeepTheirFirstSpelling) {
  RegKey first = Sub("Alpha\\Beta");
  // Opens the key made one line above. Writing through one handle and reading through the other
  // shows that both spellings lead to the same key, and the enumerations show that the first
  // spelling is the one kept.
  RegKey second = Sub("ALPHA\\bEtA");
  ASSERT_EQ(SetText(first, "v", "one"), kRegSuccess);
  EXPECT_EQ(Get(second, "V"), Data("1:one\0", 6));
  EXPECT_EQ(SubKeyNames(base_), std::vector<std::string>{"Alpha"});
  EXPECT_EQ(SubKeyNames(Open("alpha")), std::vector<std::string>{"Beta"});

  for (const auto& [capital, small] : LettersOfAnsiPage().same) {
    SCOPED_TRACE(capital + " / " + small);
    RegKey key = Sub("k" + capital);
    ASSERT_EQ(SetText(key, ("v" + capital).c_str(), "x"), kRegSuccess);
    EXPECT_EQ(Get(Open("K" + small), ("V" + small).c_str()), Data("1:x\0", 4));
    EXPECT_EQ(ValueNames(key), std::vector<std::string>{"v" + capital});
  }
  for (const auto& [one, other] : LettersOfAnsiPage().different) {
    SCOPED_TRACE(one + " / " + other);
    // Only one name of the pair is made. If the comparison went as far as to treat look-alikes as
    // equal, opening the other name would find this key.
    Sub("d" + one);
    EXPECT_EQ(TryOpen(("d" + other).c_str()), kRegFileNotFound);
  }
}

TEST_P(RegistryContract, ValueNamesIgnoreCaseAndKeepTheirFirstSpelling) {
  ASSERT_EQ(SetText(base_, "Name", "one"), kRegSuccess);
  // Replaces the data of "Name" but not its spelling, so the enumeration still gives one value
  // under the first name.
  ASSERT_EQ(SetText(base_, "NAME", "two"), kRegSuccess);
  EXPECT_EQ(ValueNames(base_), std::vector<std::string>{"Name"});
  EXPECT_EQ(Get(base_, "name"), Data("1:two\0", 6));
  EXPECT_EQ(reg().DeleteValue(base_, "nAmE"), kRegSuccess);
  EXPECT_EQ(Get(base_, "Name"), Failed(kRegFileNotFound));
}

// Sub-keys and values come in one order: the names lower-cased as UTF-16
// and compared unit by unit, a prefix first.
TEST_P(RegistryContract, EnumerationFollowsTheNameOrder) {
  const std::vector<std::string> inserted = {"b",  "_x", "Ab", "a",   "[q",
                                             "~t", "Z",  "zz", "a b", "1"};
  // '[' and '_' come before the letters because the letters are compared as small ones: 0x5B and
  // 0x5F are below 'a' (0x61) but above 'Z' (0x5A). "a b" comes before "Ab" because the space
  // (0x20) is below 'b'.
  std::vector<std::string> expected = {"1",  "[q", "_x", "a",  "a b",
                                       "Ab", "b",  "Z",  "zz", "~t"};
  std::vector<std::string> extra;
  // The order follows the UTF-16 units and not the bytes of the page. In page 1252 the euro sign
  // has the lowest byte of the list, 0x80, but comes last as U+20AC.
  std::vector<std::string> extraOrder;
  if (AnsiCodePage() == 1251) {
    extra = {"\xff", "\xb5", "\xe0",
             "\xb8", "\x9a", "\xc0\xe1"};  // я µ а ё љ Аб
    extraOrder = {"\xb5", "\xe0", "\xc0\xe1", "\xff", "\xb8", "\x9a"};
  } else if (AnsiCodePage() == 1252) {
    extra = {"\x80", "\xff", "\xe9", "\x9a", "\xb5", "\xc9t"};  // € ÿ é š µ Ét
    extraOrder = {"\xb5", "\xe9", "\xc9t", "\xff", "\x9a", "\x80"};
  }
  // One key gets the same names both as sub-keys and as values, so that a single expected list
  // serves both enumerations.
  RegKey keys = Sub("keys");
  for (const auto& list : {inserted, extra}) {
    for (const std::string& name : list) {
      Sub("keys\\" + name);
      ASSERT_EQ(SetText(keys, name.c_str(), "x"), kRegSuccess) << name;
    }
  }
  // The extra names can simply be appended: in UTF-16 they start at U+00B5 or above, past the '~'
  // (0x7E) of the last ASCII name.
  expected.insert(expected.end(), extraOrder.begin(), extraOrder.end());
  EXPECT_EQ(SubKeyNames(keys), expected);
  ASSERT_EQ(SetText(keys, "", "default"), kRegSuccess);
  // The default value has the empty name, which is a prefix of every other name and so comes
  // first. It is added after the sub-keys were compared, as they have no such entry.
  expected.insert(expected.begin(), "");
  EXPECT_EQ(ValueNames(keys), expected);
}

TEST_P(RegistryContract, ValuesKeepTheirTypeAndBytes) {
  struct Case {
    const char* name;
    std::uint32_t type;
    std::string data;
  };
  // The size isn't held against the type: a kRegDword of 3 or 8 bytes is kept as given, and so is
  // the type number 99. Text of size 0 stays empty and gets no terminator, unlike the text in
  // TextWithoutItsTerminatorIsStoredWithOne.
  const Case cases[] = {
      {"text", kRegSz, Data("abc\0", 4)},
      {"empty text", kRegSz, ""},
      {"expand", kRegExpandSz, Data("%PATH%\\x\0", 9)},
      {"multi", kRegMultiSz, Data("a\0bc\0\0", 6)},
      {"dword", kRegDword, Data("\x01\x02\x03\x04", 4)},
      {"short dword", kRegDword, Data("\x01\x02\x03", 3)},
      {"long dword", kRegDword, Data("\x01\x02\x03\x04\x05\x06\x07\x08", 8)},
      {"binary", kRegBinary, Data("\0\xff\0x", 4)},
      {"none", kRegNone, "abcdefghij"},
      {"odd type", 99, "12345"},
  };
  for (const Case& c : cases)
    ASSERT_EQ(Set(base_, c.name, c.data, c.type), kRegSuccess) << c.name;
  // Read back in a second pass, once all the values are written, so that a value disturbed by a
  // later write would show.
  for (const Case& c : cases) {
    EXPECT_EQ(Get(base_, c.name), std::to_string(c.type) + ":" + c.data)
        << c.name;
  }
}

TEST_P(RegistryContract, TextWithoutItsTerminatorIsStoredWithOne) {
  const std::string text = "xyz";  // the byte after the counted ones is NUL
  // Set counts 3 bytes here. For the two text types 4 come back, the added NUL being the last,
  // while the binary value keeps its 3.
  ASSERT_EQ(Set(base_, "sz", text, kRegSz), kRegSuccess);
  ASSERT_EQ(Set(base_, "expand", text, kRegExpandSz), kRegSuccess);
  ASSERT_EQ(Set(base_, "binary", text, kRegBinary), kRegSuccess);
  EXPECT_EQ(Get(base_, "sz"), Data("1:xyz\0", 6));
  EXPECT_EQ(Get(base_, "expand"), Data("2:xyz\0", 6));
  EXPECT_EQ(Get(base_, "binary"), "3:xyz");
}

TEST_P(RegistryContract, DefaultValueHasTheEmptyName) {
  // A null name and the empty name mean the same value. The test writes it through null, reads and
  // deletes it through "", and then finds it gone through null.
  EXPECT_EQ(Get(base_, nullptr), Failed(kRegFileNotFound));
  ASSERT_EQ(SetText(base_, nullptr, "d"), kRegSuccess);
  EXPECT_EQ(Get(base_, ""), Data("1:d\0", 4));
  EXPECT_EQ(ValueNames(base_), std::vector<std::string>{""});
  EXPECT_EQ(reg().DeleteValue(base_, ""), kRegSuccess);
  EXPECT_EQ(Get(base_, nullptr), Failed(kRegFileNotFound));
}

TEST_P(RegistryContract, QueryValueReportsTheSizeItNeeds) {
  ASSERT_EQ(SetText(base_, "v", "abcdef"), kRegSuccess);
  std::uint32_t type = 0;
  std::uint32_t len = 0;
  EXPECT_EQ(reg().QueryValue(base_, "v", &type, nullptr, &len), kRegSuccess);
  EXPECT_EQ(len, 7u);
  EXPECT_EQ(type, kRegSz);

  std::uint8_t buffer[16];
  // The value needs 7 bytes, six letters and the terminator, so 6 is still one short. A buffer
  // that is too small is not partly filled: its first byte stays 'Q', while len reports the 7
  // bytes needed.
  for (std::uint32_t capacity : {0u, 3u, 6u}) {
    SCOPED_TRACE(capacity);
    std::fill(std::begin(buffer), std::end(buffer), 'Q');
    len = capacity;
    EXPECT_EQ(reg().QueryValue(base_, "v", &type, buffer, &len), kRegMoreData);
    EXPECT_EQ(len, 7u);
    EXPECT_EQ(buffer[0], 'Q');
  }
  len = 7;
  EXPECT_EQ(reg().QueryValue(base_, "v", nullptr, buffer, &len), kRegSuccess);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), len),
            Data("abcdef\0", 7));
  // With no output asked for at all, the call just tells whether the value exists. A buffer
  // without a size is refused, since its capacity would be unknown.
  EXPECT_EQ(reg().QueryValue(base_, "v", nullptr, nullptr, nullptr),
            kRegSuccess);
  EXPECT_EQ(reg().QueryValue(base_, "v", &type, buffer, nullptr),
            kRegInvalidParameter);

  // A value that isn't found leaves the caller's size alone, so the 5 set here must still be there
  // afterwards.
  len = 5;
  EXPECT_EQ(reg().QueryValue(base_, "missing", &type, buffer, &len),
            kRegFileNotFound);
  EXPECT_EQ(len, 5u);
}

TEST_P(RegistryContract, EnumValueBufferConventions) {
  ASSERT_EQ(SetText(base_, "name", "abcdef"),
            kRegSuccess);  // 4-char name, 7 bytes
  struct Case {
    std::uint32_t nameCap;
    std::uint32_t dataCap;  // 99: no data buffer
    RegStatus status;
    std::uint32_t nameLen;
    std::string name;  // what the name buffer holds, "Q" when untouched
    bool dataCopied;
  };
  // The name capacity includes the terminator, so "name" needs 5. When the name doesn't fit, the
  // data is still copied; when the data doesn't fit, neither buffer is written. On kRegMoreData
  // nameLen keeps the capacity passed in, while the data size reports the 7 bytes needed in every
  // case.
  const Case cases[] = {
      {10, 20, kRegSuccess, 4, "name", true},
      {5, 7, kRegSuccess, 4, "name", true},
      {4, 20, kRegMoreData, 4, "nam", true},  // name cut, its length kept
      {1, 20, kRegMoreData, 1, "", true},
      {0, 20, kRegMoreData, 0, "Q", true},
      {10, 6, kRegMoreData, 10, "Q", false},  // data first: the name stays as
                                              // it was
      {2, 6, kRegMoreData, 2, "Q", false},
      {10, 99, kRegSuccess, 4, "name", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nameCap) + "/" + std::to_string(c.dataCap));
    char name[16];
    std::fill(std::begin(name), std::end(name), 'Q');
    // Ends the string even if the call writes nothing, so that building a std::string from the
    // buffer stays inside it.
    name[15] = '\0';
    std::uint8_t data[32];
    std::fill(std::begin(data), std::end(data), 'Q');
    std::uint32_t nameLen = c.nameCap;
    // For the marker 99 the data pointer is null and the size starts at 0. The call then still
    // reports 7 without copying.
    std::uint32_t dataLen = c.dataCap == 99 ? 0 : c.dataCap;
    std::uint32_t type = 77;
    EXPECT_EQ(reg().EnumValue(base_, 0, name, &nameLen, &type,
                              c.dataCap == 99 ? nullptr : data, &dataLen),
              c.status);
    EXPECT_EQ(nameLen, c.nameLen);
    // An untouched buffer holds a run of 'Q', so only its first character is compared with the "Q"
    // of the table.
    EXPECT_EQ(c.name == "Q" ? std::string(1, name[0]) : std::string(name),
              c.name);
    EXPECT_EQ(type, kRegSz);
    EXPECT_EQ(dataLen, 7u);
    // The stored text starts with 'a' and the buffer was filled with 'Q', so the first byte tells
    // whether the data was copied.
    EXPECT_EQ(data[0] == 'a', c.dataCopied);
  }
  char name[16];
  std::uint32_t nameLen = sizeof name;
  std::uint8_t data[16];
  EXPECT_EQ(reg().EnumValue(base_, 0, name, &nameLen, nullptr, data, nullptr),
            kRegInvalidParameter);
  // The key has one value, so index 1 is past the end. Neither this call nor the refused one
  // before it may change nameLen, which is checked below.
  EXPECT_EQ(
      reg().EnumValue(base_, 1, name, &nameLen, nullptr, nullptr, nullptr),
      kRegNoMoreItems);
  EXPECT_EQ(nameLen, sizeof name);
}

TEST_P(RegistryContract, EnumKeyBufferConventions) {
  Sub("abc", "Class");
  struct Case {
    std::uint32_t nameCap;
    std::uint32_t classCap;  // 0: class not asked for
    RegStatus status;
    std::uint32_t nameLen;
    std::uint32_t classLen;
  };
  // "abc" needs a capacity of 4 and "Class" one of 6. In the last case the name would fit but the
  // class is one short, and then the name isn't written either. Unlike EnumValue, this call never
  // leaves a cut name: on kRegMoreData both buffers and both lengths stay as they were passed in.
  const Case cases[] = {
      {4, 0, kRegSuccess, 3, 0},  {3, 0, kRegMoreData, 3, 0},
      {1, 0, kRegMoreData, 1, 0}, {0, 0, kRegMoreData, 0, 0},
      {4, 6, kRegSuccess, 3, 5},  {4, 5, kRegMoreData, 4, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nameCap) + "/" + std::to_string(c.classCap));
    char name[8] = "QQQQQQQ";
    char keyClass[8] = "QQQQQQQ";
    std::uint32_t nameLen = c.nameCap;
    std::uint32_t classLen = c.classCap;
    EXPECT_EQ(
        reg().EnumKey(base_, 0, name, &nameLen, c.classCap ? keyClass : nullptr,
                      c.classCap ? &classLen : nullptr),
        c.status);
    EXPECT_EQ(nameLen, c.nameLen);
    EXPECT_EQ(std::string(name), c.status == kRegSuccess ? "abc" : "QQQQQQQ");
    if (c.classCap) {
      EXPECT_EQ(classLen, c.classLen);
      EXPECT_EQ(std::string(keyClass),
                c.status == kRegSuccess ? "Class" : "QQQQQQQ");
    }
  }
  char name[8];
  std::uint32_t nameLen = sizeof name;
  EXPECT_EQ(reg().EnumKey(base_, 1, name, &nameLen, nullptr, nullptr),
            kRegNoMoreItems);
  // Sub opens the existing "abc" here. It has no sub-keys, so index 0 is already past the end.
  EXPECT_EQ(reg().EnumKey(Sub("abc"), 0, name, &nameLen, nullptr, nullptr),
            kRegNoMoreItems);
}

TEST_P(RegistryContract, QueryInfoCountsAndLongestLengths) {
  RegKeyInfo info = Info(base_);
  // A new key has nothing to count, and one sum checks the six fields together.
  EXPECT_EQ(info.subKeys + info.values + info.maxSubKeyLen + info.maxClassLen +
                info.maxValueNameLen + info.maxValueLen,
            0u);

  Sub("longsubkey", "LongClassName");
  Sub("k");
  ASSERT_EQ(SetText(base_, "longname", "abcdefghijkl"),
            kRegSuccess);  // 13 bytes
  ASSERT_EQ(Set(base_, "b", std::string(20, 'b'), kRegBinary), kRegSuccess);
  ASSERT_EQ(Set(base_, "d", "1234", kRegDword), kRegSuccess);
  info = Info(base_);
  // Name and class lengths are counted without a terminator: "longsubkey" gives 10 and
  // "LongClassName" 13. The longest value is the text, as 13 bytes doubled make 26, more than the
  // 20 bytes of the binary value, which count once.
  EXPECT_EQ(info.subKeys, 2u);
  EXPECT_EQ(info.maxSubKeyLen, 10u);
  EXPECT_EQ(info.maxClassLen, 13u);
  EXPECT_EQ(info.values, 3u);
  EXPECT_EQ(info.maxValueNameLen, 8u);
  // Text data is counted as stored in UTF-16: twice its bytes here.
  EXPECT_EQ(info.maxValueLen, 26u);

  ASSERT_EQ(reg().DeleteKey(base_, "longsubkey"), kRegSuccess);
  ASSERT_EQ(reg().DeleteValue(base_, "longname"), kRegSuccess);
  // The maxima describe what is left and don't remember the past. With the long key and the long
  // text gone, the class length falls to 0 and the longest value is the binary one with 20 bytes.
  info = Info(base_);
  EXPECT_EQ(info.subKeys, 1u);
  EXPECT_EQ(info.maxSubKeyLen, 1u);
  EXPECT_EQ(info.maxClassLen, 0u);
  EXPECT_EQ(info.values, 2u);
  EXPECT_EQ(info.maxValueNameLen, 1u);
  EXPECT_EQ(info.maxValueLen, 20u);
  ASSERT_EQ(SetText(base_, "t", "0123456789"), kRegSuccess);  // 11 bytes: 22
  EXPECT_EQ(Info(base_).maxValueLen, 22u);
}

TEST_P(RegistryContract, CreateMakesTheMissingParents) {
  RegKey deep = Sub("a\\b\\c");
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(SubKeyNames(base_), std::vector<std::string>{"a"});
  EXPECT_EQ(SubKeyNames(Open("a")), std::vector<std::string>{"b"});
  EXPECT_EQ(TryOpen("a\\b\\c"), kRegSuccess);
  // A missing last key and a missing parent give the same status, and opening makes neither of
  // them.
  EXPECT_EQ(TryOpen("a\\x"), kRegFileNotFound);
  EXPECT_EQ(TryOpen("x\\y"), kRegFileNotFound);
}

TEST_P(RegistryContract, PathsAreSplitAtBackslashesOnly) {
  struct Case {
    const char* path;
    RegStatus status;
  };
  const Case cases[] = {
      {"p1\\\\p2\\", kRegSuccess}, {"\\lead", kRegBadPathname},
      {"a/b", kRegSuccess},        {"", kRegSuccess},
      {nullptr, kRegSuccess},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path ? c.path : "(null)");
    EXPECT_EQ(TryCreate(c.path), c.status);
  }
  // The doubled and the trailing backslash are ignored, so the first path made p1 and p2 below it.
  // "a/b" is one key whose name contains a slash. The empty and the null path mean the base key
  // itself and add nothing.
  EXPECT_EQ(SubKeyNames(base_), (std::vector<std::string>{"a/b", "p1"}));
  EXPECT_EQ(SubKeyNames(Open("p1")), std::vector<std::string>{"p2"});
  for (const char* path :
       {"p1\\p2", "p1\\\\p2", "p1\\", "", static_cast<const char*>(nullptr)}) {
    EXPECT_EQ(TryOpen(path), kRegSuccess) << (path ? path : "(null)");
  }
  EXPECT_EQ(TryOpen("\\p1"), kRegBadPathname);
  // Looked up as a single key named "p1/p2", which doesn't exist, although p1 with its sub-key p2
  // does.
  EXPECT_EQ(TryOpen("p1/p2"), kRegFileNotFound);
}

TEST_P(RegistryContract, OverlongNamesAreRefused) {
  struct Case {
    std::string path;
    RegStatus status;
  };
  // Two limits meet here: 256 characters for one name and 260 for the path passed in. Two names of
  // 200 each are short enough, but their path has 401 characters and gives kRegMoreData. From 257
  // to 260 only the name is too long, which gives kRegInvalidParameter, and so does a path of
  // 32767. The length of the base key's own path isn't counted.
  const Case cases[] = {
      {std::string(256, 'k'), kRegSuccess},
      {std::string(257, 'k'), kRegInvalidParameter},
      {std::string(260, 'k'), kRegInvalidParameter},
      {std::string(261, 'k'), kRegMoreData},
      {std::string(200, 'a') + "\\" + std::string(200, 'b'), kRegMoreData},
      {"x\\" + std::string(300, 'k'), kRegMoreData},
      {std::string(32766, 'k'), kRegMoreData},
      {std::string(32767, 'k'), kRegInvalidParameter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.size());
    EXPECT_EQ(TryCreate(c.path.c_str()), c.status);
    EXPECT_EQ(TryOpen(c.path.c_str()), c.status);
  }
  // Nothing of a refused path was made.
  EXPECT_EQ(SubKeyNames(base_),
            std::vector<std::string>{std::string(256, 'k')});

  // Value names have a limit of their own, 16383 characters. The refused name leaves no value
  // behind, so the count below is 1.
  EXPECT_EQ(SetText(base_, std::string(16383, 'v').c_str(), ""), kRegSuccess);
  EXPECT_EQ(SetText(base_, std::string(16384, 'v').c_str(), ""),
            kRegInvalidParameter);
  EXPECT_EQ(Info(base_).values, 1u);
}

TEST_P(RegistryContract, OnlyLeafKeysCanBeDeleted) {
  Sub("tree\\leaf");
  EXPECT_EQ(reg().DeleteKey(base_, "tree"), kRegAccessDenied);
  EXPECT_EQ(reg().DeleteKey(base_, "missing"), kRegFileNotFound);
  EXPECT_EQ(reg().DeleteKey(base_, nullptr), kRegInvalidParameter);
  // The path may lead through several keys, in any case, and only the last one is deleted. After
  // that "tree" has no sub-keys and can be deleted as well.
  EXPECT_EQ(reg().DeleteKey(base_, "TREE\\LEAF"), kRegSuccess);
  EXPECT_EQ(reg().DeleteKey(base_, "tree"), kRegSuccess);
  EXPECT_EQ(SubKeyNames(base_), std::vector<std::string>{});

  // The empty path deletes the key itself; a read-only parent is enough.
  RegKey self = Sub("self");
  EXPECT_EQ(reg().DeleteKey(self, ""), kRegSuccess);
  Sub("viaReader\\leaf");
  EXPECT_EQ(reg().DeleteKey(Open("viaReader", kKeyRead), "leaf"), kRegSuccess);
  EXPECT_EQ(SubKeyNames(base_), std::vector<std::string>{"viaReader"});
}

TEST_P(RegistryContract, HandleOfADeletedKeyReportsIt) {
  RegKey doomed = Sub("doomed");
  ASSERT_EQ(SetText(doomed, "v", "x"), kRegSuccess);
  ASSERT_EQ(reg().DeleteKey(base_, "doomed"), kRegSuccess);
  RegEvent event = Event();
  char name[16];
  std::uint32_t len = sizeof name;
  RegKey out = nullptr;
  RegKeyInfo info;
  // Each entry makes one call through the handle whose key is gone. The calls run in the loop
  // below, after the deletion. Even those that would make or delete a key have to report
  // kRegKeyDeleted and not kRegFileNotFound.
  const std::vector<std::pair<const char*, std::function<RegStatus()>>> calls =
      {
          {"QueryInfoKey", [&] { return reg().QueryInfoKey(doomed, &info); }},
          {"EnumKey",
           [&] {
             return reg().EnumKey(doomed, 0, name, &len, nullptr, nullptr);
           }},
          {"EnumValue",
           [&] {
             return reg().EnumValue(doomed, 0, name, &len, nullptr, nullptr,
                                    nullptr);
           }},
          {"QueryValue",
           [&] {
             return reg().QueryValue(doomed, "v", nullptr, nullptr, &len);
           }},
          {"SetValue", [&] { return SetText(doomed, "w", "y"); }},
          {"DeleteValue", [&] { return reg().DeleteValue(doomed, "v"); }},
          {"OpenKey",
           [&] { return reg().OpenKey(doomed, "", kKeyRead, &out); }},
          {"CreateKey",
           [&] {
             return reg().CreateKey(doomed, "sub", nullptr, kKeyAllAccess,
                                    &out);
           }},
          {"DeleteKey", [&] { return reg().DeleteKey(doomed, ""); }},
          {"NotifyChange",
           [&] {
             return reg().NotifyChange(doomed, true, kAllChanges, event);
           }},
      };
  for (const auto& [what, call] : calls)
    EXPECT_EQ(call(), kRegKeyDeleted) << what;

  // A new key of the same name is another key.
  RegKey reborn = Sub("doomed");
  EXPECT_EQ(Get(reborn, "v"), Failed(kRegFileNotFound));
  // The old handle belongs to the deleted key and not to its path, so it doesn't come back to life
  // when a key of the same name is made.
  EXPECT_EQ(reg().QueryInfoKey(doomed, &info), kRegKeyDeleted);
  // The test closes this handle itself, so TearDown must not. Closing works although the key is
  // deleted, and a second close finds the handle no longer valid.
  Forget(doomed);
  EXPECT_EQ(reg().CloseKey(doomed), kRegSuccess);
  EXPECT_EQ(reg().CloseKey(doomed), kRegInvalidHandle);
}

TEST_P(RegistryContract, InvalidHandlesAreRefused) {
  RegKey out = nullptr;
  EXPECT_EQ(reg().OpenKey(nullptr, "Software", kKeyRead, &out),
            kRegInvalidHandle);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(reg().CloseKey(nullptr), kRegInvalidHandle);
  // Closing a root key reports success but has no lasting effect: the query below still works
  // through it.
  EXPECT_EQ(reg().CloseKey(CurrentUserKey()), kRegSuccess);
  RegKeyInfo info;
  EXPECT_EQ(reg().QueryInfoKey(CurrentUserKey(), &info), kRegSuccess);
}

TEST_P(RegistryContract, AccessRightsOfTheHandleAreEnforced) {
  Sub("k\\leaf");
  ASSERT_EQ(SetText(Open("k"), "v", "x"), kRegSuccess);
  RegKey reader = Open("k", kKeyRead);
  EXPECT_EQ(SetText(reader, "w", "y"), kRegAccessDenied);
  EXPECT_EQ(reg().DeleteValue(reader, "v"), kRegAccessDenied);
  EXPECT_EQ(Get(reader, "v"), Data("1:x\0", 4));
  // Making a sub-key is not held against the rights of the parent's handle, so it works even
  // through a handle opened for reading. Writing and deleting values are checked, as the lines
  // above show.
  EXPECT_EQ(TryCreate("made", reader), kRegSuccess);

  RegKey writer = Open("k", kKeySetValue);
  char name[16];
  std::uint32_t len = sizeof name;
  // The right to set values doesn't include reading them: Get fails at its first call, the one for
  // the size. Enumerating and watching are refused too, but QueryInfoKey is allowed.
  EXPECT_EQ(Get(writer, "v"), Failed(kRegAccessDenied));
  EXPECT_EQ(reg().EnumValue(writer, 0, name, &len, nullptr, nullptr, nullptr),
            kRegAccessDenied);
  EXPECT_EQ(reg().EnumKey(writer, 0, name, &len, nullptr, nullptr),
            kRegAccessDenied);
  EXPECT_EQ(reg().NotifyChange(writer, true, kAllChanges, Event()),
            kRegAccessDenied);
  RegKeyInfo info;
  EXPECT_EQ(reg().QueryInfoKey(writer, &info), kRegSuccess);
  // Only "v" is there, which also confirms that the refused write of "w" through the reader stored
  // nothing.
  EXPECT_EQ(info.values, 1u);
  EXPECT_EQ(SetText(writer, "w", "y"), kRegSuccess);

  RegKey maximum = Open("k", kMaximumAllowed);
  EXPECT_EQ(SetText(maximum, "m", "z"), kRegSuccess);
  EXPECT_EQ(Get(maximum, "m"), Data("1:z\0", 4));
}

// The key created or opened by a create call takes its class (none when
// null is given); keys made on the way take it too, others keep theirs.
TEST_P(RegistryContract, CreateSetsTheClassOfTheKeysItNames) {
  // EnumKey is the call that gives a class, so the key is looked up among the sub-keys of its
  // parent. For "c\\d" that is the child "d" of the key "c"; a path without a backslash is
  // searched for in the base key. "missing" is no class used in the table, so a key that isn't
  // found fails the comparison.
  const auto classOf = [&](const std::string& path) {
    const std::size_t cut = path.rfind('\\');
    RegKey owner =
        cut == std::string::npos ? base_ : Open(path.substr(0, cut), kKeyRead);
    const std::string child =
        cut == std::string::npos ? path : path.substr(cut + 1);
    char name[64];
    char keyClass[64];
    for (std::uint32_t i = 0;; ++i) {
      // Both lengths are set again for each index, because the call replaces the capacities with
      // the lengths it found.
      std::uint32_t nameLen = sizeof name;
      std::uint32_t classLen = sizeof keyClass;
      if (reg().EnumKey(owner, i, name, &nameLen, keyClass, &classLen) !=
          kRegSuccess) {
        return std::string("missing");
      }
      if (child == name) return std::string(keyClass, classLen);
    }
  };
  struct Step {
    const char* path;
    const char* keyClass;
    std::vector<std::pair<const char*, const char*>> expected;
  };
  // The steps build on each other. The first makes c and c\\d and gives both its class. The second
  // makes only e, so c and d, which it passes on the way, keep "First". From then on the named key
  // alone changes, and null and "" both clear its class.
  const Step steps[] = {
      {"c\\d", "First", {{"c", "First"}, {"c\\d", "First"}}},
      {"c\\d\\e",
       "Second",
       {{"c", "First"}, {"c\\d", "First"}, {"c\\d\\e", "Second"}}},
      {"c", "Third", {{"c", "Third"}, {"c\\d", "First"}}},
      {"c", nullptr, {{"c", ""}, {"c\\d", "First"}}},
      {"c\\d", "", {{"c", ""}, {"c\\d", ""}, {"c\\d\\e", "Second"}}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.path) + " " +
                 (step.keyClass ? step.keyClass : "(null)"));
    Sub(step.path, step.keyClass);
    for (const auto& [path, keyClass] : step.expected)
      EXPECT_EQ(classOf(path), keyClass) << path;
  }
  // Only direct sub-keys count. The class of c is empty by now, and the "Second" still set on
  // c\\d\\e doesn't show here.
  EXPECT_EQ(Info(base_).maxClassLen, 0u);
}

TEST_P(RegistryContract, LocalMachineIsARootToo) {
  // Takes the tick from the end of path_. The key lies directly below Software, so deleting this
  // one key removes all the test made. It has to be done here, because TearDown deletes keys below
  // HKEY_CURRENT_USER only.
  const std::string path =
      "Software\\TavrinTest-" + path_.substr(path_.rfind('-') + 1);
  RegKey key = nullptr;
  ASSERT_EQ(reg().CreateKey(LocalMachineKey(), path.c_str(), nullptr,
                            kKeyAllAccess, &key),
            kRegSuccess);
  ASSERT_EQ(SetText(key, "v", "machine"), kRegSuccess);
  reg().CloseKey(key);
  // The value is read through a second handle, opened after the first was closed, so it must have
  // been stored in the key and not just kept with the handle.
  RegKey again = nullptr;
  ASSERT_EQ(reg().OpenKey(LocalMachineKey(), path.c_str(), kKeyRead, &again),
            kRegSuccess);
  EXPECT_EQ(Get(again, "v"), Data("1:machine\0", 10));
  reg().CloseKey(again);
  EXPECT_EQ(reg().DeleteKey(LocalMachineKey(), path.c_str()), kRegSuccess);
  EXPECT_EQ(reg().OpenKey(LocalMachineKey(), path.c_str(), kKeyRead, &again),
            kRegFileNotFound);
}

// --- the change watch -------------------------------------------------------

class RegistryWatch : public RegistryContract {
 protected:
  void SetUp() override {
    RegistryContract::SetUp();
    // Gives each watch test a child c with the value v and a grandchild c\\g, enough to tell
    // changes of the key itself, one level down and two levels down.
    Sub("c\\g");
    ASSERT_EQ(SetText(Open("c"), "v", "1"), kRegSuccess);
  }
  // A watch of the base key through a handle of its own.
  RegKey Watch(bool subtree, std::uint32_t filter, RegEvent event) {
    // The empty path opens the base key once more. A watch belongs to its handle and ends when
    // that is closed, so it must not share base_. The handle is tracked and stays open until
    // TearDown, even when the caller ignores the result.
    RegKey watcher = Open("", kKeyNotify);
    EXPECT_EQ(reg().NotifyChange(watcher, subtree, filter, event), kRegSuccess);
    return watcher;
  }
  // A true answer uses the signal up: asking again without a new one gives false.
  bool Signalled(RegEvent event) { return reg().PollChangeEvent(event); }
};

TEST_P(RegistryWatch, SignalsOncePerBurstUntilRearmed) {
  RegEvent event = Event();
  RegKey watcher = Watch(true, kAllChanges, event);
  EXPECT_FALSE(Signalled(event));
  RegKey c = Open("c");
  ASSERT_EQ(SetText(c, "v", "2"), kRegSuccess);
  // Two changes before the first poll give one signal. The request is then spent, so the next
  // change goes unnoticed until NotifyChange is called again on the same handle.
  ASSERT_EQ(SetText(c, "w", "3"), kRegSuccess);
  EXPECT_TRUE(Signalled(event));
  EXPECT_FALSE(Signalled(event));
  ASSERT_EQ(SetText(c, "v", "4"), kRegSuccess);
  EXPECT_FALSE(Signalled(event)) << "fired without a new request";
  ASSERT_EQ(reg().NotifyChange(watcher, true, kAllChanges, event), kRegSuccess);
  ASSERT_EQ(SetText(c, "v", "5"), kRegSuccess);
  EXPECT_TRUE(Signalled(event));
}

TEST_P(RegistryWatch, FollowsItsFilterAndScope) {
  struct Case {
    const char* what;
    bool subtree;
    std::uint32_t filter;
    std::function<void()> change;
    bool signalled;
  };
  // Opens a handle for each write. The assertion inside leaves only this lambda, so the comparison
  // after the change still runs.
  const auto set = [this](const char* key, const char* name,
                          const std::string& data,
                          std::uint32_t type = kRegSz) {
    ASSERT_EQ(Set(Open(key), name, data, type), kRegSuccess);
  };
  const auto del = [this](const char* key) {
    ASSERT_EQ(reg().DeleteKey(base_, key), kRegSuccess);
  };
  // The cases run in order on the same keys and depend on each other: "child deleted" removes the
  // c2 of the case before it, and "same data again" is no change because "child's value" already
  // set v to "2". Without the subtree only the key's own values and its direct sub-keys count. A
  // change of class isn't reported even with both filters and the subtree.
  const Case cases[] = {
      {"own value", false, kAllChanges, [&] { set("", "o", Data("1\0", 2)); },
       true},
      {"child created", false, kAllChanges, [&] { Sub("c2"); }, true},
      {"child deleted", false, kAllChanges, [&] { del("c2"); }, true},
      {"child's value", false, kAllChanges,
       [&] { set("c", "v", Data("2\0", 2)); }, false},
      {"grandchild created", false, kAllChanges, [&] { Sub("c\\g\\h"); },
       false},
      {"grandchild deleted", false, kAllChanges, [&] { del("c\\g\\h"); },
       false},
      {"value deep down", true, kNotifyChangeLastSet,
       [&] { set("c\\g", "x", Data("1\0", 2)); }, true},
      {"key created", true, kNotifyChangeLastSet, [&] { Sub("c3"); }, false},
      {"key deleted", true, kNotifyChangeLastSet, [&] { del("c3"); }, false},
      {"class changed", true, kAllChanges, [&] { Sub("c", "NewClass"); },
       false},
      {"key created deep down", true, kNotifyChangeName,
       [&] { Sub("c\\g\\z"); }, true},
      {"value for names", true, kNotifyChangeName,
       [&] { set("c\\g", "x", Data("2\0", 2)); }, false},
      {"value deleted", true, kNotifyChangeLastSet,
       [&] { ASSERT_EQ(reg().DeleteValue(Open("c\\g"), "x"), kRegSuccess); },
       true},
      {"same data again", true, kAllChanges,
       [&] { set("c", "v", Data("2\0", 2)); }, false},
      {"same data, other case", true, kAllChanges,
       [&] { set("c", "V", Data("2\0", 2)); }, false},
      {"same data, other type", true, kAllChanges,
       [&] { set("c", "v", Data("2\0", 2), kRegExpandSz); }, true},
      {"existing key created", true, kAllChanges, [&] { Sub("c\\g"); }, false},
      {"missing value deleted", true, kAllChanges,
       [&] {
         EXPECT_EQ(reg().DeleteValue(Open("c"), "missing"), kRegFileNotFound);
       },
       false},
      {"refused delete", true, kAllChanges,
       [&] { EXPECT_EQ(reg().DeleteKey(base_, "c"), kRegAccessDenied); },
       false},
      {"nothing", true, kAllChanges, [] {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case has its own event and its own handle. Watches of earlier cases may still be
    // armed, but they signal their own events and can't disturb this one.
    RegEvent event = Event();
    Watch(c.subtree, c.filter, event);
    c.change();
    EXPECT_EQ(Signalled(event), c.signalled);
  }
}

TEST_P(RegistryWatch, KeepsTheScopeAndFilterOfItsFirstRequest) {
  RegEvent event = Event();
  RegKey watcher = Watch(true, kNotifyChangeLastSet, event);
  // The handle's watch is still armed, and this second request doesn't replace its scope and
  // filter. The value written deep down proves it: the event fires, which a watch for names
  // without the subtree would not do.
  ASSERT_EQ(reg().NotifyChange(watcher, false, kNotifyChangeName, event),
            kRegSuccess);
  Sub("c\\new");
  EXPECT_FALSE(Signalled(event));
  ASSERT_EQ(SetText(Open("c\\g"), "x", "1"), kRegSuccess);
  EXPECT_TRUE(Signalled(event));
}

TEST_P(RegistryWatch, EveryRequestAddsItsEvent) {
  RegEvent first = Event();
  RegEvent second = Event();
  RegKey watcher = Watch(true, kAllChanges, first);
  // Joins the watch already waiting on this handle, so that one change signals both events.
  ASSERT_EQ(reg().NotifyChange(watcher, true, kAllChanges, second),
            kRegSuccess);
  EXPECT_FALSE(Signalled(first));
  ASSERT_EQ(SetText(Open("c"), "v", "2"), kRegSuccess);
  EXPECT_TRUE(Signalled(first));
  EXPECT_TRUE(Signalled(second));
}

TEST_P(RegistryWatch, ARequestResetsItsEvent) {
  RegEvent event = Event();
  RegKey watcher = Watch(true, kAllChanges, event);
  ASSERT_EQ(SetText(Open("c"), "v", "2"), kRegSuccess);
  // The event was signalled by the write above but not polled. Arming again clears it, so a change
  // from before the request isn't reported as a new one.
  ASSERT_EQ(reg().NotifyChange(watcher, true, kAllChanges, event), kRegSuccess);
  EXPECT_FALSE(Signalled(event));
}

TEST_P(RegistryWatch, OneEventServesTwoWatches) {
  RegEvent event = Event();
  Watch(true, kAllChanges, event);
  RegKey other = Open("c", kKeyNotify);
  ASSERT_EQ(reg().NotifyChange(other, true, kAllChanges, event), kRegSuccess);
  // This write matches both watches. The event doesn't count its signals, so the first poll gives
  // true and the second false.
  ASSERT_EQ(SetText(Open("c"), "v", "2"), kRegSuccess);
  EXPECT_TRUE(Signalled(event));
  EXPECT_FALSE(Signalled(event));
}

TEST_P(RegistryWatch, ClosingTheKeyEndsTheWatchWithASignal) {
  RegEvent armed = Event();
  RegKey watcher = Watch(true, kAllChanges, armed);
  Forget(watcher);
  ASSERT_EQ(reg().CloseKey(watcher), kRegSuccess);
  // Nothing has changed at this point, so this signal doesn't prove a change: it comes from
  // closing the handle of an armed watch. The write that follows finds no watch any more.
  EXPECT_TRUE(Signalled(armed));
  ASSERT_EQ(SetText(Open("c"), "v", "2"), kRegSuccess);
  EXPECT_FALSE(Signalled(armed));

  RegEvent fired = Event();
  RegKey spent = Watch(true, kAllChanges, fired);
  ASSERT_EQ(SetText(Open("c"), "v", "3"), kRegSuccess);
  EXPECT_TRUE(Signalled(fired));
  Forget(spent);
  ASSERT_EQ(reg().CloseKey(spent), kRegSuccess);
  EXPECT_FALSE(Signalled(fired))
      << "a watch that has fired has nothing left to signal";
}

TEST_P(RegistryWatch, DeletingTheWatchedKeyIsNoChangeOfIt) {
  RegEvent event = Event();
  RegKey watched = Open("c\\g", kKeyNotify);
  ASSERT_EQ(reg().NotifyChange(watched, true, kAllChanges, event), kRegSuccess);
  ASSERT_EQ(reg().DeleteKey(base_, "c\\g"), kRegSuccess);
  // A watch on a key doesn't report that key's own deletion, although a watch on its parent does.
  // The signal comes only when the handle is closed, as for other armed watches.
  EXPECT_FALSE(Signalled(event));
  Forget(watched);
  ASSERT_EQ(reg().CloseKey(watched), kRegSuccess);
  EXPECT_TRUE(Signalled(event));
}

TEST_P(RegistryWatch, RequestsAreChecked) {
  RegEvent event = Event();
  RegKey watcher = Open("", kKeyNotify);
  EXPECT_EQ(reg().NotifyChange(nullptr, true, kAllChanges, event),
            kRegInvalidHandle);
  // A missing event gives the same status as a missing key. Both requests are refused, so the
  // watcher is still unarmed when the next call is made.
  EXPECT_EQ(reg().NotifyChange(watcher, true, kAllChanges, nullptr),
            kRegInvalidHandle);
  // A filter that names no kind of change is taken and matches nothing.
  EXPECT_EQ(reg().NotifyChange(watcher, true, 0x100, event), kRegSuccess);
  Sub("c\\new");
  ASSERT_EQ(SetText(Open("c"), "v", "2"), kRegSuccess);
  EXPECT_FALSE(Signalled(event));
}

std::string RegistryName(
    const ::testing::TestParamInfo<RegistryFactory>& info) {
  // Becomes part of the test's name and so of the scratch key's path. The test framework accepts
  // letters, digits and underscores here and needs the names to be unique.
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Registries, RegistryContract,
                         ::testing::ValuesIn(RegistryFactories()),
                         RegistryName);
// Parameters belong to one fixture class and aren't inherited, so the derived suite needs its own
// line to run against the same registries.
INSTANTIATE_TEST_SUITE_P(Registries, RegistryWatch,
                         ::testing::ValuesIn(RegistryFactories()),
                         RegistryName);

}  // namespace
}  // namespace tavrin::platform
