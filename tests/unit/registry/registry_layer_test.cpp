// The registry layer over the process's registry service: tree copy, move
// and delete, name lookup without regard to case, buffer growth, and the
// change watch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/registry.h"
#include "registry/change_watch.h"
#include "registry/registry_access.h"
#include "registry_support.h"

namespace tavrin::registry {
namespace {

using platform::CurrentUserKey;
using testing::DumpTree;
using testing::FailingRegistry;
using testing::KeyExists;
using testing::PutText;
using testing::PutValue;

// Tests work below a scratch key whose paths come from At. MakeSource gives the copy and move
// tests a tree with nested keys, several value types, data with zero bytes, and an empty key that
// has a class.
class RegistryLayerTest : public testing::ScratchKeyTest {
 protected:
  // src: A\{v1, n=dword}, A\Deep\{e=expand}, B (classed, empty), @top.
  void MakeSource() {
    // "new" differs from the "old" that the merge test puts in the destination, so the dump tells
    // which side won.
    PutText(At("src\\A"), "v1", "new");
    // The length is given because a plain literal would end at its first zero byte. The four bytes
    // are 42, low byte first; a dump shows the first as "*".
    PutValue(At("src\\A"), "n", platform::kRegDword,
             std::string("\x2a\0\0\0", 4));
    PutValue(At("src\\A\\Deep"), "e", platform::kRegExpandSz,
             std::string("%X%\\y\0", 6));
    PutValue(At("src\\A\\Deep"), "bin", platform::kRegBinary,
             std::string("\x01\x00\xff", 3));
    // Created through the service directly, because the class has to be passed at creation.
    RegKey classed = nullptr;
    ASSERT_EQ(platform::Registry().CreateKey(CurrentUserKey(),
                                             At("src\\B").c_str(), "Klass",
                                             platform::kKeyAllAccess, &classed),
              platform::kRegSuccess);
    platform::Registry().CloseKey(classed);
    PutText(At("src"), "top", "t");
  }
};

// Where both trees have a value of the same name the source wins; what the destination alone holds
// stays.
TEST_F(RegistryLayerTest, CopyKeyTreeMergesIntoAnExistingDestination) {
  MakeSource();
  PutText(At("dst\\A"), "v1", "old");
  PutText(At("dst\\A"), "v2", "kept");
  PutText(At("dst\\C"), "c", "kept too");

  RegistryKey destination(CurrentUserKey(), At("dst"));
  ASSERT_TRUE(destination);
  EXPECT_EQ(CopyKeyTree(CurrentUserKey(), At("src"), destination.Handle()),
            platform::kRegSuccess);

  // The dump writes backslashes and unprintable bytes in data as \x and two hex digits, so %X%\y
  // appears as %X%\x5cy. Its lines are in sorted order and its paths relative to the dumped key.
  EXPECT_EQ(DumpTree(At("dst")),
            "@top type 1 = t\\x00\n"
            "A\\@n type 4 = *\\x00\\x00\\x00\n"
            "A\\@v1 type 1 = new\\x00\n"
            "A\\@v2 type 1 = kept\\x00\n"
            "A\\Deep\\@bin type 3 = \\x01\\x00\\xff\n"
            "A\\Deep\\@e type 2 = %X%\\x5cy\\x00\n"
            "C\\@c type 1 = kept too\\x00\n"
            "[A\\Deep]\n"
            "[A]\n"
            "[B]\n"
            "[C]\n"
            "[]\n");
  // The class of a copied key comes along.
  char name[260];
  char keyClass[260];
  // Both lengths go in as buffer sizes and come back as the lengths of the text. The loop
  // therefore sets them again before the next call; otherwise a one-letter name would leave room
  // for hardly anything after it.
  std::uint32_t nameLen = sizeof name;
  std::uint32_t classLen = sizeof keyClass;
  RegistryKey copied(CurrentUserKey(), At("dst"));
  bool found = false;
  for (std::uint32_t i = 0; platform::Registry().EnumKey(
                                copied.Handle(), i, name, &nameLen, keyClass,
                                &classLen) == platform::kRegSuccess;
       ++i, nameLen = sizeof name, classLen = sizeof keyClass) {
    // Searched by name, since the order of enumeration is not relied on.
    if (std::string(name, nameLen) == "B") {
      found = true;
      EXPECT_EQ(std::string(keyClass, classLen), "Klass");
    }
  }
  // Without this the test would pass even if B had not been copied.
  EXPECT_TRUE(found);
}

TEST_F(RegistryLayerTest, CopyKeyTreeCopiesNamesLongerThanItsFirstBuffers) {
  // A value name of 700 and a class of 300 characters force the copy to enlarge its buffers and
  // try again instead of cutting or skipping the entry.
  const std::string longName(700, 'n');
  const std::string longClass(300, 'k');
  PutText(At("src"), longName, "v");
  RegKey classed = nullptr;
  ASSERT_EQ(platform::Registry().CreateKey(
                CurrentUserKey(), At("src\\sub").c_str(), longClass.c_str(),
                platform::kKeyAllAccess, &classed),
            platform::kRegSuccess);
  platform::Registry().CloseKey(classed);
  // Dump paths are relative, so the source's dump can be compared directly with the destination's.
  // It is taken now because the move removes the source.
  const std::string before = DumpTree(At("src"));
  const std::string destination = At("dst");

  EXPECT_TRUE(MoveKeyTree(At("src"), &destination, true));
  EXPECT_EQ(DumpTree(At("dst")), before);
  EXPECT_FALSE(KeyExists(At("src")));
}

TEST_F(RegistryLayerTest, CopyKeyTreeOfAMissingSourceIsAnInvalidParameter) {
  // The destination is there, so the missing source is what the error reports.
  CreatedRegistryKey created(CurrentUserKey(), At("dst"));
  EXPECT_EQ(CopyKeyTree(CurrentUserKey(), At("missing"), created.Handle()),
            platform::kRegInvalidParameter);
}

TEST_F(RegistryLayerTest, MoveKeyTreeMovesAndMerges) {
  MakeSource();
  PutText(At("dst\\A"), "v2", "kept");
  const std::string before = DumpTree(At("src"));
  const std::string destination = At("dst");

  EXPECT_TRUE(MoveKeyTree(At("src"), &destination, true));

  EXPECT_FALSE(KeyExists(At("src")));
  std::string expected = before;
  // The merged tree is the source's dump plus the one value the destination already had. The dump
  // is sorted, so that line belongs after A\@v1 and before the first value of A\Deep.
  expected.insert(expected.find("A\\Deep\\@bin"),
                  "A\\@v2 type 1 = kept\\x00\n");
  EXPECT_EQ(DumpTree(At("dst")), expected);
}

// The source may be deleted only after the whole copy has succeeded; otherwise a failure halfway
// would lose data.
TEST_F(RegistryLayerTest, MoveKeyTreeWhoseCopyFailsRemovesNothing) {
  MakeSource();
  const std::string before = DumpTree(At("src"));
  // Keeps the last comparison from passing on two empty dumps.
  ASSERT_FALSE(before.empty());
  const std::string destination = At("dst");

  // The destination itself is creation 1, then A, then A\Deep fails.
  FailingRegistry failing(platform::Registry());
  // The wrapper was built around the real service before it is installed; built afterwards, it
  // would be handed whatever service is current. The failure comes when part of the tree has
  // already been copied.
  failing.failCreateAt = 3;
  platform::SetRegistry(&failing);
  EXPECT_FALSE(MoveKeyTree(At("src"), &destination, true));
  // Null brings the platform's own service back. This has to happen before the wrapper goes out of
  // scope and before the checks below read the registry.
  platform::SetRegistry(nullptr);

  // The copy stopped at the first failed creation and did not go on to B.
  EXPECT_EQ(failing.creates, 3u);
  EXPECT_EQ(DumpTree(At("src")), before);
}

TEST_F(RegistryLayerTest, MoveKeyTreeWhoseValueCopyFailsRemovesNothing) {
  MakeSource();
  const std::string before = DumpTree(At("src"));
  const std::string destination = At("dst");

  FailingRegistry failing(platform::Registry());
  // The first value gets through and the second is refused, so the move fails with its destination
  // partly written.
  failing.failSetValueAt = 2;
  platform::SetRegistry(&failing);
  EXPECT_FALSE(MoveKeyTree(At("src"), &destination, true));
  platform::SetRegistry(nullptr);

  EXPECT_EQ(DumpTree(At("src")), before);
}

TEST_F(RegistryLayerTest, DeleteKeyTreeRemovesAWholeTreeAndNothingElse) {
  MakeSource();
  PutText(At("sibling"), "s", "stays");

  // A parent opened for reading is enough to delete a tree below it.
  RegistryKey parent(CurrentUserKey(), At(""), platform::kKeyRead);
  EXPECT_TRUE(DeleteKeyTree(parent.Handle(), "src"));

  EXPECT_FALSE(KeyExists(At("src")));
  EXPECT_EQ(DumpTree(At("")),
            "[]\n[sibling]\nsibling\\@s type 1 = stays\\x00\n");
  // The tree is already gone, and a delete that finds nothing reports failure.
  EXPECT_FALSE(DeleteKeyTree(parent.Handle(), "src"));
  // The sibling holds a value but no sub-keys, so it counts as a leaf.
  EXPECT_TRUE(DeleteLeafKey(parent.Handle(), "sibling"));
}

TEST_F(RegistryLayerTest, MoveKeyTreeWithoutDestinationDeletes) {
  MakeSource();
  // A null destination turns the move into a plain delete of the source.
  EXPECT_TRUE(MoveKeyTree(At("src"), nullptr, true));
  EXPECT_FALSE(KeyExists(At("src")));
  // The key above the deleted tree stays.
  EXPECT_TRUE(KeyExists(At("")));
}

TEST_F(RegistryLayerTest, NamesDifferingInLetterCaseOpenTheSameKeyAndValue) {
  PutText(At("Work\\Src"), "Docs", "C:\\docs");

  for (const char* path : {"Work\\Src", "WORK\\src", "work\\SRC"}) {
    SCOPED_TRACE(path);
    RegistryKey key(CurrentUserKey(), At(path));
    ASSERT_TRUE(key);
    for (const char* name : {"Docs", "DOCS", "docs"}) {
      SCOPED_TRACE(name);
      std::string text;
      EXPECT_TRUE(ReadTextValue(key.Handle(), name, &text));
      EXPECT_EQ(text, "C:\\docs");
    }
  }
  RegistryKey key(CurrentUserKey(), At("work\\src"));
  // Writing under another letter case replaces the value: the count stays 1 and no second value
  // appears beside it.
  WriteTextValue(key.Handle(), "DOCS", "D:\\other");
  EXPECT_EQ(CountValues(key.Handle()), 1u);
  // The stored name keeps the letter case it was created with.
  EXPECT_EQ(DumpTree(At("Work")),
            "Src\\@Docs type 1 = D:\\x5cother\\x00\n[Src]\n[]\n");
}

TEST_F(RegistryLayerTest, TypedReadsRefuseOtherTypes) {
  CreatedRegistryKey key(CurrentUserKey(), At("k"));
  WriteTextValue(key.Handle(), "text", "abc");
  WriteDwordValue(key.Handle(), "number", 0x12345678u);
  // Typed as a dword but two bytes long: the right type is not enough, the size must fit too.
  PutValue(At("k"), "short", platform::kRegDword, std::string("\x01\x02", 2));
  // Text with no bytes, not even a NUL. It reads successfully as an empty string, unlike a missing
  // value, which fails.
  PutValue(At("k"), "empty", platform::kRegSz, "");

  std::string text;
  std::uint32_t number = 0;
  EXPECT_TRUE(ReadTextValue(key.Handle(), "text", &text));
  EXPECT_EQ(text, "abc");
  EXPECT_TRUE(ReadStringValue(key.Handle(), "text", &text));
  EXPECT_EQ(text, "abc");
  EXPECT_TRUE(ReadTextValue(key.Handle(), "empty", &text));
  EXPECT_EQ(text, "");
  EXPECT_FALSE(ReadTextValue(key.Handle(), "number", &text));
  EXPECT_FALSE(ReadTextValue(key.Handle(), "missing", &text));
  EXPECT_TRUE(ReadDwordValue(key.Handle(), "number", &number));
  EXPECT_EQ(number, 0x12345678u);
  EXPECT_FALSE(ReadDwordValue(key.Handle(), "text", &number));
  EXPECT_FALSE(ReadDwordValue(key.Handle(), "short", &number));
  EXPECT_TRUE(DeleteValue(key.Handle(), "text"));
  // The value went with the first call, so the second has nothing to delete.
  EXPECT_FALSE(DeleteValue(key.Handle(), "text"));
}

TEST_F(RegistryLayerTest, WritesReportWhetherTheRegistryTookThem) {
  CreatedRegistryKey key(CurrentUserKey(), At("k"));
  EXPECT_TRUE(WriteTextValue(key.Handle(), "text", "abc"));
  EXPECT_TRUE(WriteDwordValue(key.Handle(), "number", 7u));
  EXPECT_TRUE(HasValue(key.Handle(), "TEXT"));
  EXPECT_TRUE(HasValue(key.Handle(), "number"));
  EXPECT_FALSE(HasValue(key.Handle(), "missing"));
  // A null handle, such as a key that failed to open leaves, is answered with false.
  EXPECT_FALSE(HasValue(nullptr, "text"));

  // Refused by the service, too long a name, or no key: nothing written.
  FailingRegistry failing(platform::Registry());
  failing.failSetValueAt = 1;
  platform::SetRegistry(&failing);
  EXPECT_FALSE(WriteTextValue(key.Handle(), "text", "new"));
  // Setting the counter back makes the next write count as the first again, so it is refused as
  // well.
  failing.setValues = 0;
  EXPECT_FALSE(WriteDwordValue(key.Handle(), "number", 8u));
  // The real service returns before the next checks, so their refusals come from the name or the
  // null key and not from the wrapper.
  platform::SetRegistry(nullptr);
  // Windows allows a value name at most 16383 characters.
  EXPECT_FALSE(WriteTextValue(key.Handle(), std::string(17000, 'n'), "x"));
  EXPECT_FALSE(WriteDwordValue(key.Handle(), std::string(17000, 'n'), 1u));
  EXPECT_FALSE(WriteTextValue(nullptr, "text", "x"));
  EXPECT_FALSE(WriteDwordValue(nullptr, "number", 1u));
  // The values are still 7 and "abc", so the refused writes changed nothing.
  EXPECT_EQ(
      DumpTree(At("k")),
      "@number type 4 = \\x07\\x00\\x00\\x00\n@text type 1 = abc\\x00\n[]\n");
}

TEST_F(RegistryLayerTest, LongNamesAndDataAreReadWhole) {
  // Longer than the first read buffer and than the on-stack name buffer.
  const std::string longText(5000, 'x');
  // The name is long too, so the name and the data have to grow independently of each other.
  const std::string longName(700, 'n');
  CreatedRegistryKey key(CurrentUserKey(), At("k"));
  WriteTextValue(key.Handle(), longName, longText);
  WriteTextValue(key.Handle(), "short", "s");

  std::string text;
  EXPECT_TRUE(ReadTextValue(key.Handle(), longName, &text));
  EXPECT_EQ(text, longText);
  EXPECT_TRUE(ReadStringValue(key.Handle(), longName, &text));
  EXPECT_EQ(text, longText);

  // A range that fetches the data with each name starts with buffers
  // smaller than both.
  for (bool withData : {false, true}) {
    SCOPED_TRACE(withData);
    std::vector<std::string> names;
    for (const RegistryValue& value : ValueRange(key.Handle(), withData)) {
      names.push_back(value.name);
      std::string data;
      EXPECT_TRUE(value.ReadText(&data)) << value.name.size();
      EXPECT_EQ(data, value.name == longName ? longText : "s");
      EXPECT_EQ(value.type, platform::kRegSz);
    }
    // Sorted before comparing, as the order of enumeration is not relied on; "n" comes before "s".
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{longName, "short"}));
  }
}

TEST_F(RegistryLayerTest, RangesListEverySubKeyAndValue) {
  PutText(At("k\\One"), "a", "1");
  PutText(At("k\\Two"), "b", "2");
  PutText(At("k"), "x", "3");
  RegistryKey key(CurrentUserKey(), At("k"));

  std::vector<std::string> keys;
  for (const SubKeyEntry& entry : SubKeyRange(key.Handle())) {
    keys.push_back(entry.name);
    // An entry brings its sub-key already open, so the loop can use the handle at once.
    EXPECT_TRUE(entry.key) << entry.name;
    EXPECT_EQ(CountValues(entry.key.Handle()), 1u) << entry.name;
  }
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"One", "Two"}));
  EXPECT_EQ(CountSubKeys(key.Handle()), 2u);
  EXPECT_EQ(CountValues(key.Handle()), 1u);

  RegistryKey missing(CurrentUserKey(), At("none"));
  EXPECT_FALSE(missing);
  // A range over a key that did not open is empty, so callers can loop over it without checking
  // first.
  EXPECT_FALSE(SubKeyRange(missing.Handle()).begin() !=
               SubKeyRange(missing.Handle()).end());
  EXPECT_FALSE(ValueRange(missing.Handle()).begin() !=
               ValueRange(missing.Handle()).end());
  EXPECT_EQ(CountSubKeys(missing.Handle()), 0u);
}

TEST_F(RegistryLayerTest, NamesHoldingANulReachNoCall) {
  // The registry would read each of these as "a", the text before the NUL.
  PutText(At("k"), "a", "kept");
  PutText(At("k\\a"), "v", "kept too");
  // The length of 3 keeps the NUL and the "b"; without it the string would be just "a".
  const std::string nul("a\0b", 3);
  // The final dump must equal this one. Had a call cut the name to "a", the value or the sub-key
  // of that name would have been changed or deleted.
  const std::string before = DumpTree(At("k"));
  RegistryKey key(CurrentUserKey(), At("k"));
  ASSERT_TRUE(key);

  std::string text;
  std::uint32_t number = 0;
  EXPECT_FALSE(HasValue(key.Handle(), nul));
  EXPECT_FALSE(ReadTextValue(key.Handle(), nul, &text));
  EXPECT_FALSE(ReadDwordValue(key.Handle(), nul, &number));
  EXPECT_FALSE(WriteTextValue(key.Handle(), nul, "new"));
  EXPECT_FALSE(WriteDwordValue(key.Handle(), nul, 7));
  EXPECT_FALSE(DeleteValue(key.Handle(), nul));
  EXPECT_FALSE(RegistryKey(key.Handle(), nul));
  // The holder that creates its key throws, where the one that opens a key merely tests false.
  EXPECT_THROW(CreatedRegistryKey(key.Handle(), nul), RegistryError);
  EXPECT_FALSE(DeleteLeafKey(key.Handle(), nul));
  EXPECT_FALSE(DeleteKeyTree(key.Handle(), nul));
  // Cut at the NUL, this would copy k\a into k and add the value "v" there, which the last dump
  // would show.
  EXPECT_EQ(CopyKeyTree(key.Handle(), nul, key.Handle()),
            platform::kRegInvalidParameter);
  const std::string destination = At("moved");
  EXPECT_FALSE(MoveKeyTree(At("k\\") + nul, &destination, true));
  // The move refuses the name before it creates its destination.
  EXPECT_FALSE(KeyExists(destination));
  EXPECT_EQ(DumpTree(At("k")), before);
}

TEST_F(RegistryLayerTest, ExpandableTextIsExpandedOnRequest) {
  // 33 bytes: 7 for "%PATH%|", 25 for the second variable with its percent signs, and the NUL.
  PutValue(At("k"), "e", platform::kRegExpandSz,
           std::string("%PATH%|%TAVRIN_NO_SUCH_VARIABLE%\0", 33));
  RegistryKey key(CurrentUserKey(), At("k"));
  // Expansion has to work both when the range fetched the data along with the name and when it did
  // not.
  for (bool withData : {false, true}) {
    SCOPED_TRACE(withData);
    int seen = 0;
    for (const RegistryValue& value : ValueRange(key.Handle(), withData)) {
      ++seen;
      std::string raw;
      std::string expanded;
      ASSERT_TRUE(value.ReadText(&raw));
      ASSERT_TRUE(value.ReadText(&expanded, true));
      EXPECT_EQ(raw, "%PATH%|%TAVRIN_NO_SUCH_VARIABLE%");
      // A variable that is set is replaced; one that is not stays in the text as written, percent
      // signs included.
      EXPECT_EQ(expanded.find("%PATH%"), std::string::npos) << expanded;
      EXPECT_NE(expanded.find("|%TAVRIN_NO_SUCH_VARIABLE%"), std::string::npos)
          << expanded;
    }
    // The checks are inside the loop, so an empty range would otherwise pass unnoticed.
    EXPECT_EQ(seen, 1);
  }
}

TEST_F(RegistryLayerTest, CopiedKeyHolderReopensTheKey) {
  PutText(At("k"), "a", "1");
  RegistryKey copy;
  {
    RegistryKey original(CurrentUserKey(), At("k"));
    // Assignment gives the copy a handle of its own. When the block closes the original, the copy
    // must still work, which the read below proves.
    copy = original;
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.Handle(), original.Handle());
  }
  std::string text;
  EXPECT_TRUE(ReadTextValue(copy.Handle(), "a", &text));
  EXPECT_EQ(text, "1");
}

TEST_F(RegistryLayerTest, CreatedKeyThrowsWhenTheKeyCannotBeCreated) {
  FailingRegistry failing(platform::Registry());
  failing.failCreateAt = 1;
  platform::SetRegistry(&failing);
  // The constructor throws, so code that goes on past it has a usable key.
  EXPECT_THROW(CreatedRegistryKey(CurrentUserKey(), At("k")), RegistryError);
  platform::SetRegistry(nullptr);
  EXPECT_FALSE(KeyExists(At("k")));
  // The missing keys above the last one are created along with it.
  EXPECT_NO_THROW(CreatedRegistryKey(CurrentUserKey(), At("k\\a\\b")));
  EXPECT_TRUE(KeyExists(At("k\\a\\b")));
}

TEST_F(RegistryLayerTest, ChangeWatchFiresOnceForAWriteBelowTheKey) {
  // The writes go to a key one level below the watched one, so the watch must cover the whole
  // tree.
  CreatedRegistryKey watched(CurrentUserKey(), At("watched\\deep"));
  CreatedRegistryKey other(CurrentUserKey(), At("other"));
  ChangeWatch watch(At("watched"));

  EXPECT_FALSE(watch.Poll());
  WriteTextValue(other.Handle(), "x", "1");
  EXPECT_FALSE(watch.Poll()) << "a write outside the watched key";

  WriteTextValue(watched.Handle(), "x", "1");
  EXPECT_TRUE(watch.Poll());
  EXPECT_FALSE(watch.Poll()) << "the event resets when polled";
  // A watch signals once and then stays silent until it is rearmed, even though this write is
  // inside its tree.
  WriteTextValue(watched.Handle(), "y", "2");
  EXPECT_FALSE(watch.Poll()) << "no second signal before rearming";

  watch.Rearm();
  CreatedRegistryKey added(CurrentUserKey(), At("watched\\deep\\new"));
  EXPECT_TRUE(watch.Poll()) << "a new key below the watched one";
}

TEST_F(RegistryLayerTest, ChangeWatchOnAMissingKeyFiresOnceItIsMade) {
  // Watching a path that does not exist yet is allowed; the key's creation is the first signal.
  ChangeWatch watch(At("missing"));
  EXPECT_FALSE(watch.Poll());
  CreatedRegistryKey created(CurrentUserKey(), At("missing"));
  EXPECT_TRUE(watch.Poll()) << "the key was made";
  // Rearmed now that the key exists, the watch also reports writes inside it.
  watch.Rearm();
  WriteTextValue(created.Handle(), "x", "1");
  EXPECT_TRUE(watch.Poll()) << "a write to the key made since";
}

// --- The watched key deleted and made again -----------------------------

// The other process's part, run as a program of its own by the test below
// (never in a normal run): it deletes a tree below the scratch key and
// writes the watched key anew with a value, as a host does that starts with
// a cleared tree. The command line names the scratch key by its last part
// and the keys below it with "/" for "\\", so that it needs no quoting in
// either shell.
constexpr char kRewriterTest[] =
    "ChangeWatchRewriter.DISABLED_WritesTheKeyAnew";
constexpr char kRootMark[] = "--rewriter-root=";
constexpr char kDeleteMark[] = "--rewriter-delete=";
constexpr char kWriteMark[] = "--rewriter-write=";

// Returns what follows the mark in the first argument that begins with it: "--rewriter-root=abc"
// gives "abc". Without such an argument the result is empty, which the rewriter refuses.
std::string RewriterArgument(const char* mark) {
  for (const std::string& arg : ::testing::internal::GetArgvs()) {
    if (arg.rfind(mark, 0) == 0) return arg.substr(std::strlen(mark));
  }
  return std::string();
}

// The path is taken by value, so the caller's string is unchanged.
std::string WithSeparator(std::string path, char from, char to) {
  std::replace(path.begin(), path.end(), from, to);
  return path;
}

// Deletes root\deleted with everything below it, then writes
// root\key\keys\b.
void RewriteTree(const std::string& root, const std::string& deleted,
                 const std::string& key) {
  const std::string path = root + "\\" + deleted;
  // Deleting needs the parent's handle and the child's name. "Plugins\Tavrin" splits into the
  // parent root\Plugins and the name "Tavrin"; for "Plugins" the parent is root itself.
  const std::size_t slash = path.rfind('\\');
  const RegistryKey parent(CurrentUserKey(), path.substr(0, slash),
                           platform::kKeyRead);
  ASSERT_TRUE(DeleteKeyTree(parent.Handle(), path.substr(slash + 1))) << path;
  // Writing the value creates the missing keys on its path again, the watched key among them.
  PutText(root + "\\" + key + "\\keys", "b", "C:\\b");
}

TEST(ChangeWatchRewriter, DISABLED_WritesTheKeyAnew) {
  const std::string root = RewriterArgument(kRootMark);
  const std::string deleted = RewriterArgument(kDeleteMark);
  const std::string key = RewriterArgument(kWriteMark);
  // Started without its arguments, the test fails here, before it has deleted anything.
  ASSERT_FALSE(root.empty() || deleted.empty() || key.empty());
  // The prefix is put back here because the command line carries just the last part of the scratch
  // key's path.
  RewriteTree("Software\\TavrinTest\\" + root,
              WithSeparator(deleted, '/', '\\'), WithSeparator(key, '/', '\\'));
}

void RewriteInAnotherProcess(const std::string& root,
                             const std::string& deleted,
                             const std::string& key) {
  // The test program starts itself with a filter that picks the disabled test alone. A key
  // "Plugins\Tavrin" travels as "Plugins/Tavrin" and is turned back on the other side.
  const std::string command =
      ::testing::internal::GetArgvs().front() +
      " --gtest_also_run_disabled_tests --gtest_filter=" + kRewriterTest + " " +
      kRootMark + root.substr(root.rfind('\\') + 1) + " " + kDeleteMark +
      WithSeparator(deleted, '\\', '/') + " " + kWriteMark +
      WithSeparator(key, '\\', '/');
  // std::system waits for the other process, so its changes are complete when the caller polls. A
  // failed assertion over there gives a nonzero exit status and fails this test too.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// The key's own watch is never told that the key went, and a deleted key's
// handle is never signalled again: the watch follows the key by its path.
TEST_F(RegistryLayerTest, ChangeWatchFollowsItsKeyDeletedAndMadeAgain) {
  const struct {
    const char* what;
    const char* deleted;  // below the scratch key
    bool otherProcess;
  } cases[] = {
      {"the key, by this process", "Plugins\\Tavrin", false},
      {"the key, by another process", "Plugins\\Tavrin", true},
      {"its parent, by another process", "Plugins", true},
  };
  const std::string key = "Plugins\\Tavrin";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PutText(At(key), "prefix", "cd:");
    PutText(At(key + "\\keys"), "a", "C:\\a");
    // Made after the tree is set up, so those writes do not count as changes.
    ChangeWatch watch(At(key));
    if (c.otherProcess) {
      RewriteInAnotherProcess(root_, c.deleted, key);
    } else {
      RewriteTree(root_, c.deleted, key);
    }
    EXPECT_TRUE(watch.Poll()) << "the tree was written anew";
    watch.Rearm();
    // Shows that the rearmed watch is on the newly made key and not on the deleted one.
    PutText(At(key + "\\keys"), "c", "C:\\c");
    EXPECT_TRUE(watch.Poll()) << "a write to the new key";
    watch.Rearm();
    // This time the watched key itself stays; its sub-key is deleted and written again.
    RewriteInAnotherProcess(root_, key + "\\keys", key);
    EXPECT_TRUE(watch.Poll()) << "a later change by another process";
    watch.Rearm();
    // The delete and the writes of the other process are all covered by the one signal; none is
    // left over after rearming.
    EXPECT_FALSE(watch.Poll()) << "nothing changed since";
    // The next case builds its tree from nothing.
    ASSERT_TRUE(DeleteKeyTree(CurrentUserKey(), At("Plugins")));
  }
}

}  // namespace
}  // namespace tavrin::registry
