// The world of the path tests: the stand-in host's services behind the host
// API (its CmpName, its message box answered from a queue) and an in-memory
// file system that the searches list.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/memory_file_system.h"
#include "core/host_core.h"
#include "host/host_api.h"

namespace tavrin::paths::testing {

class PathsTest : public ::testing::Test {
 protected:
  PathsTest() : host_(TAVRIN_PLUGIN_DIR) {
    host::InitHostApi(host_.StartupInfo());
  }
  ~PathsTest() override { EXPECT_EQ(host_.TakeFailures(), ""); }

  // Makes each directory (and those above it).
  void Make(const std::vector<std::string>& directories) {
    for (const std::string& dir : directories) files_.AddDirectory(dir);
  }

  standin::HostCore host_;
  platform::testing::MemoryFileSystem files_;
};

// The list joined by spaces, for one comparison per case.
inline std::string Joined(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) {
    if (!out.empty()) out.push_back(' ');
    out += item;
  }
  return out;
}

}  // namespace tavrin::paths::testing
