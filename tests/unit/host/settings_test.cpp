// Settings: defaults, loading with type checks, saving all 21 values, and a
// plugin key that cannot be created.
#include "host/settings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../registry/registry_support.h"
#include "host_test_support.h"
#include "platform/registry.h"
#include "registry/registry_access.h"

namespace tavrin::host {
namespace {

using testing::Dword;
using testing::StoredValue;
using testing::Text;
using testing::ValuesOf;

// Runs Settings against a scratch part of the registry and looks at it from two sides: the stored
// values, compared as maps from ValuesOf and DefaultDump, and the values in memory, compared as
// the text Describe builds. Constructing a Settings loads it, setters change memory, and
// SaveSettings writes everything out, so the tests set, save and reload in that order. The last
// two tests use the global instance that CreateSettings replaces. DefaultDump, Describe and
// kDefaults describe the same defaults and have to change together.
const char kDefaultPrefix[] = "cd:cc:";
const char kDefaultMasks[] = "*readme*,*uninstall*,*read me*";

// The stored form of every setting at its default, by value name.
std::map<std::string, StoredValue> DefaultDump() {
  // The map is sorted by name, so comparing with it says nothing about the order of writing; the
  // test with WriteRecorder checks that.
  return {
      {"ShowErrors", Dword(0)},
      {"ShowInPluginsMenu", Dword(1)},
      {"ShowInDiskMenu", Dword(1)},
      {"ShowTemporaryNamesAsHideFiles", Dword(1)},
      {"CONFIRM_DELETE", Dword(1)},
      {"CONFIRM_DELETE_CATALOGS", Dword(1)},
      {"CONFIRM_DELETE_NOT_EMPTY_CATALOGS", Dword(1)},
      {"CONFIRM_OVERRIDE", Dword(1)},
      {"CONFIRM_IMPLICIT_CREATION", Dword(1)},
      {"CONFIRM_IMPLICIT_DELETION", Dword(1)},
      {"CONFIRM_GO_TO_NEAREST", Dword(1)},
      {"CONFIRM_KEYS_IN_MENU", Dword(1)},
      {"SH_MENU_MODE", Dword(1)},
      {"PANEL_MODE", Dword(6)},
      {"CATS_MENU_MODE", Dword(1)},
      {"ALWAYS_EXPAND_SHORTCUTS", Dword(1)},
      {"USE_HISTORY_IN_DIALOG_APPLY_COMMAND", Dword(1)},
      {"SH_MENU_MODE_EV", Dword(1)},
      {"ST_SELECT_SH_MENU_SHOWCATALOGS_MODE", Dword(1)},
      {"prefix", Text(kDefaultPrefix)},
      {"ST_SOFT_MASKS_TO_IGNORE_COMMA_SEPARETED", Text(kDefaultMasks)},
  };
}

// Every setting's value in table order, as one line per setting.
std::string Describe(const Settings& settings) {
  std::string out;
  // Integer settings are walked by their enum number, so the bound has to equal their count; one
  // numbered 19 would go unnoticed until it is raised. The numbers also label the lines: 4 is
  // CONFIRM_DELETE and 13 is PANEL_MODE.
  for (int id = 0; id < 19; ++id) {
    out += std::to_string(id) + "=" +
           std::to_string(settings.GetInt(static_cast<IntSetting>(id))) + "\n";
  }
  out += "prefix=" + settings.GetString(StringSetting::prefix).str() + "\n";
  out +=
      "masks=" +
      settings.GetString(StringSetting::ST_SOFT_MASKS_TO_IGNORE_COMMA_SEPARETED)
          .str() +
      "\n";
  return out;
}

const char kDefaults[] =
    "0=0\n1=1\n2=1\n3=1\n4=1\n5=1\n6=1\n7=1\n8=1\n9=1\n10=1\n11=1\n12=1\n"
    "13=6\n14=1\n15=1\n16=1\n17=1\n18=1\n"
    "prefix=cd:cc:\nmasks=*readme*,*uninstall*,*read me*\n";

class SettingsTest : public testing::ScratchRootTest {};

TEST_F(SettingsTest, EmptyRegistryGivesEveryDefault) {
  Settings settings(root_);
  EXPECT_EQ(Describe(settings), kDefaults);
  EXPECT_EQ(settings.RootKeyPath(), root_ + "\\Tavrin");
  // Loading alone writes nothing.
  EXPECT_TRUE(ValuesOf(PluginKey()).empty());
}

TEST_F(SettingsTest, FirstSaveCreatesAllValues) {
  // Nothing was changed before the save, so this shows that defaults are written too, not just
  // values that differ from them.
  Settings(root_).SaveSettings();
  EXPECT_EQ(ValuesOf(PluginKey()), DefaultDump());
}

// Forwards every call and notes the name of each value written.
class WriteRecorder : public registry::testing::FailingRegistry {
 public:
  using FailingRegistry::FailingRegistry;
  // Names in the order of writing, repeats included, so a value written twice would show.
  std::vector<std::string> written;

  platform::RegStatus SetValue(platform::RegKey key, const char* name,
                               std::uint32_t type, const std::uint8_t* data,
                               std::uint32_t dataLen) override {
    // Noted before the call is forwarded, so the list holds attempted writes whatever status comes
    // back.
    written.push_back(name);
    return FailingRegistry::SetValue(key, name, type, data, dataLen);
  }
};

TEST_F(SettingsTest, SaveWritesTheIntegersThenTheTextsInTableOrder) {
  Settings settings(root_);
  // The recorder wraps the registry in use at this point, so it has to be built before it is
  // installed itself.
  WriteRecorder recorder(platform::Registry());
  platform::SetRegistry(&recorder);
  settings.SaveSettings();
  // The registry was set by the recorder's address, so it has to be taken out before the recorder
  // is destroyed at the end of the test.
  platform::SetRegistry(nullptr);
  const std::vector<std::string> tableOrder = {
      "ShowErrors",
      "ShowInPluginsMenu",
      "ShowInDiskMenu",
      "ShowTemporaryNamesAsHideFiles",
      "CONFIRM_DELETE",
      "CONFIRM_DELETE_CATALOGS",
      "CONFIRM_DELETE_NOT_EMPTY_CATALOGS",
      "CONFIRM_OVERRIDE",
      "CONFIRM_IMPLICIT_CREATION",
      "CONFIRM_IMPLICIT_DELETION",
      "CONFIRM_GO_TO_NEAREST",
      "CONFIRM_KEYS_IN_MENU",
      "SH_MENU_MODE",
      "PANEL_MODE",
      "CATS_MENU_MODE",
      "ALWAYS_EXPAND_SHORTCUTS",
      "USE_HISTORY_IN_DIALOG_APPLY_COMMAND",
      "SH_MENU_MODE_EV",
      "ST_SELECT_SH_MENU_SHOWCATALOGS_MODE",
      "prefix",
      "ST_SOFT_MASKS_TO_IGNORE_COMMA_SEPARETED",
  };
  EXPECT_EQ(recorder.written, tableOrder);
}

TEST_F(SettingsTest, SavedChangesAreLoadedByTheNextInstance) {
  {
    Settings settings(root_);
    settings.SetInt(IntSetting::PANEL_MODE, 8);
    // A negative number has to survive the unsigned stored form: -1 is written as 0xFFFFFFFF and
    // must be read back as -1.
    settings.SetInt(IntSetting::ShowErrors, -1);
    settings.SetString(StringSetting::prefix, platform::OemText("go:"));
    // An empty text is a value in its own right. If a load took it for a missing one, the default
    // masks would come back.
    settings.SetString(StringSetting::ST_SOFT_MASKS_TO_IGNORE_COMMA_SEPARETED,
                       platform::OemText(""));
    settings.SaveSettings();
  }
  std::map<std::string, StoredValue> expected = DefaultDump();
  expected["PANEL_MODE"] = Dword(8);
  expected["ShowErrors"] = Dword(0xFFFFFFFFu);
  expected["prefix"] = Text("go:");
  expected["ST_SOFT_MASKS_TO_IGNORE_COMMA_SEPARETED"] = Text("");
  EXPECT_EQ(ValuesOf(PluginKey()), expected);

  // The first instance is gone by now, so these values can come only from the registry.
  const Settings reloaded(root_);
  EXPECT_EQ(reloaded.GetInt(IntSetting::PANEL_MODE), 8);
  EXPECT_EQ(reloaded.GetInt(IntSetting::ShowErrors), -1);
  EXPECT_EQ(reloaded.GetString(StringSetting::prefix).str(), "go:");
  EXPECT_EQ(
      reloaded.GetString(StringSetting::ST_SOFT_MASKS_TO_IGNORE_COMMA_SEPARETED)
          .str(),
      "");
}

TEST_F(SettingsTest, SettersChangeMemoryOnly) {
  Settings settings(root_);
  // Saving first puts the defaults in the key, so the comparison below would reveal any setter
  // that writes through.
  settings.SaveSettings();
  settings.SetInt(IntSetting::SH_MENU_MODE, 4);
  settings.SetString(StringSetting::prefix, platform::OemText("x:"));
  EXPECT_EQ(settings.GetInt(IntSetting::SH_MENU_MODE), 4);
  EXPECT_EQ(ValuesOf(PluginKey()), DefaultDump());
  // A load puts the stored values back over the ones changed in memory.
  settings.LoadSettings();
  EXPECT_EQ(Describe(settings), kDefaults);
}

// kDefaults with the line of one setting replaced by line ("13=3").
std::string DefaultsWith(const std::string& line) {
  // The key keeps its equals sign, and past the first line it is searched with a line feed before
  // it, so "3=" cannot match inside "13=6". The first line has no line feed before it and is
  // compared separately. For "13=3" the key is "13=", and the text from there up to the next line
  // feed, "13=6", is replaced. The setting must be one that kDefaults lists.
  const std::string key = line.substr(0, line.find('=') + 1);
  std::string text = kDefaults;
  const std::size_t at =
      text.compare(0, key.size(), key) == 0 ? 0 : text.find("\n" + key) + 1;
  text.replace(at, text.find('\n', at) - at, line);
  return text;
}

// A load replaces what memory holds: a value missing from the key brings
// the default back, not the value set in memory.
TEST_F(SettingsTest, LoadGivesTheDefaultForAMissingValue) {
  Settings settings(root_);
  settings.SetInt(IntSetting::PANEL_MODE, 2);
  settings.SetInt(IntSetting::CONFIRM_DELETE, 0);
  settings.SetString(StringSetting::prefix, platform::OemText("x:"));
  Put("CONFIRM_DELETE", Dword(0));
  settings.LoadSettings();
  EXPECT_EQ(Describe(settings), DefaultsWith("4=0"));
}

// A stored value counts only with the right type and, for an integer,
// exactly four bytes; anything else gives the row's default.
TEST_F(SettingsTest, StoredValuesOfTheWrongFormGiveTheDefault) {
  struct Case {
    const char* name;
    StoredValue stored;
    std::string line;  // the setting as Describe shows it
  };
  const std::string longPrefix(700, 'p');
  // Lengths are passed explicitly because the data holds NUL bytes, at which a plain literal would
  // be cut. The rejected PANEL_MODE data begins with the same byte 3 as the accepted value, so
  // only its size or type can be the reason for 13=6. In the same way "go:" is accepted as plain
  // text but not as expandable text or binary.
  const Case cases[] = {
      {"PANEL_MODE", Dword(3), "13=3"},
      {"PANEL_MODE",
       {platform::kRegDword, std::string("\x03\0\0\0\0\0\0\0", 8)},
       "13=6"},
      {"PANEL_MODE", {platform::kRegDword, std::string("\x03\0", 2)}, "13=6"},
      {"PANEL_MODE",
       {platform::kRegBinary, std::string("\x03\0\0\0", 4)},
       "13=6"},
      {"PANEL_MODE", Text("3"), "13=6"},
      {"CONFIRM_DELETE", Dword(0), "4=0"},
      {"prefix", Text("go:"), "prefix=go:"},
      {"prefix",
       {platform::kRegExpandSz, std::string("go:\0", 4)},
       "prefix=cd:cc:"},
      {"prefix",
       {platform::kRegBinary, std::string("go:\0", 4)},
       "prefix=cd:cc:"},
      {"prefix", Dword(7), "prefix=cd:cc:"},
      // Longer than the first read's buffer: the read grows to fit.
      {"prefix", Text(longPrefix), "prefix=" + longPrefix},
      // The text ends at its first NUL.
      {"prefix", {platform::kRegSz, std::string("ab\0cd\0", 6)}, "prefix=ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " +
                 ::testing::PrintToString(c.stored));
    // Each case starts without the values of the one before. Otherwise the CONFIRM_DELETE of 0
    // would still be stored during the prefix cases and change a second line.
    registry::DeleteKeyTree(platform::CurrentUserKey(), root_);
    Put(c.name, c.stored);
    EXPECT_EQ(Describe(Settings(root_)), DefaultsWith(c.line));
  }
}

TEST_F(SettingsTest, KeyThatCannotBeCreatedLeavesTheDefaults) {
  // No registry accepts a key name of more than 255 characters.
  const std::string unusableRoot = root_ + "\\" + std::string(300, 'k');
  // The constructor does not throw when its key cannot be made, whereas the explicit load and save
  // below do.
  Settings settings(unusableRoot);
  EXPECT_EQ(Describe(settings), kDefaults);
  EXPECT_EQ(settings.RootKeyPath(), unusableRoot + "\\Tavrin");

  // A value other than the default of 6 shows whether the failed calls touch memory; it must still
  // be 2 after both.
  settings.SetInt(IntSetting::PANEL_MODE, 2);
  EXPECT_THROW(settings.LoadSettings(), registry::RegistryError);
  EXPECT_THROW(settings.SaveSettings(), registry::RegistryError);
  EXPECT_EQ(settings.GetInt(IntSetting::PANEL_MODE), 2);
}

// The colon belongs to the result, so "cd:cc:" gives "cd:" and a leading colon gives ":" alone. A
// text without a colon comes back whole, and an empty one stays empty.
TEST(FirstPrefixTest, CutsAfterTheFirstColon) {
  const struct {
    const char* prefix;
    const char* first;
  } cases[] = {
      {"cd:cc:", "cd:"}, {"cc:", "cc:"}, {"go", "go"},
      {"", ""},          {":x:", ":"},   {"a:b", "a:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.prefix);
    // Every case gets a new global instance, and the prefix is set in memory without being saved.
    CreateSettings("Software\\TavrinHostTest\\FirstPrefix");
    TheSettings().SetString(StringSetting::prefix, platform::OemText(c.prefix));
    EXPECT_EQ(TheSettings().FirstPrefix().str(), c.first);
  }
}

TEST(TheSettingsTest, CreateSettingsReplacesTheInstance) {
  CreateSettings("Software\\TavrinHostTest\\One");
  TheSettings().SetInt(IntSetting::SH_MENU_MODE, 5);
  CreateSettings("Software\\TavrinHostTest\\Two");
  EXPECT_EQ(TheSettings().RootKeyPath(),
            "Software\\TavrinHostTest\\Two\\Tavrin");
  // The 5 was set on the replaced instance and not saved, and the new one has another root, so the
  // default of 1 is back.
  EXPECT_EQ(TheSettings().GetInt(IntSetting::SH_MENU_MODE), 1);
}

}  // namespace
}  // namespace tavrin::host
