// The host services as the plugin calls them: module number, placement and
// arguments as the host expects them, and the OEM/ANSI conversions.
#include "host/host_api.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host_fixture.h"
#include "platform/code_page.h"

namespace tavrin::host {
namespace {

class HostApiTest : public testing::HostTest {};

// Builds a menu row whose other fields are all zero.
far::FarMenuItem MenuItem(const char* text) {
  far::FarMenuItem item{};
  // strncpy writes no terminator when it cuts a long text; the last byte, left zero by the
  // initialisation, supplies it.
  std::strncpy(item.Text, text, sizeof item.Text - 1);
  return item;
}

TEST_F(HostApiTest, TextsComeFromTheLanguageFile) {
  EXPECT_STREQ(GetText(host::Msg::kAcceptButton).c_str(), "OK");
  EXPECT_STREQ(GetText(host::Msg::kCancelButton).c_str(), "Cancel");
  EXPECT_STREQ(GetText(host::Msg::kPanelFormat).c_str(), "Tavrin");
  host_.SetLanguage("Russian");
  // The panel format reads the same in both languages, so only the Cancel caption below proves
  // that the switch took effect.
  EXPECT_STREQ(GetText(host::Msg::kPanelFormat).c_str(), "Tavrin");
  EXPECT_STRNE(GetText(host::Msg::kCancelButton).c_str(), "Cancel");
}

TEST_F(HostApiTest, MenuIsCentredWithAutomaticHeight) {
  const far::FarMenuItem items[] = {MenuItem("one"), MenuItem("two")};
  // The list of break keys ends at the zero; the transcript shows just the two before it.
  const int breakKeys[] = {0x71, 0x2E, 0};
  // Preset to a value no call here returns, so the -1 below shows that Menu wrote it.
  int breakCode = 5;
  Answer("menu 1");
  EXPECT_EQ(
      Menu(far::FMENU_WRAPMODE | far::FMENU_AUTOHIGHLIGHT, OemText("Title"),
           OemText("Bottom"), "MenuSelect", breakKeys, &breakCode, items, 2),
      1);
  EXPECT_EQ(breakCode, -1);
  Answer("menu Del 0");
  // Del is 0x2E, the second break key, so breakCode becomes its index 1 while the return value is
  // still the selected row, 0.
  EXPECT_EQ(Menu(7, OemText(), OemText(), "", breakKeys, &breakCode, items, 2),
            0);
  EXPECT_EQ(breakCode, 1);
  Answer("menu esc");
  // A null help topic, key list and break code are all accepted. The transcript tells the null
  // topic from the empty one of the previous call.
  EXPECT_EQ(Menu(7, OemText(), OemText(), nullptr, nullptr, nullptr, items, 2),
            -1);
  EXPECT_EQ(
      Transcript(),
      "Menu flags=6 title=\"Title\" bottom=\"Bottom\" help=\"MenuSelect\" "
      "breakkeys=0x71,0x2E\n"
      "  \"one\"\n  \"two\"\n  -> 1\n"
      "Menu flags=7 title=\"\" bottom=\"\" help=\"\" breakkeys=0x71,0x2E\n"
      "  \"one\"\n  \"two\"\n  -> break 1 (Del) row 0\n"
      "Menu flags=7 title=\"\" bottom=\"\" help=null breakkeys=none\n"
      "  \"one\"\n  \"two\"\n  -> esc\n");
}

TEST_F(HostApiTest, DialogIsCentredWithTheGivenSize) {
  far::FarDialogItem items[2] = {};
  items[0].Type = far::DI_EDIT;
  items[0].X1 = 3;
  items[0].Y1 = 3;
  items[0].X2 = 68;
  items[1].Type = far::DI_BUTTON;
  std::strcpy(items[1].Data, "OK");
  Answer("dialog 1 text 0 \"typed\"");
  // The return value is the index of the item that closed the dialog, here the button at 1.
  EXPECT_EQ(Dialog(72, 8, "DialogExecuteCommand", items, 2), 1);
  // The typed text lands in the caller's own array, so the items must outlive the call and be read
  // after it.
  EXPECT_STREQ(items[0].Data, "typed");
  Answer("dialog esc");
  EXPECT_EQ(Dialog(52, 15, nullptr, items, 2), -1);
  const std::string transcript = Transcript();
  // Position 0 means that the transcript begins with this call.
  EXPECT_EQ(
      transcript.find("Dialog 72x8 help=\"DialogExecuteCommand\" items=2\n"),
      0u)
      << transcript;
  EXPECT_NE(transcript.find("Dialog 52x15 help=null items=2\n"),
            std::string::npos)
      << transcript;
}

TEST_F(HostApiTest, MessageHasNoHelpTopic) {
  const OemChars lines[] = {OemChars("Title"), OemChars("Text"),
                            OemChars("&Yes"), OemChars("&No")};
  Answer("message 1");
  // Of the four lines the last two are buttons, which leaves a title and one text line. The answer
  // counts buttons from zero, so 1 is "&No".
  EXPECT_EQ(Message(far::FMSG_WARNING, lines, 4, 2), 1);
  EXPECT_EQ(Transcript(),
            "Message flags=0x1 help=null buttons=2\n"
            "  \"Title\"\n  \"Text\"\n  button \"&Yes\"\n  button \"&No\"\n"
            "  -> 1\n");
}

TEST_F(HostApiTest, CmpNameFollowsTheHostsMasks) {
  // "[c-ft]" is the range c to f plus t: "tips.txt" matches and "readme.txt" does not. The last
  // two rows differ only in skipPath, which decides whether the directory takes part in the match.
  const struct {
    const char* pattern;
    const char* name;
    bool skipPath;
    bool matches;
  } cases[] = {
      {"f*.ex?", "ftp.exe", false, true},
      {"f*.ex?", "FC.EXE", false, true},
      {"*co*", "edit.com", false, true},
      {"[c-ft]*.txt", "tips.txt", false, true},
      {"[c-ft]*.txt", "readme.txt", false, false},
      {"ftp.exe", "C:\\Far\\ftp.exe", true, true},
      {"ftp.exe", "C:\\Far\\ftp.exe", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " " + c.name);
    EXPECT_EQ(CmpName(OemText(c.pattern), OemText(c.name), c.skipPath),
              c.matches);
  }
}

TEST_F(HostApiTest, SameOemNameIgnoresLetterCaseAndNothingElse) {
  struct Case {
    std::string a, b;
    bool same;
  };
  // Mask characters count as plain text here: "a*b" equals "A*B" but not "axxb", and "[ab]" does
  // not equal "a".
  std::vector<Case> cases = {
      {"docs", "DOCS", true}, {"Docs", "docs", true},   {"docs", "doc", false},
      {"doc", "docs", false}, {"ab", "ba", false},      {"a.", "a", false},
      {"", "", true},         {"a*b", "A*B", true},     {"a*b", "axxb", false},
      {"a?", "A?", true},     {"a?", "ab", false},      {"[ab]", "[AB]", true},
      {"[ab]", "a", false},   {"[a-c]", "[A-C]", true}, {"[a-c]x", "bx", false},
      {"a,b", "A,B", true},   {"a]", "A]", true},
  };
  // Letters beyond ASCII in the OEM page of this run.
  if (platform::OemCodePage() == 437) {
    cases.push_back({"caf\x82", "CAF\x90", true});  // e acute
    cases.push_back({"\x84", "\x8E", true});        // a diaeresis
    cases.push_back({"\x8A", "\x9A", false});       // e grave, U diaeresis
  } else if (platform::OemCodePage() == 866) {
    cases.push_back({"\xA4\xAE\xAA", "\x84\x8E\x8A", true});  // dok
    cases.push_back({"\xF1", "\xF0", true});                  // yo
    cases.push_back({"\x80", "\x90", false});                 // A, Er
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " " + c.b);
    EXPECT_EQ(SameOemName(OemText(c.a), OemText(c.b)), c.same);
    // The swapped call checks that the order of the names makes no difference.
    EXPECT_EQ(SameOemName(OemText(c.b), OemText(c.a)), c.same);
  }
  // The explicit length 3 keeps the zero byte inside the text. The names differ only after it, so
  // a comparison that stopped at the zero would wrongly call them equal.
  EXPECT_FALSE(SameOemName(OemText(std::string("a\0b", 3)),
                           OemText(std::string("a\0c", 3))));
  EXPECT_TRUE(SameOemName(OemText(std::string("a\0b", 3)),
                          OemText(std::string("a\0b", 3))));
}

TEST_F(HostApiTest, ControlAndAdvControlReachTheHost) {
  far::PanelInfo info{};
  EXPECT_EQ(Control(far::InvalidHandle(), far::FCTL_GETPANELINFO, &info), 1);
  EXPECT_EQ(Control(far::InvalidHandle(), far::FCTL_REDRAWPANEL, nullptr), 1);
  EXPECT_EQ(Transcript(),
            "Control(active, GETPANELINFO) -> 1\n"
            "Control(active, REDRAWPANEL, null) -> 1\n");
  // The running host is of the 1.7x generation.
  const auto version =
      static_cast<far::DWORD>(AdvControl(far::ACTL_GETFARVERSION, nullptr));
  // The low byte holds the minor version and the next byte the major one: 1.70 is 0x0146, giving 1
  // and 0x46, which is 70.
  EXPECT_EQ((version >> 8) & 0xFF, 1u);
  EXPECT_GE(version & 0xFF, 70u);
}

// Before the host has handed its services over, nothing is called through
// a null pointer: the callers answer as if the user had cancelled.
TEST_F(HostApiTest, WithoutServicesNothingIsCalled) {
  // Replaces the services that SetUp installed with an empty structure, so every function pointer
  // in it is null.
  InitHostApi(far::PluginStartupInfo{});
  const far::FarMenuItem items[] = {MenuItem("one")};
  int breakCode = 3;
  EXPECT_STREQ(GetText(host::Msg::kDiskMenuEntry).c_str(), "");
  EXPECT_EQ(Menu(7, OemText(), OemText(), "", nullptr, &breakCode, items, 1),
            -1);
  // The break code is reset even though no menu was shown, so a caller cannot mistake the old 3
  // for a pressed key.
  EXPECT_EQ(breakCode, -1);
  const OemChars lines[] = {OemChars("Title"), OemChars("Text")};
  EXPECT_EQ(Message(far::FMSG_MB_OKCANCEL, lines, 2, 0), -1);
  EXPECT_EQ(MessageText(far::FMSG_MB_OKCANCEL, OemChars("Title\nText"), 0), -1);
  EXPECT_EQ(Dialog(72, 8, nullptr, nullptr, 0), -1);
  // Control and AdvControl answer 0 here, unlike the -1 of the menu, message and dialog calls.
  EXPECT_EQ(Control(far::InvalidHandle(), far::FCTL_REDRAWPANEL, nullptr), 0);
  EXPECT_FALSE(CmpName(OemText("*"), OemText("x")));
  // Even identical names compare as different without the services, so false does not prove that
  // two names differ.
  EXPECT_FALSE(SameOemName(OemText("x"), OemText("x")));
  EXPECT_EQ(AdvControl(far::ACTL_GETFARVERSION, nullptr), 0);
  EXPECT_EQ(HostInfo().FSF, nullptr);
  EXPECT_EQ(Transcript(), "");
}

// Pairs of the same letter in the ANSI and the OEM page of this run.
struct Letter {
  unsigned char ansi;
  unsigned char oem;
};

TEST(CodePageTest, ConversionsRoundTripInThePagesOfThisRun) {
  const unsigned oem = platform::OemCodePage();
  const unsigned ansi = platform::AnsiCodePage();
  std::string ansiText;
  std::string oemText;
  if (oem == 866 && ansi == 1251) {
    // А-Я and а-я, then Ё and ё.
    for (int i = 0; i < 32; ++i) {
      ansiText += static_cast<char>(0xC0 + i);
      oemText += static_cast<char>(0x80 + i);
    }
    for (int i = 0; i < 32; ++i) {
      ansiText += static_cast<char>(0xE0 + i);
      // In page 866 the small letters lie in two blocks: i = 15 gives 0xAF and i = 16 jumps to
      // 0xE0. In page 1251 they are contiguous.
      oemText += static_cast<char>(i < 16 ? 0xA0 + i : 0xE0 + i - 16);
    }
    ansiText += "\xA8\xB8";
    oemText += "\xF0\xF1";
  } else if (oem == 437 && ansi == 1252) {
    ansiText = "\xE9\xC4\xFC\xE7\xF1\xC5";  // é Ä ü ç ñ Å
    oemText = "\x82\x8E\x81\x87\xA4\x8F";
  } else {
    // GTEST_SKIP returns from the test, so the checks below run only with letters filled in.
    GTEST_SKIP() << "no letters known for OEM " << oem << " / ANSI " << ansi;
  }
  const std::string plain = "C:\\Work dir\\a-b_c.txt 123";
  EXPECT_EQ(ToOem(AnsiText(plain + ansiText)), OemText(plain + oemText));
  EXPECT_EQ(ToAnsi(OemText(plain + oemText)), AnsiText(plain + ansiText));
  // The round trip is lossless because each of these letters exists in both pages.
  EXPECT_EQ(ToAnsi(ToOem(AnsiText(ansiText))), AnsiText(ansiText));
  EXPECT_EQ(ToOem(AnsiText()), OemText());
  EXPECT_EQ(ToAnsi(OemText()), AnsiText());
}

TEST(CodePageTest, ExactConversionRefusesWhatTheOemPageLacks) {
  struct Case {
    std::string ansi;
    bool converts;
  };
  std::vector<Case> cases = {{"", true}, {"C:\\Work dir\\a-b_c.txt ?*", true}};
  if (platform::AnsiCodePage() == 1252 && platform::OemCodePage() == 437) {
    cases.push_back({"caf\xE9 \xC4\xFC\xE7\xF1\xC5", true});
    cases.push_back({"\x80", false});   // euro sign
    cases.push_back({"a\xC2", false});  // A circumflex, written as A
    cases.push_back({"\x8A", false});   // S caron, written as S
  } else if (platform::AnsiCodePage() == 1251 &&
             platform::OemCodePage() == 866) {
    cases.push_back({"\xE4\xEE\xEA \xC4\xCE\xCA \xA8\xB8", true});
    cases.push_back({"\x88", false});   // euro sign
    cases.push_back({"a\x80", false});  // Dje
    cases.push_back({"\xA5x", false});  // Ghe with upturn
  } else {
    // With other page pairs the skip also drops the two plain ASCII cases above.
    GTEST_SKIP() << "no texts known for ANSI " << platform::AnsiCodePage();
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ansi);
    // A recognisable start value shows that a refused conversion leaves the output as it was.
    OemText oem("untouched");
    EXPECT_EQ(ToOemExact(AnsiText(c.ansi), &oem), c.converts);
    // Where the exact conversion succeeds, it must give the same bytes as ToOem.
    EXPECT_EQ(oem, c.converts ? ToOem(AnsiText(c.ansi)) : OemText("untouched"));
  }
}

}  // namespace
}  // namespace tavrin::host
