// The scripted face catches what a scenario must catch: a transcript that
// differs, a call nobody answered, an answer nobody asked for, a wrong
// panel or registry tree; and it skips what the code page cannot show.
// The scenarios run against the host's own test module.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scenario_play_fixture.h"

namespace {

namespace fs = std::filesystem;

// Adds only the scratch folder's name prefix; the base class makes the folder, writes each
// scenario text there as case.scn and removes the folder afterwards. That is why the result lines
// expected below name case.scn, and why line numbers in messages count from the first line of the
// text given to Play.
class RunnerTest : public standin::testing::ScenarioPlayTest {
 protected:
  RunnerTest() : ScenarioPlayTest("standin-runner-") {}
};

// Lines starting with ">" are the expected output of the directive above them. Those under the
// command are compared with what the action produced, those under a check with the state it left.
TEST_F(RunnerTest, PassingScenarioChecksTranscriptPanelsItemsAndRegistry) {
  std::vector<standin::Outcome> outcomes;
  // The variables in percent signs are expanded by the runner, so the text holds no path of the
  // machine it runs on.
  const std::string out = Play(
      "scenario panel\n"
      "dir %FIXTURE%\\a\n"
      "value %PLUGINKEY% n dword 7\n"
      "command \"tm:panel\"\n"
      "> OpenPlugin(COMMANDLINE, \"tm:panel\")\n"
      "> OpenPlugin -> #1\n"
      "> GetOpenPluginInfo(#1) -> Flags=0x8 CurDir=\"\" PanelTitle=\"Test\"\n"
      "> GetFindData(#1) -> 1, 3 items\n"
      "check panel left plugin \"\"\n"
      "check panel right %FIXTURE%\n"
      "check items left\n"
      "> \"..\" folder current\n"
      "> \"sub\" folder\n"
      "> \"Alpha.txt\" description=\"first file\"\n"
      "> \"zeta.txt\" description=\"last file\"\n"
      "check registry %PLUGINKEY%\n"
      "> [.]\n"
      ">   \"n\" REG_DWORD 0x7\n",
      &outcomes);
  // Play adds one outcome per scenario, so comparing the whole vector also proves that the text
  // was read as exactly one scenario. The printed lines are attached because they hold the reason
  // of a failure.
  EXPECT_EQ(outcomes, std::vector<standin::Outcome>{standin::Outcome::Passed})
      << out;
  // Equality, not a search: a scenario that passes without skipped blocks or a "show" line prints
  // this single line and nothing else.
  EXPECT_EQ(out, "PASS case.scn: panel\n");
}

// The checks of a plugin panel's description, of one item, of one value,
// of the view mode and of part of a transcript.
TEST_F(RunnerTest, PanelDescriptionItemValueViewModeAndTranscriptPart) {
  std::vector<standin::Outcome> outcomes;
  // The call has no expected lines of its own; "check transcript" then looks for two consecutive
  // lines of what it produced. "check item" without expected lines asks only that the item is
  // there, and "missing" turns a check round. The view mode is checked before and after the
  // change, so 4 can only come from the "viewmode" line.
  const std::string out = Play(
      "scenario panel parts\n"
      "value %PLUGINKEY% n dword 7\n"
      "call OpenPlugin DISKMENU 0\n"
      "check transcript\n"
      "> OpenPlugin -> #1\n"
      "> GetOpenPluginInfo(#1) -> Flags=0x8 CurDir=\"\" PanelTitle=\"Test\"\n"
      "check panelinfo left\n"
      "> title \"Test\"\n"
      "> curdir \"\"\n"
      "> flags 0x8\n"
      "> format null\n"
      "> startmode none\n"
      "check item left zeta.txt\n"
      "> \"zeta.txt\" description=\"last file\"\n"
      "check item left sub\n"
      "check item left nothing missing\n"
      "check value %PLUGINKEY% n\n"
      "> \"n\" REG_DWORD 0x7\n"
      "check value %PLUGINKEY% m missing\n"
      "check viewmode left 2\n"
      "viewmode left 4\n"
      "> (view mode 4)\n"
      "> ProcessEvent(#1, CHANGEVIEWMODE, \"N,S,D,T\")\n"
      "> ProcessEvent -> 0\n"
      "check viewmode left 4\n",
      &outcomes);
  EXPECT_EQ(outcomes, std::vector<standin::Outcome>{standin::Outcome::Passed})
      << out;
}

// An answer's words have their escapes read with the file and their
// variables expanded afterwards, so a fixture path keeps its backslashes.
TEST_F(RunnerTest, AnswersHoldFixturePathsAsWritten) {
  // A folder whose Windows path holds "\x41", which read as an escape would
  // become "A" (a "\t" would become a tab, which transcripts show as "\t").
  const fs::path fixtures = folder_ / "x41" / "fixtures";
  // The base constructor made only "fixtures" directly below the scratch folder, so this deeper
  // root must be created before a scenario uses it.
  fs::create_directories(fixtures);
  // Must come before Play, which hands options_ to RunScenario; %FIXTURE% then stands for the path
  // holding "x41".
  options_.fixtureRoot = fixtures.string();
  std::vector<standin::Outcome> outcomes;
  // The C++ literal halves each pair of backslashes, so the scenario file reads %FIXTURE%\tmp\new
  // and, in the second scenario, a\tb. The expected lines spell the text the same way as the
  // answers, and the history check shows that the dialog really stored it.
  const std::string out = Play(
      "scenario path answer\n"
      "answer dialog 2 text 1 \"%FIXTURE%\\tmp\\new\"\n"
      "call Configure\n"
      "check transcript\n"
      ">   -> 2\n"
      ">   1 = \"%FIXTURE%\\tmp\\new\"\n"
      "check history test_history\n"
      "> \"%FIXTURE%\\tmp\\new\"\n"
      "scenario escapes in answers\n"
      "answer dialog 2 text 1 \"a\\tb\"\n"
      "call Configure\n"
      "check history test_history\n"
      "> \"a\\tb\"\n",
      &outcomes);
  // Two scenarios in one text give two outcomes in file order. The extra parentheses keep the
  // comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(outcomes, (std::vector<standin::Outcome>{standin::Outcome::Passed,
                                                     standin::Outcome::Passed}))
      << out;
}

TEST_F(RunnerTest, EachFaultFailsTheScenarioAndSaysWhich) {
  // The message is a part of the output, not the whole: give the line number where the place
  // matters and leave it out where only the reason does. Bodies must end in a newline, as Play
  // gets them unchanged.
  const struct {
    const char* body;
    const char* message;
  } cases[] = {
      {"command \"tm:ask\"\n",
       "line 2: unanswered message: no answer was queued"},
      {"answer menu 1\ncommand \"tm:ask\"\n",
       "line 3: unexpected message: the next answer is \"menu 1\""},
      {"answer message 0\ncommand \"tm:nothing\"\n",
       "line 3: answer left over (the host was not asked): message 0"},
      {"command \"tm:zero\"\n", "OpenPlugin returned 0"},
      {"command \"other\"\n> execute \"others\"\n",
       "line 2: transcript differs (- expected, + actual):\n"
       "        - execute \"others\"\n"
       "        + execute \"other\"\n"},
      {"command \"other\"\nexpect nothing\n", "+ execute \"other\""},
      {"check panel left plugin\n", "not a plugin panel"},
      {"check registry %PLUGINKEY%\\keys\n", "does not exist"},
      {"value %PLUGINKEY% v sz \"x\"\ncheck registry %PLUGINKEY% missing\n",
       "the key exists"},
      {"bogus line\n", "line 2: unknown directive: bogus"},
      {"check bogus\n", "line 2: unknown check: bogus"},
      {"call Bogus\n", "line 2: unknown entry point: Bogus"},
      {"rootkey x\n> x\n", "line 2: expected output follows a set-up line"},
      {"dir C:\\outside\n", "fixtures are made below %FIXTURE% only"},
      {"check panelinfo left\n", "not a plugin panel"},
      {"check item left nothing\n", "the panel lists no item \"nothing\""},
      {"check item left ..\n> \"..\" folder\n", "- \"..\" folder"},
      {"check item left .. missing\n", "the panel lists \"..\" folder"},
      {"check value %PLUGINKEY% v\n", "no value \"v\""},
      {"value %PLUGINKEY% v sz \"x\"\ncheck value %PLUGINKEY% v missing\n",
       "the value exists"},
      {"check viewmode left 3\n", "view mode 2, not 3"},
      {"viewmode left 10\n", "a view mode is 0 to 9"},
      {"command \"other\"\ncheck transcript\n> execute \"another\"\n",
       "transcript holds no such lines:"},
      {"answer dialog esc\ncall Configure\ncheck layout\n",
       "line 4: layout: item 1 EDIT \"\" (row 0, columns 0-1) overlaps item 2 "
       "BUTTON \"[ Yes ]\""},
      {"command \"other\"\ncheck drawn\n> x\n",
       "line 3: the last action showed no menu, message or dialog"},
      {"check screen 39\n> >\n",
       "line 2: the screen differs (- expected, + actual):\n        - >\n"},
      {"check screen \"nowhere\"\n> x\n",
       "line 2: no row of the screen holds \"nowhere\""},
      {"check screen 41\n> x\n", "row 41: the screen has rows 1 to 40"},
      {"screen 40x10\n", "screen size 40x10: give <width>x<height>"},
      {"screen 100x30x2\n", "screen size 100x30x2: give <width>x<height>"},
  };
  // Each case is written over the same case.scn and run by itself, so the order of the table does
  // not matter.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    std::vector<standin::Outcome> outcomes;
    const std::string out =
        Play(std::string("scenario fault\n") + c.body, &outcomes);
    // One outcome, Failed: a faulty line, even an unknown directive, fails its scenario and does
    // not make the file unreadable, which Play would report separately.
    EXPECT_EQ(outcomes,
              std::vector<standin::Outcome>{standin::Outcome::Failed});
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: the verdict comes first and the reason after it.
    EXPECT_EQ(out.rfind("FAIL case.scn: fault\n", 0), 0u) << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
  }
}

// The two limits differ in reach: "require" skips the whole scenario, while "when" skips only the
// lines up to its "end".
TEST_F(RunnerTest, CodePageLimitsSkipScenariosAndBlocks) {
  std::vector<standin::Outcome> outcomes;
  // The skipped block expects output that no command gives, so playing it by mistake would fail
  // the scenario. The command after "end" has its own expectation, which shows that playing
  // resumes there.
  const std::string out = Play(
      "scenario never\nrequire oem 1\ncommand \"x\"\n"
      "scenario block\nwhen oem 1\ncommand \"x\"\n> nothing like "
      "this\nend\ncommand \"y\"\n"
      "> execute \"y\"\n",
      &outcomes);
  // A scenario with a skipped block still counts as Passed; only one skipped as a whole is
  // Skipped.
  EXPECT_EQ(outcomes,
            (std::vector<standin::Outcome>{standin::Outcome::Skipped,
                                           standin::Outcome::Passed}));
  // The searched text stops inside the parenthesis, so the rest of the reason may change without
  // breaking the test.
  EXPECT_NE(out.find("SKIP case.scn: never (needs OEM code page 1"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("PASS case.scn: block (1 block(s) skipped"),
            std::string::npos)
      << out;
}

// The first scenario leaves something of each kind behind: a folder, a registry value, an
// environment variable and an answered message. The second one looks for the key and the folder.
TEST_F(RunnerTest, ScenariosOfAFileStartFromNothing) {
  std::vector<standin::Outcome> outcomes;
  // The value line above the first "scenario" belongs to the whole file and is set up for each
  // scenario, so the second one still finds "shared" while the key written by the first is gone.
  const std::string out = Play(
      "value \"HKCU\\Software\\Runner Test\" shared sz \"preamble\"\n"
      "scenario writes\n"
      "dir %FIXTURE%\\left-behind\n"
      "value %PLUGINKEY% v dword 1\n"
      "env STANDIN_RUNNER_TEST \"set\"\n"
      "answer message 0\n"
      "command \"tm:ask\"\n"
      "scenario finds nothing of it\n"
      "check registry %PLUGINKEY% missing\n"
      "check items left\n"
      "> \"..\" folder current\n"
      "check registry \"HKCU\\Software\\Runner Test\"\n"
      "> [.]\n"
      ">   \"shared\" REG_SZ \"preamble\"\n",
      &outcomes);
  EXPECT_EQ(outcomes, (std::vector<standin::Outcome>{standin::Outcome::Passed,
                                                     standin::Outcome::Passed}))
      << out;
  // The variable is read in this process after Play has returned, so the last check covers what
  // remains once the final scenario is over, not only what the next scenario sees.
  std::string value;
  EXPECT_FALSE(standin::GetEnvironmentValue("STANDIN_RUNNER_TEST", &value));
}

// Drive letters outside D to Y and names of more than one letter are refused, and a share needs
// exactly a server and one folder name after two backslashes. "\\\\server" in the table is
// \\server in the file.
TEST_F(RunnerTest, DriveAndShareLinesNameWhatTheyMap) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"drive C: fixed", "a drive letter from D to Y"},
      {"drive Z fixed", "a drive letter from D to Y"},
      {"drive DD fixed", "a drive letter from D to Y"},
      {"drive D: tape", "not a drive type (fixed, removable, cdrom): tape"},
      {"share \\\\server", "a share is \\\\server\\share"},
      {"share \\\\server\\a\\b", "a share is"},
      {"share server\\a", "a share is"},
  };
  // Unlike the bodies of the fault table, these lines carry no newline of their own; it is added
  // when the text is put together.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<standin::Outcome> outcomes;
    const std::string out =
        Play(std::string("scenario bad\n") + c.line + "\n", &outcomes);
    EXPECT_EQ(outcomes,
              std::vector<standin::Outcome>{standin::Outcome::Failed});
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
  }
}

// Natively the drive table gets the drive for the scenario alone; a Wine
// process cannot get drives it did not start with, and the line says so.
TEST_F(RunnerTest, ADriveLineMapsItsFolderForTheScenario) {
  // Read before the scenario runs, so that the end of the test can tell whether the variable was
  // put back. It may be set or absent beforehand, and both must survive.
  std::string before;
  const bool had = standin::GetEnvironmentValue("TAVRIN_DRIVES", &before);
  std::vector<standin::Outcome> outcomes;
  const std::string out = Play(
      "scenario mapped\n"
      "drive q: cdrom\n"
      "dir %FIXTURE%\\drives\\Q\\inside\n"
      "panel left Q:\\\n"
      "check items left\n"
      "> \"inside\" folder current\n",
      &outcomes);
#ifdef _WIN32
  EXPECT_EQ(outcomes, std::vector<standin::Outcome>{standin::Outcome::Failed});
  // Type 5 is what the line's "cdrom" asks for and 1 is what the process finds for Q:. The message
  // must tell both, and that the drive has to exist before Wine starts.
  EXPECT_NE(out.find("drive Q: is of type 1, not 5 in this Wine prefix; "
                     "configure it before Wine starts"),
            std::string::npos)
      << out;
#else
  EXPECT_EQ(outcomes, std::vector<standin::Outcome>{standin::Outcome::Passed})
      << out;
#endif
  std::string after;
  // Presence and text are compared separately, so neither a variable left set nor one restored
  // with another value gets through.
  EXPECT_EQ(standin::GetEnvironmentValue("TAVRIN_DRIVES", &after), had);
  EXPECT_EQ(after, had ? before : std::string());
}

}  // namespace

// The unnamed namespace is closed above, but its names stay visible in this file, so the fixture
// class can still be used here.
TEST_F(RunnerTest, TheScreenIsShownAndCheckedAsTheHostDrawsIt) {
  // No outcomes are asked for, so the verdict is read from the text. A screen check starts at a
  // row number counted from 1 or at a row holding the given text. The prompt is on the last row
  // but one: 39 of 40 at first, 24 of 25 after "screen 80x25". "show drawn asked" is the eighth
  // line, which its heading repeats.
  const std::string out = Play(
      "scenario screen\n"
      "answer message 1\n"
      "command \"tm:ask\"\n"
      "check drawn \"\u2554\"\n"
      "> \u2554\u2550\u2550\u2550\u2550\u2550\u2550\u2550 Question "
      "\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2550\u2557\n"
      "> \u2551 Go to the other folder? \u2551\n"
      "check layout\n"
      "show drawn asked\n"
      "command \"tm:panel\"\n"
      "check screen \"\u2551n \"\n"
      "> \u2551n           Name            \u2502            Name\n"
      "> \u2551..                          \u2502\n"
      "> \u2551sub                         \u2502\n"
      "> \u2551Alpha.txt                   \u2502\n"
      "check screen 39\n"
      "> >\n"
      "screen 80x25\n"
      "check screen 24\n"
      "> >\n");
  EXPECT_EQ(out.rfind("PASS case.scn: screen\n", 0), 0u) << out;
  // The message as drawn, with the user's answer under it.
  EXPECT_NE(out.find("\n    line 8: asked\n"), std::string::npos) << out;
  // The braces mark the default button, not the one chosen: the answer 1 picks "No", counting from
  // 0, yet "Yes" keeps the braces.
  EXPECT_NE(out.find("\u2551     { Yes } [ No ]      \u2551\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("      -> the button \"No\"\n"), std::string::npos) << out;
}

// Showing a faulty layout only prints its faults and the scenario passes; "check layout" on the
// same dialog fails it, as the fault table above expects.
TEST_F(RunnerTest, ShowDrawnNamesTheFaultsOfALayout) {
  const std::string out = Play(
      "scenario conf\n"
      "answer dialog esc\n"
      "call Configure\n"
      "show drawn\n");
  EXPECT_EQ(out.rfind("PASS case.scn: conf\n", 0), 0u) << out;
  // The searched text spans two lines, which ties the first fault to the place directly below the
  // answer.
  EXPECT_NE(out.find("      -> Esc\n      ! layout: item 0 DOUBLEBOX"),
            std::string::npos)
      << out;
}
