/*
 * Converts text between a single-byte code page and Unicode through two tables: decoding indexes
 * one by byte, encoding binary-searches the other by character. The constructor fills both and
 * sorts the second, which the search relies on. The ANSI and OEM pages are each built on first use
 * and then shared.
 */
#include "unicode_text.h"

#include <algorithm>

#include "platform/code_page.h"

namespace tavrin::exchange {

namespace {

std::array<char32_t, 256> PageCharacters(unsigned codePage) {
  std::array<char32_t, 256> chars{};
  if (!platform::CodePageCharacters(codePage, &chars)) {
    // A page the system does not know reads as Latin-1, byte for character.
    for (unsigned b = 0; b < 256; ++b) chars[b] = b;
  }
  return chars;
}

}  // namespace

const SingleBytePage& SingleBytePage::Ansi() {
  static const SingleBytePage page(PageCharacters(platform::AnsiCodePage()));
  return page;
}

const SingleBytePage& SingleBytePage::Oem() {
  static const SingleBytePage page(PageCharacters(platform::OemCodePage()));
  return page;
}

SingleBytePage::SingleBytePage(const std::array<char32_t, 256>& chars)
    : chars_(chars) {
  for (unsigned b = 0; b < 256; ++b) {
    bytes_[b] = {chars[b], static_cast<unsigned char>(b)};
  }
  // Stable, so that of two bytes with one character the lower one is taken.
  std::stable_sort(
      bytes_.begin(), bytes_.end(),
      [](const auto& a, const auto& b) { return a.first < b.first; });
}

std::u32string SingleBytePage::Decode(const std::string& bytes) const {
  std::u32string text;
  text.reserve(bytes.size());
  // Where char is signed, a byte such as 0xE9 would be a negative index without the cast; with it
  // the index is 233.
  for (char b : bytes) text.push_back(chars_[static_cast<unsigned char>(b)]);
  return text;
}

std::optional<std::string> SingleBytePage::Encode(
    const std::u32string& text) const {
  std::string bytes;
  bytes.reserve(text.size());
  for (char32_t c : text) {
    const auto found = std::lower_bound(
        bytes_.begin(), bytes_.end(), c,
        [](const auto& entry, char32_t value) { return entry.first < value; });
    // The search stops at the first entry not below c, perhaps a different character, hence the
    // equality test. One unmatched character refuses the whole text; an empty text encodes to an
    // empty string.
    if (found == bytes_.end() || found->first != c) return std::nullopt;
    bytes.push_back(static_cast<char>(found->second));
  }
  return bytes;
}

}  // namespace tavrin::exchange
