#include "dialogs/prompt_text.h"

#include <string>
#include <string_view>
#include <utility>

namespace tavrin::dialogs {

platform::OemText FormatPrompt(const platform::OemText& formatText,
                               const platform::OemText& text) {
  const std::string_view format = formatText.view();
  std::string prompt;
  prompt.reserve(format.size() + text.size());
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char next = i + 1 < format.size() ? format[i + 1] : '\0';
    if (format[i] == '%' && next == 's') {
      prompt += text.str();
      ++i;
    } else if (format[i] == '%' && next == '%') {
      prompt += '%';
      ++i;
    } else {
      prompt += format[i];
    }
  }
  return platform::OemText(std::move(prompt));
}

}  // namespace tavrin::dialogs
