// The world of the executor's tests: the stand-in host with its two panels
// and answers (settings under a scratch registry root), real folders below
// the run's fixture folder for the panels to show, and the stored tree as
// the registry holds it, to compare before and after a command.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "../host/host_fixture.h"
#include "../platform/fixture_folder.h"
#include "../registry/registry_support.h"
#include "commands/executor.h"
#include "host/host_api.h"
#include "host/settings.h"
#include "platform/file_system.h"
#include "store/shortcut.h"

namespace tavrin::commands::testing {

using standin::Side;

class CommandsTest : public host::testing::HostTest {
 protected:
  CommandsTest() : folder_("tavrin-commands") {}

  void SetUp() override {
    HostTest::SetUp();
    platform::UseOemFileApis();  // as the host does: file names are OEM
    ASSERT_TRUE(folder_.Made());
    host_.SetPanelDirectory(Side::Left, folder_.Windows());
    host_.SetPanelDirectory(Side::Right, folder_.Windows());
    Transcript();
  }

  // A folder below the fixture folder (relative POSIX path, created) in
  // Windows form.
  std::string Dir(const std::string& relative) const {
    folder_.MakeDirectory(relative);
    std::string path = folder_.Windows() + "\\" + relative;
    for (char& c : path) {
      if (c == '/') c = '\\';
    }
    return path;
  }

  // The line as the host hands it over (OEM), prefix included.
  static far::HANDLE Run(const std::string& ansiLine) {
    return OpenFromCommandLine(host::ToOem(host::AnsiText(ansiLine)));
  }

  static void Store(const std::string& catalog, const std::string& name,
                    const std::string& value, bool temporary = false) {
    ASSERT_TRUE(
        (store::Shortcut{catalog, name, temporary}.StoreValue(value, true)))
        << name;
  }
  // The stored value, or "<missing>".
  static std::string ValueOf(const std::string& catalog,
                             const std::string& name, bool temporary = false) {
    std::string value;
    if (!store::Shortcut{catalog, name, temporary}.ReadValue(&value)) {
      return "<missing>";
    }
    return value;
  }

  void SetInt(host::IntSetting id, int value) {
    host::TheSettings().SetInt(id, value);
  }

  // Everything below the plugin's key, settings values included.
  std::string Tree() const { return registry::testing::DumpTree(PluginKey()); }

  // A panel's directory as the host holds it (OEM).
  std::string PanelDir(Side side) const {
    return host_.PanelAt(side).directory;
  }

  platform::testing::FixtureFolder folder_;
};

}  // namespace tavrin::commands::testing
