// UTF-8 and the upper-case mapping used for names.
#include "platform/posix/code_page_internal.h"

namespace tavrin::platform::posix {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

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

std::u32string Utf8ToUnicode(const std::string& utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  const std::size_t n = utf8.size();
  std::size_t i = 0;
  while (i < n) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t extra = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, c = lead & 0x07, minimum = 0x10000;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // Checked before the loop so that a sequence cut off by the end of the text is never read past
    // it.
    bool valid = i + extra < n;
    for (std::size_t k = 1; valid && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    // The minimum refuses overlong forms: C1 81 would decode to 0x41, which fits in one byte.
    // Surrogates and values above 0x10FFFF are refused too.
    if (!valid || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(kReplacement);
      // Only the lead byte is given up, so a good character after a broken sequence survives: E2
      // 41 gives U+FFFD, then "A".
      ++i;
      continue;
    }
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

std::string UnicodeToUtf8(const std::u32string& text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    // Values UTF-8 cannot carry are written as EF BF BD, so the output is always well formed.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      // The lead byte takes the bits above the low six: 0x44F becomes D1 8F.
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::string OemToUtf8(const std::string& oem) {
  return UnicodeToUtf8(OemToUnicode(oem));
}

// Characters the OEM page lacks become a best fit or "?", so different names can give the same OEM
// text and converting back may not restore the original.
std::string Utf8ToOem(const std::string& utf8) {
  return UnicodeToOem(Utf8ToUnicode(utf8));
}

}  // namespace tavrin::platform::posix
