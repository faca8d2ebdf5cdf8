#include "platform/posix/registry_names.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/posix/code_page_internal.h"

namespace tavrin::platform {

namespace {

// The UTF-16 unit of every byte of a code page; an unknown page decodes
// bytes as Latin-1, each byte standing for the character of its number.
std::array<std::uint16_t, 256> DecodeCodePage(unsigned codePage) {
  std::array<std::uint16_t, 256> units{};
  posix::PageChars chars{};
  const bool known = posix::DecodePage(codePage, &chars);
  for (unsigned byte = 0; byte < 256; ++byte) {
    units[byte] = static_cast<std::uint16_t>(known ? chars[byte] : byte);
  }
  return units;
}

}  // namespace

std::uint16_t LowerCaseUnit(std::uint16_t u) {
  if (u < 0x80) return (u >= 'A' && u <= 'Z') ? u + 0x20 : u;
  if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return u + 0x20;
  if (u == 0x178) return 0xFF;
  // Latin Extended-A: capital and small letters alternate, the capital on
  // the even unit except in the two stretches where it is on the odd one.
  if (u >= 0x100 && u <= 0x17F) {
    if (u == 0x130) return 'i';
    if (u == 0x138 || u == 0x149 || u == 0x17F) return u;
    const bool oddCapitals =
        (u >= 0x139 && u <= 0x148) || (u >= 0x179 && u <= 0x17E);
    return (u % 2 == (oddCapitals ? 1 : 0)) ? u + 1 : u;
  }
  if (u >= 0x391 && u <= 0x3AB && u != 0x3A2) return u + 0x20;
  if (u == 0x386) return 0x3AC;
  if (u >= 0x388 && u <= 0x38A) return u + 0x25;
  if (u == 0x38C) return 0x3CC;
  if (u == 0x38E || u == 0x38F) return u + 0x3F;
  if (u >= 0x400 && u <= 0x40F) return u + 0x50;
  if (u >= 0x410 && u <= 0x42F) return u + 0x20;
  if ((u >= 0x460 && u <= 0x481) || (u >= 0x48A && u <= 0x4BF)) return u | 1;
  return u;
}

NameCollation::NameCollation(unsigned codePage) {
  const std::array<std::uint16_t, 256> units = DecodeCodePage(codePage);
  // UTF-8 names (code page 65001) fold their ASCII letters; the bytes of
  // other characters stay as they are, so no two names become one.
  const unsigned folding = codePage == 65001 ? 0x80 : 256;
  for (unsigned byte = 0; byte < 256; ++byte) {
    folded_[byte] = byte < folding ? LowerCaseUnit(units[byte]) : byte;
  }
}

const NameCollation& NameCollation::ForCodePage(unsigned codePage) {
  static std::mutex mutex;
  static std::map<unsigned, std::unique_ptr<NameCollation>> collations;
  // The lock covers the building too, so two threads cannot build one page twice. The reference
  // outlives it, as entries are never removed.
  std::lock_guard<std::mutex> lock(mutex);
  std::unique_ptr<NameCollation>& slot = collations[codePage];
  if (!slot) slot.reset(new NameCollation(codePage));
  return *slot;
}

int NameCollation::Compare(std::string_view a, std::string_view b) const {
  const std::size_t common = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < common; ++i) {
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    const int diff = folded_[static_cast<unsigned char>(a[i])] -
                     folded_[static_cast<unsigned char>(b[i])];
    if (diff != 0) return diff;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

bool NameCollation::Equal(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (folded_[static_cast<unsigned char>(a[i])] !=
        folded_[static_cast<unsigned char>(b[i])]) {
      return false;
    }
  }
  return true;
}

}  // namespace tavrin::platform
