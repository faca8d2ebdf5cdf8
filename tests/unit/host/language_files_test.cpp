// The language and help files beside the module: every message in both
// languages, formats that agree, the Russian texts in CP866, hot keys that
// do not collide, and help topics whose links all lead somewhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/language.h"
#include "host/messages.h"

namespace tavrin::host {
namespace {

// The messages a file holds, as its sizes are counted.
constexpr std::size_t kFileMessages = kMessageCount;

// Every message the module names, with its name for the failure messages.
struct NamedMessage {
  const char* name;
  Msg message;
};
const NamedMessage kNamedMessages[] = {
#define TAVRIN_NAMED_MESSAGE(name, number) {#name, Msg::name},
    TAVRIN_MESSAGES(TAVRIN_NAMED_MESSAGE)
#undef TAVRIN_NAMED_MESSAGE
};

std::size_t Number(Msg message) { return static_cast<std::size_t>(message); }

standin::LanguageFile Load(const std::string& language) {
  standin::LanguageFile file;
  std::string error;
  EXPECT_TRUE(standin::LoadLanguage(TAVRIN_PLUGIN_DIR, language, &file, &error))
      << error;
  EXPECT_EQ(file.language, language) << file.path;
  return file;
}

std::string ReadFile(const std::string& name) {
  std::ifstream in(std::string(TAVRIN_PLUGIN_DIR) + "/" + name,
                   std::ios::binary);
  EXPECT_TRUE(in) << name;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The '%' directives of a text, in order.
std::string Directives(const std::string& text) {
  std::string out;
  for (std::size_t at = text.find('%'); at != std::string::npos;
       at = text.find('%', at + 2)) {
    out += text.substr(at, 2);
  }
  return out;
}

// Upper case in ASCII and in the Cyrillic letters of CP866.
unsigned char FoldOem(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  if (c >= 0xA0 && c <= 0xAF) return static_cast<unsigned char>(c - 0x20);
  if (c >= 0xE0 && c <= 0xEF) return static_cast<unsigned char>(c - 0x50);
  if (c == 0xF1) return 0xF0;
  return c;
}

// The files and the module's names agree: every named message is in both
// files, the files hold as many messages as each other, and every message
// they hold has a name, so none is read by a number of its own.
TEST(LanguageFilesTest,
     EveryMessageOfTheFilesHasItsNameAndEveryNameItsMessage) {
  const standin::LanguageFile english = Load("English");
  const standin::LanguageFile russian = Load("Russian");
  EXPECT_EQ(english.messages.size(), russian.messages.size());
  std::set<std::size_t> named;
  for (const NamedMessage& entry : kNamedMessages) {
    SCOPED_TRACE(entry.name);
    const std::size_t number = Number(entry.message);
    named.insert(number);
    EXPECT_LT(number, english.messages.size()) << english.path;
    EXPECT_LT(number, russian.messages.size()) << russian.path;
  }
  for (const standin::LanguageFile* file : {&english, &russian}) {
    for (std::size_t number = 0; number < file->messages.size(); ++number) {
      EXPECT_EQ(named.count(number), 1u)
          << file->path << ": message " << number << " \""
          << file->messages[number] << "\" has no name";
    }
  }
}

TEST(LanguageFilesTest, BothLanguagesHoldEveryMessage) {
  const standin::LanguageFile english = Load("English");
  const standin::LanguageFile russian = Load("Russian");
  ASSERT_EQ(english.messages.size(), kFileMessages);
  ASSERT_EQ(russian.messages.size(), kFileMessages);
  // wsprintf formats take the one text they are given; no other message
  // holds a directive.
  const std::set<std::size_t> formats = {
      Number(Msg::kMoveCatalogPrompt), Number(Msg::kCopyCatalogPrompt),
      Number(Msg::kMoveShortcutPrompt), Number(Msg::kCopyShortcutPrompt),
      Number(Msg::kCatalogNamePrompt)};
  for (std::size_t id = 0; id < kFileMessages; ++id) {
    SCOPED_TRACE("message " + std::to_string(id) + ": " + english.messages[id]);
    const std::string expected = formats.count(id) != 0 ? "%s" : "";
    EXPECT_EQ(Directives(english.messages[id]), expected);
    EXPECT_EQ(Directives(russian.messages[id]), expected);
    // No text of ours quotes anything: a quote inside a message means two
    // lines of the file ran into one.
    EXPECT_EQ(english.messages[id].find('"'), std::string::npos);
    EXPECT_EQ(russian.messages[id].find('"'), std::string::npos);
  }
  // The view-mode question is one text: its title, then its line.
  for (const standin::LanguageFile* file : {&english, &russian}) {
    const std::string& text = file->messages[Number(Msg::kSaveViewMode)];
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << file->path;
  }
}

TEST(LanguageFilesTest, RussianTextsAreInCp866) {
  const standin::LanguageFile russian = Load("Russian");
  ASSERT_EQ(russian.messages.size(), kFileMessages);
  EXPECT_EQ(russian.messages[Number(Msg::kCancelButton)],
            "\x8E\xE2\xAC\xA5\xAD\xA0");  // Отмена
  EXPECT_EQ(russian.messages[Number(Msg::kColumnName)],
            "\x88\xAC\xEF");  // Имя
  const std::string file = ReadFile("Tavrin_rus.lng");
  EXPECT_EQ(
      file.rfind(".Language=Russian,Russian (\x90\xE3\xE1\xE1\xAA\xA8\xA9)", 0),
      0u);
}

// The items that appear together in one dialog or message: their hot keys
// (the letter after '&') must differ.
TEST(LanguageFilesTest, HotKeysOfOneWindowDiffer) {
  const std::vector<std::vector<Msg>> windows = {
      {Msg::kCatalogPanelEntry, Msg::kApplyCommandEntry},  // plugin menu
      {Msg::kConfigPrefixes, Msg::kConfigShowInPluginsMenu,
       Msg::kConfigShowInDiskMenu, Msg::kConfigTemporaryAsHidden,
       Msg::kConfigAlwaysShowMatches, Msg::kConfigConfirmOverwrite,
       Msg::kConfigConfirmDeleteShortcut, Msg::kConfigConfirmDeleteCatalog,
       Msg::kConfigConfirmImplicitCreation, Msg::kConfigConfirmImplicitDeletion,
       Msg::kConfigConfirmGoToNearest, Msg::kConfigUseHistory,
       Msg::kConfigSkipInStartMenu},  // settings
      {Msg::kDeleteButton, Msg::kDeleteAllButton, Msg::kSkipButton,
       Msg::kCancelButton},                         // delete prompts
      {Msg::kOverwriteButton, Msg::kCancelButton},  // overwrite
      {Msg::kShortcutCatalogLabel, Msg::kShortcutNameLabel,
       Msg::kShortcutActiveLabel, Msg::kShortcutPassiveLabel,
       Msg::kShortcutTemporaryBox},  // shortcut dialog
  };
  for (const char* language : {"English", "Russian"}) {
    const standin::LanguageFile file = Load(language);
    ASSERT_EQ(file.messages.size(), kFileMessages);
    for (const std::vector<Msg>& window : windows) {
      std::set<unsigned char> keys;
      for (Msg message : window) {
        const std::size_t id = Number(message);
        const std::string& text = file.messages[id];
        const std::size_t amp = text.find('&');
        if (amp == std::string::npos || amp + 1 >= text.size()) continue;
        const unsigned char key =
            FoldOem(static_cast<unsigned char>(text[amp + 1]));
        EXPECT_TRUE(keys.insert(key).second)
            << language << ": message " << id << " \"" << text
            << "\" repeats a hot key of its window";
      }
    }
  }
}

struct HelpFile {
  std::string languageLine;
  std::set<std::string> topics;
  std::vector<std::string> links;  // "line N: Topic"
  std::vector<std::string> longLines;
};

HelpFile ParseHelp(const std::string& text) {
  HelpFile help;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // The installed files end their lines with CRLF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1) help.languageLine = line;
    if (line.size() > 300) help.longLines.push_back(std::to_string(number));
    if (line.size() > 1 && line[0] == '@' && line[1] != '-' && line[1] != '+' &&
        line[1] != '@') {
      help.topics.insert(line.substr(1));
      continue;
    }
    // A link is ~text~@Topic@; "~~" is a literal tilde.
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] != '~') continue;
      if (i + 1 < line.size() && line[i + 1] == '~') {
        ++i;
        continue;
      }
      const std::size_t close = line.find("~@", i + 1);
      const std::size_t end =
          close == std::string::npos ? close : line.find('@', close + 2);
      help.links.push_back("line " + std::to_string(number) + ": " +
                           (end == std::string::npos
                                ? std::string("(unclosed)")
                                : line.substr(close + 2, end - close - 2)));
      if (end == std::string::npos) break;
      i = end;
    }
  }
  return help;
}

TEST(HelpFilesTest, TopicsExistAndEveryLinkLeadsToOne) {
  const struct {
    const char* name;
    const char* languageLine;
  } files[] = {
      {"TavrinEng.hlf", ".Language=English,English"},
      {"TavrinRus.hlf",
       ".Language=Russian,Russian (\x90\xE3\xE1\xE1\xAA\xA8\xA9)"},
  };
  std::set<std::string> firstTopics;
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    const HelpFile help = ParseHelp(ReadFile(f.name));
    EXPECT_EQ(help.languageLine, f.languageLine);
    for (const char* topic : {"Contents", "MenuSelect", "DialogExecuteCommand",
                              "Config", "CatalogPanel", "Commands"}) {
      EXPECT_EQ(help.topics.count(topic), 1u) << topic;
    }
    for (const std::string& link : help.links) {
      const std::string topic = link.substr(link.find(": ") + 2);
      EXPECT_EQ(help.topics.count(topic), 1u) << link;
    }
    EXPECT_FALSE(help.links.empty());
    EXPECT_TRUE(help.longLines.empty()) << "line " << help.longLines.front();
    if (firstTopics.empty()) {
      firstTopics = help.topics;
    } else {
      EXPECT_EQ(help.topics, firstTopics);
    }
  }
}

}  // namespace
}  // namespace tavrin::host
