// The Start-menu lines of the scripted face: fixture folders become the
// platform's Start menus, programs are links of the platform's own kind to
// the recording launcher, what the module starts is recorded and checked
// with its arguments, and "when native" / "when wine" blocks hold what only
// one build has. The scenarios run against the host's own test module,
// which starts through the platform's shell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario_play_fixture.h"

namespace {

// Narrows the shared fixture to texts of exactly one scenario, so the tests below handle a single
// outcome.
class StartLinesTest : public standin::testing::ScenarioPlayTest {
 protected:
  StartLinesTest() : ScenarioPlayTest("standin-start-") {}

  // Plays the text as one scenario; its result line and what follows it.
  std::string Play(const std::string& text, standin::Outcome* outcome) {
    // The outcome counts as Failed when the text gave no scenario, so the caller's variable is set
    // in either case.
    std::vector<standin::Outcome> outcomes;
    // Play in this class hides the base's function of the same name, so the base one has to be
    // called by its full name.
    const std::string out = ScenarioPlayTest::Play(text, &outcomes);
    EXPECT_EQ(outcomes.size(), 1u);
    *outcome = outcomes.empty() ? standin::Outcome::Failed : outcomes[0];
    return out;
  }
};

TEST_F(StartLinesTest, ALinkedProgramRecordsItsNameAndArguments) {
  standin::Outcome outcome;
  // The link's extension comes from the platform, so each build starts its own name. A program
  // given a target is recorded under that file's name without the extension, "sol"; one without a
  // target is recorded as the launcher itself. The first "check started" uses up the records,
  // which is why the second one, with no lines, passes.
  const std::string out = Play(
      "scenario starts\n"
      "program %FIXTURE%\\menu\\Games\\Sol %FIXTURE%\\apps\\sol.exe\n"
      "program %FIXTURE%\\menu\\Recorder\n"
      "when native\n"
      "command \"tm:start %FIXTURE%\\menu\\Games\\Sol.desktop\"\n"
      "command \"tm:start %FIXTURE%\\menu\\Recorder.desktop\"\n"
      "end\n"
      "when wine\n"
      "command \"tm:start %FIXTURE%\\menu\\Games\\Sol.lnk\"\n"
      "command \"tm:start %FIXTURE%\\menu\\Recorder.lnk\"\n"
      "end\n"
      "check started\n"
      "> sol \"first\" \"second one\"\n"
      "> tavrin-recorder \"first\" \"second one\"\n"
      "check started\n",
      &outcome);
  EXPECT_EQ(outcome, standin::Outcome::Passed) << out;
  // One of the two "when" blocks belongs to the other build, so exactly one is skipped.
  EXPECT_NE(out.find("(1 block(s) skipped"), std::string::npos) << out;
}

TEST_F(StartLinesTest, AFolderOpenedForBrowsingIsRecordedAsOneArgument) {
  standin::Outcome outcome;
  // The path after "browse" needs no quotes, since the module takes everything after the first
  // space. The folder's own space must not split the argument. Natively the recorder gets the
  // local path with a slash, under Wine explorer gets the Windows path.
  const std::string out = Play(
      "scenario browse\n"
      "dir \"%FIXTURE%\\open me\"\n"
      "command \"tm:browse %FIXTURE%\\open me\"\n"
      "when native\n"
      "check started\n"
      "> tavrin-recorder \"%FIXTURE_LOCAL%/open me\"\n"
      "end\n"
      "when wine\n"
      "check started\n"
      "> explorer \"%FIXTURE%\\open me\"\n"
      "end\n",
      &outcome);
  EXPECT_EQ(outcome, standin::Outcome::Passed) << out;
}

TEST_F(StartLinesTest, StartsThatDifferFromTheCheckFailIt) {
  struct Case {
    const char* expected;
    const char* shown;
  };
  // The second case has the same words as the real start but joined into one argument, so it fails
  // only if the check keeps argument boundaries.
  const Case cases[] = {
      // A start that did not happen.
      {"> tavrin-recorder \"first\" \"second one\"\n"
       "> tavrin-recorder \"again\"\n",
       "- tavrin-recorder \"again\""},
      {"> tavrin-recorder \"first second one\"\n",
       "- tavrin-recorder \"first second one\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    standin::Outcome outcome;
    // The expected lines are appended right behind "check started", which makes them that check's
    // output.
    const std::string out =
        Play(std::string("scenario differs\n"
                         "program %FIXTURE%\\Recorder\n"
                         "when native\n"
                         "command \"tm:start %FIXTURE%\\Recorder.desktop\"\n"
                         "end\n"
                         "when wine\n"
                         "command \"tm:start %FIXTURE%\\Recorder.lnk\"\n"
                         "end\n"
                         "check started\n") +
                 c.expected,
             &outcome);
    EXPECT_EQ(outcome, standin::Outcome::Failed) << out;
    EXPECT_NE(out.find("the programs started differs"), std::string::npos)
        << out;
    EXPECT_NE(out.find(c.shown), std::string::npos) << out;
  }
}

TEST_F(StartLinesTest, FixtureFoldersBecomeTheStartMenus) {
  standin::Outcome outcome;
  // The left panel is active, so it takes the user's menu and the right one the common menu. In
  // the second scenario no common menu is given: the right panel stays in the fixture folder,
  // which also shows that the first scenario's menus are not carried over.
  std::string out = Play(
      "scenario both\n"
      "startmenu %FIXTURE%\\user %FIXTURE%\\common\n"
      "command \"tm:menus\"\n"
      "check panel left %FIXTURE%\\user\n"
      "check panel right %FIXTURE%\\common\n",
      &outcome);
  EXPECT_EQ(outcome, standin::Outcome::Passed) << out;
  out = Play(
      "scenario user only\n"
      "startmenu %FIXTURE%\\user\n"
      "command \"tm:menus\"\n"
      "check panel left %FIXTURE%\\user\n"
      "check panel right %FIXTURE%\n",
      &outcome);
  EXPECT_EQ(outcome, standin::Outcome::Passed) << out;
}

TEST_F(StartLinesTest, WhenBlocksNameACodePageListOrABuild) {
  standin::Outcome outcome;
  // An unknown word after "when" fails the scenario. Were it treated as a condition that does not
  // hold, a misspelt block would be skipped unnoticed.
  const std::string out =
      Play("scenario wrong\nwhen windows\ncommand \"x\"\nend\n", &outcome);
  EXPECT_EQ(outcome, standin::Outcome::Failed) << out;
  EXPECT_NE(out.find("when oem <pages>, when native or when wine"),
            std::string::npos)
      << out;
}

}  // namespace
