// The stand-in host on Windows: paths as they are, the process environment
// in UTF-16, LoadLibraryA for modules.
#include "core/platform_hooks.h"

#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <string>
#include <vector>

namespace standin {

std::string LocalPath(const std::string& windowsPath) { return windowsPath; }

// Only a leading slash marks a path to rewrite: /home/a becomes Z:\home\a, Z: being the drive that
// Wine maps to the root by default. Other texts, the empty one included, come back unchanged, even
// with slashes further in.
std::string WindowsPath(const std::string& localPath) {
  if (!localPath.empty() && localPath[0] == '/') {
    std::string path = "Z:" + localPath;
    for (char& c : path) {
      if (c == '/') c = '\\';
    }
    return path;
  }
  return localPath;
}

std::string ArgumentPath(const std::string& argument) {
  return WindowsPath(argument);
}

namespace {

std::string Utf8(const wchar_t* text) {
  // The length -1 makes the size count the closing zero: three ASCII letters give 4, and the
  // resize below takes the string back to 3.
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return std::string();
  std::string utf8(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, &utf8[0], size, nullptr, nullptr);
  utf8.resize(size - 1);
  return utf8;
}

// The system's text for an error code, without its line end.
std::string SystemMessage(DWORD code) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system makes the buffer and stores its address in text, hence the
  // cast and the LocalFree below. IGNORE_INSERTS is needed because no insert arguments are passed.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
          FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  if (length == 0 || text == nullptr) return std::string();
  std::string message = Utf8(text);
  LocalFree(text);
  // Trimmed so that the text fits inside the parentheses of a longer message: "Not found.\r\n"
  // becomes "Not found".
  while (!message.empty() &&
         (message.back() == '\n' || message.back() == '\r' ||
          message.back() == ' ' || message.back() == '.')) {
    message.pop_back();
  }
  return message;
}

}  // namespace

// The arguments of main are ignored because they come in the ANSI page, which cannot hold all
// characters; the UTF-16 command line is split instead. The result is one block, freed once, and a
// failed split gives an empty list.
std::vector<std::string> ProgramArguments(int, char**) {
  std::vector<std::string> arguments;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return arguments;
  for (int i = 0; i < count; ++i) arguments.push_back(Utf8(wide[i]));
  LocalFree(wide);
  return arguments;
}

std::string ProgramFolder() {
  std::vector<char> path(MAX_PATH);
  for (;;) {
    const DWORD size = GetModuleFileNameA(nullptr, path.data(),
                                          static_cast<DWORD>(path.size()));
    if (size == 0) return std::string();
    // A size equal to the buffer's means that the path was cut, so the buffer doubles, from 260 to
    // 520 and on, until there is room to spare.
    if (size < path.size()) break;
    path.resize(path.size() * 2);
  }
  std::string folder(path.data());
  // The last separator is kept: in C:\bin\run.exe it stands at 6, so 7 characters remain, C:\bin\.
  // Without a separator, npos + 1 wraps to 0 and the folder is empty.
  folder.resize(folder.find_last_of("\\/") + 1);
  return folder;
}

const char* ProgramFileSuffix() { return ".exe"; }

void RouteFolderBrowser(const std::string&, const std::string&) {}

void* OpenModuleFile(const std::string& path, std::string* error) {
  HMODULE module = LoadLibraryA(path.c_str());
  if (!module) {
    // Read at once, since the calls inside SystemMessage may change the last error.
    const DWORD code = GetLastError();
    const std::string why = SystemMessage(code);
    *error = "cannot load " + path + " (error " + std::to_string(code) +
             (why.empty() ? "" : ": " + why) + ")";
  }
  return reinterpret_cast<void*>(module);
}

void* FindModuleSymbol(void* module, const char* name) {
  return reinterpret_cast<void*>(
      GetProcAddress(static_cast<HMODULE>(module), name));
}

void CloseModuleFile(void* module) {
  FreeLibrary(static_cast<HMODULE>(module));
}

const char* DefaultModuleFileName() { return "Tavrin.dll"; }

namespace {

std::wstring Wide(const std::string& utf8) {
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
  // At least one zero element is kept, so a failed conversion gives an empty string.
  std::vector<wchar_t> buffer(length > 0 ? length : 1, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, buffer.data(), length);
  return buffer.data();
}

std::string Narrow(const std::wstring& wide) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, nullptr,
                                         0, nullptr, nullptr);
  std::vector<char> buffer(length > 0 ? length : 1, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), -1, buffer.data(), length,
                      nullptr, nullptr);
  return buffer.data();
}

}  // namespace

// The process number and a count make the name; a folder of that name
// left by an earlier process is passed over.
std::string MakeScratchFolder(const std::string& prefix) {
  wchar_t temp[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  // A length above MAX_PATH is the room the path would need, not a path that was written. On
  // success the path ends with a backslash, so the prefix can follow directly.
  if (length == 0 || length > MAX_PATH) return std::string();
  // Kept across calls, so that a second folder does not start again at used names: process 42
  // tries 42-1, then 42-2.
  static unsigned count = 0;
  for (int attempt = 0; attempt < 10000; ++attempt) {
    const std::wstring path = std::wstring(temp, length) + Wide(prefix) +
                              std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(++count);
    if (CreateDirectoryW(path.c_str(), nullptr)) return Narrow(path);
    // Only a name already taken is worth another attempt; other errors would repeat, so they end
    // the search with an empty string.
    if (GetLastError() != ERROR_ALREADY_EXISTS) return std::string();
  }
  return std::string();
}

// A file made in the folder must be seen through the drive's path.
bool MapDrive(const std::string& name, unsigned type,
              const std::string& localFolder, std::string* tableEntry,
              std::string* error) {
  // Nothing is mapped here. The drive or share has to exist already, and the function only checks
  // it, leaving tableEntry empty.
  tableEntry->clear();
  // A share such as \\host\docs gets the root \\host\docs\, while the drive name D gets D:\. Only
  // drives have their type checked; for a share the marker file alone decides.
  const bool share = name.size() > 2 && name[0] == '\\';
  const std::string root = share ? name + "\\" : name + ":\\";
  const std::string how =
      "configure it before Wine starts (scripts/run-wine --drive/--share, "
      "as scripts/run-scenarios does)";
  if (!share && GetDriveTypeA(root.c_str()) != type) {
    *error = "drive " + name + ": is of type " +
             std::to_string(GetDriveTypeA(root.c_str())) + ", not " +
             std::to_string(type) + " in this Wine prefix; " + how;
    return false;
  }
  const std::string marker = "tavrin-drive-check.tmp";
  const std::wstring local = Wide(localFolder + "\\" + marker);
  HANDLE file = CreateFileW(local.c_str(), GENERIC_WRITE, 0, nullptr,
                            CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    *error = "cannot write in " + localFolder;
    return false;
  }
  CloseHandle(file);
  // Asked while the marker still exists; it is deleted afterwards whether or not it was seen.
  const bool seen =
      GetFileAttributesA((root + marker).c_str()) != INVALID_FILE_ATTRIBUTES;
  DeleteFileW(local.c_str());
  if (!seen) {
    *error = root + " does not lead to " + localFolder + "; " + how;
    return false;
  }
  return true;
}

void SetEnvironmentValue(const std::string& name, const std::string& utf8Value,
                         bool remove) {
  // A null value deletes the variable, while an empty text would leave it set but empty.
  SetEnvironmentVariableW(Wide(name).c_str(),
                          remove ? nullptr : Wide(utf8Value).c_str());
}

bool GetEnvironmentValue(const std::string& name, std::string* utf8Value) {
  const std::wstring wideName = Wide(name);
  const DWORD length = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  // The length asked for counts the closing zero, so a variable set to nothing gives 1 and is
  // reported as present. Zero means that it could not be read, and utf8Value is then left as it
  // was.
  if (length == 0) return false;
  std::vector<wchar_t> buffer(length + 1, L'\0');
  GetEnvironmentVariableW(wideName.c_str(), buffer.data(), length + 1);
  *utf8Value = Narrow(buffer.data());
  return true;
}

}  // namespace standin
