// The host's drawing rules for dialog items and menus live with the stand-in
// host's screen (standin/screen/dialog_layout.h); the layout tests of the
// module's dialogs use them under this namespace.
#pragma once

#include "screen/dialog_layout.h"

namespace tavrin::entry::layout {
using namespace standin::screen::layout;
}  // namespace tavrin::entry::layout
