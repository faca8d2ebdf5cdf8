// Text in one single-byte code page (the OEM page the host works in): its
// conversion to and from UTF-8 for transcripts and scenarios, and its letter
// case folding for the host's case-insensitive comparisons.
#pragma once

#include <array>
#include <string>

namespace standin {

class OemText {
 public:
  // An unknown page behaves as plain ASCII with the upper half passed
  // through as Latin-1.
  explicit OemText(unsigned codePage);

  unsigned CodePage() const { return codePage_; }
  std::string ToUtf8(const std::string& oem) const;
  // Characters the page lacks become '?'; *lossless (if given) tells.
  std::string FromUtf8(const std::string& utf8, bool* lossless = nullptr) const;
  unsigned char Upper(unsigned char c) const { return upper_[c]; }
  const unsigned char* UpperTable() const { return upper_.data(); }

 private:
  unsigned codePage_;
  std::array<char32_t, 256> decode_{};
  std::array<unsigned char, 256> upper_{};
};

// The upper-case letter of a code point, for the scripts the OEM pages hold
// (Latin, Greek, Cyrillic); other code points are returned unchanged.
char32_t UpperCodePoint(char32_t c);

// Appends c to out in UTF-8.
void AppendUtf8(char32_t c, std::string* out);

}  // namespace standin
