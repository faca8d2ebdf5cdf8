// The world of the menu and chooser tests: the stand-in host's services
// behind the host API (answers from a script, every call in the transcript),
// settings under a registry key of the test's own, and a few stored
// shortcuts.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/host_core.h"
#include "host/host_api.h"
#include "host/settings.h"
#include "registry/registry_access.h"
#include "store/shortcut.h"

namespace tavrin::ui {

class UiTest : public ::testing::Test {
 protected:
  UiTest() : host_(TAVRIN_PLUGIN_DIR) {
    const ::testing::TestInfo* test =
        ::testing::UnitTest::GetInstance()->current_test_info();
    rootKey_ = std::string("Software\\TavrinUiTest\\") +
               test->test_suite_name() + "." + test->name();
    host_.SetRootKey(rootKey_);
    host::InitHostApi(host_.StartupInfo());
    // Whatever an earlier run left under the key goes: defaults, no shortcuts.
    registry::MoveKeyTree(rootKey_ + "\\Tavrin", nullptr, true);
    host::CreateSettings(rootKey_);
  }

  ~UiTest() override { EXPECT_EQ(host_.TakeFailures(), ""); }

  void SetInt(host::IntSetting id, int value) {
    host::TheSettings().SetInt(id, value);
  }
  int GetInt(host::IntSetting id) const {
    return host::TheSettings().GetInt(id);
  }
  // The value as the registry holds it now.
  int StoredInt(host::IntSetting id) const {
    return host::Settings(rootKey_).GetInt(id);
  }

  // Queues answers in the scenario syntax ("menu 1", "menu Del 0", "menu esc").
  void Answer(const std::string& answer) {
    ASSERT_TRUE(host_.Answer(answer)) << answer;
  }
  std::string Transcript() { return host_.TakeTranscript(); }

  static void Store(const std::string& catalog, const std::string& name,
                    const std::string& value, bool temporary = false) {
    ASSERT_TRUE(
        (store::Shortcut{catalog, name, temporary}.StoreValue(value, true)))
        << name;
  }
  static bool Exists(const std::string& catalog, const std::string& name,
                     bool temporary = false) {
    std::string value;
    return store::Shortcut{catalog, name, temporary}.ReadValue(&value);
  }

  standin::HostCore host_;
  std::string rootKey_;
};

}  // namespace tavrin::ui
