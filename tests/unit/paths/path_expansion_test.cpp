// Shortcut targets into panels: which panel gets which target, what each
// kind of target becomes, and that a target that cannot be resolved leaves
// its panel alone.
#include "paths/path_expansion.h"
#include "../host/page_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../platform/memory_file_system.h"
#include "core/host_core.h"
#include "expansion_fixture.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "store/shortcut.h"

namespace tavrin::paths {
namespace {

using standin::Side;

class PathExpansionTest : public testing::ExpansionTest {
 protected:
  // The value goes through the real store, so OpenShortcut reads it back by name as it would a
  // user's shortcut. A failed write is reported under that name but does not stop the test.
  static store::Shortcut Stored(const std::string& name,
                                const std::string& value) {
    const store::Shortcut shortcut{std::string(), name, false};
    EXPECT_TRUE(shortcut.StoreValue(value, true)) << name;
    return shortcut;
  }
  // The kind is derived from the text by ClassifyTarget, so a test picks a local path, mask,
  // variable or plugin path merely by how it spells the target.
  static store::ShortcutTarget Target(const std::string& path) {
    store::ShortcutTarget target;
    target.present = true;
    target.kind = store::ClassifyTarget(path);
    target.path = path;
    return target;
  }
  // The placement of a lone target for the active panel.
  static TargetPlacement ActivePanel() {
    TargetPlacement placement;
    // The flag has to be set by hand: a placement without it goes to the passive panel, as
    // APassiveTargetSetsTheOtherPanel shows.
    placement.toActive = true;
    return placement;
  }
  // ApplyTarget to the active panel from the command line.
  bool Apply(store::ShortcutTarget target, const std::string& subPath,
             const FileServices& services = FileServices()) {
    // The target was taken by value, so a path that ApplyTarget rewrites is lost to the caller.
    // Tests that check target.path afterwards call ApplyTarget directly.
    return ApplyTarget(panel_, target, subPath, ActivePanel(), services);
  }
};

TEST_F(PathExpansionTest, PlacementFollowsThePanelsAndTheMirrorFlag) {
  // Three different directories are used so that a panel left alone, one given the wrong target
  // and one given the right target can be told apart.
  const std::string base = folder_.Windows();
  const std::string first = Dir("first");
  const std::string second = Dir("second");
  struct Case {
    bool twoTargets;
    Side active;
    bool mirrored;
    std::string left;
    std::string right;
  };
  const Case cases[] = {
      // Two targets: the first on the left, the second on the right,
      // whichever panel is active; mirrored the other way round.
      {true, Side::Left, false, first, second},
      {true, Side::Right, false, first, second},
      {true, Side::Left, true, second, first},
      {true, Side::Right, true, second, first},
      // One target: the active panel, or mirrored the passive one.
      {false, Side::Left, false, first, base},
      {false, Side::Right, false, base, first},
      {false, Side::Left, true, base, first},
      {false, Side::Right, true, first, base},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.twoTargets ? "two" : "one") + " targets, " +
                 (c.active == Side::Left ? "left" : "right") + " active" +
                 (c.mirrored ? ", mirrored" : ""));
    // Both panels go back to the base directory for each case; otherwise a directory left by the
    // previous case could pass for a correct result.
    host_.SetPanelDirectory(Side::Left, base);
    host_.SetPanelDirectory(Side::Right, base);
    host_.SetActiveSide(c.active);
    // A "|" in the stored value separates the two targets. With a single target, the panel that
    // gets nothing must still show the base directory.
    const store::Shortcut shortcut =
        Stored("docs", c.twoTargets ? first + "|" + second : first);
    OpenShortcut(panel_, shortcut, std::string(), c.mirrored);
    EXPECT_EQ(PanelDir(Side::Left), c.left);
    EXPECT_EQ(PanelDir(Side::Right), c.right);
    // Setting the passive panel must not move the focus to it.
    EXPECT_EQ(host_.ActiveSide(), c.active);
    Transcript();
  }
}

TEST_F(PathExpansionTest, ThePassivePanelIsSetBeforeTheActiveOne) {
  const std::string first = Dir("first");
  const std::string second = Dir("second");
  // The passive side must be the left one here, so that the first target belongs to it. With the
  // left panel active, working through the targets in their stored order would set the active
  // panel first.
  host_.SetActiveSide(Side::Right);
  OpenShortcut(panel_, Stored("both", first + "|" + second), std::string(),
               false);
  // The right panel is active, so the first target is the passive one.
  EXPECT_EQ(Transcript(),
            "Control(active, GETPANELINFO) -> 1\n"
            "Control(active, SETANOTHERPANELDIR, \"" +
                first +
                "\") -> 1\n"
                "Control(active, REDRAWANOTHERPANEL, null) -> 1\n"
                "Control(active, SETPANELDIR, \"" +
                second +
                "\") -> 1\n"
                "Control(active, REDRAWPANEL, null) -> 1\n");
}

TEST_F(PathExpansionTest, AMissingShortcutIsItsNameWhenThatIsAPath) {
  const std::string docs = Dir("docs");
  // Nothing is stored under this name, so the name itself is tried as a path, and it is used
  // because the directory exists.
  OpenShortcut(panel_, store::Shortcut{std::string(), docs, false},
               std::string(), false);
  EXPECT_EQ(PanelDir(Side::Left), docs);
  Transcript();

  OpenShortcut(panel_, store::Shortcut{std::string(), "nothing", false},
               std::string(), false);
  // The parent of this path exists, yet nothing is set or asked: a name standing in for a shortcut
  // gets no fallback to the nearest directory.
  OpenShortcut(panel_, store::Shortcut{std::string(), Path("gone"), false},
               std::string(), false);
  EXPECT_EQ(Transcript(), "");
  EXPECT_EQ(PanelDir(Side::Left), docs);
}

// A catalog panel as the host shows one: an empty listing.
void FARAPI PanelInfoOf(far::HANDLE, far::OpenPluginInfo* info) {
  info->StructSize = sizeof *info;
  info->CurDir = "";
}
// Returning 1 with no items reports a successful, empty listing; 0 would tell the host that
// reading the panel failed.
int FARAPI NoItems(far::HANDLE, far::PluginPanelItem** items, int* count, int) {
  *items = nullptr;
  *count = 0;
  return 1;
}
// NoItems allocates nothing, so there is nothing to release here.
void FARAPI FreeNothing(far::HANDLE, far::PluginPanelItem*, int) {}
void FARAPI CloseNothing(far::HANDLE) {}

TEST_F(PathExpansionTest, FromTheCatalogPanelTheActiveTargetClosesIt) {
  standin::ModuleEntryPoints module;
  module.GetOpenPluginInfo = &PanelInfoOf;
  module.GetFindData = &NoItems;
  module.FreeFindData = &FreeNothing;
  module.ClosePlugin = &CloseNothing;
  host_.AttachModule(module);
  // Only the address of this variable matters: it serves as the panel's handle, so the variable
  // must outlive the open panel.
  int catalog = 0;
  host_.OpenPluginPanel(&catalog);
  // Drops whatever opening the panel logged, so that the comparison below starts with the
  // shortcut's own calls.
  Transcript();
  const std::string first = Dir("first");
  const std::string second = Dir("second");
  PanelContext fromPanel;
  // With this handle the calls are addressed to the catalog panel, logged as #1, instead of to the
  // active panel as in the other tests.
  fromPanel.handle = &catalog;
  OpenShortcut(fromPanel, Stored("both", first + "|" + second), std::string(),
               false);
  // Only the active panel's target closes the catalog panel, at its own
  // directory.
  EXPECT_EQ(Transcript(),
            "Control(#1, GETPANELINFO) -> 1\n"
            "Control(#1, SETANOTHERPANELDIR, \"" +
                second +
                "\") -> 1\n"
                "Control(#1, REDRAWANOTHERPANEL, null) -> 1\n"
                "Control(#1, SETPANELDIR, \"" +
                first +
                "\") -> 1\n"
                "Control(#1, REDRAWPANEL, null) -> 1\n"
                "Control(#1, CLOSEPLUGIN, \"" +
                first + "\") -> 1\n");
  host_.DetachModule();
  Transcript();
}

TEST_F(PathExpansionTest, ALiteralIsSetEvenWhenItDoesNotExist) {
  // The target is built by hand because Target would let ClassifyTarget choose the kind, and this
  // test needs Literal whatever the text looks like.
  store::ShortcutTarget target;
  target.present = true;
  target.kind = store::TargetKind::Literal;
  target.path = "Q:/no/such/place";
  // The sub-path has no effect, and slashes become backslashes. The result is true although the
  // host answers 0 to SETPANELDIR, so success means that the path was handed over, not that the
  // panel moved.
  EXPECT_TRUE(Apply(target, "ignored"));
  EXPECT_EQ(Transcript(),
            "Control(active, SETPANELDIR, \"Q:\\no\\such\\place\") -> 0\n"
            "Control(active, REDRAWPANEL, null) -> 1\n");
}

TEST_F(PathExpansionTest, OpenPathInActivePanelSetsTheTextAndClosesThePanel) {
  const std::string docs = Dir("docs");
  // The same three calls go out for an existing and for a missing directory, since nothing is
  // checked first. No plugin panel is open here, so CLOSEPLUGIN answers 0 both times.
  OpenPathInActivePanel(panel_, docs);
  OpenPathInActivePanel(panel_, Path("missing"));
  EXPECT_EQ(Transcript(), "Control(active, SETPANELDIR, \"" + docs +
                              "\") -> 1\n"
                              "Control(active, REDRAWPANEL, null) -> 1\n"
                              "Control(active, CLOSEPLUGIN, \"" +
                              docs +
                              "\") -> 0\n"
                              "Control(active, SETPANELDIR, \"" +
                              Path("missing") +
                              "\") -> 0\n"
                              "Control(active, REDRAWPANEL, null) -> 1\n"
                              "Control(active, CLOSEPLUGIN, \"" +
                              Path("missing") + "\") -> 0\n");
  EXPECT_EQ(PanelDir(Side::Left), docs);
}

TEST_F(PathExpansionTest, APassiveTargetSetsTheOtherPanel) {
  const std::string docs = Dir("docs");
  store::ShortcutTarget target = Target(docs);
  TargetPlacement placement;
  // The placement says that two panels are being filled and, with toActive left unset, that this
  // target is for the passive one.
  placement.bothPanels = true;
  EXPECT_TRUE(ApplyTarget(panel_, target, std::string(), placement));
  EXPECT_EQ(PanelDir(Side::Right), docs);
  EXPECT_EQ(PanelDir(Side::Left), folder_.Windows());
}

TEST_F(PathExpansionTest, ALocalTargetIsSearchedBelowForTheSubPath) {
  Dir("work/project-bin");
  Dir("work/tools");
  // This name also holds "bin" but lies one level deeper. The leading separator in "/bin" limits
  // the search to direct subdirectories, so the menu below must not offer it.
  Dir("work/tools/binaries");
  // A plain sub-path finds the direct subdirectories whose names hold it;
  // one result is taken without a menu.
  EXPECT_TRUE(Apply(Target(Path("work")), "ols"));
  EXPECT_EQ(PanelDir(Side::Left), Path("work\\tools"));
  Transcript();
  // Several are offered in byte order.
  Dir("work/Bin");
  // Menu answers count from 0, so 1 takes the second entry, project-bin. Bin is offered for "bin"
  // as well, since letter case is ignored.
  Answer("menu 1");
  EXPECT_TRUE(Apply(Target(Path("work")), "/bin"));
  EXPECT_EQ(Transcript(),
            "Menu flags=7 title=\"\" bottom=\"\" help=\"\" breakkeys=none\n"
            "  \"" +
                Path("work\\Bin") +
                "\"\n"
                "  \"" +
                Path("work\\project-bin") +
                "\"\n"
                "  -> 1\n"
                "Control(active, SETPANELDIR, \"" +
                Path("work\\project-bin") +
                "\") -> 1\n"
                "Control(active, REDRAWPANEL, null) -> 1\n");
}

TEST_F(PathExpansionTest, AMaskTargetExpandsAndACancelledMenuChangesNothing) {
  Dir("apps/alpha");
  Dir("apps/beta");
  Dir("apps/gamma");
  // The mask matches gamma alone, and a single match is taken without a menu.
  EXPECT_TRUE(Apply(Target(Path("apps\\?amma")), std::string()));
  EXPECT_EQ(PanelDir(Side::Left), Path("apps\\gamma"));
  Transcript();
  Answer("menu esc");
  // This mask matches alpha, beta and gamma, so a menu has to appear and Esc can cancel it.
  store::ShortcutTarget target = Target(Path("apps\\*a"));
  const std::string mask = target.path;
  EXPECT_FALSE(ApplyTarget(panel_, target, std::string(), ActivePanel()));
  // A cancelled menu must leave the mask in the target and not a half-chosen directory, so that
  // the caller still holds what it passed in.
  EXPECT_EQ(target.path, mask);
  const std::string transcript = Transcript();
  EXPECT_EQ(transcript.find("Control("), std::string::npos) << transcript;
  EXPECT_EQ(PanelDir(Side::Left), Path("apps\\gamma"));
}

TEST_F(PathExpansionTest, DriveMasksTakeTheFixedDrivesOnly) {
  platform::testing::MemoryFileSystem files;
  files.AddDirectory("C:\\work\\one");
  files.AddDirectory("D:\\work\\two");
  files.AddDirectory("E:\\work\\three");
  files.SetDriveType('D', 2);  // removable
  // One object fills both roles, so listings and drive types come from the same made-up drives and
  // not from the machine running the test.
  const FileServices services{files, files};
  Answer("menu 1");
  // The drive mask covers C, D and E, but D is removable and drops out. Two matches remain, and
  // answer 1 picks E:\work\three.
  EXPECT_TRUE(Apply(Target("*:\\work\\*"), std::string(), services));
  EXPECT_EQ(Transcript(),
            "Menu flags=7 title=\"\" bottom=\"\" help=\"\" breakkeys=none\n"
            "  \"C:\\work\\one\"\n"
            "  \"E:\\work\\three\"\n"
            "  -> 1\n"
            "Control(active, SETPANELDIR, \"E:\\work\\three\") -> 0\n"
            "Control(active, REDRAWPANEL, null) -> 1\n");
  // D is dropped even when the mask names it, which leaves one match on C and therefore no menu.
  EXPECT_TRUE(Apply(Target("[cd]:\\work\\*"), std::string(), services));
  EXPECT_EQ(Transcript(),
            "Control(active, SETPANELDIR, \"C:\\work\\one\") -> 0\n"
            "Control(active, REDRAWPANEL, null) -> 1\n");
  // With D as the sole candidate nothing is left, so the call fails without a menu or a panel
  // call.
  EXPECT_FALSE(Apply(Target("[d]:\\work\\*"), std::string(), services));
  EXPECT_EQ(Transcript(), "");
}

// Every test for existence asks the file services given: an environment
// reference's directories and a name that is no stored shortcut exist when
// the services have them (here in memory only), and the test's own folder,
// on disk but not in memory, does not.
TEST_F(PathExpansionTest, TheGivenFileServicesTellWhatExists) {
  platform::testing::MemoryFileSystem files;
  files.AddDirectory("C:\\memory\\docs");
  const FileServices services{files, files};
  // The variable holds two directories joined by ";". Only the first exists for the given
  // services. Had the disk been asked, the test's own folder would have been a match too.
  const testing::ScopedVariable variable(
      "TAVRIN_PATHS_MEMORY", "C:\\memory\\docs;" + folder_.Windows());
  const std::string set =
      "Control(active, SETPANELDIR, \"C:\\memory\\docs\") -> 0\n"
      "Control(active, REDRAWPANEL, null) -> 1\n";
  EXPECT_TRUE(Apply(Target("%TAVRIN_PATHS_MEMORY%"), std::string(), services));
  EXPECT_EQ(Transcript(), set);
  // Opening a reference makes the same calls as applying it as a target and then adds CLOSEPLUGIN.
  OpenEnvironmentReference(panel_, "%TAVRIN_PATHS_MEMORY%", "", services);
  EXPECT_EQ(Transcript(),
            set + "Control(active, CLOSEPLUGIN, \"C:\\memory\\docs\") -> 0\n");
  OpenShortcut(panel_,
               store::Shortcut{std::string(), "C:\\memory\\docs", false},
               std::string(), false, services);
  EXPECT_EQ(Transcript(), set);
  // This folder is really on disk, so a check that went past the given services would set the
  // panel here.
  OpenShortcut(panel_, store::Shortcut{std::string(), folder_.Windows(), false},
               std::string(), false, services);
  EXPECT_EQ(Transcript(), "");
}

TEST_F(PathExpansionTest, MasksAndSubPathsReachTheirDepths) {
  platform::testing::MemoryFileSystem files;
  for (const char* dir : {"C:\\w\\bin", "C:\\w\\x\\lib", "C:\\w\\x\\y\\zeta",
                          "C:\\w\\[old]", "C:\\w\\locked\\inner"}) {
    files.AddDirectory(dir);
  }
  // The refused directory affects two cases: a mask directly below it finds nothing, while the
  // search of any depth for "zet" must still succeed in spite of it.
  files.Refuse("C:\\w\\locked");
  const FileServices services{files, files};
  struct Case {
    const char* path;
    const char* subPath;
    const char* directory;  // what the panel is set to; empty for nothing
  };
  // Extra separators in a path buy depth: two allow one level in between, so lib is found below x,
  // and three allow two, so zeta is found below x\y. As a mask, "[old]" would match one letter, so
  // the directory of that very name has to be tried first. In "/x/li" the last part need only
  // occur in the name, which gives lib.
  const Case cases[] = {
      {"C:\\w\\\\lib", "", "C:\\w\\x\\lib"},  // here or one level below
      {"C:\\w\\\\zeta", "", ""},              // two levels below: too deep
      {"C:\\w\\\\\\zeta", "", "C:\\w\\x\\y\\zeta"},
      {"C:\\w\\[old]", "", "C:\\w\\[old]"},   // the name spelled exactly
      {"C:\\w\\locked\\*", "", ""},           // cannot be listed
      {"C:\\w", "zet", "C:\\w\\x\\y\\zeta"},  // no separator: any depth
      {"C:\\w", "\\z*", ""},                  // a mask is taken as it is
      {"C:\\w", "\\\\", ""},                  // an empty first component
      {"C:\\w", "/x/li", "C:\\w\\x\\lib"},    // "/" is "\\"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " + " + c.subPath);
    // An empty directory column means that the call must return false and the host must see no
    // call at all.
    const bool found = *c.directory != '\0';
    EXPECT_EQ(Apply(Target(c.path), c.subPath, services), found);
    EXPECT_EQ(Transcript(),
              found ? std::string("Control(active, SETPANELDIR, \"") +
                          c.directory +
                          "\") -> 0\n"
                          "Control(active, REDRAWPANEL, null) -> 1\n"
                    : std::string());
  }
}

TEST_F(PathExpansionTest, ACyrillicSubPathIsFoundAndSetInOem) {
  if (platform::AnsiCodePage() != 1251) GTEST_SKIP() << "needs ANSI 1251";
  // "Документы\\Проекты", made by its UTF-8 names.
  std::filesystem::create_directories(
      platform::testing::Native(folder_.Posix()) /
      std::filesystem::u8path(u8"\u0414\u043e\u043a\u0443\u043c\u0435\u043d"
                              u8"\u0442\u044b/\u041f\u0440\u043e\u0435\u043a"
                              u8"\u0442\u044b"));
  // The same two names again, now as ANSI bytes, because targets and sub-paths are passed in ANSI.
  const std::string documents = "\xC4\xEE\xEA\xF3\xEC\xE5\xED\xF2\xFB";
  const std::string projects = "\xCF\xF0\xEE\xE5\xEA\xF2\xFB";
  store::ShortcutTarget target = Target(Path(documents));
  // Part of the name, in the other letter case.
  EXPECT_TRUE(ApplyTarget(panel_, target, "\xEF\xD0\xCE", ActivePanel()));
  // The target is rewritten to the directory found, still in ANSI, while the panel below receives
  // the same path in OEM.
  EXPECT_EQ(target.path, Path(documents + "\\" + projects));
  EXPECT_EQ(PanelDir(Side::Left), host::testing::OemBytes(target.path));
}

TEST_F(PathExpansionTest, AGoneDirectoryFallsBackToItsNearestParent) {
  const std::string work = Dir("work");
  host::TheSettings().SetInt(host::IntSetting::CONFIRM_GO_TO_NEAREST, 0);
  // With confirmation off, "deeper" and "gone" are dropped in turn and work is set without a
  // question.
  EXPECT_TRUE(Apply(Target(Path("work\\gone\\deeper")), std::string()));
  EXPECT_EQ(PanelDir(Side::Left), work);
  Transcript();
  host::TheSettings().SetInt(host::IntSetting::CONFIRM_GO_TO_NEAREST, 1);
  Answer("message 1");  // No: the jump ends
  // The first half left the panel in work, which is also the nearest parent now offered. Without
  // this reset, a jump made despite the refusal would go unseen.
  host_.SetPanelDirectory(Side::Left, folder_.Windows());
  EXPECT_FALSE(Apply(Target(Path("work\\gone")), std::string()));
  const std::string transcript = Transcript();
  EXPECT_NE(transcript.find("Message"), std::string::npos);
  // The question itself is in the transcript, so the check looks for panel calls instead of
  // expecting an empty log.
  EXPECT_EQ(transcript.find("Control("), std::string::npos) << transcript;
  EXPECT_EQ(PanelDir(Side::Left), folder_.Windows());
}

TEST_F(PathExpansionTest, APluginPathIsTypedIntoTheCommandLine) {
  // A path with a plugin prefix is not set with SETPANELDIR. Its text, with backslashes for
  // slashes, is posted as keys followed by Enter, and posting them counts as success.
  EXPECT_TRUE(Apply(Target("ftp://server/dir"), std::string()));
  EXPECT_EQ(Transcript(),
            "AdvControl POSTKEYSEQUENCE flags=0x0 \"ftp:\\\\server\\dir\" "
            "Enter -> 1\n");
}

TEST_F(PathExpansionTest, ReferencesThatResolveToNothingChangeNoPanel) {
  const char* const targets[] = {
      "%TAVRIN_PATHS_NO_SUCH_VARIABLE%",
      "$HKEY_CLASSES_ROOT\\Software",
      "$HKEY_CURRENT_USER",
  };
  // Failure has to come before any menu, question or panel call, so the transcript stays empty and
  // no nearest directory is offered.
  for (const char* path : targets) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(Apply(Target(path), std::string()));
    EXPECT_EQ(Transcript(), "");
  }
}

TEST_F(PathExpansionTest, AnEnvironmentReferenceOpensInTheActivePanel) {
  const std::string docs = Dir("docs");
  Dir("docs/sub");
  // The variable must stay set until the reference has been opened, since it is looked up during
  // that call.
  const testing::ScopedVariable variable("TAVRIN_PATHS_DOCS", docs);
  // The reference ends in a separator and the sub-path comes apart from it; together they must
  // lead to docs\sub.
  OpenEnvironmentReference(panel_, "%TAVRIN_PATHS_DOCS%\\", "sub");
  EXPECT_EQ(PanelDir(Side::Left), Path("docs\\sub"));
  Transcript();
  // An unset variable ends the call even though a sub-path is given, so "sub" is not looked for
  // anywhere else and the panel keeps its directory.
  OpenEnvironmentReference(panel_, "%TAVRIN_PATHS_NOT_SET%", "sub");
  EXPECT_EQ(Transcript(), "");
  EXPECT_EQ(PanelDir(Side::Left), Path("docs\\sub"));
}

}  // namespace
}  // namespace tavrin::paths
