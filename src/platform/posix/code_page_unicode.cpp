// The upper-case mapping used for names, and the OEM page to and from UTF-8.
#include "platform/posix/code_page_internal.h"
#include "platform/unicode_text.h"

namespace tavrin::platform::posix {

namespace {

// Pairs laid out as upper at an even, lower at the next odd code point (or
// the other way round, with lowerIsOdd false).
char32_t PairedUpper(char32_t c, bool lowerIsOdd) {
  // With lowerIsOdd, 0x101 steps down to 0x100 and 0x100 stays; without it, 0x13A gives 0x139.
  const bool odd = (c & 1u) != 0;
  return odd == lowerIsOdd ? c - 1 : c;
}

}  // namespace

char32_t UpperCase(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - 0x20 : c;
  // 0xF7 is the division sign, which sits among the letters and has no case.
  if (c >= 0xE0 && c <= 0xFE) return c == 0xF7 ? c : c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x137) return PairedUpper(c, true);
  if (c >= 0x139 && c <= 0x148) return PairedUpper(c, false);
  if (c >= 0x14A && c <= 0x177) return PairedUpper(c, true);
  if (c >= 0x179 && c <= 0x17E) return PairedUpper(c, false);
  if (c == 0x192) return 0x191;
  // The final sigma 0x3C2 shares the capital 0x3A3 with the plain sigma 0x3C3; subtracting 0x20
  // would give 0x3A2, which is no letter.
  if (c >= 0x3B1 && c <= 0x3CB) return c == 0x3C2 ? 0x3A3 : c - 0x20;
  if (c == 0x3AC) return 0x386;
  if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
  if (c == 0x3CC) return 0x38C;
  if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) ||
      (c >= 0x4D0 && c <= 0x52F)) {
    return PairedUpper(c, true);
  }
  // Upper case is odd in this run because 0x4C0 has its lower form at the far end, 0x4CF, instead
  // of next to it.
  if (c >= 0x4C1 && c <= 0x4CE) return PairedUpper(c, false);
  if (c == 0x4CF) return 0x4C0;
  return c;
}

Utf8Text OemToUtf8(const OemText& oem) {
  return Utf8Text(EncodeUtf8(OemToUnicode(oem)));
}

OemText Utf8ToOem(const Utf8Text& utf8) {
  return UnicodeToOem(DecodeUtf8Replacing(utf8.str()));
}

}  // namespace tavrin::platform::posix
