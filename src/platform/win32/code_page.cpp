// The process's code pages through the system's own conversion calls.
#include "platform/code_page.h"

#include <windows.h>

namespace tavrin::platform {

namespace {

using Converter = BOOL(WINAPI*)(LPCSTR, LPSTR, DWORD);

template <class To, class From>
bool Convert(const From& in, Converter convert, To* out) {
  std::string buffer(in.size(), '\0');
  if (!in.empty() &&
      !convert(in.c_str(), &buffer[0], static_cast<DWORD>(in.size()))) {
    *out = To(in.str());
    return false;
  }
  *out = To(std::move(buffer));
  return true;
}

}  // namespace

bool ConvertOemToAnsi(const OemText& oem, AnsiText* ansi) {
  return Convert(oem, &OemToCharBuffA, ansi);
}

bool ConvertAnsiToOem(const AnsiText& ansi, OemText* oem) {
  return Convert(ansi, &CharToOemBuffA, oem);
}

unsigned OemCodePage() { return GetOEMCP(); }

unsigned AnsiCodePage() { return GetACP(); }

// The comparison ends at the first NUL in either text, and the sign gives the order under the
// user's locale.
int CompareAnsiNoCase(const std::string& a, const std::string& b) {
  return lstrcmpiA(a.c_str(), b.c_str());
}

bool CodePageCharacters(unsigned codePage, std::array<char32_t, 256>* chars) {
  CPINFO info;
  if (!GetCPInfo(codePage, &info)) return false;
  for (unsigned b = 0; b < 256; ++b) {
    const char in = static_cast<char>(b);
    // A byte that is no character by itself, such as the lead byte of a double-byte page, fails
    // the strict conversion and stands for its own number.
    wchar_t out = 0;
    (*chars)[b] = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, &in, 1,
                                      &out, 1) == 1
                      ? static_cast<char32_t>(out)
                      : static_cast<char32_t>(b);
  }
  return true;
}

std::size_t FittingLength(std::string_view text, std::size_t maxBytes) {
  return text.size() < maxBytes ? text.size() : maxBytes;
}

std::size_t CharacterCount(std::string_view text) { return text.size(); }

std::size_t CharactersLength(std::string_view text, std::size_t count) {
  return text.size() < count ? text.size() : count;
}

}  // namespace tavrin::platform
