// The frame's host world: the stand-in host's services behind the host API
// (answers from a queue, every call in the transcript) and settings under a
// scratch registry root of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/host_core.h"
#include "host/host_api.h"
#include "host/settings.h"
#include "host_test_support.h"

namespace tavrin::host::testing {

class HostTest : public ScratchRootTest {
 protected:
  HostTest() : host_(TAVRIN_PLUGIN_DIR) {}

  void SetUp() override {
    ScratchRootTest::SetUp();
    host_.SetRootKey(root_);
    InitHostApi(host_.StartupInfo());
    CreateSettings(root_);
  }
  void TearDown() override {
    EXPECT_EQ(host_.TakeFailures(), "");
    ScratchRootTest::TearDown();
  }

  void Answer(const std::string& answer) {
    ASSERT_TRUE(host_.Answer(answer)) << answer;
  }
  std::string Transcript() { return host_.TakeTranscript(); }

  standin::HostCore host_;
};

// The transcript of one Message call: the text lines (title first), the
// button captions and the answer ("0", "esc").
inline std::string MessageCall(const std::string& flags, int buttons,
                               const std::vector<std::string>& lines,
                               const std::vector<std::string>& buttonCaptions,
                               const std::string& answer) {
  std::string out = "Message flags=" + flags +
                    " help=null buttons=" + std::to_string(buttons) + "\n";
  for (const std::string& line : lines) out += "  \"" + line + "\"\n";
  for (const std::string& caption : buttonCaptions) {
    out += "  button \"" + caption + "\"\n";
  }
  return out + "  -> " + answer + "\n";
}

}  // namespace tavrin::host::testing
