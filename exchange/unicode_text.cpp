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

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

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
  std::stable_sort(bytes_.begin(), bytes_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
}

std::u32string SingleBytePage::Decode(const std::string& bytes) const {
  std::u32string text;
  text.reserve(bytes.size());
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
    if (found == bytes_.end() || found->first != c) return std::nullopt;
    bytes.push_back(static_cast<char>(found->second));
  }
  return bytes;
}

std::optional<std::u32string> DecodeUtf8(const std::string& bytes) {
  std::u32string text;
  text.reserve(bytes.size());
  const std::size_t n = bytes.size();
  for (std::size_t i = 0; i < n;) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t extra = 0;
    char32_t c = lead;
    char32_t minimum = 0;
    if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3, c = lead & 0x07, minimum = 0x10000;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      extra = 2, c = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      extra = 1, c = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0x80) {
      return std::nullopt;
    }
    if (n - i <= extra) return std::nullopt;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (next & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || IsSurrogate(c)) return std::nullopt;
    text.push_back(c);
    i += extra + 1;
  }
  return text;
}

std::string EncodeUtf8(const std::u32string& text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (char32_t c : text) {
    if (c < 0x80) {
      bytes.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      bytes.push_back(static_cast<char>(0xC0 | (c >> 6)));
      bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      bytes.push_back(static_cast<char>(0xE0 | (c >> 12)));
      bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      bytes.push_back(static_cast<char>(0xF0 | (c >> 18)));
      bytes.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      bytes.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return bytes;
}

std::optional<std::u32string> DecodeUtf16(const std::string& bytes) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::u32string text;
  text.reserve(bytes.size() / 2);
  auto unit = [&bytes](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(bytes[i]) |
                                 static_cast<unsigned char>(bytes[i + 1]) << 8);
  };
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    const char32_t c = unit(i);
    if (c >= 0xDC00 && c <= 0xDFFF) return std::nullopt;
    if (c < 0xD800 || c > 0xDBFF) {
      text.push_back(c);
      continue;
    }
    if (i + 2 >= bytes.size()) return std::nullopt;
    const char32_t low = unit(i + 2);
    if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
    text.push_back(0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00));
    i += 2;
  }
  return text;
}

std::string EncodeUtf16(const std::u32string& text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  auto put = [&bytes](char32_t unit) {
    bytes.push_back(static_cast<char>(unit & 0xFF));
    bytes.push_back(static_cast<char>(unit >> 8));
  };
  for (char32_t c : text) {
    if (c < 0x10000) {
      put(c);
    } else {
      put(0xD800 + ((c - 0x10000) >> 10));
      put(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return bytes;
}

}  // namespace tavrin::exchange
