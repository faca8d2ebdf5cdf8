// The shell service over the Windows shell: special folders, shell links
// read over COM, ShellExecuteA and a new process of the Windows directory's
// Explorer.
#include "platform/shell.h"

#include <windows.h>
// The shell's headers need windows.h first.
#include <objbase.h>
#include <objidl.h>
#include <shellapi.h>
#include <shlobj.h>

#include <string>

#include "platform/win32/com_holders.h"

namespace tavrin::platform {

namespace {

// A process handle and its thread's, closed with the holder.
struct ProcessHandles {
  // Zeroed at the start, so when no process is created both handles stay null and the destructor
  // closes nothing.
  PROCESS_INFORMATION info{};
  ~ProcessHandles() {
    if (info.hThread != nullptr) CloseHandle(info.hThread);
    if (info.hProcess != nullptr) CloseHandle(info.hProcess);
  }
};

// The Windows directory's explorer.exe by its full path. Started by its bare
// name, the program would be searched for in the current directory, which
// follows the folder the user browses, before the system's folders, so a
// planted explorer.exe there would run instead.
bool ExplorerProgram(std::string* program) {
  char windows[MAX_PATH] = {};
  const UINT length = GetWindowsDirectoryA(windows, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return false;
  *program = windows;
  if (program->back() != '\\') program->push_back('\\');
  program->append("explorer.exe");
  return true;
}

class Win32Shell final : public Shell {
 public:
  bool StartMenuFolder(StartMenu which, AnsiText* folder) const override {
    char path[MAX_PATH] = {};
    const int csidl =
        which == StartMenu::User ? CSIDL_STARTMENU : CSIDL_COMMON_STARTMENU;
    if (!SHGetSpecialFolderPathA(nullptr, path, csidl, FALSE)) return false;
    *folder = AnsiText(path);
    return true;
  }

  bool LinkTargetPath(const AnsiText& linkPath,
                      AnsiText* target) const override {
    win32::ComScope com;
    win32::ComHolder<IPersistFile> file;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IPersistFile, file.out()))) {
      return false;
    }
    const std::wstring wide = win32::WideFromAnsi(linkPath);
    if (wide.empty() || FAILED(file->Load(wide.c_str(), STGM_READ))) {
      return false;
    }
    win32::ComHolder<IShellLinkA> link;
    if (FAILED(file->QueryInterface(IID_IShellLinkA, link.out()))) {
      return false;
    }
    char path[MAX_PATH] = {};
    if (link->GetPath(path, MAX_PATH, nullptr, SLGP_UNCPRIORITY) != S_OK ||
        path[0] == '\0') {
      return false;
    }
    *target = AnsiText(path);
    return true;
  }

  void StartProgram(const AnsiText& path,
                    const AnsiText& parameters) const override {
    ShellExecuteA(nullptr, nullptr, path.c_str(),
                  parameters.empty() ? nullptr : parameters.c_str(), nullptr,
                  SW_SHOWNORMAL);
  }

  void OpenFolderForBrowsing(const AnsiText& directory) const override {
    if (directory.view().find('"') != std::string_view::npos) return;
    std::string program;
    if (!ExplorerProgram(&program)) return;
    std::string line = "explorer \"" + directory.str() + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    ProcessHandles process;
    CreateProcessA(program.c_str(), &line[0], nullptr, nullptr, FALSE, 0,
                   nullptr, nullptr, &startup, &process.info);
  }

  unsigned PlatformId() const override {
    OSVERSIONINFOA version{};
    // The system reads this size to tell which structure it was given, so it must be set before
    // the call.
    version.dwOSVersionInfoSize = sizeof(version);
    // When the version cannot be read, the NT family is assumed.
    if (!GetVersionExA(&version)) return VER_PLATFORM_WIN32_NT;
    return version.dwPlatformId;
  }
};

}  // namespace

const Shell& SystemShell() {
  // Made on first use and never destroyed, so unloading runs no static
  // destructor.
  static const Win32Shell* const shell = new Win32Shell();
  return *shell;
}

}  // namespace tavrin::platform
