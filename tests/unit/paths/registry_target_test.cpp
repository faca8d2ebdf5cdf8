// Registry references: which texts name a key, which values are offered
// and in what order, what the chosen value becomes, and that every key
// opened is closed again.
#include "paths/registry_target.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "../registry/registry_support.h"
#include "expansion_fixture.h"
#include "paths/path_expansion.h"

namespace tavrin::paths {
namespace {

// Counts the keys opened and closed through the registry service.
class CountingRegistry : public registry::testing::FailingRegistry {
 public:
  using FailingRegistry::FailingRegistry;
  platform::RegStatus OpenKey(platform::RegKey parent, const char* subKey,
                              std::uint32_t access,
                              platform::RegKey* out) override {
    const platform::RegStatus status =
        FailingRegistry::OpenKey(parent, subKey, access, out);
    // A failed open is left out of the set, because it yields no key that would have to be closed.
    if (status == platform::kRegSuccess) open.insert(*out);
    return status;
  }
  platform::RegStatus CloseKey(platform::RegKey key) override {
    // Erasing a handle that is not in the set does nothing, so closing a key that came from
    // another call than OpenKey does not upset the check.
    open.erase(key);
    return FailingRegistry::CloseKey(key);
  }
  // The keys opened and not yet closed; empty means that opens and closes balance. It holds handle
  // values and no counts, so two opens that return the same value make one entry.
  std::set<platform::RegKey> open;
};

// Put writes values into the key At("dirs") below a root, Reference spells that same key as the
// text a shortcut would hold, and Resolved runs the text and a filter through
// ResolveRegistryTarget. At keeps the three on one key.
class RegistryTargetTest : public testing::ExpansionTest {
 protected:
  // The registry service is reset first, since a test may have installed one that lives on its own
  // stack; the deletion after it must not go through an object that is gone.
  void TearDown() override {
    platform::SetRegistry(nullptr);
    registry::DeleteKeyTree(platform::LocalMachineKey(), root_);
    ExpansionTest::TearDown();
  }
  void Put(platform::RegKey root, const std::string& name, std::uint32_t type,
           const std::string& text) {
    // The key is created when it is missing and shared by later calls, so several Puts under one
    // root add values to the same key.
    registry::CreatedRegistryKey key(root, At("dirs"));
    // The terminating NUL is part of the stored data and of its size: "C:\docs" has 7 characters
    // and is written as 8 bytes.
    const std::string bytes = text + std::string(1, '\0');
    // A failed ASSERT leaves Put but not the test that called it; the test goes on and has the
    // failure on record.
    ASSERT_EQ(platform::Registry().SetValue(
                  key.Handle(), name.c_str(), type,
                  reinterpret_cast<const std::uint8_t*>(bytes.data()),
                  static_cast<std::uint32_t>(bytes.size())),
              platform::kRegSuccess);
  }
  // The reference to the test's key below a root ("$HKEY_CURRENT_USER").
  std::string Reference(const std::string& root) const {
    return root + "\\" + At("dirs");
  }
  // The directory resolved, or "(none)".
  static std::string Resolved(const std::string& text,
                              const std::string& filter) {
    std::string directory = "(none)";
    // Left as it was on failure, so the text tells both outcomes.
    static_cast<void>(ResolveRegistryTarget(text, filter, &directory));
    return directory;
  }
};

// The value under the current user makes the refusals meaningful: a wrongly accepted text such as
// "$HKEY_CURRENT_USERS\..." could resolve to "C:\docs" instead of leaving "(none)".
TEST_F(RegistryTargetTest, TextsThatNameNoKeyFail) {
  Put(platform::CurrentUserKey(), "docs", platform::kRegSz, "C:\\docs");
  const std::string rest = At("dirs");
  const std::string texts[] = {
      "$HKEY_CLASSES_ROOT\\" + rest,  // another root
      "$HKEY_USERS/" + rest,
      "$HKEY_CURRENT_USERS\\" + rest,
      "$HKEY_CURRENT_USER",  // no separator
      "$HKEY_LOCAL_MACHINE",
      "$HKEY_CURRENT_USER\\" + rest + "\\missing",  // no such key
      "$HKEY_CURRENT_USER\\" + At("nothing"),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Resolved(text, ""), "(none)");
  }
  // An unusable reference is refused silently, with no menu or message from the host.
  EXPECT_EQ(Transcript(), "");
}

// The two roots hold different directories under the same key path, so a mix-up of roots would
// show in the result. One value per key is taken at once, which is why no menu answer is queued.
TEST_F(RegistryTargetTest, RootsAreNamedWithOrWithoutTheSignInAnyCase) {
  Put(platform::CurrentUserKey(), "docs", platform::kRegSz, "C:\\user");
  Put(platform::LocalMachineKey(), "docs", platform::kRegSz, "C:\\machine");
  EXPECT_EQ(Resolved("$HKEY_CURRENT_USER\\" + At("dirs"), ""), "C:\\user");
  EXPECT_EQ(Resolved("hkey_current_user/" + At("dirs"), ""), "C:\\user");
  EXPECT_EQ(Resolved("$HKEY_LOCAL_MACHINE\\" + At("dirs"), ""), "C:\\machine");
  EXPECT_EQ(Resolved("$Hkey_Local_Machine/" + At("dirs"), ""), "C:\\machine");
}

TEST_F(RegistryTargetTest, TheFilterIsAPartOfTheValueName) {
  const platform::RegKey user = platform::CurrentUserKey();
  Put(user, "Projects", platform::kRegSz, "C:\\projects");
  Put(user, "music", platform::kRegSz, "D:\\music");
  Put(user, "docs[old]", platform::kRegSz, "C:\\old");
  struct Case {
    const char* filter;
    const char* directory;
  };
  // The filters match one value or none, so no menu comes up and the transcript stays empty. In
  // "s[[]o" the set "[[]" stands for a literal bracket, so the filter finds "s[o" inside
  // "docs[old]".
  const Case cases[] = {
      {"\\\\proj", "C:\\projects"},  // leading backslashes go; any case
      {"usi", "D:\\music"},          // anywhere in the name
      {"m?s", "D:\\music"},          // the filter's wildcards work
      {"s[[]o", "C:\\old"},
      {"video", "(none)"},  // a key without matching values
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(Resolved(Reference("$HKEY_CURRENT_USER"), c.filter), c.directory);
  }
  EXPECT_EQ(Transcript(), "");
}

TEST_F(RegistryTargetTest, SeveralValuesAreOfferedInTheirOrderUnchecked) {
  const platform::RegKey user = platform::CurrentUserKey();
  const testing::ScopedVariable variable("TAVRIN_REG_BASE", "C:\\base");
  // The values are put in as zeta, alpha, plain and expected as alpha, plain, zeta. Sorting by
  // data would put "%TAVRIN_REG_BASE%" first, so the expected rows tell the two orders apart.
  Put(user, "zeta", platform::kRegSz, "A:\\does\\not\\exist");
  Put(user, "alpha", platform::kRegExpandSz, "%TAVRIN_REG_BASE%\\alpha");
  Put(user, "plain", platform::kRegSz, "%TAVRIN_REG_BASE%");
  Answer("menu 0");
  EXPECT_EQ(Resolved(Reference("$HKEY_CURRENT_USER"), ""), "C:\\base\\alpha");
  // Values in the key's own order (the registry's, by name on this one),
  // not by their data, with no existence test; only REG_EXPAND_SZ data is
  // expanded.
  EXPECT_EQ(Transcript(),
            "Menu flags=7 title=\"\" bottom=\"F2, F3\" help=\"\" "
            "breakkeys=0x71,0x72\n"
            "  \"alpha  C:\\base\\alpha\"\n"
            "  \"plain  %TAVRIN_REG_BASE%\"\n"
            "  \"zeta   A:\\does\\not\\exist\"\n"
            "  -> 0\n");
  Answer("menu esc");
  EXPECT_EQ(Resolved(Reference("$HKEY_CURRENT_USER"), ""), "(none)");
  Transcript();
}

TEST_F(RegistryTargetTest, EveryKeyOpenedIsClosedOnEveryWayOut) {
  // The values are written before the counting service is installed, so the set concerns the keys
  // that resolving opens. The calls below cover a choice, Esc, no match, a single match and a
  // missing key.
  Put(platform::CurrentUserKey(), "one", platform::kRegSz, "C:\\one");
  Put(platform::CurrentUserKey(), "two", platform::kRegSz, "C:\\two");
  // The counter wraps the service in place at this moment, so it has to be built before
  // SetRegistry makes it the current one.
  CountingRegistry counting(platform::Registry());
  platform::SetRegistry(&counting);
  Answer("menu 0");
  EXPECT_EQ(Resolved(Reference("$HKEY_CURRENT_USER"), ""), "C:\\one");
  Answer("menu esc");
  EXPECT_EQ(Resolved(Reference("$HKEY_CURRENT_USER"), ""), "(none)");
  EXPECT_EQ(Resolved(Reference("$HKEY_CURRENT_USER"), "none"), "(none)");
  EXPECT_EQ(Resolved(Reference("$HKEY_CURRENT_USER"), "two"), "C:\\two");
  EXPECT_EQ(Resolved(Reference("$HKEY_CURRENT_USER") + "\\gone", ""), "(none)");
  EXPECT_TRUE(counting.open.empty());
  // The counter is a local object and must be taken out of service before the test's scope ends.
  platform::SetRegistry(nullptr);
  Transcript();
}

TEST_F(RegistryTargetTest, AFailedReferenceLeavesThePanel) {
  PanelContext panel;
  store::ShortcutTarget target;
  target.present = true;
  target.kind = store::TargetKind::Registry;
  target.path = Reference("$HKEY_CURRENT_USER");
  TargetPlacement placement;
  placement.toActive = true;
  // The key does not exist yet, so the reference fails, and the empty transcript shows that the
  // panel was sent no command.
  EXPECT_FALSE(ApplyTarget(panel, target, "anything", placement));
  EXPECT_EQ(Transcript(), "");
  const std::string docs = Dir("docs");
  Put(platform::CurrentUserKey(), "docs", platform::kRegSz, docs);
  // The same target works once the key has a value. The leading slash is not part of the match:
  // "/doc" finds the value "docs", whose data is a real directory.
  EXPECT_TRUE(ApplyTarget(panel, target, "/doc", placement));
  EXPECT_EQ(PanelDir(standin::Side::Left), docs);
}

}  // namespace
}  // namespace tavrin::paths
