// The folder lists of other tools, read from small files of each kind (with
// groups, odd characters and Cyrillic names), and written as catalogs.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "folder_catalogs.h"
#include "folder_list.h"
#include "platform/code_page.h"
#include "platform/registry.h"
#include "store/catalog.h"
#include "unicode_text.h"

namespace tavrin::exchange {
namespace {

// Sends folder lists through the exchange code in two stages. A reader looked up by kind turns a
// file's bytes into a tree of FolderGroup, and into SkippedEntry records for the lines it passed
// over; FolderListToRegFile then turns a tree into registry keys, whose names are made usable and
// unique. The reading tests compare the tree as outline text, and the writing tests mostly build
// their trees by hand, so a fault shows in its own stage. A fixture that can't be opened is
// reported, but the test runs on with empty bytes.
std::string Fixture(const std::string& name) {
  std::ifstream in(
      std::string(TAVRIN_SOURCE_DIR) + "/tests/unit/exchange/lists/" + name,
      std::ios::binary);
  EXPECT_TRUE(in) << name;
  return std::string(std::istreambuf_iterator<char>(in),
                     std::istreambuf_iterator<char>());
}

// The group as lines a reader of this test can follow, in UTF-8.
void Outline(const FolderGroup& group, const std::string& indent,
             std::string* out) {
  // Entries are printed before subgroups, whatever their order in the file, because the tree keeps
  // the two in separate lists. An expected outline has to follow the same order.
  for (const FolderEntry& entry : group.entries) {
    *out += indent + EncodeUtf8(entry.name) + " = " + EncodeUtf8(entry.folder);
    if (!entry.otherFolder.empty())
      *out += " | " + EncodeUtf8(entry.otherFolder);
    *out += "\n";
  }
  for (const FolderGroup& sub : group.groups) {
    *out += indent + "[" + EncodeUtf8(sub.name) + "]\n";
    // Each level adds two spaces, so an entry of [deep] inside [Работа] stands four spaces in.
    Outline(sub, indent + "  ", out);
  }
}

struct ListCase {
  const char* kind;
  const char* file;
  const char* outline;
  // Line numbers of the entries the reader reported and left out, in the order it reported them.
  // An entry dropped without a report makes the comparison fail.
  std::vector<int> skippedLines;
};

TEST(FolderListsTest, EachKindReadsItsFileIntoGroupsSkippingWhatIsNoFolder) {
  const ListCase cases[] = {
      {"zoxide",
       "zoxide.txt",
       "tavrin = Z:\\srv\\tavrin\n"
       "tavrin = Z:\\home\\me\\src\\tavrin\n"
       "Документы = Z:\\home\\me\\Документы\n"
       "odd %name|x = Z:\\home\\me\\odd %name|x\n",
       {4}},
      {"autojump",
       "autojump.txt",
       "Проекты = Z:\\home\\me\\Проекты\n"
       "src = Z:\\home\\me\\src\n"
       "SRC = Z:\\home\\me\\SRC\\\n",
       {3}},
      {"mc-hotlist",
       "hotlist",
       "root = Z:\\\n"
       "usb = Z:\\mnt\\usb\n"
       "[Работа]\n"
       "  src \"main\" = Z:\\home\\me\\src\n"
       "  [deep]\n"
       "    x = Z:\\x\n",
       {5, 11}},
      {"far2l-bookmarks",
       "bookmarks.ini",
       "0 = Z:\\home\\me\n"
       "1 = Z:\\home\\me\\Документы\n"
       "3 = Z:\\mnt\\a b\n",
       {6}},
      {"dc-hotlist",
       "doublecmd.xml",
       "Home = Z:\\home\\me | Z:\\tmp\n"
       "[Работа & \"игры\"]\n"
       "  src = ~/src\n"
       "  docs = %HOME%/docs\n",
       {10}},
      {"tc-hotlist",
       "wincmd.ini",
       "Home = C:\\Users\\me\n"
       "Temp = %TEMP%\n"
       "[Work]\n"
       "  Src & Docs = C:\\Program Files\\src | D:\\docs\n",
       {10}},
      {"far-folders",
       "folder_shortcuts.reg",
       "0 = C:\\Far\n"
       "1 = D:\\work\n"
       "3 = E:\\\n",
       {7}},
  };
  // A reader that is missing or refuses its file ends the whole test, so the kinds after it are
  // not tried. A wrong outline or skip list only marks its own kind and the loop goes on.
  for (const ListCase& c : cases) {
    const FolderListReader* reader = FindFolderListReader(c.kind);
    ASSERT_NE(reader, nullptr) << c.kind;
    // The tree and the skip list are new for each kind, since both are compared whole and
    // leftovers of the previous file would show as extra lines.
    FolderGroup root;
    std::vector<SkippedEntry> skipped;
    SkippedEntry error;
    ASSERT_TRUE(reader->Read(Fixture(c.file), &root, &skipped, &error))
        << c.kind << ": line " << error.line << ": " << error.why;
    std::string outline;
    Outline(root, "", &outline);
    EXPECT_EQ(outline, c.outline) << c.kind;
    std::vector<int> lines;
    for (const SkippedEntry& entry : skipped) lines.push_back(entry.line);
    EXPECT_EQ(lines, c.skippedLines) << c.kind;
  }
}

// The lists kept in a Windows code page: Total Commander's in the ANSI page,
// the 1.x host's folder shortcuts in the OEM page it stores, carried over as
// those bytes.
TEST(FolderListsTest, CyrillicInTheWindowsPagesOfTheLists) {
  // The expected letters come out only where the system's ANSI page is 1251; under another page
  // the same bytes stand for other characters, so the test is skipped there.
  if (platform::AnsiCodePage() != 1251)
    GTEST_SKIP() << "needs the Russian pages";
  FolderGroup root;
  std::vector<SkippedEntry> skipped;
  SkippedEntry error;
  ASSERT_TRUE(FindFolderListReader("tc-hotlist")
                  ->Read(Fixture("wincmd_ru.ini"), &root, &skipped, &error));
  std::string outline;
  Outline(root, "", &outline);
  EXPECT_EQ(outline, "[Работа]\n  Документы = C:\\Документы | D:\\Архив\n");
  // The second list starts from an empty tree, so the single entry counted below can only be its
  // own.
  root = FolderGroup();
  ASSERT_TRUE(
      FindFolderListReader("far-folders")
          ->Read(Fixture("folder_shortcuts_ru.reg"), &root, &skipped, &error));
  ASSERT_EQ(root.entries.size(), 1u);
  const CatalogsFile out = FolderListToRegFile(root, "HKEY_CURRENT_USER\\P",
                                               U"far", RegFormat::Regedit4);
  // The catalog's own key comes first and its "keys" key second; the shortcut's folder is a value
  // of the second one.
  ASSERT_EQ(out.file.keys.size(), 2u);
  // The length is given because the stored text includes its closing zero, which a plain literal
  // would lose: 3 bytes of "C:\", 9 letters and the zero make 13.
  EXPECT_EQ(out.file.keys[1].values.at(0).data,
            std::string("C:\\\x84\xAE\xAA\xE3\xAC\xA5\xAD\xE2\xEB\0", 13));
}

TEST(FolderListsTest, AFileOfAnotherKindIsRefusedWithTheLine) {
  struct Foreign {
    const char* kind;
    const char* file;
    int line;
  } cases[] = {
      {"zoxide", "hotlist", 1},           {"autojump", "zoxide.txt", 1},
      {"mc-hotlist", "zoxide.txt", 1},    {"far2l-bookmarks", "zoxide.txt", 1},
      {"dc-hotlist", "wincmd.ini", 1},    {"dc-hotlist", "hotlist", 1},
      {"tc-hotlist", "bookmarks.ini", 0}, {"far-folders", "wincmd.ini", 1},
      {"far-folders", "zoxide.txt", 1},
  };
  for (const Foreign& c : cases) {
    FolderGroup root;
    std::vector<SkippedEntry> skipped;
    SkippedEntry error;
    EXPECT_FALSE(FindFolderListReader(c.kind)->Read(Fixture(c.file), &root,
                                                    &skipped, &error))
        << c.kind << " read " << c.file;
    EXPECT_EQ(error.line, c.line)
        << c.kind << " read " << c.file << ": " << error.why;
    EXPECT_FALSE(error.why.empty());
  }
  // An unknown kind gives a null pointer, not an error record, so a caller with a kind it has not
  // checked must test the result before calling Read.
  EXPECT_EQ(FindFolderListReader("opera-bookmarks"), nullptr);
}

TEST(FolderListsTest, DamagedFilesAreRefusedWithTheLine) {
  struct Damaged {
    const char* kind;
    std::string bytes;
    int line;
  } cases[] = {
      {"mc-hotlist", "ENTRY \"a\" URL \"/a\"\nENTRY \"b\" URL \"/b", 2},
      {"mc-hotlist", "ENTRY \"a\"\n", 1},
      {"dc-hotlist",
       "<doublecmd><DirectoryHotList>\n<HotDir Name=\"a\"></doublecmd>\n", 2},
      {"dc-hotlist",
       "<!DOCTYPE d [<!ENTITY e SYSTEM "
       "\"file:///etc/passwd\">]>\n<d><DirectoryHotList/></d>",
       1},
      {"zoxide", "  1.0 /a\n  2.0 /\xFF\n", 2},
      {"far-folders",
       "REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\Far\\FolderShortcuts]"
       "\r\n\"S\"=\"x\r\n",
       3},
  };
  for (const Damaged& c : cases) {
    FolderGroup root;
    std::vector<SkippedEntry> skipped;
    SkippedEntry error;
    EXPECT_FALSE(
        FindFolderListReader(c.kind)->Read(c.bytes, &root, &skipped, &error))
        << c.bytes;
    EXPECT_EQ(error.line, c.line) << c.bytes << ": " << error.why;
  }
}

TEST(UsableNameTest, NamesLoseWhatTheCommandLanguageReadsAsOperators) {
  // Operators are dropped at the start of a name but become "_" further in: "-+!docs" gives
  // "docs", while "50%|off" gives "50__off". A name with nothing left becomes "_", so the result
  // is never empty here. Bytes above 127 pass unchanged, and the second argument of the call is
  // the longest result in bytes.
  const std::pair<std::string, std::string> cases[] = {
      {"docs", "docs"},
      {"-+!docs", "docs"},
      {"  a b  ", "a b"},
      {"50%|off", "50__off"},
      {"a/b\\c", "a_b_c"},
      {"", "_"},
      {"---", "_"},
      {"tab\there", "tab_here"},
      {"\xA4\xAE\xAA", "\xA4\xAE\xAA"},
      {std::string(300, 'x'), std::string(255, 'x')},
  };
  for (const auto& [in, out] : cases)
    EXPECT_EQ(UsableStoredName(in, 255), out) << in;
}

// A tool's list below a catalog: one key per catalog, shortcuts in "keys",
// a repeated name numbered (letter case ignored as the registry ignores it),
// two-panel entries as "active|passive".
TEST(FolderCatalogsTest, AListBecomesNestedCatalogsWithNoNameLost) {
  FolderGroup root;
  // The first "src" keeps its name. "SRC" equals it without letter case and becomes "SRC2"; the
  // third finds both taken and becomes "src3". "%x" loses its leading operator and is "x", which
  // is free and needs no number.
  root.entries = {{U"src", U"C:\\src", U"", false},
                  {U"SRC", U"D:\\src", U"E:\\out", false},
                  {U"src", U"F:\\src", U"", false},
                  {U"%x", U"C:\\x", U"", false}};
  FolderGroup sub;
  sub.name = U"a/b";
  sub.entries = {{U"one", U"C:\\one", U"", false}};
  // The same group twice makes two catalogs of one name. "a/b" first becomes "a_b", since a slash
  // in a group's name must not split it as the slash in "tools/zoxide" does; the second is then
  // numbered "a_b2".
  root.groups = {sub, sub};
  const CatalogsFile out =
      FolderListToRegFile(root, "HKEY_CURRENT_USER\\P\\Tavrin", U"tools/zoxide",
                          RegFormat::Regedit4);
  EXPECT_EQ(RenderRegFile(out.file),
            "REGEDIT4\r\n\r\n"
            "[HKEY_CURRENT_USER\\P\\Tavrin\\Catalogs\\tools\\Catalogs\\zoxide]"
            "\r\n\r\n"
            "[HKEY_CURRENT_"
            "USER\\P\\Tavrin\\Catalogs\\tools\\Catalogs\\zoxide\\keys]\r\n"
            "\"src\"=\"C:\\\\src\"\r\n"
            "\"SRC2\"=\"D:\\\\src|E:\\\\out\"\r\n"
            "\"src3\"=\"F:\\\\src\"\r\n"
            "\"x\"=\"C:\\\\x\"\r\n\r\n"
            "[HKEY_CURRENT_"
            "USER\\P\\Tavrin\\Catalogs\\tools\\Catalogs\\zoxide\\Catalogs\\a_b]"
            "\r\n\r\n"
            "[HKEY_CURRENT_"
            "USER\\P\\Tavrin\\Catalogs\\tools\\Catalogs\\zoxide\\Catalogs\\a_"
            "b\\keys]\r\n"
            "\"one\"=\"C:\\\\one\"\r\n\r\n"
            "[HKEY_CURRENT_"
            "USER\\P\\Tavrin\\Catalogs\\tools\\Catalogs\\zoxide\\Catalogs\\a_"
            "b2]\r\n\r\n"
            "[HKEY_CURRENT_"
            "USER\\P\\Tavrin\\Catalogs\\tools\\Catalogs\\zoxide\\Catalogs\\a_"
            "b2\\keys]\r\n"
            "\"one\"=\"C:\\\\one\"\r\n\r\n");
  // Counts names changed for either reason, a replaced character or a number: SRC2, src3, x, a_b
  // and a_b2. The first "src" and both "one" are stored as they were.
  EXPECT_EQ(out.renamed.size(), 5u);
}

// Long names keep to what the panel lists (shortcuts) and the registry keeps
// (catalogs), numbered within that length.
TEST(FolderCatalogsTest, LongNamesAreCutToTheirLimitAndStillNumbered) {
  FolderGroup root;
  const std::u32string longName(400, U'n');
  root.entries = {{longName, U"C:\\a", U"", false},
                  {longName, U"C:\\b", U"", false}};
  // A group with no entries still gets its catalog key, but no "keys" key below it. That makes
  // three keys in all: the list's catalog, its "keys" and this one.
  root.groups = {{longName, {}, {}}};
  const CatalogsFile out = FolderListToRegFile(root, "HKEY_CURRENT_USER\\P",
                                               U"l", RegFormat::Version5);
  ASSERT_EQ(out.file.keys.size(), 3u);
  const std::vector<RegFileValue>& values = out.file.keys[1].values;
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[0].name, std::string(store::kMaxListedNameBytes, 'n'));
  // The number takes the place of the last letter instead of being added after the cut, so the
  // second name is exactly as long as the first and stays within the limit.
  EXPECT_EQ(values[1].name,
            std::string(store::kMaxListedNameBytes - 1, 'n') + "2");
  EXPECT_EQ(
      out.file.keys[2].path,
      "HKEY_CURRENT_USER\\P\\Catalogs\\l\\Catalogs\\" + std::string(255, 'n'));
}

TEST(FolderCatalogsTest, CyrillicNamesAndFoldersAreStoredInTheOemPage) {
  if (platform::OemCodePage() != 866)
    GTEST_SKIP() << "needs the Russian OEM page";
  FolderGroup root;
  root.entries = {{U"док", U"Z:\\home\\Документы", U"", false}};
  root.groups = {{U"работа", {}, {}}};
  const CatalogsFile out = FolderListToRegFile(
      root, "HKEY_CURRENT_USER\\P\\Tavrin", U"списки", RegFormat::Regedit4);
  ASSERT_EQ(out.file.keys.size(), 3u);
  // "док" and "Документы" in 866; "списки" and "работа" too.
  EXPECT_EQ(out.file.keys[0].path,
            "HKEY_CURRENT_USER\\P\\Tavrin\\Catalogs\\\xE1\xAF\xA8\xE1\xAA\xA8");
  EXPECT_EQ(out.file.keys[1].values.at(0).name, "\xA4\xAE\xAA");
  // 8 bytes of "Z:\home\", 9 letters at one byte each and the closing zero make 18.
  EXPECT_EQ(
      out.file.keys[1].values[0].data,
      std::string("Z:\\home\\\x84\xAE\xAA\xE3\xAC\xA5\xAD\xE2\xEB\0", 18));
  EXPECT_EQ(out.file.keys[2].path,
            out.file.keys[0].path + "\\Catalogs\\\xE0\xA0\xA1\xAE\xE2\xA0");
}

}  // namespace
}  // namespace tavrin::exchange
