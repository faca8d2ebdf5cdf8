// Every dialog and menu of the module, in both languages, laid out with the
// host's drawing rules: no two items overlap or touch on a row, no text is
// cut, every item stays inside its box and its dialog, and every menu line
// fits the screen. The dialogs and menus are the ones the module builds,
// shown through a host whose Dialog and Menu services record them; their
// texts come from the language files the build puts beside the module (the
// Russian one converted to the OEM page 866), so a text changed in lang/
// that no longer fits fails here.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../host/host_fixture.h"
#include "commands/apply_command_dialog.h"
#include "commands/plugin_menu.h"
#include "core/language.h"
#include "core/oem_text.h"
#include "dialogs/catalog_name_dialog.h"
#include "dialogs/shortcut_dialog.h"
#include "dialogs/transfer_dialog.h"
#include "entry/configuration_dialog.h"
#include "host/host_api.h"
#include "host/settings.h"
#include "screen_layout.h"
#include "screen_recorder.h"
#include "store/shortcut.h"
#include "ui/name_value_menu.h"
#include "ui/plain_list_menu.h"
#include "ui/program_menu.h"
#include "ui/shortcut_menu.h"

namespace tavrin::entry {
namespace {

struct Language {
  const char* name;
  unsigned oemPage;  // the page its language file is written in
};

const Language kLanguages[] = {{"English", 437}, {"Russian", 866}};

void PrintTo(const Language& language, std::ostream* out) {
  *out << language.name;
}

far::HANDLE NoCommandLine(const platform::OemText&) {
  return far::InvalidHandle();
}

class ScreenTextsTest : public host::testing::HostTest,
                        public ::testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    host_.SetLanguage(GetParam().name);
    recorder_ = std::make_unique<ScreenRecorder>(host_.StartupInfo());
  }
  void TearDown() override {
    recorder_.reset();
    HostTest::TearDown();
  }

  std::string Show(const std::string& oem) const { return page_.ToUtf8(oem); }
  layout::ShowText Shower() const {
    return [this](const std::string& oem) { return Show(oem); };
  }

  // Runs show, which opens one dialog, and lays that dialog out.
  void ExpectDialogFits(const char* name, const std::function<void()>& show) {
    SCOPED_TRACE(std::string(GetParam().name) + ": " + name);
    show();
    const std::vector<RecordedDialog> dialogs = recorder_->TakeDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    const RecordedDialog& dialog = dialogs.front();
    EXPECT_EQ(layout::LayoutFaults(dialog.items, dialog.width, dialog.height,
                                   Shower()),
              std::vector<std::string>());
  }

  // Runs show, which opens one menu, and checks its lines.
  RecordedMenu ExpectMenuFits(const char* name,
                              const std::function<void()>& show) {
    SCOPED_TRACE(std::string(GetParam().name) + ": " + name);
    show();
    std::vector<RecordedMenu> menus = recorder_->TakeMenus();
    EXPECT_EQ(menus.size(), 1u);
    if (menus.empty()) return RecordedMenu();
    const RecordedMenu& menu = menus.front();
    std::vector<layout::MenuLine> lines = {{"title", menu.title},
                                           {"bottom", menu.bottom}};
    for (std::size_t i = 0; i < menu.rows.size(); ++i) {
      const far::FarMenuItem& row = menu.rows[i];
      lines.push_back(
          {"row " + std::to_string(i),
           std::string(row.Text, strnlen(row.Text, sizeof row.Text))});
    }
    EXPECT_EQ(layout::MenuFaults(lines, Shower()), std::vector<std::string>());
    return menu;
  }

  std::unique_ptr<ScreenRecorder> recorder_;
  standin::OemText page_{GetParam().oemPage};
};

TEST_P(ScreenTextsTest, TheLanguageFileInForceIsTheOneAskedFor) {
  standin::LanguageFile file;
  std::string error;
  ASSERT_TRUE(
      standin::LoadLanguage(TAVRIN_PLUGIN_DIR, GetParam().name, &file, &error))
      << error;
  ASSERT_EQ(file.language, GetParam().name);
  const auto cancel = static_cast<std::size_t>(host::Msg::kCancelButton);
  ASSERT_GT(file.messages.size(), cancel);
  EXPECT_EQ(std::string(host::GetText(host::Msg::kCancelButton).c_str()),
            file.messages[cancel]);
}

TEST_P(ScreenTextsTest, EveryDialogFits) {
  ExpectDialogFits("configuration",
                   [] { ConfigurationDialog(host::TheSettings()).Run(); });
  for (const int history : {1, 0}) {
    host::TheSettings().SetInt(
        host::IntSetting::USE_HISTORY_IN_DIALOG_APPLY_COMMAND, history);
    ExpectDialogFits(history != 0 ? "apply command, with its history"
                                  : "apply command, without a history",
                     [] {
                       platform::OemText line;
                       commands::ApplyCommandDialog().Run(&line);
                     });
  }
  ExpectDialogFits("new catalog", [] { dialogs::CatalogNameDialog("").Run(); });
  // A prompt names the item it moves or copies; a short name (a shortcut
  // and a catalog of the root) leaves the message's own words to be checked.
  for (const bool copy : {false, true}) {
    for (const bool isCatalog : {false, true}) {
      for (const bool several : {false, true}) {
        const std::string name = std::string(copy ? "copy" : "move") +
                                 (isCatalog ? " catalog" : " shortcut") +
                                 (several ? " and more" : "");
        dialogs::TransferKind kind;
        kind.isCatalog = isCatalog;
        kind.several = several;
        kind.copy = copy;
        ExpectDialogFits(name.c_str(), [&] {
          dialogs::TransferDialog(isCatalog ? "/work" : "/docs", "", kind)
              .Run();
        });
      }
    }
  }
  for (const bool isNew : {true, false}) {
    ExpectDialogFits(isNew ? "new shortcut" : "edit shortcut", [&] {
      dialogs::ShortcutDialog(store::Shortcut{"/work", "docs", false},
                              "C:\\Docs", "D:\\Docs", isNew)
          .Run();
    });
  }
}

// The plugin's menu copies its two texts into the host's 128-character row
// fields: each must come through whole.
TEST_P(ScreenTextsTest, ThePluginMenuShowsItsTextsWhole) {
  const RecordedMenu menu = ExpectMenuFits(
      "plugin menu", [] { commands::PluginMenu(&NoCommandLine); });
  ASSERT_EQ(menu.rows.size(), 2u);
  EXPECT_EQ(Show(menu.rows[0].Text),
            Show(host::GetText(host::Msg::kCatalogPanelEntry).c_str()));
  EXPECT_EQ(Show(menu.rows[1].Text),
            Show(host::GetText(host::Msg::kApplyCommandEntry).c_str()));
}

TEST_P(ScreenTextsTest, EveryChoiceMenuFits) {
  const store::ShortcutList shortcuts = {{"", "docs", false},
                                         {"/work", "docs", true}};
  const std::vector<std::string> texts = {"C:\\Docs", "PATH%C:\\Tools"};
  ExpectMenuFits("shortcut menu, grouped by catalog", [&] {
    std::vector<std::string> values;
    store::ShortcutList items = shortcuts;
    store::Shortcut chosen;
    ui::ShortcutMenu(values).Run(items, &chosen);
  });
  host::TheSettings().SetInt(
      host::IntSetting::ST_SELECT_SH_MENU_SHOWCATALOGS_MODE, 0);
  ExpectMenuFits("shortcut menu, as found", [&] {
    std::vector<std::string> values;
    store::ShortcutList items = shortcuts;
    store::Shortcut chosen;
    ui::ShortcutMenu(values).Run(items, &chosen);
  });
  ExpectMenuFits("program menu", [&] {
    store::ShortcutList items = shortcuts;
    store::Shortcut chosen;
    ui::ProgramMenu().Run(items, &chosen);
  });
  ExpectMenuFits("name and value menu", [&] {
    std::vector<std::string> items = texts;
    std::string chosen;
    ui::NameValueMenu().Run(items, &chosen);
  });
  ExpectMenuFits("candidate menu", [&] {
    std::vector<std::string> items = texts;
    std::string chosen;
    ui::PlainListMenu().Run(items, &chosen);
  });
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ScreenTextsTest,
                         ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tavrin::entry
