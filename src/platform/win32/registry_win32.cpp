// The registry service on Windows: the system registry through advapi32, the
// change event through kernel32. RegKey and RegEvent carry HKEY and HANDLE
// values unchanged, so the predefined roots are the system's own.
#include <windows.h>

#include "platform/registry.h"

namespace tavrin::platform {

namespace {

HKEY ToHkey(RegKey key) { return reinterpret_cast<HKEY>(key); }
RegKey FromHkey(HKEY key) { return reinterpret_cast<RegKey>(key); }
HANDLE ToHandle(RegEvent event) { return reinterpret_cast<HANDLE>(event); }

DWORD* AsDword(std::uint32_t* value) {
  static_assert(sizeof(DWORD) == sizeof(std::uint32_t), "DWORD is 32 bits");
  return reinterpret_cast<DWORD*>(value);
}

class Win32Registry final : public RegistryService {
 public:
  RegStatus OpenKey(RegKey parent, const char* subKey, std::uint32_t access,
                    RegKey* out) override {
    HKEY key = nullptr;
    const LONG status = RegOpenKeyExA(ToHkey(parent), subKey, 0, access, &key);
    *out = status == ERROR_SUCCESS ? FromHkey(key) : nullptr;
    return status;
  }

  RegStatus CreateKey(RegKey parent, const char* subKey, const char* keyClass,
                      std::uint32_t access, RegKey* out) override {
    HKEY key = nullptr;
    const LONG status =
        RegCreateKeyExA(ToHkey(parent), subKey, 0, const_cast<char*>(keyClass),
                        REG_OPTION_NON_VOLATILE, access, nullptr, &key, nullptr);
    *out = status == ERROR_SUCCESS ? FromHkey(key) : nullptr;
    return status;
  }

  RegStatus CloseKey(RegKey key) override { return RegCloseKey(ToHkey(key)); }

  RegStatus QueryInfoKey(RegKey key, RegKeyInfo* info) override {
    DWORD subKeys = 0, maxSubKeyLen = 0, maxClassLen = 0;
    DWORD values = 0, maxValueNameLen = 0, maxValueLen = 0;
    const LONG status = RegQueryInfoKeyA(ToHkey(key), nullptr, nullptr, nullptr, &subKeys,
                                         &maxSubKeyLen, &maxClassLen, &values,
                                         &maxValueNameLen, &maxValueLen, nullptr, nullptr);
    if (status == ERROR_SUCCESS) {
      info->subKeys = subKeys;
      info->maxSubKeyLen = maxSubKeyLen;
      info->maxClassLen = maxClassLen;
      info->values = values;
      info->maxValueNameLen = maxValueNameLen;
      info->maxValueLen = maxValueLen;
    }
    return status;
  }

  RegStatus EnumKey(RegKey key, std::uint32_t index, char* name, std::uint32_t* nameLen,
                    char* keyClass, std::uint32_t* classLen) override {
    return RegEnumKeyExA(ToHkey(key), index, name, AsDword(nameLen), nullptr, keyClass,
                         AsDword(classLen), nullptr);
  }

  RegStatus EnumValue(RegKey key, std::uint32_t index, char* name, std::uint32_t* nameLen,
                      std::uint32_t* type, std::uint8_t* data,
                      std::uint32_t* dataLen) override {
    return RegEnumValueA(ToHkey(key), index, name, AsDword(nameLen), nullptr, AsDword(type),
                         data, AsDword(dataLen));
  }

  RegStatus QueryValue(RegKey key, const char* name, std::uint32_t* type, std::uint8_t* data,
                       std::uint32_t* dataLen) override {
    return RegQueryValueExA(ToHkey(key), name, nullptr, AsDword(type), data,
                            AsDword(dataLen));
  }

  RegStatus SetValue(RegKey key, const char* name, std::uint32_t type, const std::uint8_t* data,
                     std::uint32_t dataLen) override {
    return RegSetValueExA(ToHkey(key), name, 0, type, data, dataLen);
  }

  RegStatus DeleteValue(RegKey key, const char* name) override {
    return RegDeleteValueA(ToHkey(key), name);
  }

  RegStatus DeleteKey(RegKey parent, const char* subKey) override {
    return RegDeleteKeyA(ToHkey(parent), subKey);
  }

  RegEvent CreateChangeEvent() override {
    return reinterpret_cast<RegEvent>(CreateEventA(nullptr, FALSE, FALSE, nullptr));
  }

  bool PollChangeEvent(RegEvent event) override {
    return event != nullptr && WaitForSingleObject(ToHandle(event), 0) == WAIT_OBJECT_0;
  }

  void CloseChangeEvent(RegEvent event) override {
    if (event != nullptr) CloseHandle(ToHandle(event));
  }

  RegStatus NotifyChange(RegKey key, bool subtree, std::uint32_t filter,
                         RegEvent event) override {
    return RegNotifyChangeKeyValue(ToHkey(key), subtree ? TRUE : FALSE, filter,
                                   ToHandle(event), TRUE);
  }
};

// Made on first use and never destroyed, so the module has no static
// destructor to run when the host unloads it.
Win32Registry& SystemRegistry() {
  static Win32Registry* const registry = new Win32Registry;
  return *registry;
}

RegistryService* replacement = nullptr;

}  // namespace

RegistryService& Registry() {
  return replacement != nullptr ? *replacement : SystemRegistry();
}

// The system registry is always there.
const char* RegistryOpenError() { return ""; }

void SetRegistry(RegistryService* service) { replacement = service; }

}  // namespace tavrin::platform
