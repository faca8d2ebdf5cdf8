// The process environment through the system's ANSI calls.
#include "platform/environment.h"

#include <windows.h>

#include <cstring>
#include <memory>

namespace tavrin::platform {

namespace {

struct EnvironmentBlockFree {
  void operator()(char* block) const { FreeEnvironmentStringsA(block); }
};

}  // namespace

std::vector<AnsiText> EnvironmentEntries() {
  std::vector<AnsiText> entries;
  std::unique_ptr<char, EnvironmentBlockFree> block(GetEnvironmentStringsA());
  if (!block) return entries;
  for (const char* entry = block.get(); *entry != '\0';
       entry += std::strlen(entry) + 1) {
    entries.emplace_back(std::string(entry));
  }
  return entries;
}

AnsiText ExpandEnvironmentText(const AnsiText& text) {
  DWORD size = static_cast<DWORD>(text.size()) + 1;
  for (;;) {
    std::string buffer(size, '\0');
    const DWORD needed =
        ExpandEnvironmentStringsA(text.c_str(), &buffer[0], size);
    if (needed == 0) return text;
    if (needed <= size) {
      buffer.resize(std::strlen(buffer.c_str()));
      return AnsiText(std::move(buffer));
    }
    size = needed;
  }
}

}  // namespace tavrin::platform
