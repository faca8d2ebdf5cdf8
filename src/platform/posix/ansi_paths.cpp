/*
 * Both directions pass through the OEM page, which the drive table functions take and give.
 * Nothing comes back when the code pages could not be loaded or no mapped drive fits.
 */
#include "platform/posix/ansi_paths.h"

#include "platform/code_page.h"
#include "platform/posix/file_system_internal.h"

namespace tavrin::platform::posix {

std::optional<std::string> UnixPathOfAnsi(const std::string& ansiPath) {
  std::string oem;
  if (!ConvertAnsiToOem(ansiPath, &oem)) return std::nullopt;
  return UnixPathOf(oem);
}

std::optional<std::string> AnsiPathOfUnix(const std::string& unixPath) {
  const std::optional<std::string> oem = WindowsPathOf(unixPath);
  if (!oem) return std::nullopt;
  std::string ansi;
  if (!ConvertOemToAnsi(*oem, &ansi)) return std::nullopt;
  return ansi;
}

}  // namespace tavrin::platform::posix
