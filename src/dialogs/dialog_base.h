// The base of the plugin's dialogs: a list of host dialog items placed by
// index, shown centred at a fixed size through the host's Dialog service.
// Texts come in and go out in ANSI; the host sees them in OEM, each cut to
// the 511 characters an item holds. A dialog object lives on its caller's
// stack for one Run; the host works on its items during Show only.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "abi/plugin_interface.h"
#include "host/messages.h"
#include "platform/page_text.h"

namespace tavrin::dialogs {

// Where an item goes: its type and its corners, relative to the dialog's
// top-left corner.
struct ItemPlace {
  int type;
  int x1;
  int y1;
  int x2;
  int y2;
};

class DialogBase {
 public:
  virtual ~DialogBase() = default;
  DialogBase(const DialogBase&) = delete;
  DialogBase& operator=(const DialogBase&) = delete;

 protected:
  // An empty help topic reaches the host as no topic at all.
  explicit DialogBase(std::string helpTopic);

  // Places the dialog's items; each concrete dialog's constructor runs it.
  virtual void BuildItems() = 0;

  // Puts an item with every other field zero at index, growing the list to
  // index + 1 items when it is shorter.
  void PlaceItem(std::size_t index, const ItemPlace& place);

  // Sets an item's text from a language-file message (already OEM).
  void SetMessageText(std::size_t index, host::Msg message);
  // Sets an item's text from an OEM text, cut to 511 characters.
  void SetOemText(std::size_t index, const platform::OemText& oem);
  // Sets an item's text from an ANSI text, converted to OEM and cut to 511
  // characters; Text gives the whole ANSI text back while the field keeps
  // what was shown.
  void SetText(std::size_t index, const std::string& ansi);
  // The item's text in ANSI: the text given to SetText when the field still
  // holds exactly what was shown (so a cut or unconvertible text is never
  // lost by accepting it), otherwise the field's text converted.
  std::string Text(std::size_t index) const;
  // The item's text as the field holds it, without conversion.
  platform::OemText ShownText(std::size_t index) const;

  void SetChecked(std::size_t index, bool checked);
  bool Checked(std::size_t index) const;
  void SetFocus(std::size_t index);
  // Gives an edit line the host's history list of that name, which the host
  // offers and adds the accepted text to. The name must outlive Show.
  void SetHistory(std::size_t index, const char* historyName);

  // Runs the host's dialog centred at width x height over the items; the
  // index of the item that closed it, or -1 for Esc.
  int Show(int width, int height);

  // A result of Show other than Esc (-1) and the cancel button.
  static bool Accepted(int result, std::size_t cancelButton);

 private:
  // What SetText gave an item and what its field then showed.
  struct GivenText {
    std::string ansi;
    platform::OemText shown;  // as the field holds it
  };

  far::FarDialogItem& Item(std::size_t index);
  const far::FarDialogItem& Item(std::size_t index) const;
  void WriteField(std::size_t index, const platform::OemText& oem);

  std::string helpTopic_;
  std::vector<far::FarDialogItem> items_;
  std::vector<GivenText> given_;  // one per item
};

}  // namespace tavrin::dialogs
