#include "grammar/ansi_regex_traits.h"

#include <cstdint>

#include "platform/code_page.h"

namespace tavrin::grammar {

// One bit per byte 0x80..0xFF, in four 32-bit words, low bit first.
struct AnsiPageClasses {
  unsigned codePage;
  std::uint32_t word[4];   // letters and digits
  std::uint32_t digit[4];  // decimal and superscript digits
  std::uint32_t space[4];  // the no-break space
};

namespace {

// The single-byte ANSI pages of Windows, typed as the system types them: a
// letter of any category or a digit is a word character, the superscript
// digits count as digits, the no-break space (0xA0) is white space.
const AnsiPageClasses kPages[] = {
    {874,
     {0x00000000u, 0xFFFFFFFEu, 0x000DFFFFu, 0x03FF007Fu},
     {0x00000000u, 0x00000000u, 0x00000000u, 0x03FF0000u},
     {0, 1, 0, 0}},
    {1250,
     {0xF400F400u, 0xD628842Au, 0xFF7FFFFFu, 0x7F7FFFFFu},
     {0, 0, 0, 0},
     {0, 1, 0, 0}},
    {1251,
     {0xF401F40Bu, 0xF53C852Eu, 0xFFFFFFFFu, 0xFFFFFFFFu},
     {0, 0, 0, 0},
     {0, 1, 0, 0}},
    {1252,
     {0xD4005508u, 0x062C0400u, 0xFF7FFFFFu, 0xFF7FFFFFu},
     {0x00000000u, 0x020C0000u, 0x00000000u, 0x00000000u},
     {0, 1, 0, 0}},
    {1253,
     {0x00000008u, 0xD72C0004u, 0xFFFBFFFFu, 0x7FFFFFFFu},
     {0x00000000u, 0x000C0000u, 0x00000000u, 0x00000000u},
     {0, 1, 0, 0}},
    {1254,
     {0x94001508u, 0x062C0400u, 0xFF7FFFFFu, 0xFF7FFFFFu},
     {0x00000000u, 0x020C0000u, 0x00000000u, 0x00000000u},
     {0, 1, 0, 0}},
    {1255,
     {0x00000108u, 0x022C0000u, 0x00700000u, 0x07FFFFFFu},
     {0x00000000u, 0x020C0000u, 0x00000000u, 0x00000000u},
     {0, 1, 0, 0}},
    {1256,
     {0x9501F50Au, 0x022C0400u, 0xFF7FFFFFu, 0x9A10FFFFu},
     {0x00000000u, 0x020C0000u, 0x00000000u, 0x00000000u},
     {0, 1, 0, 0}},
    {1257,
     {0x00004000u, 0x872C8500u, 0xFF7FFFFFu, 0x7F7FFFFFu},
     {0x00000000u, 0x020C0000u, 0x00000000u, 0x00000000u},
     {0, 1, 0, 0}},
    {1258,
     {0x90001108u, 0x062C0400u, 0xBF7BEFFFu, 0xBF7BEFFFu},
     {0x00000000u, 0x020C0000u, 0x00000000u, 0x00000000u},
     {0, 1, 0, 0}},
    // UTF-8 texts: every byte of a character beyond ASCII belongs to a word,
    // so a name in any script is one word.
    {65001,
     {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu},
     {0, 0, 0, 0},
     {0, 0, 0, 0}},
};

const AnsiPageClasses* FindPage(unsigned codePage) {
  for (const auto& page : kPages) {
    if (page.codePage == codePage) return &page;
  }
  return nullptr;
}

bool Bit(const std::uint32_t (&bits)[4], unsigned char c) {
  const unsigned i = c - 0x80u;
  return ((bits[i / 32] >> (i % 32)) & 1u) != 0;
}

constexpr char kAlpha[] = "alpha";

AnsiRegexTraits::char_class_type ClassOf(const AnsiRegexTraits& traits,
                                         char name) {
  return traits.lookup_classname(&name, &name + 1);
}

}  // namespace

AnsiRegexTraits::AnsiRegexTraits()
    : page_(FindPage(platform::AnsiCodePage())),
      alpha_(lookup_classname(kAlpha, kAlpha + 5)),
      digit_(ClassOf(*this, 'd')),
      space_(ClassOf(*this, 's')) {}

bool AnsiRegexTraits::isctype(char c, char_class_type classes) const {
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x80u) return boost::cpp_regex_traits<char>::isctype(c, classes);
  if (page_ == nullptr) return false;
  if ((classes & space_) != 0 && Bit(page_->space, byte)) return true;
  if ((classes & digit_) != 0 && Bit(page_->digit, byte)) return true;
  // "\w" holds the letter and the digit classes: letters are the word
  // characters that are not digits.
  return (classes & alpha_) != 0 && Bit(page_->word, byte) &&
         !Bit(page_->digit, byte);
}

}  // namespace tavrin::grammar
