#include "paths/start_menu.h"

#include <algorithm>

#include "host/host_api.h"
#include "host/settings.h"
#include "paths/environment_target.h"
#include "paths/panel_context.h"
#include "paths/path_expansion.h"
#include "platform/path_text.h"
#include "store/search.h"
#include "store/shortcut_value.h"
#include "ui/program_menu.h"

namespace tavrin::paths {

namespace {

// The Start-menu folders of the Windows directory, the Russian one first;
// the Russian name is in code page 1251, as the system writes it.
constexpr const char* kWindowsStartMenus[] = {
    "\\\xC3\xEB\xE0\xE2\xED\xEE\xE5 \xEC\xE5\xED\xFE\\"
    "\xCF\xF0\xEE\xE3\xF0\xE0\xEC\xEC\xFB",
    "\\Start menu\\Programs"};

// A plain word thus matches anywhere in a name: "calc" becomes "*calc*", while a text that is
// already a mask stays as typed.
std::string StarredUnlessMask(const std::string& mask) {
  return store::IsMask(mask) ? mask : "*" + mask + "*";
}

using platform::AnsiText;
using platform::OemText;

OemText Child(const OemText& directory, const OemText& name) {
  OemText child = directory;
  if (child.empty() || !platform::IsPathSeparator(child.view().back())) {
    child += platform::kPathSeparator;
  }
  return child + name;
}

// One root's search, with the masks and names in OEM as the file functions
// and the host's comparison take them.
class RootSearch {
 public:
  RootSearch(const platform::DirectoryListing& files,
             const StartMenuQuery& query, bool laterRoot,
             ProgramEntries* entries)
      : files_(files),
        programMask_(host::ToOem(AnsiText(query.programMask))),
        folderMask_(host::ToOem(AnsiText(query.folderMask))),
        laterRoot_(laterRoot),
        entries_(*entries) {}

  void Run(const std::string& root) {
    const OemText rootOem = host::ToOem(AnsiText(root));
    Walk(rootOem, OemText());
    if (host::CmpName(folderMask_, OemText())) Examine(rootOem, OemText());
  }

 private:
  // Every subfolder below directory, depth-first: its files when its path
  // relative to the root matches the folder mask, then its own subfolders.
  // A folder that is a link keeps its own files but its subfolders are not
  // walked: the link may lead back to one of its parents.
  void Walk(const OemText& directory, const OemText& relative) {
    for (const platform::ListedDirectory& folder :
         files_.ListDirectories(directory, OemText("*"))) {
      const OemText path = Child(directory, folder.name);
      const OemText childRelative = relative + '\\' + folder.name;
      if (host::CmpName(folderMask_, childRelative)) {
        Examine(path, childRelative);
      }
      if (!folder.link) Walk(path, childRelative);
    }
  }

  void Examine(const OemText& directory, const OemText& relative) {
    const std::string folder = host::ToAnsi(relative).str();
    for (const OemText& name :
         files_.List(directory, OemText("*"), platform::EntryKind::Files)) {
      if (host::CmpName(programMask_, name)) {
        entries_.push_back({folder, host::ToAnsi(name).str(), laterRoot_});
      }
    }
  }

  const platform::DirectoryListing& files_;
  const OemText programMask_;
  const OemText folderMask_;
  const bool laterRoot_;
  ProgramEntries& entries_;
};

// Whether folder lies in or below top: it begins with top, followed by the
// end or by a separator.
bool InOrBelow(const std::string& folder, const std::string& top) {
  return folder.compare(0, top.size(), top) == 0 &&
         (folder.size() == top.size() || folder[top.size()] == '\\');
}

// The texts between the commas of the soft-mask setting.
std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    parts.push_back(text.substr(
        start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

// The directory of the windir variable: no percent sign, so the text is
// matched as a variable's name.
bool WindowsDirectory(std::string* directory) {
  return ResolveEnvironmentTarget(platform::SystemDirectoryListing(), "windir",
                                  std::string(), directory);
}

// The host's active panel, as asked from the command line.
void ShowInActivePanel(const std::string& folder) {
  PanelContext panel;
  panel.handle = far::InvalidHandle();
  OpenPathInActivePanel(panel, folder);
}

}  // namespace

StartMenuQuery MakeStartMenuQuery(const grammar::ParsedCommand& command) {
  StartMenuQuery query;
  if (command.SubPath.empty()) {
    query.programMask = command.NamePart;
    query.folderMask = "*";
  } else {
    const std::size_t start = command.SubPath.find_first_not_of('\\');
    if (start != std::string::npos) {
      query.programMask = command.SubPath.substr(start);
    }
    query.folderMask = command.NamePart;
  }
  const std::size_t space = query.programMask.find(' ');
  if (space != std::string::npos) {
    query.parameters = query.programMask.substr(space + 1);
    query.programMask.resize(space);
  }
  query.programMask = StarredUnlessMask(query.programMask);
  query.folderMask = StarredUnlessMask(query.folderMask);
  return query;
}

void CollectPrograms(const platform::DirectoryListing& files,
                     const std::vector<std::string>& roots,
                     const StartMenuQuery& query, ProgramEntries* entries) {
  for (std::size_t i = 0; i < roots.size(); ++i) {
    if (roots[i].empty()) continue;
    // The flag comes from the index in roots, with skipped empty roots counted, because
    // ProgramPath uses it to pick the root again.
    RootSearch(files, query, i != 0, entries).Run(roots[i]);
  }
}

void ShortenFolders(ProgramEntries* entries, std::vector<std::string>* roots) {
  while (!entries->empty()) {
    const std::string& first = entries->front().catalog;
    const std::size_t second = first.find('\\', 1);
    if (second == std::string::npos) return;
    const std::string top = first.substr(0, second);
    const bool common = std::all_of(
        entries->begin(), entries->end(),
        [&](const ProgramEntry& e) { return InOrBelow(e.catalog, top); });
    if (!common) return;
    for (ProgramEntry& entry : *entries) entry.catalog.erase(0, top.size());
    // The catalogs are written with "\\", the command language's separator;
    // the roots are folders of this system.
    for (std::string& root : *roots) root += platform::WithPathSeparators(top);
  }
}

void DropSoftMasked(const std::string& softMasks, ProgramEntries* entries) {
  const std::vector<std::string> masks = SplitAtCommas(softMasks);
  entries->erase(std::remove_if(entries->begin(), entries->end(),
                                [&](const ProgramEntry& entry) {
                                  return std::any_of(
                                      masks.begin(), masks.end(),
                                      [&](const std::string& mask) {
                                        return store::MatchName(entry.name,
                                                                mask, false);
                                      });
                                }),
                 entries->end());
}

std::string ProgramPath(const std::vector<std::string>& roots,
                        const ProgramEntry& entry) {
  const std::size_t index =
      std::min<std::size_t>(entry.temporary ? 1 : 0, roots.size() - 1);
  return "\"" + roots[index] + platform::WithPathSeparators(entry.catalog) +
         platform::kPathSeparator + entry.name + "\"";
}

bool LinkTargetFolder(const platform::Shell& shell, const std::string& path,
                      std::string* folder) {
  std::string link = path;
  platform::UnquoteSpaces(&link);
  AnsiText target;
  if (!shell.LinkTargetPath(AnsiText(std::move(link)), &target)) return false;
  // A target that is a root keeps its whole path.
  *folder = std::move(target).str();
  platform::RemoveFileSpec(folder);
  return true;
}

void OpenInExplorer(const platform::Shell& shell,
                    const std::string& directory) {
  shell.OpenFolderForBrowsing(AnsiText(directory));
}

std::vector<std::string> StartMenuRoots(const StartMenuServices& services) {
  std::vector<std::string> roots;
  for (platform::StartMenu which :
       {platform::StartMenu::User, platform::StartMenu::Common}) {
    AnsiText folder;
    if (services.shell.StartMenuFolder(which, &folder)) {
      roots.push_back(std::move(folder).str());
    }
  }
  if (!roots.empty()) return roots;
  std::string windows;
  if (!services.windowsDirectory(&windows)) return roots;
  for (const char* menu : kWindowsStartMenus) roots.push_back(windows + menu);
  return roots;
}

void SearchStartMenu(const grammar::ParsedCommand& command,
                     const StartMenuServices& services) {
  const StartMenuQuery query = MakeStartMenuQuery(command);
  const std::vector<std::string> searchedRoots = StartMenuRoots(services);
  host::Settings& settings = host::TheSettings();
  for (;;) {
    // Each pass searches the roots as found: the folder mask is matched
    // against paths relative to them, so a list shortened in one pass does
    // not narrow the next.
    std::vector<std::string> roots = searchedRoots;
    ProgramEntries entries;
    CollectPrograms(services.files, roots, query, &entries);
    ShortenFolders(&entries, &roots);
    if (settings.GetInt(
            host::IntSetting::ST_SELECT_SH_MENU_SHOWCATALOGS_MODE) != 0) {
      DropSoftMasked(
          host::ToAnsi(
              settings.GetString(
                  host::StringSetting::ST_SOFT_MASKS_TO_IGNORE_COMMA_SEPARETED))
              .str(),
          &entries);
    }
    ProgramEntry chosen;
    const int result = ui::ProgramMenu().Run(entries, &chosen);
    if (result == 0) return;
    if (result == ui::ProgramMenu::kRebuildList) continue;
    const std::string path = ProgramPath(roots, chosen);
    if (result > 0) {
      AnsiText program(path);
      // The Windows 9x shell reads the path as its file functions do, in
      // OEM: the OEM bytes are what it is handed there.
      if (services.shell.PlatformId() == 1) {
        program = AnsiText(host::ToOem(program).str());
      }
      services.shell.StartProgram(program, AnsiText(query.parameters));
      return;
    }
    if (result != ui::ProgramMenu::kOpenFolder &&
        result != ui::ProgramMenu::kSetPanelToFolder) {
      return;
    }
    std::string folder;
    if (LinkTargetFolder(services.shell, path, &folder)) {
      if (result == ui::ProgramMenu::kOpenFolder) {
        OpenInExplorer(services.shell, folder);
      } else {
        services.showInActivePanel(folder);
      }
    }
    return;
  }
}

void SearchStartMenu(const grammar::ParsedCommand& command) {
  const StartMenuServices services{
      platform::SystemDirectoryListing(), platform::SystemShell(),
      Loki::Functor<bool, LOKI_TYPELIST_1(std::string*)>(&WindowsDirectory),
      Loki::Functor<void, LOKI_TYPELIST_1(const std::string&)>(
          &ShowInActivePanel)};
  SearchStartMenu(command, services);
}

}  // namespace tavrin::paths
