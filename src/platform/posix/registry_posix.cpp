// The process-wide registry without Windows: the SQLite stand-in at its
// default place, opened on first use. When the file cannot be opened the
// service answers every call with an error and the reason is kept.
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/posix/sqlite_registry.h"
#include "platform/registry.h"

namespace tavrin::platform {

namespace {

// Stands in for a registry whose file could not be opened.
class UnavailableRegistry final : public RegistryService {
 public:
  // The handle is cleared even though the call fails, so a caller that looks only at *out sees
  // null and not an old value.
  RegStatus OpenKey(RegKey, const char*, std::uint32_t, RegKey* out) override {
    if (out != nullptr) *out = nullptr;
    return kRegBadDatabase;
  }
  RegStatus CreateKey(RegKey, const char*, const char*, std::uint32_t,
                      RegKey* out) override {
    if (out != nullptr) *out = nullptr;
    return kRegBadDatabase;
  }
  // OpenKey and CreateKey here give out nothing but null, so no handle passed in can be one of
  // this service's.
  RegStatus CloseKey(RegKey) override { return kRegInvalidHandle; }
  RegStatus QueryInfoKey(RegKey, RegKeyInfo*) override {
    return kRegBadDatabase;
  }
  RegStatus EnumKey(RegKey, std::uint32_t, char*, std::uint32_t*, char*,
                    std::uint32_t*) override {
    return kRegBadDatabase;
  }
  RegStatus EnumValue(RegKey, std::uint32_t, char*, std::uint32_t*,
                      std::uint32_t*, std::uint8_t*, std::uint32_t*) override {
    return kRegBadDatabase;
  }
  RegStatus QueryValue(RegKey, const char*, std::uint32_t*, std::uint8_t*,
                       std::uint32_t*) override {
    return kRegBadDatabase;
  }
  RegStatus SetValue(RegKey, const char*, std::uint32_t, const std::uint8_t*,
                     std::uint32_t) override {
    return kRegBadDatabase;
  }
  RegStatus DeleteValue(RegKey, const char*) override {
    return kRegBadDatabase;
  }
  RegStatus DeleteKey(RegKey, const char*) override { return kRegBadDatabase; }
  // No event is ever made, so polling reports no change and closing has nothing to free.
  RegEvent CreateChangeEvent() override { return nullptr; }
  bool PollChangeEvent(RegEvent) override { return false; }
  void CloseChangeEvent(RegEvent) override {}
  RegStatus NotifyChange(RegKey, bool, std::uint32_t, RegEvent) override {
    return kRegBadDatabase;
  }
};

// The service is never null once TheDefault has built this; error keeps the reason when the file
// could not be opened.
struct DefaultRegistry {
  std::unique_ptr<RegistryService> service;
  std::string error;
};

// The static is initialised once, on the first call, even if threads race to it. The environment
// is therefore read only then, and a failed open is not tried again in this process.
DefaultRegistry& TheDefault() {
  static DefaultRegistry registry = [] {
    DefaultRegistry opened;
    const std::string path = DefaultRegistryPath();
    if (path.empty()) {
      opened.error =
          "no place for the registry file: neither TAVRIN_REGISTRY, "
          "XDG_DATA_HOME nor HOME is set";
    } else {
      opened.service = OpenSqliteRegistry(path, &opened.error);
    }
    // Covers both failures, no path and a file that did not open, so Registry can dereference the
    // service without a check.
    if (!opened.service)
      opened.service = std::make_unique<UnavailableRegistry>();
    return opened;
  }();
  return registry;
}

// Not owned; null means the default registry is in use.
RegistryService* replacement = nullptr;

// An unset variable and an empty one both give "", so callers need only test for empty.
std::string NonEmptyVariable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

std::string DefaultRegistryPath() {
  const std::string explicitPath = NonEmptyVariable("TAVRIN_REGISTRY");
  if (!explicitPath.empty()) return explicitPath;
  // A relative XDG_DATA_HOME is to be ignored.
  const std::string dataHome = NonEmptyVariable("XDG_DATA_HOME");
  // With /data this gives /data/tavrin/registry.db; a value such as data/x falls through to HOME.
  if (!dataHome.empty() && dataHome.front() == '/')
    return dataHome + "/tavrin/registry.db";
  const std::string home = NonEmptyVariable("HOME");
  if (!home.empty()) return home + "/.local/share/tavrin/registry.db";
  return "";
}

// While a replacement is set, this call does not open the default file.
RegistryService& Registry() {
  return replacement != nullptr ? *replacement : *TheDefault().service;
}

// Opens the default registry if that has not happened yet, even when a replacement is set. The
// text belongs to the static, so the caller must not free it.
const char* RegistryOpenError() { return TheDefault().error.c_str(); }

// The service must outlive its use here; passing null brings the default back. References obtained
// from Registry earlier still refer to the former service.
void SetRegistry(RegistryService* service) { replacement = service; }

}  // namespace tavrin::platform
