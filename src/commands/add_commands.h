// The commands that add: a shortcut to the active panel's directory, or to
// both panels' directories, named by the user or after the directory, kept
// permanently or as a temporary one; and catalogs named without a shortcut.
#pragma once

#include <string>

#include "grammar/grammar.h"
#include "paths/panel_context.h"

namespace tavrin::commands {

// How a shortcut is added: kept as a temporary one, and whether its name
// came from the directory (implicit), which asks before it is stored.
struct AddOptions {
  bool temporary = false;
  bool implicit = false;
};

// Stores the shortcut name in catalog with the active panel's directory,
// after the overwrite question for an existing name and, when
// options.implicit, the implicit-creation question. True when the shortcut
// was stored; false for an empty name, and for an active panel without a
// directory, whose shortcut would lead nowhere.
bool AddShortcutForPanel(paths::PanelContext& panel, const std::string& catalog,
                         const std::string& name, const AddOptions& options);

// The same with the active panel's directory first and, when the passive
// panel has a directory, "|" and that one; false when the active panel has
// none.
bool AddShortcutForBothPanels(paths::PanelContext& panel,
                              const std::string& catalog,
                              const std::string& name,
                              const AddOptions& options);

// Creates the catalogs of a "/"-separated path one inside the other, each
// level below the one before it, starting at the root; empty components are
// skipped. False when one of them cannot be created (the levels before it
// stay); a path of slashes only creates nothing and is true.
bool CreateCatalogLevels(const std::string& catalogPath);

// One of the six add commands. The "here" forms take the name from the
// active panel's directory; a command without a name creates the catalog
// part's levels instead; the catalog part is otherwise chosen among the
// stored catalogs, and nothing is stored when none matches.
void RunAdd(const grammar::ParsedCommand& command);

}  // namespace tavrin::commands
