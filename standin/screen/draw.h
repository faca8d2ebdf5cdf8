// What the host draws on its screen, from plain views of its state: the
// desktop (two panels, the command line, the key bar) and, on top of it,
// a menu, a message or a dialog, centred and sized as the real host does.
// Texts are OEM. Each modal tells where it lies (its box with the blank
// margin the host clears around it) and what the host would draw wrongly:
// items drawn over one another, texts cut (standin/screen/dialog_layout.h).
#pragma once

#include <string>
#include <vector>

#include "abi/plugin_interface.h"
#include "screen/dialog_layout.h"
#include "screen/screen.h"

namespace standin::screen {

// One column of a panel mode: its type (N, Z, C0...), its width as given (0:
// a share of what the fixed ones leave) and its title ("" for the host's).
struct Column {
  std::string type;
  int width = 0;
  std::string title;
};

struct PanelView {
  std::string title;  // the folder, or the plugin's panel title
  bool active = false;
  char sortMark = 0;  // the sort mode's letter in the header's corner
  std::vector<Column> columns;
  const std::vector<far::PluginPanelItem>* items = nullptr;
  const std::vector<bool>* selected = nullptr;
  int current = 0;
  int top = 0;
  // The items carry their sizes; without them the totals of the files are
  // drawn only when there are none.
  bool sizesKnown = true;
  // What groups the digits of a total by threes; 0 when not known (a total
  // of 1000 bytes or more is then not drawn).
  char thousands = ',';
};

struct DesktopView {
  PanelView panels[2];
  std::string promptFolder;  // the prompt's folder, before its '>'

  std::string commandLine;
  std::string keyBar[12];  // F1 to F12
};

void DrawDesktop(Screen& screen, const DesktopView& view);

// Where a modal lies on the screen and the faults of its layout.
struct Drawn {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::vector<std::string> faults;
};

struct MenuRow {
  std::string text;
  bool separator = false;
  int checked = 0;  // 0, 1 (a check mark) or the mark's character
  bool selected = false;
};

struct MenuView {
  std::string title;
  std::string bottom;
  std::vector<MenuRow> rows;
  // FMENU_SHOWAMPERSAND: a row's '&' is drawn as it is, marking no hot key.
  // The hot keys the host picks itself (FMENU_AUTOHIGHLIGHT) are not known
  // here and not marked.
  bool showAmpersand = false;
};

Drawn DrawMenu(Screen& screen, const MenuView& menu,
               const layout::ShowText& show);

struct MessageView {
  std::string title;
  std::vector<std::string> lines;
  std::vector<std::string> buttons;
  bool warning = false;
  bool leftAlign = false;
};

Drawn DrawMessage(Screen& screen, const MessageView& message,
                  const layout::ShowText& show);

// A dialog as FarDialog takes it: x1 and y1 -1 centre a dialog of x2 by y2.
Drawn DrawDialog(Screen& screen, int x1, int y1, int x2, int y2,
                 const std::vector<far::FarDialogItem>& items,
                 const layout::ShowText& show);

// The index in the drawn text (its '&' removed) of the hot-key letter, or
// -1 when the text marks none.
int HotKeyIndex(const std::string& text);

}  // namespace standin::screen
