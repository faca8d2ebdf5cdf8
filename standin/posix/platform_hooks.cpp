// The stand-in host on POSIX systems: iconv for code pages, the "Z:" drive
// mapped to the root folder, dlopen for modules.
#include "core/platform_hooks.h"

#include <dlfcn.h>
#include <iconv.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace standin {

namespace {

class Converter {
 public:
  explicit Converter(unsigned codePage) {
    const std::string name = "CP" + std::to_string(codePage);
    handle_ = iconv_open("UTF-32LE", name.c_str());
  }
  ~Converter() {
    if (ok()) iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  // The code point of one byte, or the byte itself when it has none.
  char32_t Decode(unsigned char byte) {
    char in = static_cast<char>(byte);
    unsigned char out[4] = {};
    char* inPtr = &in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = 1, outLeft = sizeof out;
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(handle_, &inPtr, &inLeft, &outPtr, &outLeft) ==
            static_cast<std::size_t>(-1) ||
        outLeft != 0) {
      return byte;
    }
    return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 |
                                 static_cast<std::uint32_t>(out[3]) << 24);
  }

 private:
  iconv_t handle_;
};

}  // namespace

bool CodePageTable(unsigned codePage, std::array<char32_t, 256>* table) {
  Converter converter(codePage);
  if (!converter.ok()) return false;
  for (unsigned b = 0; b < 256; ++b) {
    (*table)[b] = b < 0x80 ? static_cast<char32_t>(b)
                           : converter.Decode(static_cast<unsigned char>(b));
  }
  return true;
}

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
