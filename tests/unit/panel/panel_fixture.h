// The catalog panel's world: the stand-in host with the panel's entry points
// attached as its module (so the panel's Control calls reach a host panel
// that shows it), settings below a scratch registry key, and helpers that
// store shortcuts and catalogs and read the host's view of the panel.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "../platform/fixture_folder.h"
#include "../registry/registry_support.h"
#include "core/host_core.h"
#include "host/host_api.h"
#include "host/settings.h"
#include "panel/catalog_panel.h"
#include "panel/panel_entry.h"
#include "store/catalog.h"
#include "store/shortcut.h"

namespace tavrin::panel::testing {

// The panel's entry points in the host's calling convention.
namespace entry {
inline void FARAPI Close(far::HANDLE h) { ClosePanel(h); }
inline int FARAPI GetFind(far::HANDLE h, far::PluginPanelItem** items,
                          int* count, int opMode) {
  return GetFindData(h, items, count, opMode);
}
inline void FARAPI FreeFind(far::HANDLE h, far::PluginPanelItem* items, int) {
  FreeFindData(h, items);
}
inline void FARAPI GetInfo(far::HANDLE h, far::OpenPluginInfo* info) {
  GetOpenPluginInfo(h, info);
}
inline int FARAPI Event(far::HANDLE h, int event, void*) {
  return ProcessEvent(h, event);
}
inline int FARAPI SetDir(far::HANDLE h, const char* dir, int opMode) {
  return SetDirectory(h, dir, opMode);
}
inline int FARAPI MakeDir(far::HANDLE h, char*, int) {
  return MakeDirectory(h);
}
inline int FARAPI Put(far::HANDLE h, far::PluginPanelItem* items, int count,
                      int, int opMode) {
  return PutFiles(h, items, count, opMode);
}
inline int FARAPI Key(far::HANDLE h, int key, unsigned int state) {
  return ProcessKey(h, key, state);
}
}  // namespace entry

inline std::string NameOf(const far::PluginPanelItem& item) {
  return std::string(item.FindData.cFileName,
                     strnlen(item.FindData.cFileName, far::NM));
}

class PanelTest : public registry::testing::ScratchKeyTest {
 protected:
  PanelTest() : host_(TAVRIN_PLUGIN_DIR), fixtures_("panel") {}

  void SetUp() override {
    ScratchKeyTest::SetUp();
    host_.SetRootKey(root_);
    host::InitHostApi(host_.StartupInfo());
    host::CreateSettings(root_);
    standin::ModuleEntryPoints module;
    module.ClosePlugin = &entry::Close;
    module.GetFindData = &entry::GetFind;
    module.FreeFindData = &entry::FreeFind;
    module.GetOpenPluginInfo = &entry::GetInfo;
    module.ProcessEvent = &entry::Event;
    module.SetDirectory = &entry::SetDir;
    module.MakeDirectory = &entry::MakeDir;
    module.PutFiles = &entry::Put;
    module.ProcessKey = &entry::Key;
    host_.AttachModule(module);
  }
  void TearDown() override {
    host_.DetachModule();
    EXPECT_EQ(host_.TakeFailures(), "");
    ScratchKeyTest::TearDown();
  }

  // The plugin's key below HKEY_CURRENT_USER.
  std::string PluginKey() const { return root_ + "\\Tavrin"; }

  static void Store(const std::string& catalog, const std::string& name,
                    const std::string& value, bool temporary = false) {
    ASSERT_TRUE(
        (store::Shortcut{catalog, name, temporary}.StoreValue(value, true)))
        << name;
  }
  static void MakeCatalog(const std::string& parent, const std::string& name) {
    ASSERT_TRUE(store::CreateCatalog(parent, name)) << name;
  }

  // Opens a panel on the catalog as the host does after OpenPlugin: it
  // becomes the active panel and is read at once.
  CatalogPanel* Open(const std::string& catalog = "") {
    const far::HANDLE handle = OpenCatalogPanel(catalog);
    host_.OpenPluginPanel(handle);
    host_.TakeTranscript();
    return PanelOfHandle(handle);
  }

  // The names the host shows on the left panel, in its order.
  std::vector<std::string> HostNames() const {
    std::vector<std::string> names;
    for (const far::PluginPanelItem& item :
         host_.PanelAt(standin::Side::Left).items)
      names.push_back(NameOf(item));
    return names;
  }
  int HostCursor() const {
    return host_.PanelAt(standin::Side::Left).currentItem;
  }

  std::string Transcript() { return host_.TakeTranscript(); }

  standin::HostCore host_;
  platform::testing::FixtureFolder fixtures_;
};

}  // namespace tavrin::panel::testing
