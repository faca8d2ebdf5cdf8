// The desktop shell as the Start-menu search and the launches use it: the two
// Start-menu folders, what a link file points at, starting a program,
// opening a folder for browsing, and which platform this is. Paths are in
// the ANSI code page unless a call says otherwise.
//
// On Windows these are the shell's own calls (special folders, shell links
// over COM, shell execution, a new Explorer process). Elsewhere the desktop's
// conventions stand in: the Start menus are the user's and the system's
// application folders of the XDG base directories, a desktop entry plays the
// link (its target is the program its Exec line starts, found on PATH), and
// programs and folders are started through the desktop's own library.
//
// Every start passes its arguments as a list, never through a command shell,
// and none of these calls waits for what it started.
#pragma once

#include <string>

namespace tavrin::platform {

enum class StartMenu { User, Common };

// The folder of that Start menu (SHGetSpecialFolderPathA with
// CSIDL_STARTMENU or CSIDL_COMMON_STARTMENU, nothing created). False when
// the system has none; *folder is then unchanged.
bool StartMenuFolder(StartMenu which, std::string* folder);

// The target path of the link file at linkPath (an IShellLinkA target read
// with SLGP_UNCPRIORITY). False when the file is not a link of this
// platform, cannot be read or names no target; *target is then unchanged.
bool LinkTargetPath(const std::string& linkPath, std::string* target);

// ShellExecuteA with no window, no verb, no directory and SW_SHOWNORMAL: the
// program (or document) at path, with the parameters as the program's
// arguments. Failures are not reported.
void StartProgram(const std::string& path, const std::string& parameters);

// Opens the directory in the platform's file browser: on Windows a new
// process of the command line explorer "<directory>" (the directory always
// quoted). A directory that holds a double quote is not opened at all, since
// it would end the quoting. Failures are not reported.
void OpenFolderForBrowsing(const std::string& directory);

// GetVersionExA's platform id: 1 for the Windows 9x family, 2 for Windows NT
// and its successors (and for the platforms that stand in for Windows).
unsigned PlatformId();

}  // namespace tavrin::platform
