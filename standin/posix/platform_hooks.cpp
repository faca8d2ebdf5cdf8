// The stand-in host on POSIX systems: the "Z:" drive mapped to the root
// folder, dlopen for modules.
#include "core/platform_hooks.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace standin {

// Only the Z: drive is dropped. "D:\x" becomes "D:/x", which this process would open as a relative
// path.
std::string LocalPath(const std::string& windowsPath) {
  std::string path = windowsPath;
  if (path.size() >= 2 && (path[0] == 'Z' || path[0] == 'z') &&
      path[1] == ':') {
    path.erase(0, 2);
  }
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

std::string WindowsPath(const std::string& localPath) {
  std::string path = "Z:" + localPath;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

std::string ArgumentPath(const std::string& argument) { return argument; }

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

std::string ProgramFolder() {
  std::string path(4096, '\0');
  // readlink adds no terminator and cuts a long path silently, so a result that fills the whole
  // buffer counts as failure.
  const ssize_t size = readlink("/proc/self/exe", &path[0], path.size());
  if (size <= 0 || static_cast<std::size_t>(size) >= path.size()) {
    return std::string();
  }
  path.resize(static_cast<std::size_t>(size));
  // Keeps the final slash, which callers rely on: they append a file name directly to the result.
  path.resize(path.rfind('/') + 1);
  return path;
}

std::string MakeScratchFolder(const std::string& prefix) {
  const char* tmp = std::getenv("TMPDIR");
  // mkdtemp replaces the six X characters in place and creates the folder with access for its
  // owner alone, so the string must be writable and holds the final path afterwards. An empty
  // TMPDIR counts as unset.
  std::string pattern =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/" +
      prefix + "XXXXXX";
  return mkdtemp(&pattern[0]) != nullptr ? pattern : std::string();
}

const char* ProgramFileSuffix() { return ""; }

// The default handler of folders (inode/directory) in a mimeapps.list of
// its own configuration folder, naming a desktop entry in a data folder
// added after the others; GIO reads both where the XDG variables say.
void RouteFolderBrowser(const std::string& folder, const std::string& program) {
  const std::string config = folder + "/config";
  const std::string applications = folder + "/handlers/applications";
  std::error_code ec;
  std::filesystem::create_directories(config, ec);
  std::filesystem::create_directories(applications, ec);
  std::ofstream(config + "/mimeapps.list")
      << "[Default Applications]\ninode/directory=tavrin-browser.desktop\n";
  std::ofstream(applications + "/tavrin-browser.desktop")
      << "[Desktop Entry]\nType=Application\nName=Browser\n"
      << "MimeType=inode/directory;\nExec=\"" << program << "\" %U\n";
  // Takes the place of the user's own configuration folder, so a folder handler chosen there does
  // not win over the one written above. Programs started later inherit both variables.
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  // Once the variable is set, its built-in default no longer applies, so the usual folders are
  // spelled out when it was unset or empty. Otherwise the system's own desktop entries would
  // disappear from the search.
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  const std::string data = std::string(dirs != nullptr && *dirs != '\0'
                                           ? dirs
                                           : "/usr/local/share:/usr/share") +
                           ":" + folder + "/handlers";
  setenv("XDG_DATA_DIRS", data.c_str(), 1);
}

void* OpenModuleFile(const std::string& path, std::string* error) {
  // RTLD_NOW makes an unresolved function fail here, with a message, rather than at its first
  // call; RTLD_LOCAL keeps the module's symbols from resolving references in modules loaded later.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
    // dlerror clears its message when read, so it is called once and the result kept.
    const char* why = dlerror();
    *error = why ? why : "cannot load " + path;
  }
  return module;
}

void* FindModuleSymbol(void* module, const char* name) {
  return dlsym(module, name);
}

void CloseModuleFile(void* module) { dlclose(module); }

const char* DefaultModuleFileName() { return "libTavrin.so"; }

bool MapDrive(const std::string& name, unsigned type,
              const std::string& localFolder, std::string* tableEntry,
              std::string* error) {
  // The drive table names types as Wine's drive configuration does.
  static const struct {
    unsigned type;
    const char* word;
  } kWords[] = {{2, "floppy"}, {3, "hd"}, {5, "cdrom"}};
  // A share's entry carries no type word, and type is ignored: "\\server\share" on /tmp/s gives
  // "\\server\share=/tmp/s".
  if (name.size() > 2 && name[0] == '\\') {
    *tableEntry = name + "=" + localFolder;
    return true;
  }
  // Drive "D" of type 5 on /tmp/d gives "D:cdrom=/tmp/d". A type outside the table fails and
  // leaves *tableEntry untouched.
  for (const auto& w : kWords) {
    if (w.type == type) {
      *tableEntry = name + ":" + w.word + "=" + localFolder;
      return true;
    }
  }
  *error = "no drive type " + std::to_string(type);
  return false;
}

void SetEnvironmentValue(const std::string& name, const std::string& utf8Value,
                         bool remove) {
  if (remove) {
    unsetenv(name.c_str());
  } else {
    setenv(name.c_str(), utf8Value.c_str(), 1);
  }
}

bool GetEnvironmentValue(const std::string& name, std::string* utf8Value) {
  const char* value = std::getenv(name.c_str());
  // A variable set to an empty text still counts as set: the result is true and the value empty.
  if (!value) return false;
  *utf8Value = value;
  return true;
}

}  // namespace standin
