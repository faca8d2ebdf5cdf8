// The host driving a real module of its own (tests/unit/standin/
// test_module): the loader, the start, plugin panels, posted keys and the
// close requests that take effect after the module returns.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/host_core.h"
#include "core/module.h"
#include "core/platform_hooks.h"

namespace {

// The test module's folder, beside the plugin folder of this build.
std::string TestModuleFolder() {
  // Everything after the last separator is swapped for the sibling folder's name: "/b/plugin"
  // gives "/b/standin-test". With no separator, npos + 1 wraps to 0, the kept part is empty and
  // the result is a relative "standin-test". The path must not end in a separator, or the folder
  // would be looked for inside the plugin folder.
  const std::string plugin = TAVRIN_PLUGIN_DIR;
  return plugin.substr(0, plugin.find_last_of("\\/") + 1) + "standin-test";
}

std::string TestModulePath(const std::string& name) {
  // The extension is borrowed from the host's default module name, so one base name serves each
  // platform. That name must hold a dot: substr throws when rfind finds none.
  const std::string file = standin::DefaultModuleFileName();
  return TestModuleFolder() + "/" + name + file.substr(file.rfind('.'));
}

// Each test gets a freshly loaded module and a host started on it, with an empty transcript, so
// expected transcripts begin at the test's own first call.
class ModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    module_ = standin::LoadedModule::Load(TestModulePath("standin_test_module"),
                                          &error);
    // A fatal failure here leaves SetUp before the host exists. GoogleTest then skips the test
    // body but still runs TearDown, which is why TearDown asks whether host_ is set.
    ASSERT_TRUE(module_) << error;
    host_ = std::make_unique<standin::HostCore>(".");
    host_->SetModulePath(module_->Path());
    host_->AttachModule(module_->EntryPoints());
    // The two panels start in different folders, so a test can see when one panel takes over the
    // other's directory.
    host_->SetPanelDirectory(standin::Side::Left,
                             standin::WindowsPath(TAVRIN_PLUGIN_DIR));
    host_->SetPanelDirectory(standin::Side::Right,
                             standin::WindowsPath(TestModuleFolder()));
    ASSERT_TRUE(host_->StartModule());
    host_->TakeTranscript();
  }
  void TearDown() override {
    if (host_) {
      // A failure the host noted and the test did not take itself fails the test here. Tests that
      // provoke one must call TakeFailures first, which also empties the list.
      EXPECT_EQ(host_->TakeFailures(), "");
    }
  }

  // Types the line key by key, as a user would, and then plays what the module posted while Enter
  // was handled. Without that last step posted keys would stay queued. The cast keeps bytes above
  // 0x7F from turning into negative key codes.
  void Command(const std::string& line) {
    for (char c : line) host_->PressKey(static_cast<unsigned char>(c));
    host_->PressKey(far::KEY_ENTER);
    host_->PlayPostedKeys();
  }

  // Members are destroyed in reverse order, so the host goes first, while the module whose entry
  // points it was given is still held.
  std::unique_ptr<standin::LoadedModule> module_;
  std::unique_ptr<standin::HostCore> host_;
};

TEST(ModuleLoaderTest, RefusesAModuleWithoutEveryEntryPoint) {
  std::string error;
  EXPECT_FALSE(standin::LoadedModule::Load(
      TestModulePath("standin_test_module_incomplete"), &error));
  EXPECT_NE(error.find("does not export Configure"), std::string::npos)
      << error;
  EXPECT_FALSE(
      standin::LoadedModule::Load(TestModulePath("no_such_module"), &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(ModuleTest, StartTakesThePrefixesAndTheLanguageFileOfTheModulesFolder) {
  EXPECT_EQ(host_->Prefixes(), (std::vector<std::string>{"tm", "test"}));
  // The module sets neither disk-menu nor plugins-menu strings, so the two zero counts below rest
  // on the host clearing the structure before the call.
  host_->CallGetPluginInfo();
  EXPECT_EQ(host_->TakeTranscript(),
            "GetPluginInfo -> StructSize=sizeof Flags=0x10 Reserved=0\n"
            "  DiskMenuStrings 0\n"
            "  PluginMenuStrings 0\n"
            "  PluginConfigStrings 1 \"Test module\"\n"
            "  CommandPrefix \"tm:test\"\n");
}

TEST_F(ModuleTest, APanelHandleOpensAPluginPanelFedByTheModule) {
  Command("test:panel");
  // This is a reference to the host's own panel, not a snapshot, so the checks after Enter see the
  // new directory without fetching it again.
  const standin::Panel& panel = host_->PanelAt(standin::Side::Left);
  ASSERT_TRUE(panel.IsPlugin());
  EXPECT_EQ(panel.pluginTitle, "Test");
  // Three items come from the module and the host adds ".." because of OPIF_ADDDOTS, which is why
  // the transcript below counts 3 and the panel 4.
  ASSERT_EQ(panel.items.size(), 4u);
  // ".." first, folders before files, names without regard to case.
  const char* order[] = {"..", "sub", "Alpha.txt", "zeta.txt"};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_STREQ(panel.items[i].FindData.cFileName, order[i]) << i;
  }
  EXPECT_EQ(
      host_->TakeTranscript(),
      "OpenPlugin(COMMANDLINE, \"test:panel\")\n"
      "OpenPlugin -> #1\n"
      "GetOpenPluginInfo(#1) -> Flags=0x8 CurDir=\"\" PanelTitle=\"Test\"\n"
      "GetFindData(#1) -> 1, 3 items\n");

  // Enter on a folder goes through SetDirectory; the host re-reads the panel
  // and frees the old listing.
  ASSERT_TRUE(host_->SetCurrentItem(standin::Side::Left, "sub"));
  // The module is offered the key first. It returns 0, so the host carries out its own Enter. The
  // new listing is read before the old one is freed.
  host_->PressKey(far::KEY_ENTER);
  EXPECT_EQ(panel.pluginCurDir, "sub");
  EXPECT_EQ(
      host_->TakeTranscript(),
      "ProcessKey(#1, Enter)\n"
      "ProcessKey -> 0\n"
      "SetDirectory(#1, \"sub\", 0)\n"
      "SetDirectory -> 1\n"
      "GetOpenPluginInfo(#1) -> Flags=0x8 CurDir=\"sub\" PanelTitle=\"Test\"\n"
      "GetFindData(#1) -> 1, 1 items\n"
      "FreeFindData(#1, 3 items)\n");

  // The module asks for the selection through Control.
  host_->SetCurrentItem(standin::Side::Left, "inner");
  // Answers are queued before the key that leads to the question, because the host takes them
  // while the module waits inside Message. Nothing is marked in the panel, so the module receives
  // the current item, "inner", as the selection.
  host_->Answer("message 0");
  host_->PressKey(0x100 + far::vk::F4);
  const std::string shown = host_->TakeTranscript();
  EXPECT_NE(shown.find("  \"inner\"\n"), std::string::npos) << shown;
}

TEST_F(ModuleTest, ClosingThePanelWaitsUntilTheModuleReturns) {
  Command("tm:panel");
  host_->TakeTranscript();
  host_->PressKey(0x100 + far::vk::F8);
  const standin::Panel& panel = host_->PanelAt(standin::Side::Left);
  EXPECT_FALSE(panel.IsPlugin());
  EXPECT_EQ(panel.directory, host_->PanelAt(standin::Side::Right).directory);
  // CLOSEPLUGIN answers 1 at once, but ClosePlugin comes only after ProcessKey has returned.
  // ClosePlugin deletes the object behind the handle, so an earlier call would free it while the
  // module is still working with it.
  EXPECT_EQ(host_->TakeTranscript(),
            "ProcessKey(#1, F8)\n"
            "Control(#1, GETANOTHERPANELINFO) -> 1\n"
            "Control(#1, CLOSEPLUGIN, \"" +
                panel.directory +
                "\") -> 1\n"
                "ProcessKey -> 1\n"
                "FreeFindData(#1, 3 items)\n"
                "ClosePlugin(#1)\n");
}

TEST_F(ModuleTest, PostedKeysArePlayedAfterTheModuleReturns) {
  Command("tm:keys");
  // Tab, "ftp:x" and Enter on the right panel, which the host executes;
  // then Tab back and "tm:", a line of the module's again.
  EXPECT_EQ(host_->TakeTranscript(),
            "OpenPlugin(COMMANDLINE, \"tm:keys\")\n"
            "AdvControl POSTKEYSEQUENCE flags=0x0 Tab \"ftp:x\" Enter Tab "
            "\"tm:\" Enter -> 1\n"
            "OpenPlugin -> INVALID_HANDLE_VALUE\n"
            "execute \"ftp:x\"\n"
            "OpenPlugin(COMMANDLINE, \"tm:\")\n"
            "OpenPlugin -> INVALID_HANDLE_VALUE\n");
  EXPECT_EQ(host_->ActiveSide(), standin::Side::Left);
  EXPECT_EQ(host_->CommandLine(), "");
}

TEST_F(ModuleTest, AnsweredQuestionMovesTheActivePanel) {
  // Answer 0 is the first button and makes the module move the active panel.
  host_->Answer("message 0");
  Command("tm:ask");
  EXPECT_EQ(host_->PanelAt(standin::Side::Left).directory,
            host_->PanelAt(standin::Side::Right).directory);
  host_->Answer("message esc");
  // After the first question both panels show the same folder. Moving the left one away again
  // makes an unwanted second move visible.
  host_->SetPanelDirectory(standin::Side::Left,
                           standin::WindowsPath(TAVRIN_PLUGIN_DIR));
  const std::string before = host_->PanelAt(standin::Side::Left).directory;
  Command("tm:ask");
  EXPECT_EQ(host_->PanelAt(standin::Side::Left).directory, before);
}

TEST_F(ModuleTest, ReturningZeroFromOpenPluginIsAFailure) {
  // Zero differs from INVALID_HANDLE_VALUE, which is the ordinary way to open no panel and is not
  // reported.
  Command("tm:zero");
  EXPECT_NE(host_->TakeFailures().find("OpenPlugin returned 0"),
            std::string::npos);
}

TEST_F(ModuleTest, DialogHistoryOfAnEditLineGrowsWhenTheDialogCloses) {
  // The answer puts the text into item 1, the edit line, and closes the dialog with item 2, the
  // button. Configure returns 1 for that item alone, so the later Esc gives 0 and its text does
  // not reach the history.
  host_->Answer("dialog 2 text 1 \"remembered\"");
  EXPECT_EQ(host_->CallConfigure(0), 1);
  EXPECT_EQ(host_->History("test_history"),
            (std::vector<std::string>{"remembered"}));
  host_->Answer("dialog esc text 1 \"forgotten\"");
  EXPECT_EQ(host_->CallConfigure(0), 0);
  EXPECT_EQ(host_->History("test_history"),
            (std::vector<std::string>{"remembered"}));
}

// The host's own menus list what GetPluginInfo gave: the test module has
// no plugins-menu entry and one configuration entry.
TEST_F(ModuleTest, TheHostsMenusOfferTheModulesEntries) {
  far::DWORD f11 = 0;
  far::DWORD altShiftF9 = 0;
  ASSERT_TRUE(standin::ParseFarKey("F11", &f11));
  ASSERT_TRUE(standin::ParseFarKey("Alt+Shift+F9", &altShiftF9));
  host_->PressKey(f11);
  EXPECT_EQ(host_->TakeTranscript(), "PluginsMenu\n  (no entries)\n");

  // Two questions follow from one key, so two answers are queued in the order they are asked: the
  // menu row, then the dialog that Configure opens.
  host_->Answer("menu 0");
  host_->Answer("dialog 2 text 1 \"configured\"");
  host_->PressKey(altShiftF9);
  const std::string transcript = host_->TakeTranscript();
  EXPECT_EQ(transcript.substr(0, transcript.find("Dialog")),
            "PluginsConfigMenu\n  \"Test module\"\n  -> 0\nConfigure(0)\n");
  // After a successful Configure the host asks for the plugin's information again, since the
  // configuration may have changed its entries.
  EXPECT_NE(transcript.find("Configure -> 1\nGetPluginInfo -> "),
            std::string::npos);
  EXPECT_EQ(host_->History("test_history"),
            (std::vector<std::string>{"configured"}));

  host_->Answer("menu esc");
  host_->PressKey(altShiftF9);
  EXPECT_EQ(host_->TakeTranscript(),
            "PluginsConfigMenu\n  \"Test module\"\n  -> esc\n");
  // The menu has the single row 0, so row 1 is out of range and is noted as a failure, which is
  // taken here before TearDown looks.
  host_->Answer("menu 1");
  host_->PressKey(altShiftF9);
  EXPECT_NE(host_->TakeFailures().find("has rows 0 to 0"), std::string::npos);
  host_->TakeTranscript();
}

}  // namespace
