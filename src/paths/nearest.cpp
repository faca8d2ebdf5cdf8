// Climbing to the nearest existing directory. Paths are tested in OEM, the
// file functions' code page, and the one chosen goes back in ANSI.
#include "paths/nearest.h"

#include <string_view>

#include "host/host_api.h"
#include "host/settings.h"
#include "platform/path_text.h"

namespace tavrin::paths {

namespace {

using platform::AnsiText;
using platform::OemText;

// Whether the path is a share's root ("\\server\share", a final separator
// or not) or above one ("\\server", "\\"): the climb ends there, as ".."
// cannot leave a share's root. The folders of a server and of the network
// are no directories a panel can show, though Wine's file functions report
// them as existing.
bool IsShareRootOrAbove(const OemText& path) {
  const std::string_view text(path.c_str());
  if (text.size() < 2 || text[0] != '\\' || text[1] != '\\') return false;
  int names = 0;
  bool inName = false;
  for (char c : text.substr(2)) {
    const bool separator = c == '\\' || c == '/';
    if (!separator && !inName) ++names;
    inName = !separator;
  }
  return names <= 2;
}

// PathRemoveFileSpecA over the path; it takes the text apart at its
// separators, the same in every page.
bool RemoveLastName(OemText* path) {
  std::string text = path->str();
  if (!platform::RemoveFileSpec(&text)) return false;
  *path = OemText(std::move(text));
  return true;
}

}  // namespace

bool CheckOrFindNearest(const platform::DirectoryListing& files,
                        const AnsiText& path, std::string* result) {
  const OemText requested = host::ToOem(path);
  if (files.Exists(requested)) {
    *result = host::ToAnsi(requested).str();
    return true;
  }
  OemText nearest = requested;
  while (!IsShareRootOrAbove(nearest) && RemoveLastName(&nearest)) {
    if (!files.Exists(nearest)) continue;
    // The first existing parent is the only one offered: declined, the
    // whole jump ends.
    if (ConfirmGoToNearest(requested, nearest) == 0) return false;
    *result = host::ToAnsi(nearest).str();
    return true;
  }
  return false;
}

int ConfirmGoToNearest(const OemText& requested, const OemText& nearest) {
  if (host::TheSettings().GetInt(host::IntSetting::CONFIRM_GO_TO_NEAREST) ==
      0) {
    return 1;
  }
  const host::OemChars lines[] = {
      host::GetText(host::Msg::kNearestTitle),
      host::GetText(host::Msg::kNearestDirectory), requested,
      host::GetText(host::Msg::kNearestQuestion), nearest};
  const int answer =
      host::Message(far::FMSG_WARNING | far::FMSG_MB_YESNO, lines, 5, 0);
  return answer == 0 ? 2 : 0;
}

}  // namespace tavrin::paths
