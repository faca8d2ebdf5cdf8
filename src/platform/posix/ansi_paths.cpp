/*
 * Carries paths between ANSI and Linux form by way of OEM, the page the drive mapping takes and
 * gives.
 */
#include "platform/posix/ansi_paths.h"

#include "platform/code_page.h"
#include "platform/posix/file_system_internal.h"

namespace tavrin::platform::posix {

std::optional<std::string> UnixPathOfAnsi(const AnsiText& ansiPath) {
  OemText oem;
  // On failure oem still holds the unconverted ANSI bytes, which could name a different file if
  // read as OEM.
  if (!ConvertAnsiToOem(ansiPath, &oem)) return std::nullopt;
  return UnixPathOf(oem);
}

std::optional<AnsiText> AnsiPathOfUnix(const std::string& unixPath) {
  const std::optional<OemText> oem = WindowsPathOf(unixPath);
  if (!oem) return std::nullopt;
  AnsiText ansi;
  if (!ConvertOemToAnsi(*oem, &ansi)) return std::nullopt;
  return ansi;
}

}  // namespace tavrin::platform::posix
