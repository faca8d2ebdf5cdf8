/*
 * Converts between raw bytes and the one-line text of scenarios and transcripts. Quote writes what
 * SplitWords reads back: both ask EscapeAt, the writer to learn whether a "<" would be taken for
 * an escape and the reader to decode one, so a new escape form has to be known there first.
 * ParseNumber accepts what Hex writes. The functions share no state.
 */
#include "core/text_format.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace standin {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::size_t EscapeAt(const std::string& text, std::size_t at, char* decoded) {
  static const struct {
    const char* name;
    char character;
  } kNamed[] = {{"<lf>", '\n'}, {"<cr>", '\r'}, {"<tab>", '\t'}};
  if (text.compare(at, 1, "<") != 0) return 0;
  for (const auto& named : kNamed) {
    const std::size_t length = std::strlen(named.name);
    if (text.compare(at, length, named.name) == 0) {
      if (decoded) *decoded = named.character;
      return length;
    }
  }
  // The bound keeps text[at + 4] inside the string. "<x3C>" decodes as 3 * 16 + 12 = 60, which is
  // "<"; with one digit or three it is plain text and yields 0.
  if (at + 4 < text.size() && text[at + 1] == 'x' &&
      HexDigit(text[at + 2]) >= 0 && HexDigit(text[at + 3]) >= 0 &&
      text[at + 4] == '>') {
    if (decoded) {
      *decoded = static_cast<char>(HexDigit(text[at + 2]) * 16 +
                                   HexDigit(text[at + 3]));
    }
    return 5;
  }
  return 0;
}

std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"') {
      out += "\"\"";
    } else if (c == '\n') {
      out += "<lf>";
    } else if (c == '\r') {
      out += "<cr>";
    } else if (c == '\t') {
      out += "<tab>";
    } else if (c < 0x20 || c == 0x7F ||
               (c == '<' && EscapeAt(text, i, nullptr) != 0)) {
      // A "<" that would read back as an escape is written as one itself.
      char hex[8];
      // The text "<lf>" goes out as "<x3C>lf>" and reads back as "<lf>", since the reader
      // continues after the decoded character and never scans it again.
      std::snprintf(hex, sizeof hex, "<x%02X>", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

bool SplitWords(const std::string& line, std::vector<Word>* words,
                std::string* error) {
  words->clear();
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    Word word;
    if (line[i] == '"') {
      word.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i];
        if (c == '"') {
          // Two quotes in a row are one literal quote; only a single one ends the word.
          if (i + 1 < line.size() && line[i + 1] == '"') {
            word.text += '"';
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        char decoded = 0;
        if (const std::size_t length = EscapeAt(line, i, &decoded)) {
          word.text += decoded;
          i += length;
          continue;
        }
        word.text += c;
        ++i;
      }
      if (!closed) {
        *error = "unclosed quote in: " + line;
        return false;
      }
    } else {
      // Outside quotes nothing is decoded: a quote or "<lf>" within such a word stays as written.
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' &&
             line[i] != '\r') {
        word.text += line[i++];
      }
    }
    words->push_back(word);
  }
  return true;
}

bool ParseNumber(const std::string& text, long long* value) {
  if (text.empty()) return false;
  // strtoll reports overflow only through errno and never resets it, so an old error would reject
  // a good number.
  errno = 0;
  char* end = nullptr;
  const bool hex = text.find("0x") == 0 || text.find("-0x") == 0 ||
                   text.find("0X") == 0 || text.find("-0X") == 0;
  // The base is explicit so that a leading zero does not mean octal: "010" is 10.
  const long long v = std::strtoll(text.c_str(), &end, hex ? 16 : 10);
  if (errno != 0 || *end != '\0') return false;
  *value = v;
  return true;
}

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
  return text;
}

}  // namespace standin
