// The services that show something: GetMsg, Message, Menu, Dialog (with
// the history lists), CmpName and AdvControl.
#include "core/host_impl.h"

namespace standin {

using namespace internal;

// Services call this first with the number the module passed. A mismatch is reported through Fail
// and false is returned. GetMsg stops on false, while Message, Menu, Dialog and AdvControl ignore
// the result and still record and answer the call.
bool HostCore::Impl::CheckModuleNumber(std::intptr_t number,
                                       const char* service) {
  if (number == kModuleNumber) return true;
  Fail(std::string(service) + " called with module number " +
       std::to_string(number) + " (the host gave " +
       std::to_string(kModuleNumber) + ")");
  return false;
}

// Returns a string on every path, never null: a wrong number, a failed load or an unknown id gives
// the static empty string.
const char* HostCore::Impl::GetMsg(std::intptr_t number, int id) {
  static const char empty[] = "";
  if (!CheckModuleNumber(number, "GetMsg")) return empty;
  // The language file is read on first use. The flag is set only after a successful load, so a
  // failed one is tried again on the next call.
  if (!languageLoaded_) {
    auto file = std::make_unique<LanguageFile>();
    std::string error;
    if (!LoadLanguage(moduleFolder_, language_, file.get(), &error)) {
      Fail("GetMsg: " + error);
      return empty;
    }
    // The file is held through a pointer, so growing the vector moves no message text and the
    // c_str() results handed out earlier stay valid.
    languages_.push_back(std::move(file));
    languageLoaded_ = true;
  }
  const LanguageFile& file = *languages_.back();
  if (id < 0 || id >= static_cast<int>(file.messages.size())) {
    Fail("GetMsg: message " + std::to_string(id) + " does not exist (" +
         file.path + " holds " + std::to_string(file.messages.size()) + ")");
    return empty;
  }
  return file.messages[static_cast<std::size_t>(id)].c_str();
}

namespace {

// The buttons the host adds for a message of an FMSG_MB_* type.
std::vector<std::string> TypedButtons(far::DWORD flags) {
  switch (flags & far::FMSG_MB_MASK) {
    case far::FMSG_MB_OK:
      return {"OK"};
    case far::FMSG_MB_OKCANCEL:
      return {"OK", "Cancel"};
    case far::FMSG_MB_YESNO:
      return {"Yes", "No"};
    case far::FMSG_MB_RETRYCANCEL:
      return {"Retry", "Cancel"};
    case far::FMSG_MB_ABORTRETRYIGNORE:
      return {"Abort", "Retry", "Ignore"};
    case far::FMSG_MB_YESNOCANCEL:
      return {"Yes", "No", "Cancel"};
    default:
      return {};
  }
}

// The message as the screen draws it: the title, the text lines and the
// buttons (the plugin's last lines, or the host's for a typed message).
screen::MessageView MessageView(far::DWORD flags,
                                const std::vector<std::string>& lines,
                                int textLines, int typed) {
  screen::MessageView view;
  view.title = lines.front();
  view.lines.assign(lines.begin() + 1, lines.begin() + textLines);
  view.buttons = typed >= 0 ? TypedButtons(flags)
                            : std::vector<std::string>(
                                  lines.begin() + textLines, lines.end());
  view.warning = (flags & far::FMSG_WARNING) != 0;
  view.leftAlign = (flags & far::FMSG_LEFTALIGN) != 0;
  return view;
}

}  // namespace

int HostCore::Impl::Message(std::intptr_t number, far::DWORD flags,
                            const char* help, const char* const* items,
                            int itemsNumber, int buttonsNumber) {
  CheckModuleNumber(number, "Message");
  std::vector<std::string> lines;
  if (flags & far::FMSG_ALLINONE) {
    const std::string all = items ? reinterpret_cast<const char*>(items) : "";
    std::size_t start = 0;
    for (;;) {
      const std::size_t nl = all.find('\n', start);
      lines.push_back(all.substr(start, nl - start));
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
  } else {
    for (int i = 0; i < itemsNumber && items; ++i)
      lines.push_back(items[i] ? items[i] : "");
  }
  const int typed = ButtonsOfMessageType(flags);
  const int buttons = typed >= 0 ? typed : buttonsNumber;
  const int textLines = typed >= 0
                            ? static_cast<int>(lines.size())
                            : static_cast<int>(lines.size()) - buttonsNumber;
  Record("Message flags=" + Hex(flags) + " help=" + QOrNull(help) +
         " buttons=" + std::to_string(buttons));
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    Record(std::string(i < textLines ? "  " : "  button ") +
           Q(lines[static_cast<std::size_t>(i)]));
  }
  if (lines.size() < 2 || textLines < 1 || buttons < 0) {
    Fail("Message with " + std::to_string(lines.size()) + " lines and " +
         std::to_string(buttonsNumber) +
         " buttons: the host needs a title and a line");
    Record("  -> -1");
    return -1;
  }
  ShowMessage(MessageView(flags, lines, textLines, typed));
  if (buttons == 0) {
    Record("  -> -1 (no buttons: shown, not waited for)");
    return -1;
  }
  QueuedAnswer answer;
  if (!NextAnswer(QueuedAnswer::Kind::Message, "message", &answer)) {
    Record("  -> -1 (unanswered)");
    return -1;
  }
  if (answer.esc) {
    Record("  -> esc");
    Answered("Esc");
    return -1;
  }
  if (answer.index >= buttons) {
    Fail("answer \"" + answer.source + "\": the message has " +
         std::to_string(buttons) + " buttons");
    Record("  -> -1 (no such button)");
    return -1;
  }
  Record("  -> " + std::to_string(answer.index));
  Answered("the button " +
           Q(screen::layout::WithoutHotKey(
               MessageView(flags, lines, textLines, typed)
                   .buttons[static_cast<std::size_t>(answer.index)])));
  return answer.index;
}

int HostCore::Impl::Menu(std::intptr_t number, int x, int y, int maxHeight,
                         far::DWORD flags, const char* title,
                         const char* bottom, const char* help,
                         const int* breakKeys, int* breakCode,
                         const far::FarMenuItem* items, int count) {
  CheckModuleNumber(number, "Menu");
  if (breakCode) *breakCode = -1;
  std::string keys;
  int keyCount = 0;
  for (const int* k = breakKeys; k && *k; ++k, ++keyCount) {
    keys += (keys.empty() ? "" : ",") + Hex(static_cast<far::DWORD>(*k));
  }
  std::string place;
  if (x != -1 || y != -1 || maxHeight != 0) {
    place = " at=" + std::to_string(x) + "," + std::to_string(y) +
            " maxheight=" + std::to_string(maxHeight);
  }
  Record("Menu flags=" + std::to_string(flags) + place +
         " title=" + QOrNull(title) + " bottom=" + QOrNull(bottom) +
         " help=" + QOrNull(help) +
         " breakkeys=" + (keys.empty() ? std::string("none") : keys));
  if (count < 0 || (count > 0 && !items)) {
    Fail("Menu with " + std::to_string(count) + " rows and no row array");
    Record("  -> -1");
    return -1;
  }
  if (flags & far::FMENU_USEEXT) {
    Fail("Menu with FMENU_USEEXT: extended menu items are not supported");
    Record("  -> -1");
    return -1;
  }
  int firstSelected = -1;
  for (int i = 0; i < count && items; ++i) {
    const far::FarMenuItem& item = items[i];
    if (item.Separator) {
      Record("  ---");
      continue;
    }
    std::string row = "  " + Q(FieldText(item.Text, sizeof item.Text));
    if (item.Selected) {
      row += " selected";
      if (firstSelected < 0) firstSelected = i;
    }
    if (item.Checked) row += " checked=" + std::to_string(item.Checked);
    Record(row);
  }
  screen::MenuView shown;
  shown.title = title ? title : "";
  shown.bottom = bottom ? bottom : "";
  shown.showAmpersand = (flags & far::FMENU_SHOWAMPERSAND) != 0;
  for (int i = 0; i < count && items; ++i) {
    screen::MenuRow row;
    row.text = FieldText(items[i].Text, sizeof items[i].Text);
    row.separator = items[i].Separator != 0;
    row.checked = items[i].Checked;
    row.selected = items[i].Selected != 0;
    shown.rows.push_back(row);
  }
  ShowMenu(shown);
  QueuedAnswer answer;
  if (!NextAnswer(QueuedAnswer::Kind::Menu, "menu", &answer)) {
    Record("  -> -1 (unanswered)");
    return -1;
  }
  if (answer.esc) {
    Record("  -> esc");
    Answered("Esc");
    return -1;
  }
  int row = answer.index;
  if (answer.breakKey != 0 && !answer.rowGiven)
    row = firstSelected >= 0 ? firstSelected : 0;
  if (row < 0 || row >= count || items[row].Separator) {
    Fail("answer \"" + answer.source + "\": the menu has no row " +
         std::to_string(row) + " (" + std::to_string(count) + " rows)");
    Record("  -> -1 (no such row)");
    return -1;
  }
  const std::string rowText = Q(screen::layout::WithoutHotKey(
      FieldText(items[row].Text, sizeof items[row].Text)));
  if (answer.breakKey == 0) {
    Record("  -> " + std::to_string(row));
    Answered("Enter on " + rowText);
    return row;
  }
  int keyIndex = -1;
  for (int i = 0; i < keyCount; ++i) {
    if (breakKeys[i] == answer.breakKey) {
      keyIndex = i;
      break;
    }
  }
  if (keyIndex < 0) {
    Fail("answer \"" + answer.source + "\": " + BreakKeyName(answer.breakKey) +
         " is not a break key of this menu");
    Record("  -> -1 (not a break key)");
    return -1;
  }
  if (breakCode) *breakCode = keyIndex;
  Record("  -> break " + std::to_string(keyIndex) + " (" +
         BreakKeyName(answer.breakKey) + ") row " + std::to_string(row));
  Answered(BreakKeyName(answer.breakKey) + " on " + rowText);
  return row;
}

// Writes one line for the item, plus a second one with the history entries when an edit line has
// any. Dialog calls it after filling in the last history entry, so that text shows here.
void HostCore::Impl::RecordDialogItem(int index,
                                      const far::FarDialogItem& item) {
  const char* type = DialogTypeName(item.Type);
  std::string line =
      "  " + std::to_string(index) + " " +
      (type ? std::string(type) : "type" + std::to_string(item.Type)) + " " +
      std::to_string(item.X1) + "," + std::to_string(item.Y1) + "," +
      std::to_string(item.X2) + "," + std::to_string(item.Y2);
  if (item.Flags) line += " flags=" + Hex(item.Flags);
  if (item.Focus) line += " focus";
  if (item.DefaultButton) line += " default";
  // Param holds different things for different item types, so Selected and History are each read
  // only for the types that use them.
  if (item.Type == far::DI_CHECKBOX || item.Type == far::DI_RADIOBUTTON) {
    line += " selected=" + std::to_string(item.Param.Selected);
  }
  if (IsEditType(item.Type) && (item.Flags & far::DIF_HISTORY)) {
    line += " history=" + QOrNull(item.Param.History);
  }
  line += " " + Q(FieldText(item.Data, sizeof item.Data));
  Record(line);
  // The list the host offers under the edit line, oldest first.
  if (IsEditType(item.Type) && (item.Flags & far::DIF_HISTORY) &&
      item.Param.History) {
    // Looked up with find, because indexing the map would create an empty list for each name that
    // is merely shown.
    const auto entries = histories_.find(item.Param.History);
    if (entries == histories_.end() || entries->second.empty()) return;
    std::string offered = "    offers";
    for (const std::string& entry : entries->second) offered += " " + Q(entry);
    Record(offered);
  }
}

// Turns on one radio button and turns off the others of its group. The caller must pass the index
// of a radio button within the array.
void HostCore::Impl::SelectRadio(far::FarDialogItem* items, int count,
                                 int index) {
  // Walks back to the group's first button: the one with kDifGroup, or the first of an unbroken
  // run. With radio buttons 3 to 6 and the flag on 3 and 5, index 6 starts at 5 and index 4 starts
  // at 3.
  int start = index;
  while (start > 0 && !(items[start].Flags & kDifGroup) &&
         items[start - 1].Type == far::DI_RADIOBUTTON) {
    --start;
  }
  for (int i = start; i < count && items[i].Type == far::DI_RADIOBUTTON; ++i) {
    // The flag on a later button begins the next group. The first button may carry it itself,
    // hence the test for i > start.
    if (i > start && (items[i].Flags & kDifGroup)) break;
    items[i].Param.Selected = i == index;
  }
}

int HostCore::Impl::Dialog(std::intptr_t number, int x1, int y1, int x2, int y2,
                           const char* help, far::FarDialogItem* items,
                           int count) {
  CheckModuleNumber(number, "Dialog");
  if (count < 0 || (count > 0 && !items)) {
    Fail("Dialog with " + std::to_string(count) + " items and no item array");
    return -1;
  }
  for (int i = 0; i < count; ++i) {
    far::FarDialogItem& item = items[i];
    if (IsEditType(item.Type) && (item.Flags & far::DIF_HISTORY) &&
        (item.Flags & far::DIF_USELASTHISTORY) && item.Param.History &&
        !item.Data[0]) {
      const auto& entries = histories_[item.Param.History];
      if (!entries.empty()) {
        std::strncpy(item.Data, entries.back().c_str(), sizeof item.Data - 1);
      }
    }
  }
  std::string where = x1 == -1 && y1 == -1
                          ? std::to_string(x2) + "x" + std::to_string(y2)
                          : std::to_string(x1) + "," + std::to_string(y1) +
                                "-" + std::to_string(x2) + "," +
                                std::to_string(y2);
  Record("Dialog " + where + " help=" + QOrNull(help) +
         " items=" + std::to_string(count));
  for (int i = 0; i < count; ++i) RecordDialogItem(i, items[i]);
  ShowDialog(x1, y1, x2, y2, items, count);
  QueuedAnswer answer;
  if (!NextAnswer(QueuedAnswer::Kind::Dialog, "dialog", &answer)) {
    Record("  -> -1 (unanswered)");
    return -1;
  }
  if (answer.esc) {
    Record("  -> esc");
    Answered("Esc");
    return -1;
  }
  if (answer.index >= count) {
    Fail("answer \"" + answer.source + "\": the dialog has " +
         std::to_string(count) + " items");
    Record("  -> -1 (no such item)");
    return -1;
  }
  std::vector<std::string> changes;
  for (const auto& edit : answer.texts) {
    if (edit.first >= count || !IsEditType(items[edit.first].Type)) {
      Fail("answer \"" + answer.source + "\": item " +
           std::to_string(edit.first) + " is not an edit line");
      continue;
    }
    bool lossless = true;
    const std::string oem = text_.FromUtf8(edit.second, &lossless);
    if (!lossless)
      Fail("answer text " + Quote(edit.second) +
           " has characters outside the OEM page");
    if (oem.size() >= sizeof items[edit.first].Data) {
      Fail("answer text for item " + std::to_string(edit.first) +
           " is longer than 511 bytes");
      continue;
    }
    std::memset(items[edit.first].Data, 0, sizeof items[edit.first].Data);
    std::memcpy(items[edit.first].Data, oem.data(), oem.size());
    changes.push_back("  " + std::to_string(edit.first) + " = " + Q(oem));
  }
  for (const auto& check : answer.checks) {
    const int type = check.first < count ? items[check.first].Type : -1;
    if (type != far::DI_CHECKBOX && type != far::DI_RADIOBUTTON) {
      Fail("answer \"" + answer.source + "\": item " +
           std::to_string(check.first) + " is not a check box or radio button");
      continue;
    }
    if (type == far::DI_RADIOBUTTON) {
      SelectRadio(items, count, check.first);
    } else {
      items[check.first].Param.Selected = check.second;
    }
    changes.push_back("  " + std::to_string(check.first) + " = selected " +
                      std::to_string(check.second));
  }
  for (int i = 0; i < count; ++i) {
    const far::FarDialogItem& item = items[i];
    if (IsEditType(item.Type) && (item.Flags & far::DIF_HISTORY) &&
        !(item.Flags & kDifManualAddHistory) && item.Param.History &&
        item.Data[0]) {
      AddHistory(item.Param.History, FieldText(item.Data, sizeof item.Data));
    }
  }
  Record("  -> " + std::to_string(answer.index));
  for (const std::string& change : changes) Record(change);
  std::string words;
  for (const auto& edit : answer.texts)
    words += "typed " + Quote(edit.second) + " into item " +
             std::to_string(edit.first) + ", ";
  const far::FarDialogItem& closing = items[answer.index];
  Answered(words +
           (closing.Type == far::DI_BUTTON ? "the button " : "the item ") +
           Q(screen::layout::WithoutHotKey(
               FieldText(closing.Data, sizeof closing.Data))));
  return answer.index;
}

void HostCore::Impl::AddHistory(const std::string& name,
                                const std::string& entry) {
  auto& entries = histories_[name];
  // An entry already in the list is moved to the end instead of being stored twice: adding "a" to
  // a, b, c gives b, c, a.
  entries.erase(std::remove(entries.begin(), entries.end(), entry),
                entries.end());
  entries.push_back(entry);
}

// A null pattern or name matches nothing. Case is folded with the table of the OEM page, so both
// strings are compared as OEM bytes.
int HostCore::Impl::CmpName(const char* pattern, const char* name,
                            int skipPath) {
  if (!pattern || !name) return 0;
  return MatchMask(pattern, name, skipPath != 0, text_.UpperTable()) ? 1 : 0;
}

// Answers the version query and takes posted keys; other commands are recorded and get 0, without
// a call to Fail.
std::intptr_t HostCore::Impl::AdvControl(std::intptr_t number, int command,
                                         void* param) {
  CheckModuleNumber(number, "AdvControl");
  if (command == far::ACTL_GETFARVERSION)
    return static_cast<std::intptr_t>(kHostVersion);
  if (command == far::ACTL_POSTKEYSEQUENCE) {
    const auto* sequence = static_cast<const far::KeySequence*>(param);
    if (!sequence || sequence->Count < 0 ||
        (sequence->Count > 0 && !sequence->Sequence)) {
      Record("AdvControl POSTKEYSEQUENCE (no sequence) -> 0");
      Fail("AdvControl POSTKEYSEQUENCE without a valid key sequence");
      return 0;
    }
    std::string keys, run;
    // Neighbouring printable keys are shown as one quoted run, which ends at the first key that
    // needs a name. The codes 0x61, 0x62, 0x0D, 0x63 are written as "ab" Enter "c".
    auto flush = [&] {
      if (!run.empty()) keys += " " + Q(run);
      run.clear();
    };
    for (int i = 0; i < sequence->Count; ++i) {
      const far::DWORD key = sequence->Sequence[i];
      postedKeys_.push_back(key);
      // Modifier bits and extended codes lie at 0x100 and above, so the cast to char sees plain
      // bytes only. 0x7F is left to FarKeyName.
      if (key >= 0x20 && key < 0x100 && key != 0x7F) {
        run += static_cast<char>(key);
      } else {
        flush();
        keys += " " + FarKeyName(key);
      }
    }
    // Writes the run still open when the sequence ends in a printable key.
    flush();
    Record("AdvControl POSTKEYSEQUENCE flags=" + Hex(sequence->Flags) + keys +
           " -> 1");
    return 1;
  }
  Record("AdvControl " + std::to_string(command) + " -> 0");
  return 0;
}

}  // namespace standin
