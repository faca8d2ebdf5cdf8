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

// Message numbers of the language file.
enum Msg : int {
  kDeleteShortcutTitle = 31,
  kDeleteFilledCatalogTitle = 32,
  kDeleteCatalogTitle = 33,
  kButtonThis = 34,
  kButtonAll = 35,
  kButtonOverwrite = 36,
  kOverwriteTitle = 37,
  kImplicitCreationTitle = 38,
  kButtonSkip = 44,
  kButtonCancel = 29,
  kDeleteShortcutText = 45,
  kDeleteCatalogText = 47,
  kOverwriteText = 48,
  kImplicitCreationText = 49,
};

bool IsOn(IntSetting id) { return TheSettings().GetInt(id) != 0; }

// Shows lines (the title first, then the text lines, then as many button
// captions as buttonCount says) and returns the host's answer.
int Ask(far::DWORD flags, const std::vector<std::string>& lines,
        int buttonCount) {
  std::vector<const char*> items;
  items.reserve(lines.size());
  for (const std::string& line : lines) items.push_back(line.c_str());
  return Message(flags, items.data(), static_cast<int>(items.size()),
                 buttonCount);
}

// The delete prompts' four buttons: this item, all items, skip this item,
// cancel.
ConfirmResult AskDelete(int title, int text, const std::string& what) {
  const int answer =
      Ask(far::FMSG_WARNING,
          {GetText(title), GetText(text), ToOem(what), GetText(kButtonThis),
           GetText(kButtonAll), GetText(kButtonSkip), GetText(kButtonCancel)},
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

ConfirmResult ConfirmDeleteCatalog(const std::string& catalogPath, bool empty) {
  // A catalog that still holds something has a confirmation of its own,
  // which applies even when deleting catalogs in general asks nothing.
  const bool filledAsks =
      !empty && IsOn(IntSetting::CONFIRM_DELETE_NOT_EMPTY_CATALOGS);
  if (!IsOn(IntSetting::CONFIRM_DELETE_CATALOGS) && !filledAsks) {
    return ConfirmResult::NotAsked;
  }
  return AskDelete(filledAsks ? kDeleteFilledCatalogTitle : kDeleteCatalogTitle,
                   kDeleteCatalogText, catalogPath);
}

ConfirmResult AskDeleteCatalog(const std::string& catalogPath, bool empty) {
  return AskDelete(empty ? kDeleteCatalogTitle : kDeleteFilledCatalogTitle,
                   kDeleteCatalogText, catalogPath);
}

ConfirmResult ConfirmDeleteShortcut(const std::string& name, bool implicit) {
  const IntSetting asks = implicit ? IntSetting::CONFIRM_IMPLICIT_DELETION
                                   : IntSetting::CONFIRM_DELETE;
  if (!IsOn(asks)) return ConfirmResult::NotAsked;
  return AskDelete(kDeleteShortcutTitle, kDeleteShortcutText, name);
}

ConfirmResult ConfirmOverwrite(const std::string& name,
                               const std::string& storedValue) {
  if (!IsOn(IntSetting::CONFIRM_OVERRIDE)) return ConfirmResult::NotAsked;
  const int answer =
      Ask(far::FMSG_WARNING,
          {std::string(GetText(kOverwriteTitle)) + ": " + ToOem(name),
           GetText(kOverwriteText), ToOem(storedValue),
           GetText(kButtonOverwrite), GetText(kButtonCancel)},
          2);
  return answer == 0 ? ConfirmResult::Confirmed : ConfirmResult::Refused;
}

ConfirmResult ConfirmImplicitCreation(const std::string& name,
                                      const std::string& directory) {
  if (!IsOn(IntSetting::CONFIRM_IMPLICIT_CREATION)) {
    return ConfirmResult::NotAsked;
  }
  const int answer =
      Ask(far::FMSG_MB_OKCANCEL,
          {GetText(kImplicitCreationTitle), GetText(kImplicitCreationText),
           ToOem(name), ToOem(directory)},
          0);
  return answer == 0 ? ConfirmResult::Confirmed : ConfirmResult::Refused;
}

}  // namespace tavrin::host
