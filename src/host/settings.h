// The plugin's settings: nineteen integers and two strings kept as values of
// the key <host root>\Tavrin. Each setting has its registry value name (the
// enumerator's name), its id (the enumerator's position) and a default that
// holds whenever the stored value is missing or of the wrong type.
#pragma once

#include <string>
#include <vector>

#include "platform/page_text.h"

namespace tavrin::host {

enum class IntSetting {
  ShowErrors,
  ShowInPluginsMenu,
  ShowInDiskMenu,
  ShowTemporaryNamesAsHideFiles,
  CONFIRM_DELETE,
  CONFIRM_DELETE_CATALOGS,
  CONFIRM_DELETE_NOT_EMPTY_CATALOGS,
  CONFIRM_OVERRIDE,
  CONFIRM_IMPLICIT_CREATION,
  CONFIRM_IMPLICIT_DELETION,
  CONFIRM_GO_TO_NEAREST,
  CONFIRM_KEYS_IN_MENU,
  SH_MENU_MODE,
  PANEL_MODE,
  CATS_MENU_MODE,
  ALWAYS_EXPAND_SHORTCUTS,
  USE_HISTORY_IN_DIALOG_APPLY_COMMAND,
  SH_MENU_MODE_EV,
  ST_SELECT_SH_MENU_SHOWCATALOGS_MODE
};

enum class StringSetting { prefix, ST_SOFT_MASKS_TO_IGNORE_COMMA_SEPARETED };

class Settings {
 public:
  // RootKeyPath() is hostRootKey + "\Tavrin". Starts from the defaults and
  // loads what is stored; a load that fails leaves the defaults.
  explicit Settings(const std::string& hostRootKey);

  int GetInt(IntSetting id) const;
  void SetInt(IntSetting id, int value);
  // The string settings are kept in the host's page, as its dialogs show
  // them and its command line is matched with the prefixes.
  const platform::OemText& GetString(StringSetting id) const;
  void SetString(StringSetting id, platform::OemText value);

  // Reads every setting from the key: a stored value of the right type (an
  // integer of exactly 4 bytes, a plain text) is taken, anything else gives
  // the setting's default. Throws registry::RegistryError when the key cannot
  // be created; the settings then keep their values.
  void LoadSettings();
  // Writes all 21 values, integers first. Throws registry::RegistryError when
  // the key cannot be created.
  void SaveSettings();

  // The part of `prefix` up to and with its first ':' (all of it without
  // one).
  platform::OemText FirstPrefix() const;
  const std::string& RootKeyPath() const;

 private:
  friend Settings& TheSettings();
  // The defaults alone, nothing read.
  struct DefaultsOnly {};
  Settings(const std::string& hostRootKey, DefaultsOnly);

  std::string rootKeyPath_;
  std::vector<int> ints_;
  std::vector<platform::OemText> strings_;
};

// The one instance; before CreateSettings, one holding the defaults that
// reads and writes nothing until it is saved.
Settings& TheSettings();
// Creates (or replaces) the one instance; never throws a registry error.
void CreateSettings(const std::string& hostRootKey);

}  // namespace tavrin::host
