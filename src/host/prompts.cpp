// The four confirmations over the host's message box. Every text comes from
// the language file; the names, paths and values given in ANSI are shown in
// the host's OEM code page.
#include "host/prompts.h"

#include <string>
#include <vector>

#include "host/host_api.h"
#include "host/settings.h"

namespace tavrin::host {

namespace {

bool IsOn(IntSetting id) { return TheSettings().GetInt(id) != 0; }

// A message of the language file, in the host's page.
OemText Text(Msg message) { return OemText(GetText(message)); }

// Shows lines (the title first, then the text lines, then as many button
// captions as buttonCount says) and returns the host's answer.
int Ask(far::DWORD flags, const std::vector<OemText>& lines, int buttonCount) {
  const std::vector<OemChars> items(lines.begin(), lines.end());
  return Message(flags, items.data(), static_cast<int>(items.size()),
                 buttonCount);
}

// The delete prompts' four buttons: this item, all items, skip this item,
// cancel.
ConfirmResult AskDelete(Msg title, Msg text, const AnsiText& what) {
  const int answer = Ask(far::FMSG_WARNING,
                         {Text(title), Text(text), ToOem(what),
                          Text(Msg::kDeleteButton), Text(Msg::kDeleteAllButton),
                          Text(Msg::kSkipButton), Text(Msg::kCancelButton)},
                         4);
  switch (answer) {
    case 0:
      return ConfirmResult::NotAsked;
    case 1:
      return ConfirmResult::Confirmed;
    case 2:
      return ConfirmResult::Third;
    default:
      return ConfirmResult::Refused;
  }
}

}  // namespace

ConfirmResult ConfirmDeleteCatalog(const AnsiText& catalogPath, bool empty) {
  // A catalog that still holds something has a confirmation of its own,
  // which applies even when deleting catalogs in general asks nothing.
  const bool filledAsks =
      !empty && IsOn(IntSetting::CONFIRM_DELETE_NOT_EMPTY_CATALOGS);
  if (!IsOn(IntSetting::CONFIRM_DELETE_CATALOGS) && !filledAsks) {
    return ConfirmResult::NotAsked;
  }
  return AskDelete(
      filledAsks ? Msg::kDeleteFilledCatalogTitle : Msg::kDeleteCatalogTitle,
      Msg::kDeleteCatalogText, catalogPath);
}

ConfirmResult AskDeleteCatalog(const AnsiText& catalogPath, bool empty) {
  return AskDelete(
      empty ? Msg::kDeleteCatalogTitle : Msg::kDeleteFilledCatalogTitle,
      Msg::kDeleteCatalogText, catalogPath);
}

ConfirmResult ConfirmDeleteShortcut(const AnsiText& name, bool implicit) {
  const IntSetting asks = implicit ? IntSetting::CONFIRM_IMPLICIT_DELETION
                                   : IntSetting::CONFIRM_DELETE;
  if (!IsOn(asks)) return ConfirmResult::NotAsked;
  return AskDelete(Msg::kDeleteShortcutTitle, Msg::kDeleteShortcutText, name);
}

ConfirmResult ConfirmOverwrite(const AnsiText& name,
                               const AnsiText& storedValue) {
  if (!IsOn(IntSetting::CONFIRM_OVERRIDE)) return ConfirmResult::NotAsked;
  const int answer =
      Ask(far::FMSG_WARNING,
          {Text(Msg::kOverwriteTitle) + OemText(": ") + ToOem(name),
           Text(Msg::kOverwriteText), ToOem(storedValue),
           Text(Msg::kOverwriteButton), Text(Msg::kCancelButton)},
          2);
  return answer == 0 ? ConfirmResult::Confirmed : ConfirmResult::Refused;
}

ConfirmResult ConfirmImplicitCreation(const AnsiText& name,
                                      const AnsiText& directory) {
  if (!IsOn(IntSetting::CONFIRM_IMPLICIT_CREATION)) {
    return ConfirmResult::NotAsked;
  }
  const int answer =
      Ask(far::FMSG_MB_OKCANCEL,
          {Text(Msg::kImplicitCreationTitle), Text(Msg::kImplicitCreationText),
           ToOem(name), ToOem(directory)},
          0);
  return answer == 0 ? ConfirmResult::Confirmed : ConfirmResult::Refused;
}

}  // namespace tavrin::host
