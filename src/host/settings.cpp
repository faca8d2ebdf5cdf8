// The settings tables, their load and save over the registry layer, and the
// one instance.
#include "host/settings.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "registry/registry_access.h"

namespace tavrin::host {

namespace {

// One row is all that the defaults constructor, LoadSettings and SaveSettings know of an integer
// setting, so a row placed here is given its default, read and written with no further code.
struct IntRow {
  IntSetting id;
  int defaultValue;
  const char* valueName;
};

struct StringRow {
  StringSetting id;
  const char* defaultValue;
  const char* valueName;
};

// Table order is the order of load and save; each row's position equals its
// id.
constexpr IntRow kIntRows[] = {
    {IntSetting::ShowErrors, 0, "ShowErrors"},
    {IntSetting::ShowInPluginsMenu, 1, "ShowInPluginsMenu"},
    {IntSetting::ShowInDiskMenu, 1, "ShowInDiskMenu"},
    {IntSetting::ShowTemporaryNamesAsHideFiles, 1,
     "ShowTemporaryNamesAsHideFiles"},
    {IntSetting::CONFIRM_DELETE, 1, "CONFIRM_DELETE"},
    {IntSetting::CONFIRM_DELETE_CATALOGS, 1, "CONFIRM_DELETE_CATALOGS"},
    {IntSetting::CONFIRM_DELETE_NOT_EMPTY_CATALOGS, 1,
     "CONFIRM_DELETE_NOT_EMPTY_CATALOGS"},
    {IntSetting::CONFIRM_OVERRIDE, 1, "CONFIRM_OVERRIDE"},
    {IntSetting::CONFIRM_IMPLICIT_CREATION, 1, "CONFIRM_IMPLICIT_CREATION"},
    {IntSetting::CONFIRM_IMPLICIT_DELETION, 1, "CONFIRM_IMPLICIT_DELETION"},
    {IntSetting::CONFIRM_GO_TO_NEAREST, 1, "CONFIRM_GO_TO_NEAREST"},
    {IntSetting::CONFIRM_KEYS_IN_MENU, 1, "CONFIRM_KEYS_IN_MENU"},
    {IntSetting::SH_MENU_MODE, 1, "SH_MENU_MODE"},
    {IntSetting::PANEL_MODE, 6, "PANEL_MODE"},
    {IntSetting::CATS_MENU_MODE, 1, "CATS_MENU_MODE"},
    {IntSetting::ALWAYS_EXPAND_SHORTCUTS, 1, "ALWAYS_EXPAND_SHORTCUTS"},
    {IntSetting::USE_HISTORY_IN_DIALOG_APPLY_COMMAND, 1,
     "USE_HISTORY_IN_DIALOG_APPLY_COMMAND"},
    {IntSetting::SH_MENU_MODE_EV, 1, "SH_MENU_MODE_EV"},
    {IntSetting::ST_SELECT_SH_MENU_SHOWCATALOGS_MODE, 1,
     "ST_SELECT_SH_MENU_SHOWCATALOGS_MODE"},
};

constexpr StringRow kStringRows[] = {
    {StringSetting::prefix, "cd:cc:", "prefix"},
    {StringSetting::ST_SOFT_MASKS_TO_IGNORE_COMMA_SEPARETED,
     "*readme*,*uninstall*,*read me*",
     "ST_SOFT_MASKS_TO_IGNORE_COMMA_SEPARETED"},
};

constexpr std::size_t kIntCount = sizeof kIntRows / sizeof kIntRows[0];
constexpr std::size_t kStringCount = sizeof kStringRows / sizeof kStringRows[0];

constexpr bool RowsInIdOrder() {
  for (std::size_t i = 0; i < kIntCount; ++i) {
    if (static_cast<std::size_t>(kIntRows[i].id) != i) return false;
  }
  for (std::size_t i = 0; i < kStringCount; ++i) {
    if (static_cast<std::size_t>(kStringRows[i].id) != i) return false;
  }
  return true;
}
// The counts are written by hand: a new setting needs its enumerator, a row at the same position
// and a new number here. The row matters because the getters and setters use the id as an index
// without a range check.
static_assert(kIntCount == 19 && kStringCount == 2, "21 settings");
static_assert(RowsInIdOrder(), "each row sits at its id");

// The instance is never destroyed before the module is unloaded, and no
// static destructor of the plugin's own runs at unload.
Settings* instance = nullptr;

}  // namespace

// Touches no registry, so it can serve before the host's root key is known. Both vectors get their
// full length here and keep it; every later access only replaces elements.
Settings::Settings(const std::string& hostRootKey, DefaultsOnly)
    : rootKeyPath_(hostRootKey + "\\Tavrin"),
      ints_(kIntCount, 0),
      strings_(kStringCount) {
  for (const IntRow& row : kIntRows) {
    ints_[static_cast<std::size_t>(row.id)] = row.defaultValue;
  }
  // The default texts are plain ASCII, which reads the same in any OEM page, so they are wrapped
  // without a conversion.
  for (const StringRow& row : kStringRows) {
    strings_[static_cast<std::size_t>(row.id)] =
        platform::OemText(row.defaultValue);
  }
}

Settings::Settings(const std::string& hostRootKey)
    : Settings(hostRootKey, DefaultsOnly{}) {
  // The defaults are in before anything is read, so a key that cannot be
  // created leaves the defaults rather than zeros and empty texts.
  try {
    LoadSettings();
  } catch (const registry::RegistryError&) {
    // Without a key of its own the plugin runs on its defaults.
  }
}

int Settings::GetInt(IntSetting id) const {
  return ints_[static_cast<std::size_t>(id)];
}

// Changes memory only. The value reaches the registry with the next SaveSettings, and a
// LoadSettings before that replaces it with the stored one.
void Settings::SetInt(IntSetting id, int value) {
  ints_[static_cast<std::size_t>(id)] = value;
}

// The reference is to the element itself: it shows what a later SetString or LoadSettings puts
// there, and it must not be kept across CreateSettings, which deletes the old instance.
const platform::OemText& Settings::GetString(StringSetting id) const {
  return strings_[static_cast<std::size_t>(id)];
}

void Settings::SetString(StringSetting id, platform::OemText value) {
  strings_[static_cast<std::size_t>(id)] = std::move(value);
}

void Settings::LoadSettings() {
  // Opened before any element is assigned, so when this throws, the values in memory are still
  // complete and unchanged.
  registry::CreatedRegistryKey key(platform::CurrentUserKey(), rootKeyPath_);
  for (const IntRow& row : kIntRows) {
    std::uint32_t stored = 0;
    // The registry holds an unsigned 32-bit number, and the cast brings a negative setting back:
    // 0xFFFFFFFF loads as -1, and SaveSettings turns -1 into 0xFFFFFFFF again.
    ints_[static_cast<std::size_t>(row.id)] =
        registry::ReadDwordValue(key.Handle(), row.valueName, &stored)
            ? static_cast<std::int32_t>(stored)
            : row.defaultValue;
  }
  for (const StringRow& row : kStringRows) {
    // The registry holds the text as the host's page gives it.
    std::string value;
    if (!registry::ReadStringValue(key.Handle(), row.valueName, &value)) {
      value = row.defaultValue;
    }
    strings_[static_cast<std::size_t>(row.id)] =
        platform::OemText(std::move(value));
  }
}

// Settings that still have their default are written too. From then on the stored value wins at
// load, so a default changed later in the tables does not reach a user who has saved.
void Settings::SaveSettings() {
  registry::CreatedRegistryKey key(platform::CurrentUserKey(), rootKeyPath_);
  for (const IntRow& row : kIntRows) {
    registry::WriteDwordValue(
        key.Handle(), row.valueName,
        static_cast<std::uint32_t>(ints_[static_cast<std::size_t>(row.id)]));
  }
  for (const StringRow& row : kStringRows) {
    registry::WriteTextValue(key.Handle(), row.valueName,
                             strings_[static_cast<std::size_t>(row.id)].str());
  }
}

// With the default "cd:cc:" the first colon is at 2, and substr(0, 3) gives "cd:". A prefix text
// without a colon, the empty one included, comes back whole.
platform::OemText Settings::FirstPrefix() const {
  const platform::OemText& prefixes = GetString(StringSetting::prefix);
  const std::size_t colon = prefixes.view().find(':');
  return colon == std::string_view::npos ? prefixes
                                         : prefixes.substr(0, colon + 1);
}

const std::string& Settings::RootKeyPath() const { return rootKeyPath_; }

Settings& TheSettings() {
  // Created on first use, so code that runs ahead of CreateSettings finds defaults instead of a
  // null pointer. The constructor used is private, which is why this function is a friend of the
  // class.
  if (instance == nullptr)
    instance = new Settings("", Settings::DefaultsOnly{});
  return *instance;
}

void CreateSettings(const std::string& hostRootKey) {
  // The new instance is complete before the old one goes, so an exception while building it leaves
  // the old one in use. References taken earlier from TheSettings() end with the delete; on a
  // first call that pointer is null and the delete does nothing.
  Settings* fresh = new Settings(hostRootKey);
  delete instance;
  instance = fresh;
}

}  // namespace tavrin::host
