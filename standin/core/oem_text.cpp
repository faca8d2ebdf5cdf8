/*
 * Converts text between one OEM code page and UTF-8 and builds the upper-case table for that page.
 * The constructor fills a byte-to-character table once; ToUtf8 reads it forwards, FromUtf8
 * searches it backwards, and the upper-case table comes from UpperCodePoint applied to each entry.
 */
#include "core/oem_text.h"

#include <map>

#include "platform/code_page.h"

namespace standin {

char32_t UpperCodePoint(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if (c < 0x80) return c;
  // 0xF7 is the division sign, which sits among the lower-case letters but has no upper case.
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
  if (c == 0xFF) return 0x178;
  if (c >= 0x100 && c <= 0x17F) {
    // Latin Extended-A pairs: even upper, odd lower, except a shifted run.
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
      // In these runs the odd code is the upper case, so 0x13A gives 0x139.
      return (c % 2 == 0) ? c - 1 : c;
    }
    // These four have no partner next to them, so the even and odd rule would give a wrong letter.
    if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    return (c % 2 == 1) ? c - 1 : c;
  }
  if (c == 0x192) return 0x191;
  // 0x3C2 is the final sigma; the code 0x20 below it is unassigned.
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
  if (c >= 0x3AC && c <= 0x3AF) {
    static const char32_t tonos[] = {0x386, 0x388, 0x389, 0x38A};
    return tonos[c - 0x3AC];
  }
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  if (c >= 0x460 && c <= 0x4FF && c % 2 == 1) return c - 1;
  return c;
}

// The lead byte tells the length and each further byte carries six bits: 0x411 becomes 0xD0 0x91.
void AppendUtf8(char32_t c, std::string* out) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xC0 | (c >> 6)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out->push_back(static_cast<char>(0xE0 | (c >> 12)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xF0 | (c >> 18)));
    out->push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

OemText::OemText(unsigned codePage) : codePage_(codePage) {
  // If the page's characters are not available, each byte stands for the code point of the same
  // value.
  if (!tavrin::platform::CodePageCharacters(codePage, &decode_)) {
    for (unsigned b = 0; b < 256; ++b) decode_[b] = static_cast<char32_t>(b);
  }
  std::map<char32_t, unsigned char> encode;
  // Counting down lets the lowest byte win when several bytes decode to the same character.
  for (unsigned b = 256; b-- > 0;)
    encode[decode_[b]] = static_cast<unsigned char>(b);
  for (unsigned b = 0; b < 256; ++b) {
    // An upper-case letter that the page lacks leaves the byte unchanged.
    const auto found = encode.find(UpperCodePoint(decode_[b]));
    upper_[b] =
        found != encode.end() ? found->second : static_cast<unsigned char>(b);
  }
}

std::string OemText::ToUtf8(const std::string& oem) const {
  std::string out;
  out.reserve(oem.size());
  for (unsigned char c : oem) AppendUtf8(decode_[c], &out);
  return out;
}

std::string OemText::FromUtf8(const std::string& utf8, bool* lossless) const {
  std::string out;
  out.reserve(utf8.size());
  bool exact = true;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char lead = static_cast<unsigned char>(utf8[i]);
    char32_t c = lead;
    std::size_t length = 1;
    if (lead >= 0xF0) {
      c = lead & 0x07;
      length = 4;
    } else if (lead >= 0xE0) {
      c = lead & 0x0F;
      length = 3;
    } else if (lead >= 0xC0) {
      c = lead & 0x1F;
      length = 2;
    }
    // A sequence cut off by the end of the string uses the bytes that are there; i then passes the
    // end and the loop stops.
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    i += length;
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
      continue;
    }
    bool found = false;
    // ASCII was copied above, so only the upper half of the page is searched.
    for (unsigned b = 0x80; b < 256 && !found; ++b) {
      if (decode_[b] == c) {
        out.push_back(static_cast<char>(b));
        found = true;
      }
    }
    if (!found) {
      // Each character yields one byte, even a lost one, and the caller learns of the loss through
      // lossless, which may be null.
      out.push_back('?');
      exact = false;
    }
  }
  if (lossless) *lossless = exact;
  return out;
}

}  // namespace standin
