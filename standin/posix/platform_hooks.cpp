// The stand-in host on POSIX systems: the "Z:" drive mapped to the root
// folder, dlopen for modules.
#include "core/platform_hooks.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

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

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

std::string ProgramFolder() {
  std::string path(4096, '\0');
  const ssize_t size = readlink("/proc/self/exe", &path[0], path.size());
  if (size <= 0 || static_cast<std::size_t>(size) >= path.size()) {
    return std::string();
  }
  path.resize(static_cast<std::size_t>(size));
  path.resize(path.rfind('/') + 1);
  return path;
}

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
