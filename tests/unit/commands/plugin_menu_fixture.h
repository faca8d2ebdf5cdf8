// The world of the plugins-menu tests: the commands' world, message texts as
// the transcript shows them, and a stand-in for the command-line door that
// records the lines it is handed.
#pragma once

#include <string>
#include <vector>

#include "commands_fixture.h"
#include "core/text_format.h"
#include "host/host_api.h"

namespace tavrin::commands::testing {

// The lines handed to RecordingDoor, and the handle it answers with.
inline std::vector<std::string> handedLines;
inline far::HANDLE doorAnswer = far::InvalidHandle();

inline far::HANDLE RecordingDoor(const platform::OemText& line) {
  handedLines.push_back(line.str());
  return doorAnswer;
}

class PluginMenuWorld : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    handedLines.clear();
    doorAnswer = far::InvalidHandle();
  }

  // A language-file message as the transcript shows it.
  std::string Message(host::Msg message) const {
    return host_.OemToUtf8(host::GetText(message).c_str());
  }
};

}  // namespace tavrin::commands::testing
