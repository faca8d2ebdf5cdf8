// Key and value names of the registry stand-in: compared as the system's
// ANSI functions compare them, that is after decoding the bytes in the ANSI
// code page and lower-casing the resulting UTF-16 units, unit by unit, the
// shorter name first when one is a prefix of the other. This is also the
// order in which sub-keys and values are enumerated.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tavrin::platform {

class NameCollation {
 public:
  // The collation of a single-byte code page; an unknown page decodes bytes
  // as Latin-1. Built once per page and kept for the life of the process.
  static const NameCollation& ForCodePage(unsigned codePage);

  // Negative, zero or positive; no allocation.
  int Compare(std::string_view a, std::string_view b) const;
  bool Equal(std::string_view a, std::string_view b) const;

  // The lower-cased UTF-16 unit of a byte.
  std::uint16_t Folded(unsigned char byte) const { return folded_[byte]; }

 private:
  explicit NameCollation(unsigned codePage);

  std::array<std::uint16_t, 256> folded_{};
};

// The lower-case form of a UTF-16 unit, for the scripts of the single-byte
// code pages (Latin, Greek, Cyrillic); other units are returned unchanged.
std::uint16_t LowerCaseUnit(std::uint16_t unit);

}  // namespace tavrin::platform
