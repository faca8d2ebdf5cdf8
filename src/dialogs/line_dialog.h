// The layout shared by the dialogs that ask for one line of text (72 x 8):
// a double box with the title, a prompt, the edit line, a rule, and the
// accept and cancel buttons. The concrete dialog names the title and the
// prompt and gives the initial text.
#pragma once

#include <string>

#include "dialogs/dialog_base.h"

namespace tavrin::dialogs {

class LineDialog : public DialogBase {
 protected:
  LineDialog();

  // Places the six items with the title and the prompt.
  void PlaceLineItems(host::Msg title, const platform::OemText& prompt);

  // Shows the dialog with the edit line holding initial (ANSI) and the
  // focus on it. Accepted: true with *edited the line's text in ANSI
  // (initial itself when the line was left as shown). Esc or the cancel
  // button: false, *edited untouched.
  bool Ask(const std::string& initial, std::string* edited);

  // The catalog path with one "/" after it: unchanged when it already ends
  // with "/", "/" for the empty root path.
  static std::string EndingWithSlash(const std::string& path);
};

}  // namespace tavrin::dialogs
