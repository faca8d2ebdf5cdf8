#include "dialogs/prompt_text.h"

namespace tavrin::dialogs {

std::string FormatPrompt(const std::string& format, const std::string& text) {
  std::string prompt;
  prompt.reserve(format.size() + text.size());
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char next = i + 1 < format.size() ? format[i + 1] : '\0';
    if (format[i] == '%' && next == 's') {
      prompt += text;
      ++i;
    } else if (format[i] == '%' && next == '%') {
      prompt += '%';
      ++i;
    } else {
      prompt += format[i];
    }
  }
  return prompt;
}

}  // namespace tavrin::dialogs
