// Prompts formatted from a message with one place for a text: only the
// message is read as a format, and the result is as long as it needs to be.
#include "dialogs/prompt_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrin::dialogs {
namespace {

TEST(FormatPromptTest, FillsThePlaceAndNeverReadsTheTextAsAFormat) {
  const struct {
    const char* format;
    const char* text;
    const char* prompt;
  } cases[] = {
      {"Copy the shortcut %s to:", "/Work/docs",
       "Copy the shortcut /Work/docs to:"},
      {"Name of the new catalog:%s", "", "Name of the new catalog:"},
      {"Copy the shortcut %s to:", "%s%n", "Copy the shortcut %s%n to:"},
      {"%s", "100%% %d %", "100%% %d %"},
      {"Move the selected items to:", "ignored", "Move the selected items to:"},
      {"%s and %s", "x", "x and x"},
      {"50%% of %s", "x", "50% of x"},
      // Specifiers other than %s and %% stay as written, never read.
      {"%d %n %x %s", "x", "%d %n %x x"},
      {"ends with %", "x", "ends with %"},
      {"", "x", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " / " + c.text);
    EXPECT_EQ(
        FormatPrompt(platform::OemText(c.format), platform::OemText(c.text))
            .str(),
        c.prompt);
  }
}

TEST(FormatPromptTest, KeepsATextOfAnyLengthWhole) {
  const std::string text(2000, 'n');
  EXPECT_EQ(
      FormatPrompt(platform::OemText("Move %s to:"), platform::OemText(text))
          .str(),
      "Move " + text + " to:");
}

}  // namespace
}  // namespace tavrin::dialogs
