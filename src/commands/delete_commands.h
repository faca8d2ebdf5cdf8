// The commands that delete: a shortcut chosen by name, the shortcut of the
// active panel's directory, a catalog with everything it holds. Each asks
// the confirmation the settings call for before anything goes.
#pragma once

#include "grammar/grammar.h"

namespace tavrin::commands {

// The chosen shortcut, after the delete confirmation (CONFIRM_DELETE).
void RunDeleteShortcut(const grammar::ParsedCommand& command);
// A shortcut whose directory contains the active panel's, after the
// confirmation of a deletion the user did not name
// (CONFIRM_IMPLICIT_DELETION). A panel without a directory deletes nothing.
void RunDeleteHere();
// The chosen catalog with its shortcuts and sub-catalogs, after the catalog
// confirmation. The root catalog, whose deletion empties the whole store, is
// always asked about, whatever the settings; its settings values stay.
void RunDeleteCatalog(const grammar::ParsedCommand& command);

}  // namespace tavrin::commands
