// What the POSIX file system and environment need of the code pages: OEM
// and ANSI text to and from the UTF-8 of Linux names and variables, and the
// case folding the system applies to names. Private to src/platform/posix.
#pragma once

#include <array>
#include <string>

namespace tavrin::platform::posix {

// The character of every byte of a single-byte page, through iconv; a byte
// the page leaves undefined stands for the control character of the same
// number, as on Windows. False when iconv does not know the page.
using PageChars = std::array<char32_t, 256>;
bool DecodePage(unsigned page, PageChars* chars);

// Each OEM byte becomes its character; a byte the page leaves undefined
// stands for the control character of the same number.
std::u32string OemToUnicode(const std::string& oem);
// Each character becomes its OEM byte, its best fit, or "?".
std::string UnicodeToOem(const std::u32string& text);

std::string OemToUtf8(const std::string& oem);
std::string Utf8ToOem(const std::string& utf8);

// The same for the ANSI page.
std::u32string AnsiToUnicode(const std::string& ansi);
std::string UnicodeToAnsi(const std::u32string& text);
std::string Utf8ToAnsi(const std::string& utf8);

// The simple upper-case mapping of the Latin, Greek and Cyrillic letters;
// every other character maps to itself.
char32_t UpperCase(char32_t c);

}  // namespace tavrin::platform::posix
