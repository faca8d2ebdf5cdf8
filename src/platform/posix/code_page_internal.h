// What the POSIX file system and environment need of the code pages: OEM
// and ANSI text to and from the UTF-8 of Linux names and variables, and the
// case folding the system applies to names. These are the only ways between
// the UTF-8 of Linux and the two pages. Private to src/platform/posix.
#pragma once

#include <array>
#include <string>

#include "platform/page_text.h"

namespace tavrin::platform::posix {

// The character of every byte of a single-byte page, through iconv; a byte
// the page leaves undefined stands for the control character of the same
// number, as on Windows. False when iconv does not know the page.
using PageChars = std::array<char32_t, 256>;
bool DecodePage(unsigned page, PageChars* chars);

// Each OEM byte becomes its character; a byte the page leaves undefined
// stands for the control character of the same number.
std::u32string OemToUnicode(const OemText& oem);
// Each character becomes its OEM byte, its best fit, or "?".
OemText UnicodeToOem(const std::u32string& text);

Utf8Text OemToUtf8(const OemText& oem);
// Malformed UTF-8 bytes become U+FFFD first.
OemText Utf8ToOem(const Utf8Text& utf8);

// The same for the ANSI page.
std::u32string AnsiToUnicode(const AnsiText& ansi);
AnsiText UnicodeToAnsi(const std::u32string& text);
AnsiText Utf8ToAnsi(const Utf8Text& utf8);
Utf8Text AnsiToUtf8(const AnsiText& ansi);

// The simple upper-case mapping of the Latin, Greek and Cyrillic letters;
// every other character maps to itself.
char32_t UpperCase(char32_t c);

}  // namespace tavrin::platform::posix
