// The desktop shell as the Start-menu search and the launches use it: the two
// Start-menu folders, what a link file points at, starting a program,
// opening a folder for browsing, and which platform this is. Paths are in
// the ANSI code page.
//
// On Windows these are the shell's own calls (special folders, shell links
// over COM, shell execution, a new Explorer process). Elsewhere the desktop's
// conventions stand in: the Start menus are the user's and the system's
// application folders of the XDG base directories ($XDG_DATA_HOME, else
// ~/.local/share, and the first folder of $XDG_DATA_DIRS, each followed by
// "applications"), or, when $TAVRIN_STARTMENU is set, the user's folder it
// names and the common one after a ":" (POSIX paths; an empty or missing
// part names none); a desktop entry plays the link (its target is the
// program its Exec line starts, found on PATH), and programs and folders are
// started through GIO, the desktop's own library.
//
// Every start passes its arguments as a list, never through a command shell,
// and none of these calls waits for what it started.
//
// The searches take the shell as a parameter, so that they run over the
// system (SystemShell) and over a recording double in tests.
#pragma once

#include "platform/page_text.h"

namespace tavrin::platform {

enum class StartMenu { User, Common };

class Shell {
 public:
  virtual ~Shell() = default;

  // The folder of that Start menu (SHGetSpecialFolderPathA with
  // CSIDL_STARTMENU or CSIDL_COMMON_STARTMENU, nothing created). False when
  // the system has none; *folder is then unchanged.
  virtual bool StartMenuFolder(StartMenu which, AnsiText* folder) const = 0;

  // The target path of the link file at linkPath (an IShellLinkA target
  // read with SLGP_UNCPRIORITY). False when the file is not a link of this
  // platform, cannot be read or names no target; *target is then unchanged.
  virtual bool LinkTargetPath(const AnsiText& linkPath,
                              AnsiText* target) const = 0;

  // ShellExecuteA with no window, no verb, no directory and SW_SHOWNORMAL:
  // the program, link or document at path (which may be in double quotes),
  // with the parameters as the program's arguments. Failures are not
  // reported.
  virtual void StartProgram(const AnsiText& path,
                            const AnsiText& parameters) const = 0;

  // Opens the directory in the platform's file browser: on Windows a new
  // process of the Windows directory's explorer.exe, named by its full path
  // (never searched for, so no explorer.exe of the current directory runs),
  // with the command line explorer "<directory>" (the directory always
  // quoted). A directory that holds a double quote is not opened at all,
  // since it would end the quoting. Failures are not reported.
  virtual void OpenFolderForBrowsing(const AnsiText& directory) const = 0;

  // GetVersionExA's platform id: 1 for the Windows 9x family, 2 for Windows
  // NT and its successors (and for the platforms that stand in for Windows).
  virtual unsigned PlatformId() const = 0;
};

// The system's shell; lives as long as the process.
const Shell& SystemShell();

}  // namespace tavrin::platform
