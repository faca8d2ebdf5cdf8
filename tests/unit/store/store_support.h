// A fixture for the store's tests: a scratch plugin key (the settings' root
// below a unique scratch key), a stand-in host for the name comparison and
// the prompts, and helpers that write and print the stored tree through the
// registry layer alone, so the store's own code is not used to check itself.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../registry/registry_support.h"
#include "core/host_core.h"
#include "host/host_api.h"
#include "host/settings.h"
#include "platform/code_page.h"
#include "store/shortcut.h"

namespace tavrin::store::testing {

// ANSI texts chosen for the code-page pair in use (437/1252 or 866/1251).
struct PageTexts {
  // The euro sign, which the OEM page lacks.
  std::string lacking;
  // A name in small and in capital letters beyond ASCII (cafe with an acute
  // e, or the Cyrillic dok): one name by the host's rules, two by the
  // registry's, which reads the stored OEM bytes in the ANSI page.
  std::string small, capital;
  // Two letters the host tells apart whose OEM bytes the registry, reading
  // them in the ANSI page, takes for one name in two letter cases: e grave
  // and U diaeresis are 8A and 9A in page 437, read as S and s with caron in
  // 1252; the Cyrillic A and Er are 80 and 90 in page 866, read as Dje and
  // dje in 1251.
  std::string aliasA, aliasB;
};

// The texts of the ANSI page in use; null for another page.
inline const PageTexts* TextsOfThisPage() {
  static const PageTexts western{"\x80", "caf\xE9", "CAF\xC9", "\xE8", "\xDC"};
  static const PageTexts cyrillic{"\x88", "\xE4\xEE\xEA", "\xC4\xCE\xCA",
                                  "\xC0", "\xD0"};
  if (platform::AnsiCodePage() == 1252 && platform::OemCodePage() == 437) {
    return &western;
  }
  if (platform::AnsiCodePage() == 1251 && platform::OemCodePage() == 866) {
    return &cyrillic;
  }
  return nullptr;
}

class StoreTest : public registry::testing::ScratchKeyTest {
 protected:
  StoreTest() : host_(TAVRIN_PLUGIN_DIR) {}

  void SetUp() override {
    registry::testing::ScratchKeyTest::SetUp();
    host::InitHostApi(host_.StartupInfo());
    host::CreateSettings(root_);
    rootKey_ = host::TheSettings().RootKeyPath();
  }
  void TearDown() override {
    EXPECT_EQ(host_.TakeFailures(), "");
    registry::testing::ScratchKeyTest::TearDown();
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
  // "/a/b" for a catalog, "/a/b: name=value" for a shortcut, "/a/b:
  // ~name=value" for a temporary one (the root is "/"). Values are shown as
  // stored.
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
      registry::RegistryKey half(platform::CurrentUserKey(),
                                 key + (temporary ? "\\tempkeys" : "\\keys"),
                                 platform::kKeyRead);
      for (const registry::RegistryValue& value :
           registry::ValueRange(half.Handle())) {
        std::string text;
        registry::ReadTextValue(half.Handle(), value.name, &text);
        lines->push_back(shown + ": " + (temporary ? "~" : "") + value.name +
                         "=" + text);
      }
    }
    registry::RegistryKey catalogs(platform::CurrentUserKey(),
                                   key + "\\Catalogs", platform::kKeyRead);
    for (const registry::SubKeyEntry& entry :
         registry::SubKeyRange(catalogs.Handle())) {
      ListCatalog(key + "\\Catalogs\\" + entry.name, path + "/" + entry.name,
                  lines);
    }
  }
};

}  // namespace tavrin::store::testing
