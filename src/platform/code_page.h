// Conversion between the process's two single-byte code pages: OEM, in which
// the host exchanges text and the file functions run, and ANSI, in which the
// plugin works. On Windows these are the system's pages; elsewhere they are
// chosen from $TAVRIN_CODEPAGES ("866,1251") or from the locale as Wine
// chooses them (Russian: 866/1251, otherwise 437/1252). The build for the
// Linux host, whose texts are all UTF-8, has UTF-8 (65001) as both pages:
// conversions change nothing and lengths are cut at character boundaries.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/page_text.h"

namespace tavrin::platform {

// OemToCharBuffA / CharToOemBuffA: the same number of bytes out as in; a
// character without a counterpart becomes what the system makes of it.
// False when the conversion is not available (the output then holds the
// same bytes). These two are the way between the pages; the host's ToAnsi
// and ToOem are built on them. (Named so that no macro of <windows.h>, such
// as OemToAnsi, shadows them.)
bool ConvertOemToAnsi(const OemText& oem, AnsiText* ansi);
bool ConvertAnsiToOem(const AnsiText& ansi, OemText* oem);

// The code-page numbers in use (GetOEMCP, GetACP).
unsigned OemCodePage();
unsigned AnsiCodePage();

// lstrcmpiA: the ANSI texts compared without regard to case, in the
// system's collation order; negative, zero or positive.
int CompareAnsiNoCase(const std::string& a, const std::string& b);

// The Unicode character of every byte of a single-byte code page, each byte
// decoded on its own as the system decodes it (MultiByteToWideChar); a byte
// the page leaves undefined stands for the character of the same number.
// False, with *chars unchanged, when the system does not know the page.
bool CodePageCharacters(unsigned codePage, std::array<char32_t, 256>* chars);

// How many bytes of the text fit in maxBytes without cutting a character:
// maxBytes in a single-byte page, fewer where the limit falls inside a
// UTF-8 character (the build whose texts are UTF-8); the whole text when
// it fits.
std::size_t FittingLength(std::string_view text, std::size_t maxBytes);

// How many characters the text holds: its bytes in a single-byte page, its
// UTF-8 characters where texts are UTF-8.
std::size_t CharacterCount(std::string_view text);
// How many bytes the text's first `count` characters take (the whole text
// when it has fewer).
std::size_t CharactersLength(std::string_view text, std::size_t count);

}  // namespace tavrin::platform
