// The nearest existing directory: when the climb asks, what the question
// shows, what each answer does, and where the climb stops.
#include "paths/nearest.h"
#include "../host/page_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../host/host_fixture.h"
#include "../platform/memory_file_system.h"
#include "host/settings.h"
#include "platform/code_page.h"

namespace tavrin::paths {
namespace {

using host::testing::MessageCall;

// Each test calls into the climb with files held in memory, scripts the reply to the question with
// Answer, and compares Transcript with the calls the host should have received. Reading the
// transcript also empties it: loops that ask once per pass compare with a single question each
// time.
class NearestTest : public host::testing::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    files_.AddDirectory("C:\\work\\docs");
    files_.AddFile("C:\\work\\notes.txt");
  }
  void Confirm(bool on) {
    host::TheSettings().SetInt(host::IntSetting::CONFIRM_GO_TO_NEAREST,
                               on ? 1 : 0);
  }
  // The question for a requested and a nearest path, with its answer.
  static std::string Question(const std::string& requested,
                              const std::string& nearest,
                              const std::string& answer) {
    // The requested path and the nearest one stand as separate lines between fixed text, so
    // swapping the two or dropping one makes the comparison fail.
    return MessageCall(
        "0x40001", 2,
        {"Directory not found", "The directory", requested,
         "does not exist. Go to the nearest existing directory", nearest},
        {}, answer);
  }

  platform::testing::MemoryFileSystem files_;
};

TEST_F(NearestTest, AnExistingPathIsUsedWithoutAQuestion) {
  // Both settings run the same list, because a path that exists has to be accepted before the
  // confirmation setting can matter.
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "confirm on" : "confirm off");
    Confirm(on);
    // The list mixes a directory, another letter case, a file and a drive root. The result is
    // compared with the text passed in, so "c:\WORK" must come back as typed, not in the spelling
    // the file system holds.
    for (const char* path :
         {"C:\\work\\docs", "c:\\WORK", "C:\\work\\notes.txt", "C:\\"}) {
      SCOPED_TRACE(path);
      std::string result;
      EXPECT_TRUE(
          CheckOrFindNearest(files_, platform::AnsiText(path), &result));
      EXPECT_EQ(result, path);
    }
    EXPECT_EQ(Transcript(), "");
  }
}

TEST_F(NearestTest, TheFirstExistingParentIsOfferedOnce) {
  Confirm(true);
  // The first button accepts; the second button and Esc both decline.
  const struct {
    const char* answer;
    const char* shown;
    bool used;
  } answers[] = {
      {"message 0", "0", true},
      {"message 1", "1", false},
      {"message esc", "esc", false},
  };
  for (const auto& a : answers) {
    SCOPED_TRACE(a.answer);
    Answer(a.answer);
    // The marker value shows that a declined question leaves the output string untouched instead
    // of clearing it or storing the rejected parent.
    std::string result = "unchanged";
    // Two levels are missing here: "deeper" and then "gone" are dropped before C:\work\docs is
    // found, yet the question names the path first asked for, not the step in between.
    EXPECT_EQ(CheckOrFindNearest(
                  files_, platform::AnsiText("C:\\work\\docs\\gone\\deeper"),
                  &result),
              a.used);
    EXPECT_EQ(result, a.used ? "C:\\work\\docs" : "unchanged");
    // Declined, the climb goes no higher: one question only.
    EXPECT_EQ(Transcript(), Question("C:\\work\\docs\\gone\\deeper",
                                     "C:\\work\\docs", a.shown));
  }
}

TEST_F(NearestTest, WithoutConfirmationTheFirstExistingAncestorIsUsed) {
  Confirm(false);
  // The first case drops c, b and a to reach C:\work\docs. "C:\gone\" has to end as "C:\", with
  // the separator of the root kept. The last case stops at notes.txt, since a file counts as
  // existing just as a directory does.
  const struct {
    const char* path;
    const char* nearest;
  } cases[] = {
      {"C:\\work\\docs\\a\\b\\c", "C:\\work\\docs"},
      {"C:\\work\\gone", "C:\\work"},
      {"C:\\gone\\", "C:\\"},
      {"C:\\work\\notes.txt\\x", "C:\\work\\notes.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string result;
    EXPECT_TRUE(
        CheckOrFindNearest(files_, platform::AnsiText(c.path), &result));
    EXPECT_EQ(result, c.nearest);
  }
  EXPECT_EQ(Transcript(), "");
}

TEST_F(NearestTest, NothingExistingUpToTheRootFailsWithoutAQuestion) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "confirm on" : "confirm off");
    Confirm(on);
    // A drive that is not there, relative names and an empty path all run out of parents. The
    // climb must end with false there, neither looping nor asking about a path that does not
    // exist.
    for (const char* path :
         {"Q:\\a\\b", "Q:\\", "Q:", "gone", "gone\\deeper", ""}) {
      SCOPED_TRACE(path);
      std::string result = "unchanged";
      EXPECT_FALSE(
          CheckOrFindNearest(files_, platform::AnsiText(path), &result));
      EXPECT_EQ(result, "unchanged");
    }
    EXPECT_EQ(Transcript(), "");
  }
}

// A file system where the given paths exist and nothing can be listed.
class KnownPaths final : public platform::DirectoryListing {
 public:
  explicit KnownPaths(std::vector<std::string> paths)
      : paths_(std::move(paths)) {}
  // The climb succeeds in the test below although both listings are empty, so it needs no more
  // than Exists from the file system.
  std::vector<platform::OemText> List(const platform::OemText&,
                                      const platform::OemText&,
                                      platform::EntryKind) const override {
    return {};
  }
  std::vector<platform::ListedDirectory> ListDirectories(
      const platform::OemText&, const platform::OemText&) const override {
    return {};
  }
  bool Exists(const platform::OemText& path) const override {
    // The comparison is byte for byte, so letter case and a trailing separator count, and a test
    // must list paths exactly as the climb forms them.
    return std::find(paths_.begin(), paths_.end(), path.str()) != paths_.end();
  }

 private:
  std::vector<std::string> paths_;
};

// Under Wine the folders of a server and of the network exist; the climb
// still ends at the share's root, the first element of a network path that
// a panel can show.
TEST_F(NearestTest, ANetworkPathClimbsNoHigherThanItsShare) {
  // The two entries above the share are there on purpose. Were the climb to pass the share,
  // "\\srv\gone\docs" would end at "\\srv" and succeed, where the table expects failure.
  const KnownPaths files(
      {"\\\\", "\\\\srv", "\\\\srv\\pub", "\\\\srv\\pub\\docs"});
  Confirm(false);
  const struct {
    const char* path;
    const char* nearest;  // null: the climb fails
  } cases[] = {
      {"\\\\srv\\pub\\docs\\gone\\deeper", "\\\\srv\\pub\\docs"},
      {"\\\\srv\\pub\\gone", "\\\\srv\\pub"},
      {"\\\\srv\\gone\\docs", nullptr},
      {"\\\\srv\\gone\\", nullptr},
      {"\\\\srv\\gone", nullptr},
      {"\\\\gone", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string result = "unchanged";
    // A null nearest path stands for both expectations at once: the call returns false and the
    // marker in the result survives.
    EXPECT_EQ(CheckOrFindNearest(files, platform::AnsiText(c.path), &result),
              c.nearest != nullptr);
    EXPECT_EQ(result, c.nearest != nullptr ? c.nearest : "unchanged");
  }
  EXPECT_EQ(Transcript(), "");
}

TEST_F(NearestTest, ConfirmGoToNearestAnswersByTheSettingAndTheButton) {
  // Three results are told apart: 1 when the setting is off and no question is shown, 2 when the
  // first button agrees, and 0 when the second button or Esc refuses.
  Confirm(false);
  EXPECT_EQ(ConfirmGoToNearest(platform::OemText("C:\\a\\b"),
                               platform::OemText("C:\\a")),
            1);
  EXPECT_EQ(Transcript(), "");
  Confirm(true);
  const struct {
    const char* answer;
    const char* shown;
    int result;
  } answers[] = {
      {"message 0", "0", 2}, {"message 1", "1", 0}, {"message esc", "esc", 0}};
  for (const auto& a : answers) {
    SCOPED_TRACE(a.answer);
    Answer(a.answer);
    EXPECT_EQ(ConfirmGoToNearest(platform::OemText("C:\\a\\b"),
                                 platform::OemText("C:\\a")),
              a.result);
    EXPECT_EQ(Transcript(), Question("C:\\a\\b", "C:\\a", a.shown));
  }
}

// The paths are shown and tested in OEM; the one used comes back in ANSI.
TEST_F(NearestTest, PathsCrossBetweenTheCodePages) {
  // The sample word must have letters beyond ASCII that the current code page can hold, so it is
  // chosen by the ANSI page of the machine.
  const bool russian = platform::AnsiCodePage() == 1251;
  const std::string ansi = russian ? "\xE4\xEE\xEA" : "caf\xE9";
  const std::string shown = russian ? "док" : "café";
  const std::string oem = host::testing::OemBytes(ansi);
  // If both encodings gave the same bytes, a forgotten conversion would go unnoticed, so the test
  // stops here in that case.
  ASSERT_NE(oem, ansi);
  // The directory is stored under its OEM bytes while the request below is ANSI; it can be found
  // only if the path is converted before the existence test.
  files_.AddDirectory("C:\\" + oem);
  Confirm(true);
  Answer("message 0");
  std::string result;
  EXPECT_TRUE(CheckOrFindNearest(
      files_, platform::AnsiText("C:\\" + ansi + "\\gone"), &result));
  EXPECT_EQ(result, "C:\\" + ansi);
  EXPECT_EQ(Transcript(),
            Question("C:\\" + shown + "\\gone", "C:\\" + shown, "0"));
}

}  // namespace
}  // namespace tavrin::paths
