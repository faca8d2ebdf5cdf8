// The Start-menu lines of the scripted face: fixture folders become the
// platform's Start menus, programs are links of the platform's own kind to
// the recording launcher, what the module starts is recorded and checked
// with its arguments, and "when native" / "when wine" blocks hold what only
// one build has. The scenarios run against the host's own test module,
// which starts through the platform's shell.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/platform_hooks.h"
#include "script/runner.h"
#include "script/scenario.h"

namespace {

namespace fs = std::filesystem;

std::string TestModulePath() {
  const std::string plugin = TAVRIN_PLUGIN_DIR;
  const std::string file = standin::DefaultModuleFileName();
  return plugin.substr(0, plugin.find_last_of("\\/") + 1) +
         "standin-test/standin_test_module" + file.substr(file.rfind('.'));
}

class StartLinesTest : public ::testing::Test {
 protected:
  StartLinesTest() {
    folder_ = fs::u8path(standin::MakeScratchFolder("standin-start-"));
    fs::create_directories(folder_ / "fixtures");
    options_.modulePath = TestModulePath();
    options_.fixtureRoot = (folder_ / "fixtures").string();
  }
  ~StartLinesTest() override {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  // Plays the text as one scenario; its result line and what follows it.
  std::string Play(const std::string& text, standin::Outcome* outcome) {
    const fs::path file = folder_ / "case.scn";
    std::ofstream(file, std::ios::binary) << text;
    std::vector<standin::Scenario> scenarios;
    std::string error;
    EXPECT_TRUE(standin::ReadScenarioFile(file.string(), "case.scn", &scenarios,
                                          &error))
        << error;
    EXPECT_EQ(scenarios.size(), 1u);
    std::ostringstream out;
    *outcome = standin::RunScenario(scenarios.at(0), options_, out);
    return out.str();
  }

  fs::path folder_;
  standin::RunOptions options_;
};

TEST_F(StartLinesTest, ALinkedProgramRecordsItsNameAndArguments) {
  standin::Outcome outcome;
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
  EXPECT_NE(out.find("(1 block(s) skipped"), std::string::npos) << out;
}

TEST_F(StartLinesTest, AFolderOpenedForBrowsingIsRecordedAsOneArgument) {
  standin::Outcome outcome;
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
  const std::string out =
      Play("scenario wrong\nwhen windows\ncommand \"x\"\nend\n", &outcome);
  EXPECT_EQ(outcome, standin::Outcome::Failed) << out;
  EXPECT_NE(out.find("when oem <pages>, when native or when wine"),
            std::string::npos)
      << out;
}

}  // namespace
