// Every byte's character in a named single-byte page, whichever pair the
// process runs with: the lower half is ASCII, the upper half the page's own
// letters and signs, and a byte the page leaves undefined stands for the
// character of its number. The same cases hold for the system (under Wine)
// and the stand-in.
#include <gtest/gtest.h>

#include <array>

#include "platform/code_page.h"

namespace tavrin::platform {
namespace {

struct ByteCase {
  unsigned page;
  unsigned char byte;
  char32_t expected;
};

const ByteCase kByteCases[] = {
    {437, 0x00, 0x0000},  {437, 0x1F, 0x001F},  {437, 0x41, 0x0041},
    {437, 0x7F, 0x007F},  {437, 0x80, 0x00C7},  {437, 0xE1, 0x00DF},
    {437, 0xFF, 0x00A0},  {866, 0x80, 0x0410},  {866, 0xAF, 0x043F},
    {866, 0xE0, 0x0440},  {866, 0xF0, 0x0401},  {1251, 0x80, 0x0402},
    {1251, 0x98, 0x0098},  // undefined
    {1251, 0xC0, 0x0410}, {1251, 0xFF, 0x044F}, {1252, 0x80, 0x20AC},
    {1252, 0x81, 0x0081},  // undefined
    {1252, 0x9F, 0x0178}, {1252, 0xE9, 0x00E9},
};

TEST(CodePageCharactersTest, EachByteIsTheCharacterOfItsPage) {
  for (const ByteCase& c : kByteCases) {
    SCOPED_TRACE(testing::Message() << "page " << c.page << " byte 0x"
                                    << std::hex << unsigned{c.byte});
    std::array<char32_t, 256> chars{};
    ASSERT_TRUE(CodePageCharacters(c.page, &chars));
    EXPECT_EQ(chars[c.byte], c.expected);
  }
}

TEST(CodePageCharactersTest, AnUnknownPageLeavesTheTableAlone) {
  std::array<char32_t, 256> untouched{};
  untouched.fill(U'x');
  std::array<char32_t, 256> chars = untouched;
  EXPECT_FALSE(CodePageCharacters(12345, &chars));
  EXPECT_EQ(chars, untouched);
}

}  // namespace
}  // namespace tavrin::platform
