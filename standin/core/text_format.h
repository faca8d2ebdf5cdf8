// The text forms shared by scenarios and transcripts: words and quoted
// texts on a line, numbers in hex.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace standin {

// Escapes inside quoted texts are written in angle brackets, which no
// Windows path holds, so a path such as "C:\tmp\new" is always itself:
// <lf>, <cr> and <tab> stand for those characters, <xNN> for the byte of
// two hex digits. The length of the escape that starts at text[at], its
// character in *decoded (when not null); 0 when none starts there.
std::size_t EscapeAt(const std::string& text, std::size_t at, char* decoded);

// A text in double quotes: a quote inside is doubled, control characters
// are written as escapes, and so is a "<" that would read as one;
// backslashes stay as they are (paths).
std::string Quote(const std::string& text);

struct Word {
  std::string text;     // unquoted
  bool quoted = false;  // it was written in quotes
};

// Splits a line into words: runs of non-blanks, or quoted texts as Quote
// writes them. False, with *error set, on an unclosed quote.
bool SplitWords(const std::string& line, std::vector<Word>* words,
                std::string* error);

// Parses a decimal or 0x-prefixed number, optionally negative.
bool ParseNumber(const std::string& text, long long* value);

std::string Hex(std::uint32_t value);

}  // namespace standin
