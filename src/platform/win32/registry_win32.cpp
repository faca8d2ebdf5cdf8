// The registry service on Windows: the system registry through advapi32, the
// change event through kernel32. RegKey and RegEvent carry HKEY and HANDLE
// values unchanged, so the predefined roots are the system's own.
#include <windows.h>

#include "platform/registry.h"

namespace tavrin::platform {

namespace {

// The platform header declares the registry's numbers once for every
// implementation; here they pass to and from the system unchanged, so they
// must be the system's own.
static_assert(kRegSuccess == ERROR_SUCCESS);
static_assert(kRegFileNotFound == ERROR_FILE_NOT_FOUND);
static_assert(kRegAccessDenied == ERROR_ACCESS_DENIED);
static_assert(kRegInvalidHandle == ERROR_INVALID_HANDLE);
static_assert(kRegInvalidParameter == ERROR_INVALID_PARAMETER);
static_assert(kRegBadPathname == ERROR_BAD_PATHNAME);
static_assert(kRegMoreData == ERROR_MORE_DATA);
static_assert(kRegNoMoreItems == ERROR_NO_MORE_ITEMS);
static_assert(kRegNoAccess == ERROR_NOACCESS);
static_assert(kRegBadDatabase == ERROR_BADDB);
static_assert(kRegKeyDeleted == ERROR_KEY_DELETED);
static_assert(kRegNone == REG_NONE && kRegSz == REG_SZ &&
              kRegExpandSz == REG_EXPAND_SZ && kRegBinary == REG_BINARY &&
              kRegDword == REG_DWORD && kRegMultiSz == REG_MULTI_SZ);
// The combined masks are compared as well as the single rights, since callers pass both kinds
// straight to the open and create calls.
static_assert(kKeyQueryValue == KEY_QUERY_VALUE &&
              kKeySetValue == KEY_SET_VALUE &&
              kKeyCreateSubKey == KEY_CREATE_SUB_KEY &&
              kKeyEnumerateSubKeys == KEY_ENUMERATE_SUB_KEYS &&
              kKeyNotify == KEY_NOTIFY && kKeyRead == KEY_READ &&
              kKeyWrite == KEY_WRITE && kKeyAllAccess == KEY_ALL_ACCESS &&
              kMaximumAllowed == MAXIMUM_ALLOWED);
static_assert(kGenericAll == GENERIC_ALL &&
              kGenericExecute == GENERIC_EXECUTE &&
              kGenericWrite == GENERIC_WRITE && kGenericRead == GENERIC_READ);
static_assert(kNotifyChangeName == REG_NOTIFY_CHANGE_NAME &&
              kNotifyChangeLastSet == REG_NOTIFY_CHANGE_LAST_SET);

// These casts change only the type: ownership stays where it was, and null stays null in both
// directions.
HKEY ToHkey(RegKey key) { return reinterpret_cast<HKEY>(key); }
RegKey FromHkey(HKEY key) { return reinterpret_cast<RegKey>(key); }
HANDLE ToHandle(RegEvent event) { return reinterpret_cast<HANDLE>(event); }

// DWORD is a distinct type of the same width, so the pointer has to be cast. A null pointer stays
// null, which lets callers leave out optional results.
DWORD* AsDword(std::uint32_t* value) {
  static_assert(sizeof(DWORD) == sizeof(std::uint32_t), "DWORD is 32 bits");
  return reinterpret_cast<DWORD*>(value);
}

// Holds no state: the methods hand their arguments to the system and return its status unchanged,
// so callers can compare it with the kReg constants asserted above.
class Win32Registry final : public RegistryService {
 public:
  RegStatus OpenKey(RegKey parent, const char* subKey, std::uint32_t access,
                    RegKey* out) override {
    // The system writes to this local, and *out is then set on both paths: the handle on success,
    // null on failure.
    HKEY key = nullptr;
    const LONG status = RegOpenKeyExA(ToHkey(parent), subKey, 0, access, &key);
    *out = status == kRegSuccess ? FromHkey(key) : nullptr;
    return status;
  }

  RegStatus CreateKey(RegKey parent, const char* subKey, const char* keyClass,
                      std::uint32_t access, RegKey* out) override {
    HKEY key = nullptr;
    // An existing key is opened rather than refused, and as the disposition is not asked for, the
    // caller can't tell the two apart. The class parameter is not const in the system's
    // declaration, hence the cast.
    const LONG status = RegCreateKeyExA(
        ToHkey(parent), subKey, 0, const_cast<char*>(keyClass),
        REG_OPTION_NON_VOLATILE, access, nullptr, &key, nullptr);
    *out = status == kRegSuccess ? FromHkey(key) : nullptr;
    return status;
  }

  RegStatus CloseKey(RegKey key) override { return RegCloseKey(ToHkey(key)); }

  RegStatus QueryInfoKey(RegKey key, RegKeyInfo* info) override {
    DWORD subKeys = 0, maxSubKeyLen = 0, maxClassLen = 0;
    DWORD values = 0, maxValueNameLen = 0, maxValueLen = 0;
    // The longest name lengths come back without the terminating NUL, so a buffer for them needs
    // one character more; maxValueLen is in bytes.
    const LONG status =
        RegQueryInfoKeyA(ToHkey(key), nullptr, nullptr, nullptr, &subKeys,
                         &maxSubKeyLen, &maxClassLen, &values, &maxValueNameLen,
                         &maxValueLen, nullptr, nullptr);
    // On failure *info stays as the caller passed it, so the status must be looked at before the
    // numbers are used.
    if (status == kRegSuccess) {
      info->subKeys = subKeys;
      info->maxSubKeyLen = maxSubKeyLen;
      info->maxClassLen = maxClassLen;
      info->values = values;
      info->maxValueNameLen = maxValueNameLen;
      info->maxValueLen = maxValueLen;
    }
    return status;
  }

  RegStatus EnumKey(RegKey key, std::uint32_t index, char* name,
                    std::uint32_t* nameLen, char* keyClass,
                    std::uint32_t* classLen) override {
    // *nameLen goes in as the buffer's size, NUL included, and comes back as the name's length
    // without it: with a 512 byte buffer and the name "Run", 512 becomes 3. It must be set again
    // before the next call.
    return RegEnumKeyExA(ToHkey(key), index, name, AsDword(nameLen), nullptr,
                         keyClass, AsDword(classLen), nullptr);
  }

  RegStatus EnumValue(RegKey key, std::uint32_t index, char* name,
                      std::uint32_t* nameLen, std::uint32_t* type,
                      std::uint8_t* data, std::uint32_t* dataLen) override {
    // The name length works as in EnumKey, but *dataLen counts the stored bytes, with a text's NUL
    // if one was stored. Null data and dataLen read just the name and type.
    return RegEnumValueA(ToHkey(key), index, name, AsDword(nameLen), nullptr,
                         AsDword(type), data, AsDword(dataLen));
  }

  RegStatus QueryValue(RegKey key, const char* name, std::uint32_t* type,
                       std::uint8_t* data, std::uint32_t* dataLen) override {
    // With type, data and dataLen all null this only tells whether the value exists.
    return RegQueryValueExA(ToHkey(key), name, nullptr, AsDword(type), data,
                            AsDword(dataLen));
  }

  RegStatus SetValue(RegKey key, const char* name, std::uint32_t type,
                     const std::uint8_t* data, std::uint32_t dataLen) override {
    // For text types dataLen has to count the terminating NUL too.
    return RegSetValueExA(ToHkey(key), name, 0, type, data, dataLen);
  }

  RegStatus DeleteValue(RegKey key, const char* name) override {
    return RegDeleteValueA(ToHkey(key), name);
  }

  RegStatus DeleteKey(RegKey parent, const char* subKey) override {
    // The system refuses to delete a key that still has sub-keys, so a tree has to be deleted from
    // its leaves up.
    return RegDeleteKeyA(ToHkey(parent), subKey);
  }

  RegEvent CreateChangeEvent() override {
    // The first FALSE makes the event auto-reset, the second leaves it unsignalled at the start.
    // CreateEventA returns null on failure, which the two methods below accept.
    return reinterpret_cast<RegEvent>(
        CreateEventA(nullptr, FALSE, FALSE, nullptr));
  }

  bool PollChangeEvent(RegEvent event) override {
    // A timeout of zero returns at once. A successful wait also resets the event, so one signal is
    // reported once.
    return event != nullptr &&
           WaitForSingleObject(ToHandle(event), 0) == WAIT_OBJECT_0;
  }

  void CloseChangeEvent(RegEvent event) override {
    if (event != nullptr) CloseHandle(ToHandle(event));
  }

  RegStatus NotifyChange(RegKey key, bool subtree, std::uint32_t filter,
                         RegEvent event) override {
    // The last TRUE makes the call asynchronous: it returns at once and the event is set later.
    // One call gives one notification, so the caller must ask again after each signal.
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

// Borrowed, not owned: whoever sets it keeps it alive while it is in use. Null selects the system
// registry.
RegistryService* replacement = nullptr;

}  // namespace

// The choice is made anew on each call, and a handle does not record which service opened it.
RegistryService& Registry() {
  return replacement != nullptr ? *replacement : SystemRegistry();
}

// The system registry is always there.
const char* RegistryOpenError() { return ""; }

// Passing null goes back to the system registry.
void SetRegistry(RegistryService* service) { replacement = service; }

// The system registry does not keep a caller waiting for another process.
RegistryWaitScope::RegistryWaitScope() = default;
RegistryWaitScope::~RegistryWaitScope() = default;

}  // namespace tavrin::platform
