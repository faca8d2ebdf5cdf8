// The catalog panel's listing: which items it gives the host, in which
// order, with which attributes, descriptions, markers and status texts.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../host/page_bytes.h"
#include "../platform/memory_file_system.h"
#include "host/settings.h"
#include "panel/catalog_lists.h"
#include "panel/target_status.h"
#include "panel_fixture.h"
#include "platform/code_page.h"
#include "platform/file_system.h"

namespace tavrin::panel::testing {
namespace {

// One item as a line: name, attributes, CRC32, description, status text.
std::string ItemLine(const far::PluginPanelItem& item) {
  std::string line =
      NameOf(item) + " attr=" + std::to_string(item.FindData.dwFileAttributes) +
      " crc=" + std::to_string(item.CRC32) +
      " descr=" + (item.Description ? item.Description : "(null)");
  line += " columns=" + std::to_string(item.CustomColumnNumber);
  if (item.CustomColumnData && item.CustomColumnData[0]) {
    line += " status=\"" + std::string(item.CustomColumnData[0]) + "\"";
  }
  return line;
}

std::vector<std::string> Lines(const std::vector<far::PluginPanelItem>& items) {
  std::vector<std::string> lines;
  for (const far::PluginPanelItem& item : items)
    lines.push_back(ItemLine(item));
  return lines;
}

std::string Text(host::Msg message) { return host::GetText(message).c_str(); }

TEST_F(PanelTest, EmptyCatalogGivesNoItemsAndTheHostShowsOnlyDotDot) {
  CatalogPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->Items().empty());
  EXPECT_EQ(HostNames(), std::vector<std::string>{".."});
}

// Catalogs come first as folders, then temporary shortcuts, then permanent
// ones; the CRC32 marker tells temporary ones apart in every case, the
// hidden and system attributes only under the setting.
TEST_F(PanelTest, CatalogsThenTemporaryThenPermanentWithMarkers) {
  MakeCatalog("", "Work");
  Store("", "perm", "%TEMP%");
  Store("", "temp", "%WINDIR%", true);
  const std::string none = Text(host::Msg::kStatusNone);
  for (int hide : {1, 0}) {
    SCOPED_TRACE(hide);
    host::TheSettings().SetInt(host::IntSetting::ShowTemporaryNamesAsHideFiles,
                               hide);
    CatalogPanel* panel = Open();
    const std::string tempAttr = hide ? "6" : "0";
    EXPECT_EQ(Lines(panel->Items()),
              (std::vector<std::string>{
                  "Work attr=16 crc=0 descr= columns=1 status=\"" + none + "\"",
                  "temp attr=" + tempAttr +
                      " crc=1 descr=%WINDIR% columns=1 status=\"" + none + "\"",
                  "perm attr=0 crc=0 descr=%TEMP% columns=1 status=\"" + none +
                      "\""}));
    EXPECT_EQ(panel->Lists().temporaryCount, 1u);
    host_.ClosePluginPanel(standin::Side::Left, "");
  }
}

TEST_F(PanelTest, ListsTheCatalogItWasOpenedOn) {
  MakeCatalog("", "Work");
  MakeCatalog("Work", "Src");
  Store("Work", "inner", "C:\\x");
  Store("", "outer", "C:\\y");
  for (const std::string path : {"Work", "/Work", "/Work/"}) {
    SCOPED_TRACE(path);
    CatalogPanel* panel = Open(path);
    EXPECT_EQ(panel->CurrentPath().str(), "/Work");
    EXPECT_EQ(HostNames(), (std::vector<std::string>{"..", "Src", "inner"}));
    host_.ClosePluginPanel(standin::Side::Left, "");
  }
}

// The status column by the kinds of a value's targets and whether its local
// directories exist.
TEST_F(PanelTest, StatusTextByTargetKindsAndExistence) {
  ASSERT_TRUE(fixtures_.Made());
  fixtures_.MakeDirectory("here");
  fixtures_.MakeDirectory("there");
  const std::string here = fixtures_.Windows() + "\\here";
  const std::string there = fixtures_.Windows() + "\\there";
  const std::string gone = fixtures_.Windows() + "\\gone";
  const struct {
    std::string value;
    host::Msg message;
  } cases[] = {
      {here, host::Msg::kStatusExists},
      {gone, host::Msg::kStatusMissing},
      {here + "|" + gone, host::Msg::kStatusPartly},
      {gone + "|" + here, host::Msg::kStatusPartly},
      {here + "|" + there, host::Msg::kStatusExists},
      {gone + "|" + gone, host::Msg::kStatusMissing},
      {"%TEMP%\\x", host::Msg::kStatusNone},
      {"\\\\server\\share", host::Msg::kStatusNone},
      {"ftp://host/dir", host::Msg::kStatusNone},
      {"$HKEY_CURRENT_USER\\Software", host::Msg::kStatusNone},
      {here + "\\*", host::Msg::kStatusNone},
      {here + "|" + fixtures_.Windows() + "\\th?re", host::Msg::kStatusNone},
      {here + "|%TEMP%", host::Msg::kStatusExists},
      {gone + "|\\\\server\\share", host::Msg::kStatusMissing},
      {here + "\n" + gone, host::Msg::kStatusPartly},
  };
  LoadStatusTexts();
  // Each value tested alone, and all in one pass, which answers the later
  // paths in the fixture folder from its entries.
  const std::unique_ptr<platform::PathExistencePass> shared =
      platform::NewPathExistencePass();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(
        std::string(*StatusText(StatusOf(platform::OemText(c.value),
                                         *platform::NewPathExistencePass()))),
        Text(c.message));
    EXPECT_EQ(
        std::string(*StatusText(StatusOf(platform::OemText(c.value), *shared))),
        Text(c.message));
  }
  // The existence is asked of the listing given: here only in memory.
  platform::testing::MemoryFileSystem files;
  files.AddDirectory("C:\\memory");
  EXPECT_EQ(
      StatusOf(platform::OemText("C:\\memory"), *files.NewExistencePass()),
      kStatusExists);
  EXPECT_EQ(StatusOf(platform::OemText("C:\\memory|" + here),
                     *files.NewExistencePass()),
            kStatusPartly);
  // And as the listing shows it, each item with its own text.
  Store("", "a", here);
  Store("", "b", gone);
  CatalogPanel* panel = Open();
  ASSERT_EQ(panel->Items().size(), 2u);
  for (const far::PluginPanelItem& item : panel->Items()) {
    SCOPED_TRACE(NameOf(item));
    EXPECT_EQ(std::string(item.CustomColumnData[0]),
              Text(NameOf(item) == "a" ? host::Msg::kStatusExists
                                       : host::Msg::kStatusMissing));
  }
}

// Every listing looks at the directories anew: one made or removed between
// two listings shows in the second.
TEST_F(PanelTest, StatusTextFollowsTheDirectoriesFromListingToListing) {
  ASSERT_TRUE(fixtures_.Made());
  fixtures_.MakeDirectory("here");
  fixtures_.MakeDirectory("gone");
  Store("", "a", fixtures_.Windows() + "\\here");
  Store("", "b", fixtures_.Windows() + "\\later");
  Store("", "c", fixtures_.Windows() + "\\gone");
  const auto statuses = [](const CatalogPanel& panel) {
    std::vector<std::string> texts;
    for (const far::PluginPanelItem& item : panel.Items()) {
      texts.push_back(NameOf(item) + " " + item.CustomColumnData[0]);
    }
    return texts;
  };
  CatalogPanel* panel = Open();
  EXPECT_EQ(statuses(*panel),
            (std::vector<std::string>{"a " + Text(host::Msg::kStatusExists),
                                      "b " + Text(host::Msg::kStatusMissing),
                                      "c " + Text(host::Msg::kStatusExists)}));
  fixtures_.MakeDirectory("later");
  std::filesystem::remove(
      platform::testing::Native(fixtures_.Posix() + "/gone"));
  panel->ReloadLists(kReloadAll);
  EXPECT_EQ(statuses(*panel),
            (std::vector<std::string>{"a " + Text(host::Msg::kStatusExists),
                                      "b " + Text(host::Msg::kStatusExists),
                                      "c " + Text(host::Msg::kStatusMissing)}));
}

// Names are shown as stored, in the OEM code page, so the host shows the
// Cyrillic text the user typed.
TEST_F(PanelTest, CyrillicNamesAndValuesReachTheHostIntact) {
  if (platform::OemCodePage() != 866) GTEST_SKIP() << "needs OEM page 866";
  const std::string catalog =
      host::testing::AnsiBytes(host_.Utf8ToOem("Документы"));
  const std::string name = host::testing::AnsiBytes(host_.Utf8ToOem("отчёт"));
  const std::string value =
      host::testing::AnsiBytes(host_.Utf8ToOem("C:\\Отчёты"));
  MakeCatalog("", catalog);
  Store("", name, value);
  Open();
  const auto& items = host_.PanelAt(standin::Side::Left).items;
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(host_.OemToUtf8(NameOf(items[1])), "Документы");
  EXPECT_EQ(host_.OemToUtf8(NameOf(items[2])), "отчёт");
  EXPECT_EQ(host_.OemToUtf8(items[2].Description), "C:\\Отчёты");
}

// A name that does not fit the item's 260-byte name field (written by other
// means than the plugin) is left out: no item can stand for it under a cut
// name that another shortcut may have.
TEST_F(PanelTest, NamesThatDoNotFitTheNameFieldAreLeftOut) {
  const std::string longest(far::NM - 1, 'n');
  const std::string tooLong(far::NM, 'n');
  const std::string farTooLong(600, 'n');
  registry::testing::PutText(PluginKey() + "\\keys", longest, "C:\\a");
  registry::testing::PutText(PluginKey() + "\\keys", tooLong, "C:\\b");
  registry::testing::PutText(PluginKey() + "\\tempkeys", farTooLong, "C:\\c");
  Store("", "short", "C:\\d", true);
  CatalogPanel* panel = Open();
  ASSERT_EQ(panel->Items().size(), 2u);
  EXPECT_EQ(NameOf(panel->Items()[0]), "short");
  EXPECT_EQ(static_cast<far::DWORD>(panel->Items()[0].CRC32), 1u);
  EXPECT_EQ(NameOf(panel->Items()[1]), longest);
  EXPECT_EQ(std::string(panel->Items()[1].Description), "C:\\a");
  EXPECT_EQ(panel->Lists().temporaryCount, 1u);
  EXPECT_FALSE(FitsItemName(platform::OemText(tooLong)));
  EXPECT_TRUE(FitsItemName(platform::OemText(longest)));
}

}  // namespace
}  // namespace tavrin::panel::testing
