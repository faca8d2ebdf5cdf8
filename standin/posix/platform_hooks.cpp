// The stand-in host on POSIX systems: the "Z:" drive mapped to the root
// folder, dlopen for modules.
#include "core/platform_hooks.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace standin {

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

std::string MakeScratchFolder(const std::string& prefix) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern =
      std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/" +
      prefix + "XXXXXX";
  return mkdtemp(&pattern[0]) != nullptr ? pattern : std::string();
}

void* OpenModuleFile(const std::string& path, std::string* error) {
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module) {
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
  if (name.size() > 2 && name[0] == '\\') {
    *tableEntry = name + "=" + localFolder;
    return true;
  }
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
  if (!value) return false;
  *utf8Value = value;
  return true;
}

}  // namespace standin
