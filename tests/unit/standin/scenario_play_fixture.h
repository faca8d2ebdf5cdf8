// Scenario texts played by the scripted face against the host's own test
// module, in a scratch folder of each test's own (the fixtures below it).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/platform_hooks.h"
#include "script/runner.h"
#include "script/scenario.h"

namespace standin::testing {

// The test module the build puts beside the plugin folder.
inline std::string TestModulePath() {
  const std::string plugin = TAVRIN_PLUGIN_DIR;
  const std::string file = DefaultModuleFileName();
  return plugin.substr(0, plugin.find_last_of("\\/") + 1) +
         "standin-test/standin_test_module" + file.substr(file.rfind('.'));
}

class ScenarioPlayTest : public ::testing::Test {
 protected:
  explicit ScenarioPlayTest(const char* folderPrefix) {
    folder_ = std::filesystem::u8path(MakeScratchFolder(folderPrefix));
    std::filesystem::create_directories(folder_ / "fixtures");
    options_.modulePath = TestModulePath();
    options_.fixtureRoot = (folder_ / "fixtures").string();
  }
  ~ScenarioPlayTest() override {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // Plays the text as one scenario file; the result lines of every scenario.
  std::string Play(const std::string& text,
                   std::vector<Outcome>* outcomes = nullptr) {
    const std::filesystem::path file = folder_ / "case.scn";
    std::ofstream(file, std::ios::binary) << text;
    std::vector<Scenario> scenarios;
    std::string error;
    EXPECT_TRUE(ReadScenarioFile(file.string(), "case.scn", &scenarios, &error))
        << error;
    std::ostringstream out;
    for (const Scenario& scenario : scenarios) {
      const Outcome outcome = RunScenario(scenario, options_, out);
      if (outcomes) outcomes->push_back(outcome);
    }
    return out.str();
  }

  std::filesystem::path folder_;
  RunOptions options_;
};

}  // namespace standin::testing
