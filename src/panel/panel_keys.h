// The catalog panel's keys: which key with which of Ctrl (1), Alt (2) and
// Shift (4) does what, before the host's own handling of it.
#pragma once

namespace tavrin::panel {

class CatalogPanel;

// 1 when the panel handled the key, 0 to leave it to the host. The arrow
// keys go to the host at once, without a look at the panel.
int ProcessKey(CatalogPanel& panel, int key, unsigned controlState);

}  // namespace tavrin::panel
