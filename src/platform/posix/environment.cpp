// The process environment in the ANSI page: Linux keeps it in UTF-8, and
// the system's ANSI functions hand it out converted.
#include "platform/environment.h"

#include <unistd.h>

#include <cstring>
#include <optional>
#include <string_view>

#include "platform/posix/code_page_internal.h"
#include "platform/unicode_text.h"

namespace tavrin::platform {

namespace {

std::u32string FoldedUnicode(std::u32string text) {
  for (char32_t& c : text) c = posix::UpperCase(c);
  return text;
}

// The value of the first variable whose name equals name without regard to
// case.
std::optional<AnsiText> LookUp(const AnsiText& name) {
  const std::u32string wanted = FoldedUnicode(posix::AnsiToUnicode(name));
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const char* text = *entry;
    // A leading "=" belongs to the name, as in Windows's hidden variables.
    const char* equals = std::strchr(text[0] == '=' ? text + 1 : text, '=');
    if (equals == nullptr) continue;
    const std::string entryName(text, static_cast<std::size_t>(equals - text));
    if (FoldedUnicode(DecodeUtf8Replacing(entryName)) == wanted) {
      return posix::Utf8ToAnsi(Utf8Text(equals + 1));
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<AnsiText> EnvironmentEntries() {
  std::vector<AnsiText> entries;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    entries.push_back(posix::Utf8ToAnsi(Utf8Text(*entry)));
  }
  return entries;
}

// Each "%" opens a name that the next "%" closes. A known name gives its
// value; an unknown or empty one stays with both signs, and the text goes
// on after the closing sign. A "%" that nothing closes stays as it is.
AnsiText ExpandEnvironmentText(const AnsiText& text) {
  const std::string_view in(text.c_str());
  std::string out;
  out.reserve(in.size());
  std::size_t pos = 0;
  while (pos < in.size()) {
    const std::size_t open = in.find('%', pos);
    if (open == std::string_view::npos) break;
    const std::size_t close = in.find('%', open + 1);
    if (close == std::string_view::npos) break;
    out.append(in.substr(pos, open - pos));
    const std::string_view name = in.substr(open + 1, close - open - 1);
    std::optional<AnsiText> value;
    if (!name.empty()) value = LookUp(AnsiText(std::string(name)));
    if (value) {
      out.append(value->str());
    } else {
      out.append(in.substr(open, close - open + 1));
    }
    pos = close + 1;
  }
  out.append(in.substr(pos));
  return AnsiText(std::move(out));
}

}  // namespace tavrin::platform
