// Registry files applied to the registry and key trees read back into them,
// on the platform's registry (the stand-in's store natively, Wine's
// registry in the Windows build).
#include <gtest/gtest.h>

#include <string>

#include "platform/registry.h"
#include "reg_file.h"
#include "registry/registry_access.h"
#include "registry_tree.h"

namespace tavrin::exchange {
namespace {

// Runs registry text through the current user's hive and compares what comes back. The fixture
// works on one scratch key: Parsed turns a text into a RegFile, Apply writes it, and Exported
// reads the tree back and renders it, so a test can compare whole texts. Tests of refused input
// call ApplyRegFile or ExportKeyTree directly, because they need the error's line and message. The
// last test splits key paths and needs no fixture.
const char kTestKey[] = "Software\\TavrinExchangeTest";
// The same key as kTestKey, spelled with its root as section headers and ExportKeyTree take it.
// The two must name one key, or Clear would leave behind what the tests write.
const std::string kRooted = std::string("HKEY_CURRENT_USER\\") + kTestKey;

class RegistryTreeTest : public testing::Test {
 protected:
  // Clearing before the test as well removes what an interrupted earlier run may have left.
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  static void Clear() {
    registry::DeleteKeyTree(platform::CurrentUserKey(), kTestKey);
  }

  static RegFile Parsed(const std::string& text) {
    RegFile file;
    RegFileError error;
    // A non-fatal check, since a fatal gtest assertion cannot be used in a function that returns a
    // value; after a failed parse the caller still gets the RegFile.
    EXPECT_TRUE(ParseRegFile(text, &file, &error))
        << error.line << ": " << error.message;
    return file;
  }
  static std::string Exported(RegFormat format = RegFormat::Regedit4) {
    RegFile file;
    std::string error;
    // A failed export comes back as its message in parentheses, so it shows up in the caller's
    // text comparison.
    if (!ExportKeyTree(kRooted, format, &file, &error))
      return "(" + error + ")";
    return RenderRegFile(file);
  }
  static void Apply(const std::string& text) {
    RegFileError error;
    EXPECT_TRUE(ApplyRegFile(Parsed(text), &error))
        << error.line << ": " << error.message;
  }
};

TEST_F(RegistryTreeTest, ImportCreatesKeysWithParentsAndExportGivesThemBack) {
  const std::string file =
      "REGEDIT4\r\n\r\n"
      "[" +
      kRooted +
      "]\r\n"
      "\"top\"=dword:00000007\r\n\r\n"
      "[" +
      kRooted +
      "\\a\\b]\r\n"
      "@=\"unnamed\"\r\n"
      "\"bin\"=hex:00,ff\r\n"
      "\"ex\"=hex(2):25,54,25,00\r\n"
      "\"odd\"=hex(4):01,02,03,04,05\r\n\r\n";
  Apply(file);
  // The file does not name "\a", yet the export lists it as an empty section, because writing
  // "\a\b" creates its parent. The five-byte hex(4) value keeps its raw form, since dword: has
  // room for only four bytes.
  EXPECT_EQ(Exported(),
            "REGEDIT4\r\n\r\n"
            "[" +
                kRooted +
                "]\r\n"
                "\"top\"=dword:00000007\r\n\r\n"
                "[" +
                kRooted +
                "\\a]\r\n\r\n"
                "[" +
                kRooted +
                "\\a\\b]\r\n"
                "@=\"unnamed\"\r\n"
                "\"bin\"=hex:00,ff\r\n"
                "\"ex\"=hex(2):25,54,25,00\r\n"
                "\"odd\"=hex(4):01,02,03,04,05\r\n\r\n");
}

TEST_F(RegistryTreeTest, ImportMergesReplacesAndHonoursDeletions) {
  Apply("REGEDIT4\r\n\r\n[" + kRooted +
        "\\keep]\r\n\"a\"=\"1\"\r\n\"b\"=\"2\"\r\n\r\n"
        "[" +
        kRooted + "\\old\\deep]\r\n\"x\"=\"y\"\r\n");
  // "a" is replaced, "b" removed and "c" added. "\old" goes together with its subkey "\deep".
  // Deleting the absent value "missing" and the absent key "\never" must not make the import fail.
  Apply("REGEDIT4\r\n\r\n[" + kRooted +
        "\\keep]\r\n\"a\"=\"one\"\r\n\"b\"=-\r\n"
        "\"missing\"=-\r\n\"c\"=\"3\"\r\n\r\n"
        "[-" +
        kRooted + "\\old]\r\n\r\n[-" + kRooted + "\\never]\r\n");
  EXPECT_EQ(Exported(), "REGEDIT4\r\n\r\n[" + kRooted +
                            "]\r\n\r\n"
                            "[" +
                            kRooted +
                            "\\keep]\r\n\"a\"=\"one\"\r\n\"c\"=\"3\"\r\n\r\n");
}

TEST_F(RegistryTreeTest, AFileWithAForeignRootWritesNothingAtAll) {
  RegFileError error;
  // The text parses without error, so the refusal comes from ApplyRegFile.
  EXPECT_FALSE(ApplyRegFile(Parsed("REGEDIT4\r\n\r\n[" + kRooted +
                                   "]\r\n\"a\"=\"1\"\r\n\r\n"
                                   "[HKEY_CLASSES_ROOT\\x]\r\n\"b\"=\"2\"\r\n"),
                            &error));
  EXPECT_EQ(error.line, 6);
  // The first section alone would be acceptable; its absence shows that nothing is written before
  // the later root is refused.
  registry::RegistryKey key(platform::CurrentUserKey(), kTestKey,
                            platform::kKeyRead);
  EXPECT_FALSE(key) << "the first key of the file was written";
}

// A write the registry refuses half-way (a key name longer than it keeps)
// names its line; the stand-in's store takes back what came before it, the
// system registry keeps it and the message says so.
TEST_F(RegistryTreeTest,
       AWriteRefusedHalfWayIsReportedAndUndoneWhereTheRegistryCan) {
  RegFileError error;
  // The Windows registry limits a key name to 255 characters, so 300 is refused at the write and
  // not by the parser.
  const std::string longName(300, 'k');
  EXPECT_FALSE(
      ApplyRegFile(Parsed("REGEDIT4\r\n\r\n[" + kRooted +
                          "\\first]\r\n\"a\"=\"1\"\r\n\r\n"
                          "[" +
                          kRooted + "\\" + longName + "]\r\n\"b\"=\"2\"\r\n"),
                   &error));
  EXPECT_EQ(error.line, 6);
  registry::RegistryKey first(platform::CurrentUserKey(),
                              std::string(kTestKey) + "\\first",
                              platform::kKeyRead);
  // Whether the first key survived decides which wording the message must carry.
  if (first) {
    EXPECT_NE(error.message.find("the keys before it were written"),
              std::string::npos)
        << error.message;
  } else {
    EXPECT_NE(error.message.find("nothing was imported"), std::string::npos)
        << error.message;
  }
#ifndef _WIN32
  EXPECT_FALSE(first)
      << "the stand-in's store keeps the import in one transaction";
#endif
}

TEST_F(RegistryTreeTest, ExportOfAMissingKeySaysSo) {
  RegFile file;
  std::string error;
  // SetUp has just removed the key, so the export has nothing to read, and the message must name
  // the path asked for.
  EXPECT_FALSE(ExportKeyTree(kRooted, RegFormat::Version5, &file, &error));
  EXPECT_NE(error.find(kRooted), std::string::npos);
  EXPECT_FALSE(
      ExportKeyTree("HKEY_USERS\\x", RegFormat::Version5, &file, &error));
}

TEST(RootedKeyTest, NamesTheTwoRootsInFullOrShort) {
  // Short root names are accepted in any case shown and come back in full, and one trailing
  // backslash is dropped: "hkcu\Software\X\" gives "Software\X". A root alone has an empty subkey,
  // while an empty component, as in "a\\b", is refused.
  struct Case {
    const char* path;
    bool ok;
    const char* rootName;
    const char* subKey;
  } cases[] = {
      {"HKEY_CURRENT_USER\\Software\\X", true, "HKEY_CURRENT_USER",
       "Software\\X"},
      {"hkcu\\Software\\X\\", true, "HKEY_CURRENT_USER", "Software\\X"},
      {"HKLM\\Software", true, "HKEY_LOCAL_MACHINE", "Software"},
      {"HKEY_CURRENT_USER", true, "HKEY_CURRENT_USER", ""},
      {"HKEY_USERS\\x", false, "", ""},
      {"HKCU\\a\\\\b", false, "", ""},
      {"", false, "", ""},
  };
  for (const Case& c : cases) {
    RootedKey key;
    EXPECT_EQ(SplitRootedKey(c.path, &key), c.ok) << c.path;
    if (!c.ok) continue;
    EXPECT_EQ(key.rootName, c.rootName) << c.path;
    EXPECT_EQ(key.subKey, c.subKey) << c.path;
  }
}

}  // namespace
}  // namespace tavrin::exchange
