// Shell links written through IShellLinkA and saved with IPersistFile.
#include "platform/link_files.h"

#include <windows.h>
// The shell's headers need windows.h first.
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include <string>

#include "platform/win32/com_holders.h"

namespace tavrin::platform {

const char* LinkFileSuffix() { return ".lnk"; }

// The target goes into a new shell link object, and the file is then written through that same
// object's IPersistFile. A failure at any step gives false.
bool MakeLinkFile(const AnsiText& linkPath, const AnsiText& targetPath) {
  // Declared first, so it is destroyed last, after both interface holders below.
  win32::ComScope com;
  win32::ComHolder<IShellLinkA> link;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IShellLinkA, link.out())) ||
      FAILED(link->SetPath(targetPath.c_str()))) {
    return false;
  }
  win32::ComHolder<IPersistFile> file;
  if (FAILED(link->QueryInterface(IID_IPersistFile, file.out()))) return false;
  // Save takes a wide path; an empty conversion ends here as false.
  const std::wstring wide = win32::WideFromAnsi(linkPath);
  return !wide.empty() && SUCCEEDED(file->Save(wide.c_str(), TRUE));
}

}  // namespace tavrin::platform
