// The platform layer of the far2l build: UTF-8 texts and POSIX paths as
// the system has them, and the directory searches over them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "paths/mask_search.h"
#include "platform/code_page.h"
#include "platform/directory_listing.h"
#include "platform/file_system.h"
#include "platform/path_text.h"
#include "platform/working_directory.h"
#include "store/shortcut_value.h"
#include "ui/menu_columns.h"

namespace tavrin {
namespace {

// A fresh folder below the system's temporary folder, removed afterwards.
class FixtureFolder {
 public:
  // mkdtemp puts the unique name into the string's own characters, which is why it gets a writable
  // pointer.
  FixtureFolder() {
    std::string pattern = "/tmp/tavrin-native-XXXXXX";
    root_ = mkdtemp(&pattern[0]);
  }
  ~FixtureFolder() { std::system(("rm -rf '" + root_ + "'").c_str()); }
  const std::string& Root() const { return root_; }
  // Parents are made as well, so Make("a/b") also gives a. The path stands in single quotes for
  // the shell and so must not contain one itself.
  std::string Make(const std::string& relative) const {
    const std::string path = root_ + "/" + relative;
    std::system(("mkdir -p '" + path + "'").c_str());
    return path;
  }

 private:
  std::string root_;
};

TEST(NativeTexts, BothPagesAreUtf8AndConversionsChangeNothing) {
  // 65001 is the number Windows gives to UTF-8.
  EXPECT_EQ(platform::OemCodePage(), 65001u);
  EXPECT_EQ(platform::AnsiCodePage(), 65001u);
  // The samples cover characters of one to four bytes: ASCII, Cyrillic and é, Japanese, and an
  // emoji.
  for (const std::string text :
       {"Документы", "café", "写真", "\xF0\x9F\x93\x81 files", "plain"}) {
    platform::OemText oem;
    ASSERT_TRUE(platform::ConvertAnsiToOem(platform::AnsiText(text), &oem));
    EXPECT_EQ(oem.str(), text);
    platform::AnsiText ansi;
    ASSERT_TRUE(platform::ConvertOemToAnsi(platform::OemText(text), &ansi));
    EXPECT_EQ(ansi.str(), text);
  }
}

TEST(NativeTexts, CaseIsIgnoredInEveryScript) {
  EXPECT_EQ(platform::CompareAnsiNoCase("Документы", "документы"), 0);
  EXPECT_EQ(platform::CompareAnsiNoCase("CAFÉ", "café"), 0);
  // Asked in both directions, so that an answer with a fixed sign cannot pass.
  EXPECT_LT(platform::CompareAnsiNoCase("Альфа", "бета"), 0);
  EXPECT_GT(platform::CompareAnsiNoCase("бета", "Альфа"), 0);
  // A text that only begins like the other is not equal to it.
  EXPECT_NE(platform::CompareAnsiNoCase("写真", "写"), 0);
}

TEST(NativeTexts, LengthsAreCutAtCharacterBoundaries) {
  struct Case {
    std::string text;
    std::size_t limit;
    std::size_t expected;
  };
  // Limits and results are in bytes. The letters of "Дом" end at 2, 4 and 6, so a limit of 3 falls
  // back to 2; "a" with the emoji needs 1 + 4 = 5 bytes, so a limit of 4 leaves only the "a".
  const Case cases[] = {
      {"abc", 10, 3},
      {"abc", 2, 2},
      {"Дом", 3, 2},  // the second letter would be cut in half
      {"Дом", 4, 4},
      {"写真", 5, 3},              // three bytes a character
      {"\xF0\x9F\x93\x81", 3, 0},  // a four-byte emoji does not fit at all
      {"a\xF0\x9F\x93\x81", 4, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::FittingLength(c.text, c.limit), c.expected)
        << c.text << " in " << c.limit;
  }
}

// Whether the text is whole UTF-8: no sequence cut short.
bool WholeUtf8(const std::string& text) {
  // There is no step in the loop's head, because the lead byte decides how far to go.
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The order of the tests matters, since 0xF0 is also above 0xE0 and 0xC0. What falls through
    // to 0, from 0x80 to 0xBF, is a continuation byte where a character should start.
    const std::size_t length = lead < 0x80    ? 1
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC0 ? 2
                                              : 0;
    // Checked before the inner loop, which would otherwise read past the end of a cut text.
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      // Continuation bytes have 10 as their two highest bits.
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
        return false;
    }
    i += length;
  }
  return true;
}

TEST(NativeTexts, ShortenedPathsAndMenuColumnsKeepWholeCharacters) {
  const std::string path = "/home/я/Документы/Отчёты за 2027 год/写真と📷の記録";
  // The room grows by one byte at a time, so cuts fall inside characters of two, three and four
  // bytes; the last value, path.size() + 1, lets the whole path through. CompactPath must stay
  // below the room, which leaves a byte for a closing zero, while Fit may fill it.
  for (unsigned room = 4; room < path.size() + 2; ++room) {
    const std::string compact = platform::CompactPath(path, room);
    EXPECT_TRUE(WholeUtf8(compact)) << room << ": " << compact;
    EXPECT_LT(compact.size(), room) << room;
    const std::string fitted = ui::Fit(platform::AnsiView(path), room).str();
    EXPECT_TRUE(WholeUtf8(fitted)) << room << ": " << fitted;
    EXPECT_LE(fitted.size(), room) << room;
  }
}

// Where the text's character number `index` starts on the screen: the
// characters before it.
std::size_t ScreenColumn(const std::string& text, std::size_t byte) {
  // The byte must be the start of a character. In "Дом", byte 4 starts the third letter, so the
  // column is 2.
  return platform::CharacterCount(std::string_view(text).substr(0, byte));
}

TEST(NativeTexts, MenuColumnsLineUpInCharacters) {
  const std::vector<std::string> names = {"Доки", "docs", "写真📷",
                                          "Очень длинное имя"};
  const std::vector<std::string> folders = {"/home/я", "/home/me", "/srv/写真",
                                            "/tmp"};
  ui::MenuColumns columns;
  // The columns stand in the order they are added, names first and then folders.
  columns.Add(ui::ColumnText(
      [&](std::size_t i) { return platform::AnsiView(names[i]); }));
  columns.Add(ui::ColumnText(
      [&](std::size_t i) { return platform::AnsiView(folders[i]); }));
  std::vector<far::FarMenuItem> rows(names.size());
  columns.Fill(rows.data(), rows.size());
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string row = rows[i].Text;
    EXPECT_TRUE(WholeUtf8(row)) << row;
    // find gives a byte offset, which differs from row to row with the script of the name; only
    // after conversion to characters can the rows be compared.
    const std::size_t at = row.find(folders[i]);
    ASSERT_NE(at, std::string::npos) << row;
    starts.push_back(ScreenColumn(row, at));
  }
  // The longest name has 17 characters: its column is 18 wide, and the
  // folders start one past it.
  EXPECT_EQ(starts, (std::vector<std::size_t>(names.size(), 19)));
}

TEST(NativePaths, FullPathsArePosix) {
  struct Case {
    const char* path;
    const char* full;
  };
  // A closing slash survives, while doubled slashes and "." go away. ".." at the root stays at the
  // root, and a path without a leading slash is joined to the working directory.
  const Case cases[] = {
      {"/home/me/docs", "/home/me/docs"},
      {"/home//me/./docs/", "/home/me/docs/"},
      {"/home/me/../you", "/home/you"},
      {"/..", "/"},
      {"/", "/"},
      {"/home/me\\docs", "/home/me\\docs"},  // a backslash is a letter
      {"C:\\Windows", "WORKING/C:\\Windows"},
  };
  const std::string cwd = platform::WorkingDirectory().str();
  for (const Case& c : cases) {
    std::string expected = c.full;
    // WORKING/ stands for the working directory, known only at run time. Its 8 characters are cut
    // off, so WORKING/C:\Windows becomes the directory, a slash and C:\Windows.
    if (expected.rfind("WORKING/", 0) == 0) {
      expected = cwd + "/" + expected.substr(8);
    }
    EXPECT_EQ(platform::FullPathName(platform::OemText(c.path)).str(), expected)
        << c.path;
  }
}

TEST(NativePaths, PosixFoldersAreLocalTargetsWhateverTheirNames) {
  EXPECT_EQ(store::ClassifyTarget("/home/me/docs"), store::TargetKind::Local);
  EXPECT_EQ(store::ClassifyTarget("/mnt/disk:backup"),
            store::TargetKind::Local);
  EXPECT_EQ(store::ClassifyTarget("ftp://host/dir"),
            store::TargetKind::PluginPath);
  EXPECT_EQ(store::ClassifyTarget("%HOME%/docs"),
            store::TargetKind::Environment);
}

TEST(NativePaths, RemoveFileSpecClimbsToTheRoot) {
  std::string path = "/home/me/docs";
  std::vector<std::string> climbed;
  while (platform::RemoveFileSpec(&path)) climbed.push_back(path);
  // The root is the last folder reached: the call on "/" returns false and ends the loop.
  EXPECT_EQ(climbed, (std::vector<std::string>{"/home/me", "/home", "/"}));
  std::string root = "/";
  EXPECT_FALSE(platform::RemoveFileSpec(&root));
  // The closing slash does not count as a step of its own: one call removes "me" together with
  // both slashes around it.
  std::string trailing = "/home/me/";
  ASSERT_TRUE(platform::RemoveFileSpec(&trailing));
  EXPECT_EQ(trailing, "/home");
  // "/home/me/" takes 9 bytes, so the name starts at index 9; the root has no name and gives 0.
  EXPECT_EQ(platform::FileNameStart("/home/me/docs"), 9u);
  EXPECT_EQ(platform::FileNameStart("/"), 0u);
}

TEST(NativePaths, SeparatorsAndDrives) {
  EXPECT_EQ(platform::kPathSeparator, '/');
  EXPECT_EQ(platform::WithPathSeparators("docs\\bin/x"), "docs/bin/x");
  // The mask has no bit set, as there are no drive letters here.
  EXPECT_EQ(platform::LogicalDrives(), 0u);
  EXPECT_NE(platform::DriveType(platform::OemText("C:\\")),
            platform::kDriveFixed);
}

TEST(NativePaths, ExistenceAndListingsOfRealFolders) {
  FixtureFolder fixture;
  const std::string docs = fixture.Make("Документы/bin");
  fixture.Make("src");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // checks.
  std::ofstream(fixture.Root() + "/file.txt") << "x";
  EXPECT_TRUE(platform::PathExists(platform::OemText(docs)));
  EXPECT_TRUE(platform::PathExists(platform::OemText(docs + "/")));
  EXPECT_TRUE(
      platform::PathExists(platform::OemText(fixture.Root() + "/file.txt")));
  // A closing slash asks for a folder, so a file that exists still fails with it.
  EXPECT_FALSE(
      platform::PathExists(platform::OemText(fixture.Root() + "/file.txt/")));
  EXPECT_FALSE(
      platform::PathExists(platform::OemText(fixture.Root() + "/missing")));
  const platform::DirectoryListing& files = platform::SystemDirectoryListing();
  // Only direct children are listed: "bin" inside "Документы" is missing, and so is the file. The
  // order is part of the expectation, with "src" before the Cyrillic name.
  EXPECT_EQ(
      files.List(platform::OemText(fixture.Root()), platform::OemText("*"),
                 platform::EntryKind::Directories),
      (std::vector<platform::OemText>{platform::OemText("src"),
                                      platform::OemText("Документы")}));
  EXPECT_EQ(files.List(platform::OemText(fixture.Root()),
                       platform::OemText("*"), platform::EntryKind::Files),
            (std::vector<platform::OemText>{platform::OemText("file.txt")}));
  // Masks ignore letter case, unlike the existence checks in the next test.
  EXPECT_EQ(
      files.List(platform::OemText(fixture.Root()), platform::OemText("*ДОК*"),
                 platform::EntryKind::Directories),
      (std::vector<platform::OemText>{platform::OemText("Документы")}));
}

// A pass over many POSIX paths answers as PathExists does, letter case
// and all, for the first path in a folder and for the later ones, which it
// may answer from one look at the folder.
TEST(NativePaths, AnExistencePassAnswersAsPathExists) {
  FixtureFolder fixture;
  fixture.Make("Документы/bin");
  fixture.Make("src");
  std::ofstream(fixture.Root() + "/file.txt") << "x";
  // The link is asked for with a closing slash below, which has to follow it to the folder.
  ASSERT_EQ(symlink((fixture.Root() + "/src").c_str(),
                    (fixture.Root() + "/to-src").c_str()),
            0);
  const struct {
    const char* relative;
    bool exists;
  } cases[] = {
      {"src", true},
      {"SRC", false},  // letter case counts
      {"src/", true},
      {"to-src/", true},
      {"file.txt", true},
      {"file.txt/", false},
      {"File.txt", false},
      {"missing", false},
      {"Документы", true},
      {"ДОКУМЕНТЫ", false},
      {"Документы/bin/", true},
      {"src/../file.txt", true},
  };
  // One pass serves both rounds, so the second asks again after the pass has already met these
  // folders, and its answers must not change.
  const std::unique_ptr<platform::PathExistencePass> pass =
      platform::NewPathExistencePass();
  for (int round = 0; round < 2; ++round) {
    for (const auto& c : cases) {
      const platform::OemText path(fixture.Root() + "/" + c.relative);
      SCOPED_TRACE(path.str());
      EXPECT_EQ(platform::PathExists(path), c.exists);
      EXPECT_EQ(pass->Exists(path), c.exists);
    }
  }
  // The root has no name to look up in a parent folder, so it is asked for separately.
  EXPECT_TRUE(pass->Exists(platform::OemText("/")));
}

TEST(NativePaths, SubPathsAndMasksSearchBelowPosixFolders) {
  FixtureFolder fixture;
  fixture.Make("proj/one/src");
  fixture.Make("proj/two/src");
  fixture.Make("proj/two/docs");
  const platform::DirectoryListing& files = platform::SystemDirectoryListing();
  std::vector<std::string> found;
  // The last part only has to begin the folder's name: "/two/doc" finds "docs" below "two", but
  // not "src" beside it. The result is a full path.
  paths::SearchSubPath(files, platform::AnsiText("/two/doc"), true,
                       platform::AnsiText(fixture.Root() + "/proj"), &found);
  EXPECT_EQ(found,
            (std::vector<std::string>{fixture.Root() + "/proj/two/docs"}));

  // Cleared because the searches add to the list; the two drive masks further down rely on that
  // and are checked together.
  found.clear();
  // Without a wildcard the path comes back as the single result.
  paths::ExpandMaskPath(files, platform::SystemDriveList(),
                        platform::AnsiText(fixture.Root() + "/proj/two/src"),
                        &found);
  EXPECT_EQ(found,
            (std::vector<std::string>{fixture.Root() + "/proj/two/src"}));

  // A drive's mask has no meaning with one root.
  found.clear();
  paths::ExpandMaskPath(files, platform::SystemDriveList(),
                        platform::AnsiText("*:\\proj"), &found);
  paths::ExpandMaskPath(files, platform::SystemDriveList(),
                        platform::AnsiText("C:\\proj"), &found);
  // Both texts come back unchanged, in the order of the calls.
  EXPECT_EQ(found, (std::vector<std::string>{"*:\\proj", "C:\\proj"}));
}

}  // namespace
}  // namespace tavrin
