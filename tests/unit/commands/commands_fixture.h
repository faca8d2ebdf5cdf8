// The world of the plugins-menu tests: the stand-in host's services behind
// the host API, settings below a scratch registry key, and a stand-in for
// the command-line door that records the lines it is handed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../store/registry/registry_support.h"
#include "core/host_core.h"
#include "core/text_format.h"
#include "host/host_api.h"
#include "host/settings.h"

namespace tavrin::commands::testing {

// The lines handed to RecordingDoor, and the handle it answers with.
inline std::vector<std::string> handedLines;
inline far::HANDLE doorAnswer = far::InvalidHandle();

inline far::HANDLE RecordingDoor(const std::string& oemLine) {
  handedLines.push_back(oemLine);
  return doorAnswer;
}

class CommandsTest : public store::testing::ScratchKeyTest {
 protected:
  CommandsTest() : host_(TAVRIN_PLUGIN_DIR) {}

  void SetUp() override {
    ScratchKeyTest::SetUp();
    host_.SetRootKey(root_);
    host::InitHostApi(host_.StartupInfo());
    host::CreateSettings(root_);
    handedLines.clear();
    doorAnswer = far::InvalidHandle();
  }
  void TearDown() override {
    EXPECT_EQ(host_.TakeFailures(), "");
    ScratchKeyTest::TearDown();
  }

  void Answer(const std::string& answer) {
    ASSERT_TRUE(host_.Answer(answer)) << answer;
  }
  std::string Transcript() { return host_.TakeTranscript(); }
  // A language-file message as the transcript shows it.
  std::string Message(int number) const {
    return host_.OemToUtf8(host::GetText(number));
  }

  standin::HostCore host_;
};

}  // namespace tavrin::commands::testing
