// The entry points: the startup copy, the plugin information, the doors of
// OpenPlugin and the neutral answers of the catch-all.
#include "entry/entry_points.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "../host/host_fixture.h"
#include "entry/guarded_entry.h"
#include "host/host_api.h"
#include "host/settings.h"
#include "registry/registry_access.h"
#include "store/shortcut.h"

namespace tavrin::entry {
namespace {

using host::Msg;

class EntryPointsTest : public host::testing::HostTest {};

TEST_F(EntryPointsTest, MinimumHostIs170Build1282) {
  // The build is in the high word and the version in the low one: 0x0502 is 1282, 0x01 is the
  // major version and 0x46 is 70.
  EXPECT_EQ(entry::GetMinFarVersion(), 0x05020146);
}

TEST_F(EntryPointsTest, StartupCopiesBothStructures) {
  far::PluginStartupInfo info = host_.StartupInfo();
  far::FarStandardFunctions functions{};
  functions.StructSize = sizeof functions;
  // Each slot gets its own number, from 1 to 56, so a slot that is left out or swapped shows up in
  // the comparison. The pointers are never called.
  for (int i = 0; i < 56; ++i) {
    functions.Functions[i] =
        reinterpret_cast<void*>(static_cast<std::intptr_t>(i + 1));
  }
  info.FSF = &functions;
  entry::SetStartupInfo(&info);
  // Taken before the wipe below, because passed.FSF still points at functions and so cannot serve
  // as the reference for its contents.
  const far::FarStandardFunctions original = functions;

  // The host's structures are only valid during the call.
  std::memset(&functions, 0, sizeof functions);
  const far::PluginStartupInfo passed = info;
  // info is the test's own copy of the host's structure, so clearing it does not disturb the
  // fixture.
  std::memset(&info, 0, sizeof info);

  const far::PluginStartupInfo& copy = host::HostInfo();
  EXPECT_EQ(
      std::memcmp(copy.ModuleName, passed.ModuleName, sizeof copy.ModuleName),
      0);
  EXPECT_EQ(copy.ModuleNumber, passed.ModuleNumber);
  EXPECT_EQ(copy.Message, passed.Message);
  EXPECT_EQ(copy.AdvControl, passed.AdvControl);
  ASSERT_NE(copy.FSF, nullptr);
  // The plugin must point to a table of its own. If it had kept the caller's pointer, the
  // comparison below would read the zeros written above.
  EXPECT_NE(copy.FSF, &functions);
  EXPECT_EQ(std::memcmp(copy.FSF, &original, sizeof original), 0);
  EXPECT_EQ(host::TheSettings().RootKeyPath(), root_ + "\\Tavrin");
}

TEST_F(EntryPointsTest, StartupWithAnUnusableRootKeepsTheDefaults) {
  const std::string unusableRoot = root_ + "\\" + std::string(300, 'r');
  host_.SetRootKey(unusableRoot);
  // Makes the settings differ from the defaults first. The 6 expected below then proves that
  // startup put fresh settings in place of the old ones.
  host::TheSettings().SetInt(host::IntSetting::PANEL_MODE, 3);
  entry::SetStartupInfo(&host_.StartupInfo());
  // The path names the requested root even though its key cannot be created; only the values fall
  // back to the defaults.
  EXPECT_EQ(host::TheSettings().RootKeyPath(), unusableRoot + "\\Tavrin");
  EXPECT_EQ(host::TheSettings().GetInt(host::IntSetting::PANEL_MODE), 6);
  EXPECT_EQ(host::TheSettings().GetInt(host::IntSetting::ShowInDiskMenu), 1);
  EXPECT_EQ(host::TheSettings().GetString(host::StringSetting::prefix).str(),
            "cd:cc:");
  EXPECT_EQ(Transcript(), "");
}

// What the host left in the fields the plugin does not fill.
constexpr far::DWORD kUntouched = 0x5A5A5A5A;

// Marks the two fields that GetPluginInfo must leave alone with a recognisable pattern. The
// pointer made from it is only compared and must never be followed.
far::PluginInfo FreshInfo() {
  far::PluginInfo info{};
  info.DiskMenuNumbers =
      reinterpret_cast<int*>(static_cast<std::intptr_t>(kUntouched));
  info.Reserved = kUntouched;
  return info;
}

TEST_F(EntryPointsTest, PluginInfoFollowsTheMenuSettings) {
  // The last pair, 7 and -1, shows that a setting counts as on when it is not zero and that the
  // count is still 1, not the setting's value.
  const struct {
    int disk;
    int plugins;
  } cases[] = {{1, 1}, {0, 0}, {1, 0}, {0, 1}, {7, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("ShowInDiskMenu=" + std::to_string(c.disk) +
                 " ShowInPluginsMenu=" + std::to_string(c.plugins));
    host::TheSettings().SetInt(host::IntSetting::ShowInDiskMenu, c.disk);
    host::TheSettings().SetInt(host::IntSetting::ShowInPluginsMenu, c.plugins);
    far::PluginInfo info = FreshInfo();
    entry::GetPluginInfo(&info);
    EXPECT_EQ(info.StructSize, static_cast<int>(sizeof(far::PluginInfo)));
    EXPECT_EQ(info.Flags, far::PF_FULLCMDLINE);
    EXPECT_EQ(info.DiskMenuStringsNumber, c.disk != 0 ? 1 : 0);
    EXPECT_EQ(info.PluginMenuStringsNumber, c.plugins != 0 ? 1 : 0);
    ASSERT_EQ(info.PluginConfigStringsNumber, 1);
    // The entry texts are read even in the cases where their count is 0, so GetPluginInfo has to
    // fill the string arrays whatever the settings say.
    EXPECT_STREQ(info.DiskMenuStrings[0],
                 host::GetText(Msg::kDiskMenuEntry).c_str());
    EXPECT_STREQ(info.PluginMenuStrings[0],
                 host::GetText(Msg::kPluginsMenuEntry).c_str());
    EXPECT_STREQ(info.PluginConfigStrings[0],
                 host::GetText(Msg::kConfigMenuEntry).c_str());
    // The literal guards against a wrong message text, which the comparison with GetText above
    // would not notice.
    EXPECT_STREQ(info.PluginConfigStrings[0], "Tavrin");
    EXPECT_STREQ(info.CommandPrefix, "cd:cc:");
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(info.DiskMenuNumbers),
              static_cast<std::intptr_t>(kUntouched));
    EXPECT_EQ(info.Reserved, kUntouched);
  }
  EXPECT_EQ(Transcript(), "");
}

TEST_F(EntryPointsTest, PluginInfoIsTakenAnewOnEveryCall) {
  far::PluginInfo first = FreshInfo();
  entry::GetPluginInfo(&first);
  // Keeps the pointer, not a copy of the text, because the last check of the test compares
  // addresses.
  const char* englishEntry = first.DiskMenuStrings[0];

  host::TheSettings().SetString(host::StringSetting::prefix,
                                platform::OemText("go:"));
  host_.SetLanguage("Russian");
  far::PluginInfo second = FreshInfo();
  entry::GetPluginInfo(&second);
  EXPECT_STREQ(second.CommandPrefix, "go:");
  // The texts come from the language now in force, as the host gives them.
  const far::PluginStartupInfo& info = host_.StartupInfo();
  // Asks the host directly instead of through host::GetText, so the expected pointers do not
  // depend on the plugin's own code.
  const auto HostText = [&info](Msg message) {
    return info.GetMsg(info.ModuleNumber, static_cast<int>(message));
  };
  // EXPECT_EQ on two char pointers compares addresses. The entries must therefore be the host's
  // own strings; a copy with the same text would fail.
  EXPECT_EQ(second.DiskMenuStrings[0], HostText(Msg::kDiskMenuEntry));
  EXPECT_EQ(second.PluginMenuStrings[0], HostText(Msg::kPluginsMenuEntry));
  EXPECT_EQ(second.PluginConfigStrings[0], HostText(Msg::kConfigMenuEntry));
  EXPECT_NE(second.DiskMenuStrings[0], englishEntry);
}

TEST_F(EntryPointsTest, OtherOpenRequestsOpenNothing) {
  // Includes 7 and -1, which have no name here, so that a request of an unknown kind is refused
  // like the known ones.
  const int requests[] = {far::OPEN_FINDLIST,
                          far::OPEN_SHORTCUT,
                          far::OPEN_EDITOR,
                          far::OPEN_VIEWER,
                          7,
                          -1};
  for (int openFrom : requests) {
    SCOPED_TRACE(openFrom);
    EXPECT_EQ(entry::OpenPlugin(openFrom, 0), far::InvalidHandle());
  }
  // A command line request without its line.
  EXPECT_EQ(entry::OpenPlugin(far::OPEN_COMMANDLINE, 0), far::InvalidHandle());
  EXPECT_EQ(Transcript(), "");
}

TEST_F(EntryPointsTest, TheCommandLineDoorRunsTheLine) {
  const std::string line = "cd:";
  // The line travels as an integer that holds its address, so the string must outlive the call; a
  // temporary inside c_str() would end too early if the call were split.
  const far::HANDLE panel = entry::OpenPlugin(
      far::OPEN_COMMANDLINE, reinterpret_cast<std::intptr_t>(line.c_str()));
  EXPECT_NE(panel, far::InvalidHandle());
  entry::ClosePlugin(panel);

  // A store that cannot create its keys ends the command without a panel.
  registry::testing::FailingRegistry failing(platform::Registry());
  // The very first key creation fails, so the command cannot leave a partly built path behind.
  failing.failCreateAt = 1;
  platform::SetRegistry(&failing);
  const std::string add = "cd::docs";
  EXPECT_EQ(entry::OpenPlugin(far::OPEN_COMMANDLINE,
                              reinterpret_cast<std::intptr_t>(add.c_str())),
            far::InvalidHandle());
  // Shows that the command did reach a key creation; otherwise the invalid handle could come from
  // an earlier refusal.
  EXPECT_GE(failing.creates, 1u);
  // The real registry has to be back before the shortcut is looked up, and before failing goes out
  // of scope while it is still in use.
  platform::SetRegistry(nullptr);
  std::string value;
  EXPECT_FALSE((store::Shortcut{"", "docs", false}.ReadValue(&value)));
}

TEST_F(EntryPointsTest, PanelCallsWithoutAPanelAnswerNeutrally) {
  entry::ClosePlugin(nullptr);
  far::PluginPanelItem* items = nullptr;
  // Starts at -1 so that an untouched count can be told from one set to 0: GetFindData without a
  // panel must not write to its outputs.
  int count = -1;
  EXPECT_EQ(entry::GetFindData(nullptr, &items, &count, 0), 0);
  EXPECT_EQ(items, nullptr);
  EXPECT_EQ(count, -1);
  entry::FreeFindData(nullptr, nullptr, 0);
  far::OpenPluginInfo info{};
  entry::GetOpenPluginInfo(nullptr, &info);
  EXPECT_EQ(info.StructSize, 0);
  char name[far::NM] = "new";
  EXPECT_EQ(entry::SetDirectory(nullptr, "..", 0), 0);
  EXPECT_EQ(entry::MakeDirectory(nullptr, name, 0), 0);
  EXPECT_STREQ(name, "new");
  EXPECT_EQ(entry::PutFiles(nullptr, nullptr, 0, 0, 0), 0);
  EXPECT_EQ(entry::ProcessKey(nullptr, 0x77, 0), 0);
  EXPECT_EQ(entry::ProcessEvent(nullptr, far::FE_IDLE, nullptr), 0);
  EXPECT_EQ(Transcript(), "");
}

TEST(GuardedEntryTest, AnEscapingErrorGivesTheNeutralResult) {
  EXPECT_EQ(entry::GuardedEntry(far::InvalidHandle(),
                                []() -> far::HANDLE {
                                  throw registry::RegistryError("Software\\X");
                                }),
            far::InvalidHandle());
  // bad_alloc is a standard exception, but the 42 below is not an exception class at all, so only
  // a handler that catches everything can stop it.
  EXPECT_EQ(entry::GuardedEntry(0, []() -> int { throw std::bad_alloc(); }), 0);
  EXPECT_EQ(entry::GuardedEntry(0, []() -> int { throw 42; }), 0);
  EXPECT_EQ(entry::GuardedEntry(0, [] { return 1; }), 1);
  bool ran = false;
  // This form takes no neutral result, for entry points that return nothing. The flag proves that
  // the body ran up to the throw and was not skipped.
  entry::GuardedEntry([&ran] {
    ran = true;
    throw std::bad_alloc();
  });
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace tavrin::entry
