// The text forms shared by scenarios and transcripts: words and quoted
// texts on a line, numbers in hex.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace standin {

// A text in double quotes: a quote inside is doubled, control characters
// are written \n, \r, \t or \xNN; backslashes stay as they are (paths).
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
