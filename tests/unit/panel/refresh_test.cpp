// Reloading the catalog panel: after a change below the plugin's key the
// next idle event reloads it with the cursor index kept; find-mode listings
// stay valid across reloads; a change made by another process is noticed
// too.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "panel/panel_refresh.h"
#include "panel_fixture.h"
#include "registry/registry_access.h"

namespace tavrin::panel::testing {
namespace {

using standin::Side;

int Idle(CatalogPanel* panel) {
  return ProcessEvent(panel->Handle(), far::FE_IDLE);
}

TEST_F(PanelTest, IdleWithoutAChangeDoesNothing) {
  Store("", "a", "C:\\a");
  CatalogPanel* panel = Open();
  EXPECT_EQ(Idle(panel), 0);
  EXPECT_EQ(Transcript(), "");
}

TEST_F(PanelTest, AChangeIsListedAtTheNextIdleEventWithTheCursorKept) {
  for (const char* name : {"a", "b", "c"}) Store("", name, "C:\\x");
  CatalogPanel* panel = Open();
  ASSERT_TRUE(host_.SetCurrentItem(Side::Left, "b"));
  ASSERT_EQ(HostCursor(), 2);
  Store("", "aa", "C:\\y");
  // Other events do not look at the watch.
  EXPECT_EQ(ProcessEvent(panel->Handle(), far::FE_REDRAW), 0);
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"..", "a", "b", "c"}));
  Transcript();
  EXPECT_EQ(Idle(panel), 0);
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"..", "a", "aa", "b", "c"}));
  EXPECT_EQ(HostCursor(), 2);
  EXPECT_EQ(Transcript(),
            "Control(#1, GETPANELSHORTINFO) -> 1\n"
            "Control(#1, GETPANELSHORTINFO) -> 1\n"
            "Control(#1, UPDATEPANEL, keep)\n"
            "GetOpenPluginInfo(#1) -> Flags=0x1DD CurDir=\"\" "
            "PanelTitle=\"Tavrin:\"\n"
            "GetFindData(#1) -> 1, 4 items\n"
            "FreeFindData(#1, 3 items)\n"
            "Control(#1, REDRAWPANEL, {CurrentItem=2 TopPanelItem=0}) -> 1\n");
  // One change, one reload; the watch is armed again for the next one.
  EXPECT_EQ(Idle(panel), 0);
  EXPECT_EQ(Transcript(), "");
  ASSERT_TRUE(store::Shortcut({"", "a", false}).Remove());
  Idle(panel);
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"..", "aa", "b", "c"}));
}

// When the list gets shorter than the cursor index, the cursor goes to the
// last item.
TEST_F(PanelTest, TheCursorIndexIsClampedToTheShorterList) {
  for (const char* name : {"a", "b", "c", "d"}) Store("", name, "C:\\x");
  CatalogPanel* panel = Open();
  ASSERT_TRUE(host_.SetCurrentItem(Side::Left, "d"));
  for (const char* name : {"b", "c", "d"})
    ASSERT_TRUE(store::Shortcut({"", name, false}).Remove());
  Transcript();
  Idle(panel);
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"..", "a"}));
  EXPECT_EQ(HostCursor(), 1);
  EXPECT_NE(Transcript().find("{CurrentItem=1 TopPanelItem=0}"),
            std::string::npos);
}

// A cursor below the panel's last row stays in view as the top item.
TEST_F(PanelTest, ACursorBelowTheLastRowBecomesTheTopItem) {
  for (int i = 0; i < 40; ++i)
    Store("", "s" + std::to_string(100 + i), "C:\\x");
  CatalogPanel* panel = Open();
  ASSERT_TRUE(host_.SetCurrentItem(Side::Left, "s130"));
  Store("", "s200", "C:\\x");
  Transcript();
  Idle(panel);
  EXPECT_NE(Transcript().find("{CurrentItem=31 TopPanelItem=31}"),
            std::string::npos);
  EXPECT_EQ(HostCursor(), 31);
}

// A host that does not know FCTL_GETPANELSHORTINFO (builds before 1355)
// refuses it; the panel reads the same fields with FCTL_GETPANELINFO.
far::FARAPICONTROL realControl = nullptr;
int FARAPI ControlWithoutShortInfo(far::HANDLE panel, int command,
                                   void* param) {
  if (command == far::FCTL_GETPANELSHORTINFO) return 0;
  return realControl(panel, command, param);
}

TEST_F(PanelTest, AHostWithoutShortInfoIsAskedForThePanelInfo) {
  for (const char* name : {"a", "b", "c"}) Store("", name, "C:\\x");
  CatalogPanel* panel = Open();
  far::PluginStartupInfo info = host_.StartupInfo();
  realControl = info.Control;
  info.Control = &ControlWithoutShortInfo;
  host::InitHostApi(info);
  ASSERT_TRUE(host_.SetCurrentItem(Side::Left, "c"));
  Store("", "b2", "C:\\x");
  Transcript();
  Idle(panel);
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"..", "a", "b", "b2", "c"}));
  EXPECT_EQ(HostCursor(), 3);
  const std::string transcript = Transcript();
  EXPECT_NE(transcript.find("Control(#1, GETPANELINFO) -> 1\n"
                            "Control(#1, GETPANELINFO) -> 1\n"
                            "Control(#1, UPDATEPANEL, keep)\n"),
            std::string::npos)
      << transcript;
  host::InitHostApi(host_.StartupInfo());
}

// Find-mode listings are copies that outlive reloads until they are freed;
// the panel's own listing is never freed by the host.
TEST_F(PanelTest, FindModeListingsStayValidWhileThePanelReloads) {
  MakeCatalog("", "Work");
  Store("", "a", "C:\\first");
  CatalogPanel* panel = Open();
  far::PluginPanelItem* found = nullptr;
  int count = 0;
  ASSERT_EQ(GetFindData(panel->Handle(), &found, &count, far::OPM_FIND), 1);
  ASSERT_EQ(count, 2);
  EXPECT_NE(found, panel->Items().data());
  far::PluginPanelItem* second = nullptr;
  int secondCount = 0;
  GetFindData(panel->Handle(), &second, &secondCount,
              far::OPM_FIND | far::OPM_SILENT);
  EXPECT_NE(second, found);

  ASSERT_TRUE(store::Shortcut({"", "a", false}).Remove());
  Store("", "b", std::string(300, 'v'));
  panel->ReloadLists(kReloadAll);
  Idle(panel);
  EXPECT_EQ(NameOf(found[0]), "Work");
  EXPECT_EQ(static_cast<far::DWORD>(found[0].FindData.dwFileAttributes),
            far::attr::Directory);
  EXPECT_EQ(NameOf(found[1]), "a");
  EXPECT_EQ(std::string(found[1].Description), "C:\\first");
  EXPECT_EQ(std::string(found[1].CustomColumnData[0]),
            host::GetText(host::Msg::kStatusMissing).c_str());

  FreeFindData(panel->Handle(), found);
  FreeFindData(panel->Handle(), found);  // already freed: nothing happens
  EXPECT_EQ(std::string(second[1].Description), "C:\\first");
  // The own listing is not a handed-out copy: freeing it changes nothing.
  far::PluginPanelItem* own = nullptr;
  GetFindData(panel->Handle(), &own, &count, 0);
  EXPECT_EQ(own, panel->Items().data());
  FreeFindData(panel->Handle(), own);
  EXPECT_EQ(NameOf(own[1]), "b");
  EXPECT_EQ(std::string(own[1].Description), std::string(300, 'v'));
  // Closing frees the copy still out (a sanitizer run sees it).
  host_.ClosePluginPanel(Side::Left, "");
  EXPECT_EQ(PanelOfHandle(panel), nullptr);
}

TEST_F(PanelTest, FindModeOfAnEmptyCatalogHandsOutNothing) {
  CatalogPanel* panel = Open();
  far::PluginPanelItem* found = &const_cast<far::PluginPanelItem&>(
      host_.PanelAt(Side::Left).items.front());
  int count = -1;
  EXPECT_EQ(GetFindData(panel->Handle(), &found, &count, far::OPM_FIND), 1);
  EXPECT_EQ(found, nullptr);
  EXPECT_EQ(count, 0);
}

// A reload that the store refuses half-way (a key that cannot be created)
// leaves the listing the host holds as it was.
TEST_F(PanelTest, AReloadTheStoreRefusesKeepsTheListing) {
  Store("", "a", "C:\\a");
  CatalogPanel* panel = Open();
  registry::testing::FailingRegistry failing(platform::Registry());
  failing.failCreateAt = 1;
  platform::SetRegistry(&failing);
  EXPECT_THROW(panel->ReloadLists(kReloadAll), registry::RegistryError);
  platform::SetRegistry(nullptr);
  ASSERT_EQ(panel->Items().size(), 1u);
  EXPECT_EQ(NameOf(panel->Items()[0]), "a");
  EXPECT_EQ(std::string(panel->Items()[0].Description), "C:\\a");
}

TEST_F(PanelTest, AReloadOfOneListKeepsTheOther) {
  MakeCatalog("", "A");
  Store("", "s1", "C:\\x");
  CatalogPanel* panel = Open();
  MakeCatalog("", "B");
  Store("", "s2", "C:\\y");
  const auto names = [panel] {
    std::vector<std::string> out;
    for (const far::PluginPanelItem& item : panel->Items())
      out.push_back(NameOf(item));
    return out;
  };
  panel->ReloadLists(kReloadShortcuts);
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "s1", "s2"}));
  EXPECT_EQ(std::string(panel->Items()[2].Description), "C:\\y");
  ASSERT_TRUE(store::Shortcut({"", "s1", false}).Remove());
  panel->ReloadLists(kReloadCatalogs);
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "s1", "s2"}));
  EXPECT_EQ(std::string(panel->Items()[2].Description), "C:\\x");
}

// The active panel's item of exactly that name (letter case counts) and of
// the kind asked for; 0 when there is none.
TEST_F(PanelTest, FindItemByNameTakesTheExactNameOfTheRightKind) {
  MakeCatalog("", "Docs");
  Store("", "docs", "C:\\x");
  Store("", "more", "C:\\x");
  Open();
  ASSERT_EQ(HostNames(),
            (std::vector<std::string>{"..", "Docs", "docs", "more"}));
  const struct {
    const char* name;
    unsigned kind;
    int index;
  } cases[] = {
      {"Docs", 0, 1},         {"Docs", kItemFolder, 1},
      {"Docs", kItemFile, 0}, {"docs", 0, 2},
      {"docs", kItemFile, 2}, {"docs", kItemFolder, 0},
      {"more", kItemFile, 3}, {"mor", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.kind));
    EXPECT_EQ(FindItemByName(platform::OemText(c.name), c.kind), c.index);
  }
}

TEST_F(PanelTest, ARefreshPutsTheCursorOnTheItemToSelectOrOnlyUpdates) {
  for (const char* name : {"a", "b", "c"}) Store("", name, "C:\\x");
  CatalogPanel* panel = Open();
  PanelRefresh select;
  select.panel = panel;
  select.handle = panel->Handle();
  select.select = std::make_unique<ItemToSelect>(
      ItemToSelect{platform::OemText("c"), kItemFile});
  RefreshPanel(kReloadAll, &select);
  EXPECT_EQ(HostCursor(), 3);
  Transcript();

  Store("", "0", "C:\\x");
  PanelRefresh update;
  update.panel = panel;
  update.handle = panel->Handle();
  update.currentItem = 1;
  update.flags = kRefreshUpdateOnly;
  RefreshPanel(kReloadAll, &update);
  const std::string transcript = Transcript();
  EXPECT_EQ(transcript.find("REDRAWPANEL"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("Control(#1, UPDATEPANEL, keep)"),
            std::string::npos);
  EXPECT_EQ(HostNames(), (std::vector<std::string>{"..", "0", "a", "b", "c"}));
  EXPECT_EQ(HostCursor(), 4);  // the host keeps it on the same name
}

// --- Another process ----------------------------------------------------

// The writer's part, run as a program of its own by the test below (never
// in a normal run): it adds a shortcut and deletes a catalog of the store
// whose scratch key is named on its command line.
constexpr char kWriterTest[] = "PanelWriterProcess.DISABLED_ChangesTheStore";
constexpr char kWriterRootMark[] = "--panel-writer-root=";

std::string WriterRoot() {
  for (const std::string& arg : ::testing::internal::GetArgvs()) {
    if (arg.rfind(kWriterRootMark, 0) == 0)
      return "Software\\TavrinTest\\" +
             arg.substr(std::strlen(kWriterRootMark));
  }
  return std::string();
}

// Runs one of the writer's parts in a process of its own over the scratch
// key root, whose last part holds letters, digits and "-" only, so the
// command line needs no quoting in either shell.
void RunWriter(const char* test, const std::string& root) {
  const std::string tail = root.substr(root.rfind('\\') + 1);
  const std::string command = ::testing::internal::GetArgvs().front() +
                              " --gtest_also_run_disabled_tests"
                              " --gtest_filter=" +
                              test + " " + kWriterRootMark + tail;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(PanelWriterProcess, DISABLED_ChangesTheStore) {
  const std::string root = WriterRoot();
  ASSERT_FALSE(root.empty());
  registry::CreatedRegistryKey keys(platform::CurrentUserKey(),
                                    root + "\\Tavrin\\keys");
  registry::WriteTextValue(keys.Handle(), "zeta", "C:\\zeta");
  const registry::RegistryKey catalogs(platform::CurrentUserKey(),
                                       root + "\\Tavrin\\Catalogs");
  ASSERT_TRUE(registry::DeleteKeyTree(catalogs.Handle(), "Old"));
}

// The other part of the test below, run the same way: a host that starts
// with a cleared tree (its RootKey deleted) and then stores 200 shortcuts and
// 5 catalogs.
constexpr char kRewriterTest[] =
    "PanelWriterProcess.DISABLED_WritesTheStoreAnew";
constexpr int kRewrittenShortcuts = 200;
constexpr int kRewrittenCatalogs = 5;

TEST(PanelWriterProcess, DISABLED_WritesTheStoreAnew) {
  const std::string root = WriterRoot();
  ASSERT_FALSE(root.empty());
  ASSERT_TRUE(registry::DeleteKeyTree(platform::CurrentUserKey(), root));
  for (int i = 0; i < kRewrittenCatalogs; ++i) {
    registry::CreatedRegistryKey(
        platform::CurrentUserKey(),
        root + "\\Tavrin\\Catalogs\\c" + std::to_string(i));
  }
  registry::CreatedRegistryKey keys(platform::CurrentUserKey(),
                                    root + "\\Tavrin\\keys");
  for (int i = 0; i < kRewrittenShortcuts; ++i) {
    ASSERT_TRUE(registry::WriteTextValue(keys.Handle(), "n" + std::to_string(i),
                                         "C:\\n"));
  }
}

TEST_F(PanelTest, AChangeByAnotherProcessIsListedWithTheCursorKept) {
  MakeCatalog("", "Old");
  for (const char* name : {"a", "b", "c"}) Store("", name, "C:\\x");
  CatalogPanel* panel = Open();
  ASSERT_TRUE(host_.SetCurrentItem(Side::Left, "b"));
  ASSERT_EQ(HostCursor(), 3);
  RunWriter(kWriterTest, root_);
  Transcript();
  Idle(panel);
  EXPECT_EQ(HostNames(),
            (std::vector<std::string>{"..", "a", "b", "c", "zeta"}));
  EXPECT_EQ(HostCursor(), 3);
}

// A panel open while another host deletes the whole tree and writes it anew
// lists what the store holds then, and goes on following it.
TEST_F(PanelTest, AStoreWrittenAnewByAnotherProcessIsListedAndFollowed) {
  MakeCatalog("", "Old");
  for (const char* name : {"a", "b", "c"}) Store("", name, "C:\\x");
  CatalogPanel* panel = Open();
  ASSERT_EQ(HostNames().size(), 5u);
  RunWriter(kRewriterTest, root_);
  Idle(panel);
  const std::size_t rewritten = 1 + kRewrittenCatalogs + kRewrittenShortcuts;
  EXPECT_EQ(HostNames().size(), rewritten);
  EXPECT_EQ(panel->Items().size(), rewritten - 1);
  Store("", "later", "C:\\later");
  Idle(panel);
  EXPECT_EQ(HostNames().size(), rewritten + 1) << "a change after the rewrite";
}

}  // namespace
}  // namespace tavrin::panel::testing
