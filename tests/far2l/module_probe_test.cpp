// The built module as far2l sees it: loaded with dlopen and driven through
// records laid out by raw byte offsets, written down here from the host's
// interface facts and independent of the plugin's own declarations. A
// field at a wrong offset in the module's declarations shows up as a wrong
// value here.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fnmatch.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/messages.h"

namespace {

// The host's records on x86-64: sizes and the offsets of the fields used.
namespace startup {
// The fields are packed: the name's 4096 bytes run from 4 to 4100, and the 8-byte number there
// ends at 4108. Since 4100 is not a multiple of 8, such fields are reached through Put and Get,
// not through a cast pointer.
constexpr std::size_t kSize = 4324, kStructSize = 0, kModuleName = 4,
                      kModuleNumber = 4100, kRootKey = 4108, kMenu = 4116,
                      kDialog = 4124, kMessage = 4132, kGetMsg = 4140,
                      kControl = 4148, kCmpName = 4212, kFsf = 4244,
                      kAdvControl = 4260;
}
namespace plugin_info {
constexpr std::size_t kSize = 64, kStructSize = 0, kFlags = 4,
                      kPluginMenuStrings = 28, kPluginMenuNumber = 36,
                      kCommandPrefix = 52;
}
namespace panel_info {
constexpr std::size_t kSize = 4336, kPlugin = 4, kFocus = 60, kCurDir = 228;
}
namespace item {
// The size is also the stride of the array that GetFindData returns: item i starts at i * 376.
constexpr std::size_t kSize = 376, kAttributes = 40, kFileName = 48,
                      kUserData = 304, kDescription = 320;
}
constexpr int kOpenDiskMenu = 0, kOpenCommandLine = 4;
constexpr int kGetPanelInfo = 1, kGetAnotherPanelInfo = 2,
              kGetPanelShortInfo = 26;
constexpr unsigned kPreprocess = 0x80000;
constexpr int kVkF4 = 0x73;
constexpr unsigned kShift = 0x4;

// The type of the value decides how many bytes are written, so calls name it where a literal would
// give the wrong width, as with the 8-byte module number 7. The field must lie inside the record;
// nothing checks that.
template <typename T>
void Put(std::vector<unsigned char>& record, std::size_t offset, T value) {
  std::memcpy(record.data() + offset, &value, sizeof value);
}
template <typename T>
T Get(const void* record, std::size_t offset) {
  // Copied out byte by byte, because the offset may be unaligned for T.
  T value;
  std::memcpy(&value, static_cast<const unsigned char*>(record) + offset,
              sizeof value);
  return value;
}

// The fake host: what the module asked for. The active panel shows
// panelFolder; the plugin's own panel (any other handle) is the passive one
// and shows no folder, and, as far2l does, "the other panel" is the one
// beside the active panel.
std::string panelFolder;
// The tests also read -1 from OpenPlugin as a refusal, so a panel that did open cannot be mistaken
// for the active one.
void* const kActivePanel = reinterpret_cast<void*>(-1);
// The counters run on from test to test, so a test notes the value before its call and looks at
// the difference.
int dialogs = 0;
int menus = 0;
int messages = 0;
std::vector<std::string> texts;

const char* GetMsg(std::intptr_t, int id) {
  // The text is made from the number, so a test can tell which message the module asked for. The
  // pointer returned leads into texts, whose strings therefore must not move.
  texts.push_back("text " + std::to_string(id));
  return texts.back().c_str();
}
int Menu(std::intptr_t, int, int, int, std::uint32_t, const char*, const char*,
         const char*, const int*, int* breakCode, const void*, int) {
  ++menus;
  // Both values say that the menu was left without a choice.
  if (breakCode != nullptr) *breakCode = -1;
  return -1;
}
int Dialog(std::intptr_t, int, int, int, int, const char*, void*, int) {
  ++dialogs;
  // Answers as a cancelled dialog, so opening one is counted but nothing is entered.
  return -1;
}
int Message(std::intptr_t, std::uint32_t, const char*, const char* const*, int,
            int) {
  ++messages;
  // Button 0 is the first one. The PutFiles test depends on this answer to have its shortcut
  // stored.
  return 0;
}
int Control(void* handle, int command, void* param) {
  if (command != kGetPanelInfo && command != kGetAnotherPanelInfo &&
      command != kGetPanelShortInfo) {
    // Other commands are reported as done without touching param.
    return 1;
  }
  auto* record = static_cast<unsigned char*>(param);
  // The whole record is cleared for the short request too, so the caller's record must have all
  // 4336 bytes.
  std::memset(record, 0, panel_info::kSize);
  if (handle == kActivePanel && command != kGetAnotherPanelInfo) {
    // The closing zero is copied as well. The folder has to fit in the 4336 - 228 = 4108 bytes
    // left in the record.
    std::memcpy(record + panel_info::kCurDir, panelFolder.c_str(),
                panelFolder.size() + 1);
    // The four bytes are the int 1 as x86-64 lays it out, lowest byte first.
    std::memcpy(record + panel_info::kFocus, "\1\0\0\0", 4);
  } else {
    // The other panel is marked as a plugin's and its folder stays empty, so a module that asks
    // for the wrong panel gets no path.
    std::memcpy(record + panel_info::kPlugin, "\1\0\0\0", 4);
  }
  return 1;
}
int CmpName(const char* pattern, const char* name, int) {
  // fnmatch gives 0 for a match, while the module expects a nonzero answer.
  return fnmatch(pattern, name, FNM_CASEFOLD) == 0;
}
std::intptr_t AdvControl(std::intptr_t, int, void*) { return 0; }

// The module is loaded once and shares one store among the tests, so shortcuts made by one test
// are still there in the next. The test that expects exactly two items therefore has to run before
// the one that adds a third.
class ModuleProbe : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A store of the test's own.
    char folder[] = "/tmp/tavrin-probe-XXXXXX";
    // mkdtemp writes the final name over the X's, so the pattern must be a writable array.
    store_ = mkdtemp(folder);
    // Set before the module is loaded, so that it finds this store however early it looks.
    setenv("TAVRIN_REGISTRY", (store_ + "/registry.db").c_str(), 1);
    // RTLD_NOW resolves the functions at loading, so a missing one fails here and not in the
    // middle of a test.
    module_ = dlopen(TAVRIN_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module_, nullptr) << dlerror();
    std::vector<unsigned char> info(startup::kSize, 0);
    Put<int>(info, startup::kStructSize, static_cast<int>(startup::kSize));
    std::strcpy(reinterpret_cast<char*>(info.data() + startup::kModuleName),
                TAVRIN_MODULE);
    Put<std::intptr_t>(info, startup::kModuleNumber, 7);
    Put<const char*>(info, startup::kRootKey, "");
    Put(info, startup::kMenu, &Menu);
    Put(info, startup::kDialog, &Dialog);
    Put(info, startup::kMessage, &Message);
    Put(info, startup::kGetMsg, &GetMsg);
    Put(info, startup::kControl, &Control);
    Put(info, startup::kCmpName, &CmpName);
    Put<void*>(info, startup::kFsf, nullptr);
    Put(info, startup::kAdvControl, &AdvControl);
    // GetMsg hands out pointers into these strings, and growth of the vector would move them. The
    // room for 10000 texts keeps the pointers valid as long as no more are asked for.
    texts.reserve(10000);
    // The record is gone when this function returns, so the module has to copy what it needs
    // during the call.
    Call<void (*)(const void*)>("SetStartupInfo")(info.data());
  }
  static void TearDownTestSuite() {
    std::system(("rm -rf '" + store_ + "'").c_str());
  }

  // Fn must match the exported function exactly, as the cast checks nothing. EXPECT is used
  // because ASSERT cannot stand in a function that returns a value.
  template <typename Fn>
  static Fn Call(const char* name) {
    void* symbol = dlsym(module_, name);
    EXPECT_NE(symbol, nullptr) << name;
    return reinterpret_cast<Fn>(symbol);
  }

  static void* module_;
  static std::string store_;
};
void* ModuleProbe::module_ = nullptr;
std::string ModuleProbe::store_;

TEST_F(ModuleProbe, AcceptsTheHostAndDescribesItself) {
  EXPECT_EQ(Call<int (*)()>("GetMinFarVersion")(), 0);
  // Filled with 0xAB so that a field the module leaves unset cannot pass for a zero it wrote.
  std::vector<unsigned char> info(plugin_info::kSize, 0xAB);
  Call<void (*)(void*)>("GetPluginInfo")(info.data());
  EXPECT_EQ(Get<int>(info.data(), plugin_info::kStructSize), 64);
  EXPECT_EQ(Get<int>(info.data(), plugin_info::kPluginMenuNumber), 1);
  const auto strings =
      Get<const char* const*>(info.data(), plugin_info::kPluginMenuStrings);
  const int entry = static_cast<int>(tavrin::host::Msg::kPluginsMenuEntry);
  // The number in the text proves that the entry came through GetMsg with the right message id.
  EXPECT_EQ(strings[0], "text " + std::to_string(entry));
  EXPECT_STREQ(Get<const char*>(info.data(), plugin_info::kCommandPrefix),
               "cd:cc:");
}

TEST_F(ModuleProbe, StoresThePanelFolderAndListsItInTheHostsItems) {
  // The folder is longer than the 1.70 host's MAX_PATH and has a Cyrillic
  // name: it is stored whole, exactly.
  panelFolder = "/tmp/" + std::string(300, 'd') + "/Документы";
  using OpenPlugin = void* (*)(int, std::intptr_t);
  // The text travels as a number holding its address, so the string must live until OpenPlugin
  // returns.
  const std::string add = "cd::папка";
  Call<OpenPlugin>("OpenPlugin")(kOpenCommandLine,
                                 reinterpret_cast<std::intptr_t>(add.c_str()));
  // A temporary shortcut: the panel marks it in the item's user data, the
  // number the host keeps for the plugin.
  const std::string addTemporary = "cd:+временный";
  Call<OpenPlugin>("OpenPlugin")(
      kOpenCommandLine, reinterpret_cast<std::intptr_t>(addTemporary.c_str()));
  void* panel = Call<OpenPlugin>("OpenPlugin")(kOpenDiskMenu, 0);
  ASSERT_NE(panel, reinterpret_cast<void*>(-1));
  unsigned char* items = nullptr;
  int count = 0;
  ASSERT_EQ(Call<int (*)(void*, unsigned char**, int*, int)>("GetFindData")(
                panel, &items, &count, 0),
            1);
  ASSERT_EQ(count, 2);
  for (int i = 0; i < count; ++i) {
    const unsigned char* entry = items + i * item::kSize;
    const std::string name(
        reinterpret_cast<const char*>(entry + item::kFileName));
    EXPECT_EQ(Get<std::uint32_t>(entry, item::kAttributes) & 0x10u, 0u) << name;
    EXPECT_EQ(std::string(Get<const char*>(entry, item::kDescription)),
              panelFolder)
        << name;
    // The two items may come in either order, so each is recognised by its name; only the
    // temporary one has nonzero user data.
    if (name == "папка") {
      EXPECT_EQ(Get<std::uint64_t>(entry, item::kUserData), 0u);
    } else {
      EXPECT_EQ(name, "временный");
      EXPECT_NE(Get<std::uint64_t>(entry, item::kUserData), 0u);
    }
  }
  // The items belong to the module and go back to it with the same count, before the panel is
  // closed.
  Call<void (*)(void*, unsigned char*, int)>("FreeFindData")(panel, items,
                                                             count);
  Call<void (*)(void*)>("ClosePlugin")(panel);
}

TEST_F(ModuleProbe,
       AFolderPutIntoThePassiveCatalogPanelComesFromTheActivePanel) {
  panelFolder = "/home/me";
  void* panel =
      Call<void* (*)(int, std::intptr_t)>("OpenPlugin")(kOpenDiskMenu, 0);
  ASSERT_NE(panel, reinterpret_cast<void*>(-1));
  std::vector<unsigned char> folder(item::kSize, 0);
  Put<std::uint32_t>(folder, item::kAttributes, 0x10);
  std::strcpy(reinterpret_cast<char*>(folder.data() + item::kFileName),
              "Копия");
  const int before = messages;
  // The item carries only the bare name, so the folder has to come from Control: "/home/me" and
  // "Копия" give "/home/me/Копия".
  Call<int (*)(void*, unsigned char*, int, int, int)>("PutFiles")(
      panel, folder.data(), 1, 0, 0);
  EXPECT_EQ(messages, before + 1);  // the question before the new shortcut
  unsigned char* items = nullptr;
  int count = 0;
  ASSERT_EQ(Call<int (*)(void*, unsigned char**, int*, int)>("GetFindData")(
                panel, &items, &count, 0),
            1);
  // The shared store may hold shortcuts of earlier tests, so the new one is searched for and the
  // items are not counted.
  bool found = false;
  for (int i = 0; i < count; ++i) {
    const unsigned char* entry = items + i * item::kSize;
    if (std::string(reinterpret_cast<const char*>(entry + item::kFileName)) !=
        "Копия") {
      continue;
    }
    found = true;
    EXPECT_EQ(std::string(Get<const char*>(entry, item::kDescription)),
              "/home/me/Копия");
  }
  EXPECT_TRUE(found);
  Call<void (*)(void*, unsigned char*, int)>("FreeFindData")(panel, items,
                                                             count);
  Call<void (*)(void*)>("ClosePlugin")(panel);
}

TEST_F(ModuleProbe, EachKeyActsOnceAndPlaceholderKeysDoNothing) {
  void* panel =
      Call<void* (*)(int, std::intptr_t)>("OpenPlugin")(kOpenDiskMenu, 0);
  ASSERT_NE(panel, reinterpret_cast<void*>(-1));
  using ProcessKey = int (*)(void*, int, unsigned);
  const int before = dialogs;
  // Shift+F4 opens the new shortcut's dialog: once, on the call without
  // PKF_PREPROCESS.
  EXPECT_EQ(Call<ProcessKey>("ProcessKey")(panel, kVkF4, kShift | kPreprocess),
            0);
  EXPECT_EQ(dialogs, before);
  Call<ProcessKey>("ProcessKey")(panel, kVkF4, kShift);
  EXPECT_EQ(dialogs, before + 1);
  // The answer 0 leaves the key to the host, and the dialog count must stand still as well.
  EXPECT_EQ(Call<ProcessKey>("ProcessKey")(panel, 0x01, 0), 0);
  EXPECT_EQ(dialogs, before + 1);
  Call<void (*)(void*)>("ClosePlugin")(panel);
}

}  // namespace
