// A fixture for the store's tests: a scratch plugin key (the settings' root
// below a unique scratch key), a stand-in host for the name comparison and
// the prompts, and helpers that write and print the stored tree through the
// registry layer alone, so the store's own code is not used to check itself.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/host_api.h"
#include "host/settings.h"
#include "registry/registry_support.h"
#include "core/host_core.h"
#include "store/shortcut.h"

namespace tavrin::store::testing {

class StoreTest : public ScratchKeyTest {
 protected:
  StoreTest() : host_(TAVRIN_PLUGIN_DIR) {}

  void SetUp() override {
    ScratchKeyTest::SetUp();
    host::InitHostApi(host_.StartupInfo());
    host::CreateSettings(root_);
    rootKey_ = host::TheSettings().RootKeyPath();
  }
  void TearDown() override {
    EXPECT_EQ(host_.TakeFailures(), "");
    ScratchKeyTest::TearDown();
  }

  // Stores a shortcut (catalog "a/b" or "/a/b"), failing the test when the
  // store refuses it.
  void Put(const std::string& catalog, const std::string& name,
           const std::string& value, bool temporary = false) {
    ASSERT_TRUE((Shortcut{catalog, name, temporary}.StoreValue(value, true)))
        << catalog << " " << name;
  }

  // The registry key of a catalog given as "a/b" ("" for the root).
  std::string KeyOf(const std::string& catalog) const {
    std::string key = rootKey_;
    std::size_t start = 0;
    while (start < catalog.size()) {
      std::size_t slash = catalog.find('/', start);
      if (slash == std::string::npos) slash = catalog.size();
      if (slash > start) {
        key += "\\Catalogs\\" + catalog.substr(start, slash - start);
      }
      start = slash + 1;
    }
    return key;
  }

  // The catalogs and shortcuts of the store, one per line and sorted:
  // "/a/b" for a catalog, "/a/b: name=value" for a shortcut, "/a/b: ~name=value"
  // for a temporary one (the root is "/"). Values are shown as stored.
  std::string Listing() const {
    std::vector<std::string> lines;
    ListCatalog(rootKey_, "", &lines);
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
  }

  // Entries of a search result as "catalog|name" ("~" before a temporary
  // name), in their order.
  static std::vector<std::string> Entries(const ShortcutList& list) {
    std::vector<std::string> out;
    for (const Shortcut& entry : list) {
      out.push_back(entry.catalog + "|" + (entry.temporary ? "~" : "") +
                    entry.name);
    }
    return out;
  }

  standin::HostCore host_;
  std::string rootKey_;

 private:
  static void ListCatalog(const std::string& key, const std::string& path,
                          std::vector<std::string>* lines) {
    const std::string shown = path.empty() ? "/" : path;
    if (!path.empty()) lines->push_back(shown);
    for (bool temporary : {false, true}) {
      RegistryKey half(platform::CurrentUserKey(),
                       key + (temporary ? "\\tempkeys" : "\\keys"),
                       platform::kKeyRead);
      for (const RegistryValue& value : ValueRange(half.Handle())) {
        std::string text;
        ReadTextValue(half.Handle(), value.name, &text);
        lines->push_back(shown + ": " + (temporary ? "~" : "") + value.name +
                         "=" + text);
      }
    }
    RegistryKey catalogs(platform::CurrentUserKey(), key + "\\Catalogs",
                         platform::kKeyRead);
    for (const SubKeyEntry& entry : SubKeyRange(catalogs.Handle())) {
      ListCatalog(key + "\\Catalogs\\" + entry.name, path + "/" + entry.name,
                  lines);
    }
  }
};

}  // namespace tavrin::store::testing
