// Registry files read and written as the registry editor reads and writes
// them, and refused with the line when they are not sound.
#include <gtest/gtest.h>

#include <string>

#include "platform/code_page.h"
#include "platform/registry.h"
#include "reg_file.h"
#include "unicode_text.h"

namespace tavrin::exchange {
namespace {

// Runs registry file text through ParseRegFile into a RegFile of keys and values, and back through
// RenderRegFile, for both the ANSI format and the UTF-16 one of version 5. The tests check the
// parsed data, then that a read and a write give the same bytes, then that a broken file is
// refused with its line and leaves no keys. UTF-16 input gets its FF FE byte order mark here,
// ahead of the encoded text.
std::string Utf16File(const std::u32string& text) {
  return "\xFF\xFE" + EncodeUtf16(text);
}

// A refused file is reported with EXPECT, because a fatal assertion can't be used in a function
// that returns a value. The test then goes on with whatever the file holds, so callers check sizes
// or use at() before they index.
RegFile Parsed(const std::string& bytes) {
  RegFile file;
  RegFileError error;
  EXPECT_TRUE(ParseRegFile(bytes, &file, &error))
      << error.line << ": " << error.message;
  return file;
}

TEST(RegFileTest, ReadsEveryKindOfLineOfAnAnsiFile) {
  const RegFile file = Parsed(
      "REGEDIT4\r\n\r\n"
      "; a comment\r\n"
      "[HKEY_CURRENT_USER\\Software\\T]\r\n"
      "@=\"default\"\r\n"
      "\"path\"=\"C:\\\\a \\\"b\\\"\"\r\n"
      "\"n\"=dword:0000002a\r\n"
      "\"bin\"=hex:01,02,\\\r\n"
      "  03\r\n"
      "\"ex\"=hex(2):25,54,25,00\r\n"
      "\"odd\"=hex(b):ff\r\n"
      "\"gone\"=-\r\n"
      "\r\n"
      "[-HKEY_CURRENT_USER\\Software\\Old]\r\n");
  EXPECT_EQ(file.format, RegFormat::Regedit4);
  ASSERT_EQ(file.keys.size(), 2u);
  const RegFileKey& key = file.keys[0];
  EXPECT_EQ(key.path, "HKEY_CURRENT_USER\\Software\\T");
  EXPECT_EQ(key.line, 4);
  ASSERT_EQ(key.values.size(), 7u);
  // The "@" line sets the key's default value, which is held under an empty name.
  EXPECT_EQ(key.values[0].name, "");
  EXPECT_EQ(key.values[0].data, std::string("default\0", 8));
  // Escapes are undone and the closing zero is added: C:\a "b" is 8 characters, 9 with the zero.
  EXPECT_EQ(key.values[1].data, std::string("C:\\a \"b\"\0", 9));
  EXPECT_EQ(key.values[2].type, platform::kRegDword);
  // A dword is kept as its four bytes, lowest first, so 0000002a starts with 2a.
  EXPECT_EQ(key.values[2].data, std::string("\x2a\0\0\0", 4));
  EXPECT_EQ(key.values[3].type, platform::kRegBinary);
  EXPECT_EQ(key.values[3].data, "\x01\x02\x03");
  EXPECT_EQ(key.values[4].type, platform::kRegExpandSz);
  EXPECT_EQ(key.values[4].data, std::string("%T%\0", 4));
  // The number in hex(...) is itself hexadecimal: hex(b) is type 11, kept although it has no name
  // here.
  EXPECT_EQ(key.values[5].type, 0xBu);
  EXPECT_EQ(key.values[5].data, "\xFF");
  // A value to delete stays in the list with its flag set, which is why seven values are counted
  // above.
  EXPECT_TRUE(key.values[6].remove);
  EXPECT_TRUE(file.keys[1].remove);
  // Lines are counted as they stand in the file, so the continuation of "bin" and the blank lines
  // count too.
  EXPECT_EQ(file.keys[1].line, 14);
}

TEST(RegFileTest, VersionFiveTextDataIsUtf16AndBecomesAnsi) {
  const RegFile file =
      Parsed(Utf16File(U"Windows Registry Editor Version 5.00\r\n\r\n"
                       U"[HKEY_CURRENT_USER\\T]\r\n"
                       U"\"ex\"=hex(2):25,00,54,00,25,00,00,00\r\n"
                       U"\"bin\"=hex:25,00\r\n"));
  EXPECT_EQ(file.format, RegFormat::Version5);
  ASSERT_EQ(file.keys.at(0).values.size(), 2u);
  EXPECT_EQ(file.keys[0].values[0].data, std::string("%T%\0", 4));
  // Only text types are converted. The same bytes 25,00 under plain hex are binary and keep both
  // bytes, while the eight bytes of "ex" shrink to four.
  EXPECT_EQ(file.keys[0].values[1].data, std::string("%\0", 2));
}

// What the registry editor writes comes back from a read and a write
// unchanged, in either format, long hex lists broken where it breaks them.
TEST(RegFileTest, WritesWhatItReadsByteForByte) {
  const std::u32string text =
      U"[HKEY_CURRENT_USER\\Software\\Far\\Plugins\\Tavrin]\r\n"
      U"\"n\"=dword:00000001\r\n"
      U"\"prefix\"=\"cd:cc:\"\r\n"
      U"\r\n"
      U"[HKEY_CURRENT_USER\\Software\\Far\\Plugins\\Tavrin\\keys]\r\n"
      U"@=\"\"\r\n"
      U"\"b\"=hex:01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,"
      U"15,16,17,\\\r\n"
      U"  18,19,1a,1b,1c,1d,1e,1f,20\r\n"
      U"\"docs\"=\"Z:\\\\home\\\\docs|Z:\\\\tmp\"\r\n"
      U"\"lf\"=hex(1):";
  const std::u32string tail = U"\r\n\r\n";
  // A text with a line feed is written as hex(1), not in quotes. Its bytes depend on the format,
  // one per character here and two in the wide form, so they are kept apart from the shared text.
  const std::u32string ansiLf = U"61,0a,62,00";
  const std::u32string wideLf = U"61,00,0a,00,62,00,00,00";
  const std::string ansi = *SingleBytePage::Ansi().Encode(U"REGEDIT4\r\n\r\n" +
                                                          text + ansiLf + tail);
  const std::string wide = Utf16File(
      U"Windows Registry Editor Version 5.00\r\n\r\n" + text + wideLf + tail);
  for (const std::string& bytes : {ansi, wide}) {
    EXPECT_EQ(RenderRegFile(Parsed(bytes)), bytes);
  }
}

TEST(RegFileTest, ANameOrTextWithCyrillicTravelsInBothFormats) {
  if (platform::AnsiCodePage() != 1251)
    GTEST_SKIP() << "needs the Russian ANSI page";
  RegFile file;
  file.keys.push_back({"HKEY_CURRENT_USER\\\xE4\xEE\xEA", false, {}, 0});
  file.keys[0].values.push_back({"\xE8\xEC\xFF", false, platform::kRegSz,
                                 std::string("\xEF\xF3\xF2\xFC\0", 5), 0});
  for (RegFormat format : {RegFormat::Regedit4, RegFormat::Version5}) {
    file.format = format;
    const RegFile back = Parsed(RenderRegFile(file));
    ASSERT_EQ(back.keys.size(), 1u);
    EXPECT_EQ(back.keys[0].path, file.keys[0].path);
    EXPECT_EQ(back.keys[0].values.at(0).name, file.keys[0].values[0].name);
    EXPECT_EQ(back.keys[0].values[0].data, file.keys[0].values[0].data);
  }
  // The loop leaves the format at Version5, so this renders the UTF-16 form. It shows that the
  // ANSI bytes really become Unicode letters, which the round trip alone would not prove.
  EXPECT_NE(RenderRegFile(file).find(EncodeUtf16(U"[HKEY_CURRENT_USER\\док]")),
            std::string::npos);
}

struct BadFile {
  const char* what;
  std::string bytes;
  // 0 where the fault belongs to the file as a whole, as with a stray odd byte after UTF-16 text.
  int line;
};

TEST(RegFileTest, RefusesBrokenFilesNamingTheLine) {
  const std::string head = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\T]\r\n";
  const BadFile cases[] = {
      {"no header", "[HKEY_CURRENT_USER\\T]\r\n", 1},
      {"another tool's file", "[DirMenu]\r\nmenu1=x\r\n", 1},
      {"a value before a key", "REGEDIT4\r\n\"a\"=\"b\"\r\n", 2},
      {"an unclosed text", head + "\"a\"=\"b\r\n", 4},
      {"an unclosed name", head + "\"a=\"b\"\r\n", 4},
      {"a key without its bracket", head + "[HKEY_CURRENT_USER\\U\r\n", 4},
      {"a continuation cut by the end", head + "\"a\"=hex:01,\\\r\n", 4},
      {"a bad hex byte", head + "\"a\"=hex:1,02\r\n", 4},
      {"a dword too long", head + "\"a\"=dword:123456789\r\n", 4},
      {"an unknown type", head + "\"a\"=text:abc\r\n", 4},
      {"an unknown escape", head + "\"a\"=\"\\q\"\r\n", 4},
      {"a stray line", head + "\"a\"=\"b\"\r\nrubbish\r\n", 5},
      {"a value below a deleted key",
       "REGEDIT4\r\n[-HKEY_CURRENT_USER\\T]\r\n\"a\"=\"b\"\r\n", 3},
      {"odd UTF-16",
       "\xFF\xFE" + EncodeUtf16(U"Windows Registry Editor Version 5.00\r\n") +
           "x",
       0},
      {"UTF-16 text data of odd length",
       Utf16File(U"Windows Registry Editor Version "
                 U"5.00\r\n[HKEY_CURRENT_USER\\T]\r\n\"a\"=hex(2):41\r\n"),
       3},
  };
  for (const BadFile& bad : cases) {
    RegFile file;
    RegFileError error;
    EXPECT_FALSE(ParseRegFile(bad.bytes, &file, &error)) << bad.what;
    EXPECT_EQ(error.line, bad.line) << bad.what << ": " << error.message;
    EXPECT_FALSE(error.message.empty()) << bad.what;
    // Keys read before the fault must not be left behind: most cases begin with a sound key, and a
    // caller must not get half a file.
    EXPECT_TRUE(file.keys.empty()) << bad.what;
  }
}

}  // namespace
}  // namespace tavrin::exchange
