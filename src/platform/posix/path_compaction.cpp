// Path compaction as the system does it: the file name is kept whole when
// it fits, after an ellipsis that replaces the end of the directory part;
// a file name that does not fit is cut and given an ellipsis of its own.
#include <string_view>

#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/path_text.h"

namespace tavrin::platform {

namespace {

constexpr std::string_view kEllipsis = "...";

}  // namespace

std::string CompactPath(const std::string& path, unsigned maxChars) {
  const std::string_view text(path.c_str());
  if (maxChars < 2) return std::string();
  const std::size_t room = maxChars - 1;
  // A text as long as the room is shortened too, as the system does.
  if (text.size() < room) return std::string(text);

  // The file name as PathFindFileNameA finds it: a trailing separator stays
  // with the last name.
  const std::size_t start = FileNameStart(path);
  std::string out;
  out.reserve(room);
  if (start == 0) {
    if (room <= kEllipsis.size()) return std::string(kEllipsis.substr(0, room));
    out.append(text.substr(0, FittingLength(text, room - kEllipsis.size())));
    out.append(kEllipsis);
    return out;
  }

  // The separator in front of the file name comes along with it.
  const std::string_view fileName = text.substr(start - 1);
  const std::size_t whole = kEllipsis.size() + fileName.size();
  if (whole <= room) {
    out.append(text.substr(0, FittingLength(text, room - whole)));
    out.append(kEllipsis);
    out.append(fileName);
    return out;
  }
  if (room <= kEllipsis.size()) return std::string(kEllipsis.substr(0, room));
  out.append(kEllipsis);
  out.push_back(fileName[0]);
  const std::size_t left = room - out.size();
  if (left <= kEllipsis.size()) {
    out.append(kEllipsis.substr(0, left));
  } else {
    out.append(fileName.substr(
        1, FittingLength(fileName.substr(1), left - kEllipsis.size())));
    out.append(kEllipsis);
  }
  return out;
}

}  // namespace tavrin::platform
