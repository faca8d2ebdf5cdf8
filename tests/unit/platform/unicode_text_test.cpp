// UTF-8 and UTF-16LE read and written, the same on every platform: strict
// reading refuses what is not well-formed, replacing reading marks each bad
// byte with U+FFFD.
#include <gtest/gtest.h>

#include <string>

#include "platform/unicode_text.h"

namespace tavrin::platform {
namespace {

TEST(UnicodeTextTest, Utf8ReadsEveryLengthOfSequenceAndRefusesBadOnes) {
  // The characters take 1, 2, 2, 3 and 4 bytes, 12 in all, so each length of sequence is covered.
  const std::u32string all = U"a\u00e9\u0434\u4e2d\U0001F600";
  EXPECT_EQ(EncodeUtf8(all), "a\xC3\xA9\xD0\xB4\xE4\xB8\xAD\xF0\x9F\x98\x80");
  EXPECT_EQ(DecodeUtf8(EncodeUtf8(all)), all);
  // The replaced text has one U+FFFD for each bad byte, not one for each sequence: the surrogate's
  // three bytes give three. The first literal is split because "b" would otherwise be read as
  // another hex digit of \x80.
  struct Bad {
    const char* what;
    std::string bytes;
    std::u32string replaced;
  } cases[] = {
      {"a lone continuation",
       "a\x80"
       "b",
       U"a\uFFFDb"},
      {"an overlong form", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"a surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"a cut sequence", "x\xE4\xB8", U"x\uFFFD\uFFFD"},
      {"a lead byte no sequence has", "\xFF", U"\uFFFD"},
  };
  for (const Bad& bad : cases) {
    EXPECT_FALSE(DecodeUtf8(bad.bytes)) << bad.what;
    EXPECT_EQ(DecodeUtf8Replacing(bad.bytes), bad.replaced) << bad.what;
  }
  // A surrogate is no character UTF-8 can hold, so it is written as U+FFFD.
  EXPECT_EQ(EncodeUtf8(std::u32string(1, 0xD800)), "\xEF\xBF\xBD");
}

TEST(UnicodeTextTest, Utf16PairsSurrogatesAndRefusesLoneOnes) {
  const std::u32string text = U"A\u0434\U0001F600";
  // The length is given because the text holds NULs. U+1F600 less 0x10000 is 0xF600; its upper ten
  // bits give D83D and its lower ten DE00, each stored low byte first.
  const std::string bytes("A\0\x34\x04\x3D\xD8\x00\xDE", 8);
  EXPECT_EQ(EncodeUtf16(text), bytes);
  EXPECT_EQ(DecodeUtf16(bytes), text);
  EXPECT_FALSE(DecodeUtf16(std::string("A\0B", 3))) << "an odd byte count";
  // The unit after D83D is "A", which is no low surrogate.
  EXPECT_FALSE(
      DecodeUtf16(std::string("\x3D\xD8"
                              "A\0",
                              4)))
      << "a high surrogate alone";
  EXPECT_FALSE(DecodeUtf16(std::string("\x00\xDE", 2)))
      << "a low surrogate alone";
}

}  // namespace
}  // namespace tavrin::platform
