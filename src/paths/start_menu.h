// Start-menu programs: the command that starts with a space searches the
// programs of the two Start menus by name and starts the one the user picks;
// from the same menu the user can instead open the program's folder for
// browsing or show it in the active panel. The folder browser is also the
// catalog panel's.
//
// Texts are ANSI; the folders are listed through the file functions in OEM
// and the host compares names in OEM.
#pragma once

#include <loki/Functor.h>

#include <string>
#include <vector>

#include "grammar/grammar.h"
#include "platform/directory_listing.h"
#include "platform/shell.h"
#include "store/shortcut.h"

namespace tavrin::paths {

// What a search is made of: the program mask and the folder mask (each a
// mask of the host, stars put around a plain word) and the program's
// parameters.
struct StartMenuQuery {
  std::string programMask;
  std::string folderMask;
  std::string parameters;
};

// Without a sub-path the name is the program mask and every folder
// qualifies ("*"); with one, the sub-path without its leading backslashes
// is the program mask and the name the folder mask. The text after the
// program mask's first space is the parameters. A mask that is not a mask
// in the store's sense is wrapped in stars.
StartMenuQuery MakeStartMenuQuery(const grammar::ParsedCommand& command);

// A program found: the folder relative to its root ("\Games\Cards", empty
// for the root itself) in the catalog field, the file name in the name
// field, and in the temporary flag whether the root is not the first one.
// This is the record that ProgramMenu shows.
using ProgramEntry = store::Shortcut;
using ProgramEntries = std::vector<ProgramEntry>;

// Appends the programs of every non-empty root, in root order: below each
// root the files of every subfolder whose relative path matches the folder
// mask (subfolders depth-first, in enumeration order), then the root's own
// files when the folder mask matches the empty text.
void CollectPrograms(const platform::DirectoryListing& files,
                     const std::vector<std::string>& roots,
                     const StartMenuQuery& query, ProgramEntries* entries);

// While every entry lies below the first entry's top folder, that folder
// moves from the entries to the end of every root; so programs below one
// common folder are shown relative to it.
void ShortenFolders(ProgramEntries* entries, std::vector<std::string>* roots);

// Drops the entries whose program names match one of the comma-separated
// soft masks (ANSI).
void DropSoftMasked(const std::string& softMasks, ProgramEntries* entries);

// The quoted path of the entry's program: root, folder, "\", name.
std::string ProgramPath(const std::vector<std::string>& roots,
                        const ProgramEntry& entry);

// The folder of the target of the link file at path (possibly quoted), as
// the link reports it. False when the file is not a link or has no target.
[[nodiscard]] bool LinkTargetFolder(const platform::Shell& shell,
                                    const std::string& path,
                                    std::string* folder);

// Opens the directory in the platform's file browser; failures are quiet.
void OpenInExplorer(const platform::Shell& shell, const std::string& directory);

// The services of a Start-menu search beyond the host: the file system, the
// shell, the Windows directory (the fallback root, found as the windir
// variable's directory) and setting the active panel to a folder.
struct StartMenuServices {
  const platform::DirectoryListing& files;
  const platform::Shell& shell;
  Loki::Functor<bool, LOKI_TYPELIST_1(std::string*)> windowsDirectory;
  Loki::Functor<void, LOKI_TYPELIST_1(const std::string&)> showInActivePanel;
};

// The roots: the user's Start menu and the common one, each when the system
// has it; with neither, the two Start-menu folders of the Windows directory
// (none when that is unknown).
std::vector<std::string> StartMenuRoots(const StartMenuServices& services);

// Searches, shows the programs in ProgramMenu and carries out the choice:
// Enter starts the program with the parameters, Shift+Enter opens the
// folder of a link's target for browsing, Ctrl+Enter shows it in the active
// panel, F11 shows the list again with the soft masks switched. Nothing
// happens when nothing was found, the menu was cancelled or answered with
// an unknown code, or the chosen file was no link for a folder key.
void SearchStartMenu(const grammar::ParsedCommand& command,
                     const StartMenuServices& services);

// The search over the system: its file functions and shell, the windir
// variable's directory as the environment references find it, and the
// host's active panel.
void SearchStartMenu(const grammar::ParsedCommand& command);

}  // namespace tavrin::paths
