// The process's code pages through the system's own conversion calls.
#include "platform/code_page.h"

#include <windows.h>

// <windows.h> defines these two as macros for its own older calls; the
// names here are ours.
#undef OemToAnsi
#undef AnsiToOem

namespace tavrin::platform {

namespace {

using Converter = BOOL(WINAPI*)(LPCSTR, LPSTR, DWORD);

bool Convert(const std::string& in, Converter convert, std::string* out) {
  std::string buffer(in.size(), '\0');
  if (!in.empty() &&
      !convert(in.data(), &buffer[0], static_cast<DWORD>(in.size()))) {
    *out = in;
    return false;
  }
  *out = std::move(buffer);
  return true;
}

}  // namespace

bool OemToAnsi(const std::string& oem, std::string* ansi) {
  return Convert(oem, &OemToCharBuffA, ansi);
}

bool AnsiToOem(const std::string& ansi, std::string* oem) {
  return Convert(ansi, &CharToOemBuffA, oem);
}

unsigned OemCodePage() { return GetOEMCP(); }

unsigned AnsiCodePage() { return GetACP(); }

int CompareAnsiNoCase(const std::string& a, const std::string& b) {
  return lstrcmpiA(a.c_str(), b.c_str());
}

}  // namespace tavrin::platform
