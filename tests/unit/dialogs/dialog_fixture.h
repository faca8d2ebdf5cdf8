// The world of the dialog tests: the stand-in host's services behind the
// host API, answering dialogs from a queue and recording each one with its
// items, and helpers that write the transcript a dialog is expected to give.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../host/page_bytes.h"
#include "core/host_core.h"
#include "core/text_format.h"
#include "host/host_api.h"
#include "platform/code_page.h"

namespace tavrin::dialogs {

// One recorded item: "  <index> <type> x1,y1,x2,y2[ focus][ selected=n]
// "text"".
inline std::string ItemLine(int index, const std::string& typeAndPlace,
                            const std::string& shownText,
                            const std::string& marks = std::string()) {
  return "  " + std::to_string(index) + " " + typeAndPlace + marks + " " +
         standin::Quote(shownText) + "\n";
}

class DialogTest : public ::testing::Test {
 protected:
  DialogTest() : host_(TAVRIN_PLUGIN_DIR) {
    host::InitHostApi(host_.StartupInfo());
  }
  ~DialogTest() override { EXPECT_EQ(host_.TakeFailures(), ""); }

  // Queues an answer in the scenario syntax ("dialog 4 text 2 \"x\"").
  void Answer(const std::string& answer) {
    ASSERT_TRUE(host_.Answer(answer)) << answer;
  }
  std::string Transcript() { return host_.TakeTranscript(); }

  // A language-file message as the transcript shows it.
  std::string Message(host::Msg message) const {
    return host_.OemToUtf8(host::GetText(message).c_str());
  }
  // An ANSI text as the transcript shows it once the plugin has converted
  // it to OEM.
  std::string Shown(const std::string& ansi) const {
    return host_.OemToUtf8(host::testing::OemBytes(ansi));
  }

  // The transcript of the six-item dialog that asks for one line, closed
  // with closing ("4", "esc"), followed by the answer's text changes.
  std::string LineDialogCall(const std::string& title,
                             const std::string& prompt, const std::string& line,
                             const std::string& closing,
                             const std::string& changes = "") const {
    return "Dialog 72x8 help=null items=6\n" +
           ItemLine(0, "DOUBLEBOX 1,1,70,6", title) +
           ItemLine(1, "TEXT 3,2,17,0", prompt) +
           ItemLine(2, "EDIT 3,3,68,0", line, " focus") +
           ItemLine(3, "SINGLEBOX 2,4,69,4", "") +
           ItemLine(4, "BUTTON 28,5,0,0", Message(host::Msg::kAcceptButton)) +
           ItemLine(5, "BUTTON 37,5,0,0", Message(host::Msg::kCancelButton)) +
           "  -> " + closing + "\n" + changes;
  }

  standin::HostCore host_;
};

// "Документы" in code page 1251 and in UTF-8, for the runs whose ANSI page
// is 1251.
inline const char kCyrillicAnsi[] = "\xC4\xEE\xEA\xF3\xEC\xE5\xED\xF2\xFB";
inline const char kCyrillicTyped[] = "Документы";

}  // namespace tavrin::dialogs
