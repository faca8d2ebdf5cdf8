// Shortcut targets into panels: which panel gets which target, what each
// kind of target becomes, and that a target that cannot be resolved leaves
// its panel alone.
#include "paths/path_expansion.h"

#include <gtest/gtest.h>

#include <string>

#include "../platform/memory_file_system.h"
#include "expansion_fixture.h"
#include "platform/file_system.h"
#include "store/shortcut.h"

namespace tavrin::paths {
namespace {

using standin::Side;

// Sends shortcut targets through OpenShortcut, ApplyTarget and their relatives, and checks where
// the host's panels end up and which calls got them there. Some tests store a shortcut and open
// it, which covers reading the value and sharing targets between panels; others build a target
// directly and try one kind of expansion. Menus and questions take replies queued beforehand with
// Answer. Reading the transcript empties it, so a bare Transcript() call discards the steps before
// the next comparison.
class PathExpansionTest : public testing::ExpansionTest {
 protected:
  static store::Shortcut Stored(const std::string& name,
                                const std::string& value) {
    // The value is written to the store, not kept in the returned object, so OpenShortcut has to
    // read it back by name.
    const store::Shortcut shortcut{std::string(), name, false};
    EXPECT_TRUE(shortcut.StoreValue(value, true)) << name;
    return shortcut;
  }
  static store::ShortcutTarget Target(const std::string& path) {
    store::ShortcutTarget target;
    target.present = true;
    // The kind comes from the text alone, so the way a test spells a path decides the route it
    // takes: a mask, a plugin prefix, a reference or a local directory.
    target.kind = store::ClassifyTarget(path);
    target.path = path;
    return target;
  }
  // ApplyTarget to the active panel from the command line.
  bool Apply(store::ShortcutTarget target, const std::string& subPath,
             const FileServices& services = FileServices()) {
    // The target was taken by value, so a change made to it here is lost; a test that looks at the
    // target afterwards calls ApplyTarget itself.
    return ApplyTarget(panel_, target, subPath, true, false, false, services);
  }
};

TEST_F(PathExpansionTest, PlacementFollowsThePanelsAndTheMirrorFlag) {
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
    // Both sides start at base, so a panel that should be left alone can be told from one that was
    // set. With one target, the left side active and no mirroring, the right must still read base.
    host_.SetPanelDirectory(Side::Left, base);
    host_.SetPanelDirectory(Side::Right, base);
    host_.SetActiveSide(c.active);
    // A vertical bar separates the two targets within one stored value.
    const store::Shortcut shortcut =
        Stored("docs", c.twoTargets ? first + "|" + second : first);
    EXPECT_TRUE(OpenShortcut(panel_, shortcut, std::string(), c.mirrored));
    EXPECT_EQ(PanelDir(Side::Left), c.left);
    EXPECT_EQ(PanelDir(Side::Right), c.right);
    // Filling the other panel must not move the focus to it.
    EXPECT_EQ(host_.ActiveSide(), c.active);
    Transcript();
  }
}

// Pins the exact sequence: the panel information is read once, then the passive panel is set and
// redrawn, then the active one. Both are reached through the active handle, the passive one by the
// separate "another panel" commands.
TEST_F(PathExpansionTest, ThePassivePanelIsSetBeforeTheActiveOne) {
  const std::string first = Dir("first");
  const std::string second = Dir("second");
  host_.SetActiveSide(Side::Right);
  EXPECT_TRUE(OpenShortcut(panel_, Stored("both", first + "|" + second),
                           std::string(), false));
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
  // Nothing was stored under this name, so the name itself is tried as a path.
  EXPECT_TRUE(OpenShortcut(panel_, store::Shortcut{std::string(), docs, false},
                           std::string(), false));
  EXPECT_EQ(PanelDir(Side::Left), docs);
  Transcript();

  EXPECT_FALSE(OpenShortcut(panel_,
                            store::Shortcut{std::string(), "nothing", false},
                            std::string(), false));
  // The parent of this path exists, yet there is neither a question nor a fallback to it: a name
  // standing in for a missing shortcut must exist itself.
  EXPECT_FALSE(OpenShortcut(panel_,
                            store::Shortcut{std::string(), Path("gone"), false},
                            std::string(), false));
  EXPECT_EQ(Transcript(), "");
}

TEST_F(PathExpansionTest, ALiteralIsSetEvenWhenItDoesNotExist) {
  // Filled in by hand because Target would classify the text and might choose another kind.
  store::ShortcutTarget target;
  target.present = true;
  target.kind = store::TargetKind::Literal;
  target.path = "Q:/no/such/place";
  // The sub-path is dropped and forward slashes become backslashes. The host refuses the directory
  // with 0, but the panel is still redrawn and the call still reports success.
  EXPECT_TRUE(Apply(target, "ignored"));
  EXPECT_EQ(Transcript(),
            "Control(active, SETPANELDIR, \"Q:\\no\\such\\place\") -> 0\n"
            "Control(active, REDRAWPANEL, null) -> 1\n");
}

TEST_F(PathExpansionTest, OpenPathInActivePanelSetsTheTextAndClosesThePanel) {
  const std::string docs = Dir("docs");
  EXPECT_TRUE(OpenPathInActivePanel(panel_, docs));
  // Success does not depend on the host accepting the path: the missing directory goes through the
  // same three calls as the existing one, and the refusal is not passed on.
  EXPECT_TRUE(OpenPathInActivePanel(panel_, Path("missing")));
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
  // The refused second path left the panel where the first one had put it.
  EXPECT_EQ(PanelDir(Side::Left), docs);
}

TEST_F(PathExpansionTest, APassiveTargetSetsTheOtherPanel) {
  const std::string docs = Dir("docs");
  store::ShortcutTarget target = Target(docs);
  // The first flag selects the panel: false sends the target to the other one, here the right, and
  // the left keeps its starting directory.
  EXPECT_TRUE(ApplyTarget(panel_, target, std::string(), false, true, false));
  EXPECT_EQ(PanelDir(Side::Right), docs);
  EXPECT_EQ(PanelDir(Side::Left), folder_.Windows());
}

TEST_F(PathExpansionTest, ALocalTargetIsSearchedBelowForTheSubPath) {
  // For "ols" just tools matches. For "/bin" the slash is dropped and case is ignored, so Bin and
  // project-bin match, while binaries lies one level too deep to be offered.
  Dir("work/project-bin");
  Dir("work/tools");
  Dir("work/tools/binaries");
  // A plain sub-path finds the direct subdirectories whose names hold it;
  // one result is taken without a menu.
  EXPECT_TRUE(Apply(Target(Path("work")), "ols"));
  EXPECT_EQ(PanelDir(Side::Left), Path("work\\tools"));
  Transcript();
  // Several are offered in byte order.
  Dir("work/Bin");
  // Menu replies count from zero: 0 would be Bin, 1 is project-bin.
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
  // One match, gamma, so no menu appears. The later mask *a fits all three directories and does
  // need one.
  EXPECT_TRUE(Apply(Target(Path("apps\\?amma")), std::string()));
  EXPECT_EQ(PanelDir(Side::Left), Path("apps\\gamma"));
  Transcript();
  Answer("menu esc");
  store::ShortcutTarget target = Target(Path("apps\\*a"));
  // Kept to show that a cancelled choice leaves the caller's target as the unexpanded mask.
  const std::string mask = target.path;
  EXPECT_FALSE(ApplyTarget(panel_, target, std::string(), true, false, false));
  EXPECT_EQ(target.path, mask);
  const std::string transcript = Transcript();
  // The menu itself is in the transcript, so the check looks for panel calls instead of expecting
  // it to be empty.
  EXPECT_EQ(transcript.find("Control("), std::string::npos) << transcript;
  EXPECT_EQ(PanelDir(Side::Left), Path("apps\\gamma"));
}

TEST_F(PathExpansionTest, DriveMasksTakeTheFixedDrivesOnly) {
  platform::testing::MemoryFileSystem files;
  files.AddDirectory("C:\\work\\one");
  files.AddDirectory("D:\\work\\two");
  files.AddDirectory("E:\\work\\three");
  files.SetDriveType('D', 2);  // removable
  // One memory file system fills both places, so the drive types and the directories come from the
  // same tree.
  const FileServices services{files, files};
  Answer("menu 1");
  // The star covers all drive letters, but D: is removable and is skipped, which leaves C: and E:
  // in the menu; reply 1 takes E:. The host answers 0 for these in-memory directories, and that
  // does not turn the result into a failure.
  EXPECT_TRUE(Apply(Target("*:\\work\\*"), std::string(), services));
  EXPECT_EQ(Transcript(),
            "Menu flags=7 title=\"\" bottom=\"\" help=\"\" breakkeys=none\n"
            "  \"C:\\work\\one\"\n"
            "  \"E:\\work\\three\"\n"
            "  -> 1\n"
            "Control(active, SETPANELDIR, \"E:\\work\\three\") -> 0\n"
            "Control(active, REDRAWPANEL, null) -> 1\n");
  // Naming D: in the set does not bring it back: one directory remains, so it is taken without a
  // menu.
  EXPECT_TRUE(Apply(Target("[cd]:\\work\\*"), std::string(), services));
  EXPECT_EQ(Transcript(),
            "Control(active, SETPANELDIR, \"C:\\work\\one\") -> 0\n"
            "Control(active, REDRAWPANEL, null) -> 1\n");
  // With the removable drive as the sole candidate nothing is left, and the call fails before
  // reaching the host.
  EXPECT_FALSE(Apply(Target("[d]:\\work\\*"), std::string(), services));
  EXPECT_EQ(Transcript(), "");
}

TEST_F(PathExpansionTest, AGoneDirectoryFallsBackToItsNearestParent) {
  const std::string work = Dir("work");
  host::TheSettings().SetInt(host::IntSetting::CONFIRM_GO_TO_NEAREST, 0);
  // Two levels are missing, so the climb passes gone and stops at work, without a question as the
  // setting is off.
  EXPECT_TRUE(Apply(Target(Path("work\\gone\\deeper")), std::string()));
  EXPECT_EQ(PanelDir(Side::Left), work);
  Transcript();
  host::TheSettings().SetInt(host::IntSetting::CONFIRM_GO_TO_NEAREST, 1);
  Answer("message 1");  // No: the jump ends
  // The panel still shows work from the first half, which is also the directory now being offered.
  // Moving it away first makes a wrongly applied fallback visible.
  host_.SetPanelDirectory(Side::Left, folder_.Windows());
  EXPECT_FALSE(Apply(Target(Path("work\\gone")), std::string()));
  const std::string transcript = Transcript();
  EXPECT_NE(transcript.find("Message"), std::string::npos);
  EXPECT_EQ(transcript.find("Control("), std::string::npos) << transcript;
  EXPECT_EQ(PanelDir(Side::Left), folder_.Windows());
}

TEST_F(PathExpansionTest, APluginPathIsTypedIntoTheCommandLine) {
  // No panel call is made: the text is posted as keystrokes followed by Enter, with its slashes
  // already turned into backslashes.
  EXPECT_TRUE(Apply(Target("ftp://server/dir"), std::string()));
  EXPECT_EQ(Transcript(),
            "AdvControl POSTKEYSEQUENCE flags=0x0 \"ftp:\\\\server\\dir\" "
            "Enter -> 1\n");
}

TEST_F(PathExpansionTest, ReferencesThatResolveToNothingChangeNoPanel) {
  // The first entry relies on no such variable being set in the environment that runs the tests.
  const char* const targets[] = {
      "%TAVRIN_PATHS_NO_SUCH_VARIABLE%",
      "$HKEY_CLASSES_ROOT\\Software",
      "$HKEY_CURRENT_USER",
  };
  for (const char* path : targets) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(Apply(Target(path), std::string()));
    // Failure has to come before the first host call, so not even a redraw may be recorded.
    EXPECT_EQ(Transcript(), "");
  }
}

TEST_F(PathExpansionTest, AnEnvironmentReferenceOpensInTheActivePanel) {
  const std::string docs = Dir("docs");
  Dir("docs/sub");
  // The variable has to stay set until the reference has been expanded, hence a named object that
  // lives to the end of the test.
  const testing::ScopedVariable variable("TAVRIN_PATHS_DOCS", docs);
  // The reference ends in a backslash and the sub-path is passed separately; the resulting
  // directory has a single separator between them.
  EXPECT_TRUE(OpenEnvironmentReference(panel_, "%TAVRIN_PATHS_DOCS%\\", "sub"));
  EXPECT_EQ(PanelDir(Side::Left), Path("docs\\sub"));
  Transcript();
  EXPECT_FALSE(
      OpenEnvironmentReference(panel_, "%TAVRIN_PATHS_NOT_SET%", "sub"));
  EXPECT_EQ(Transcript(), "");
}

}  // namespace
}  // namespace tavrin::paths
