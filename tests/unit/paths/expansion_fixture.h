// The world of the target-expansion tests: the stand-in host with its two
// panels and answers (HostTest: settings under a scratch registry root),
// real folders below the run's fixture folder for what the system must
// find, and environment variables that are restored after each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "../host/host_fixture.h"
#include "../platform/fixture_folder.h"
#include "host/host_api.h"
#include "paths/panel_context.h"
#include "platform/file_system.h"

namespace tavrin::paths::testing {

// Sets an environment variable for the life of the object, then removes it
// (the variables the tests use are their own).
class ScopedVariable {
 public:
  ScopedVariable(std::string name, const std::string& value)
      : name_(std::move(name)) {
#ifdef _WIN32
    _putenv_s(name_.c_str(), value.c_str());
#else
    setenv(name_.c_str(), value.c_str(), 1);
#endif
  }
  ~ScopedVariable() {
#ifdef _WIN32
    _putenv_s(name_.c_str(), "");
#else
    unsetenv(name_.c_str());
#endif
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  std::string name_;
};

class ExpansionTest : public host::testing::HostTest {
 protected:
  ExpansionTest() : folder_("tavrin-paths") {}

  void SetUp() override {
    HostTest::SetUp();
    platform::UseOemFileApis();  // as the host does: file names are OEM
    ASSERT_TRUE(folder_.Made());
    host_.SetPanelDirectory(standin::Side::Left, folder_.Windows());
    host_.SetPanelDirectory(standin::Side::Right, folder_.Windows());
    Transcript();
  }

  // A folder below the fixture folder (relative POSIX path, created) in
  // Windows form.
  std::string Dir(const std::string& relative) const {
    folder_.MakeDirectory(relative);
    return Path(relative);
  }
  // The Windows form of a path below the fixture folder, made or not.
  std::string Path(const std::string& relative) const {
    std::string path = folder_.Windows() + "\\" + relative;
    for (char& c : path) {
      if (c == '/') c = '\\';
    }
    return path;
  }
  // A panel's directory as the host holds it (OEM).
  std::string PanelDir(standin::Side side) const {
    return host_.PanelAt(side).directory;
  }

  platform::testing::FixtureFolder folder_;
  PanelContext panel_;  // a request from the command line
};

}  // namespace tavrin::paths::testing
