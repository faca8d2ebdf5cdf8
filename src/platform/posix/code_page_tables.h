// Fixed data behind the POSIX code pages, as the system's conversion and
// comparison functions behave for the pages a process can be given.
//
// Best fit: when a character of one page has no counterpart in the other,
// the system does not always write the default character "?": it picks a
// similar-looking character of the target page ("À" becomes "A", a box
// line becomes "+", "-" or a bar). kBestFit lists those choices for the
// characters of pages 437, 866, 1251 and 1252 that another of these pages
// lacks; a character absent from the list becomes "?".
//
// Collation: the ANSI comparison ignores letter case and weighs a string
// on three levels, as the system's word sort does. kPrimary* gives each
// byte its base weight (letters that differ only by an accent share one);
// 0 marks a byte left out of the first two levels: the soft hyphen, which
// counts for nothing at all, and the "special" characters (hyphens, the
// apostrophe, most control characters), which only break ties.
// kSecondary* orders the bytes as single characters (case ignored), which
// ranks accents within a base letter and specials among themselves.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tavrin::platform::posix {

struct BestFitEntry {
  std::uint16_t page;
  std::uint16_t character;  // Unicode
  std::uint8_t byte;        // in page
};

extern const BestFitEntry kBestFit[];  // sorted by page, then character
extern const std::size_t kBestFitCount;

extern const std::uint8_t kPrimary1252[256];
extern const std::uint8_t kSecondary1252[256];
extern const std::uint8_t kPrimary1251[256];
extern const std::uint8_t kSecondary1251[256];

// The soft hyphen: no weight on any level.
constexpr unsigned char kIgnoredByte = 0xAD;

}  // namespace tavrin::platform::posix
