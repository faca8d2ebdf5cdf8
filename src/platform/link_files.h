// Link files of the platform's own kind, made for what reads them: a shell
// link (.lnk, written through IShellLinkA) on Windows, a desktop entry
// elsewhere. The plugin only reads links (platform/shell.h); fixtures of the
// tests and of the stand-in host make them here. Paths are ANSI.
#pragma once

#include "platform/page_text.h"

namespace tavrin::platform {

// The file name ending of this platform's links: ".lnk" or ".desktop".
const char* LinkFileSuffix();

// Writes a link at linkPath (its name ending given by the caller) whose
// target is the program at targetPath; an existing file is replaced. False
// when the link cannot be written.
bool MakeLinkFile(const AnsiText& linkPath, const AnsiText& targetPath);

}  // namespace tavrin::platform
