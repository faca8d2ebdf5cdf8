#include "core/text_format.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace standin {

std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"') {
      out += "\"\"";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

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
          if (i + 1 < line.size() && line[i + 1] == '"') {
            word.text += '"';
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        if (c == '\\' && i + 1 < line.size()) {
          const char e = line[i + 1];
          if (e == 'n' || e == 'r' || e == 't') {
            word.text += e == 'n' ? '\n' : e == 'r' ? '\r' : '\t';
            i += 2;
            continue;
          }
          if (e == 'x' && i + 3 < line.size() && HexDigit(line[i + 2]) >= 0 &&
              HexDigit(line[i + 3]) >= 0) {
            word.text += static_cast<char>(HexDigit(line[i + 2]) * 16 +
                                           HexDigit(line[i + 3]));
            i += 4;
            continue;
          }
        }
        word.text += c;
        ++i;
      }
      if (!closed) {
        *error = "unclosed quote in: " + line;
        return false;
      }
    } else {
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
  errno = 0;
  char* end = nullptr;
  const bool hex = text.find("0x") == 0 || text.find("-0x") == 0 ||
                   text.find("0X") == 0 || text.find("-0X") == 0;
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
