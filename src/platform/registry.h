// The registry service: a tree of named keys holding typed named values, with
// the semantics of the Windows registry's ANSI interface. Names are
// case-insensitive and case-preserving, keys are created with their parents,
// only leaf keys can be deleted, and a change watch signals an event when
// anything below a watched key changes.
//
// Every call returns a Win32 error code (kRegSuccess on success) and follows
// the buffer conventions of the corresponding advapi32 call: lengths are in
// bytes, name lengths exclude the terminator on output, and a buffer that is
// too small gives kRegMoreData. Two implementations exist: the system registry
// on Windows, and a stand-in kept in an SQLite file elsewhere.
//
// Threading: one thread at a time per service object.
#pragma once

#include <cstdint>

namespace tavrin::platform {

using RegStatus = long;

// Win32 error codes the callers look at and the implementations give.
constexpr RegStatus kRegSuccess = 0;
constexpr RegStatus kRegFileNotFound = 2;
constexpr RegStatus kRegAccessDenied = 5;
constexpr RegStatus kRegInvalidHandle = 6;
constexpr RegStatus kRegInvalidParameter = 87;
constexpr RegStatus kRegBadPathname = 161;
constexpr RegStatus kRegMoreData = 234;
constexpr RegStatus kRegNoMoreItems = 259;
constexpr RegStatus kRegNoAccess = 998;
constexpr RegStatus kRegBadDatabase = 1009;
constexpr RegStatus kRegKeyDeleted = 1018;

// Value types.
constexpr std::uint32_t kRegNone = 0;
constexpr std::uint32_t kRegSz = 1;
constexpr std::uint32_t kRegExpandSz = 2;
constexpr std::uint32_t kRegBinary = 3;
constexpr std::uint32_t kRegDword = 4;
constexpr std::uint32_t kRegMultiSz = 7;

// Access rights.
constexpr std::uint32_t kKeyQueryValue = 0x0001;
constexpr std::uint32_t kKeySetValue = 0x0002;
constexpr std::uint32_t kKeyCreateSubKey = 0x0004;
constexpr std::uint32_t kKeyEnumerateSubKeys = 0x0008;
constexpr std::uint32_t kKeyNotify = 0x0010;
constexpr std::uint32_t kKeyRead = 0x00020019;
constexpr std::uint32_t kKeyWrite = 0x00020006;
constexpr std::uint32_t kKeyAllAccess = 0x000F003F;
constexpr std::uint32_t kMaximumAllowed = 0x02000000;
// Generic rights, which stand for key rights (see kKeyRead and kKeyWrite).
constexpr std::uint32_t kGenericAll = 0x10000000;
constexpr std::uint32_t kGenericExecute = 0x20000000;
constexpr std::uint32_t kGenericWrite = 0x40000000;
constexpr std::uint32_t kGenericRead = 0x80000000;

// Change-watch filter bits.
constexpr std::uint32_t kNotifyChangeName = 0x1;
constexpr std::uint32_t kNotifyChangeLastSet = 0x4;

// An open key; null means "no key". The two roots are predefined and never
// closed.
struct RegKeyObject;
using RegKey = RegKeyObject*;

inline RegKey CurrentUserKey() {
  return reinterpret_cast<RegKey>(static_cast<std::uintptr_t>(0x80000001u));
}
inline RegKey LocalMachineKey() {
  return reinterpret_cast<RegKey>(static_cast<std::uintptr_t>(0x80000002u));
}

// An auto-reset event signalled by a change watch; null means "no event".
struct RegEventObject;
using RegEvent = RegEventObject*;

// What RegQueryInfoKeyA reports (lengths in characters, without terminator,
// except maxValueLen, which is in bytes).
struct RegKeyInfo {
  std::uint32_t subKeys = 0;
  std::uint32_t maxSubKeyLen = 0;
  std::uint32_t maxClassLen = 0;
  std::uint32_t values = 0;
  std::uint32_t maxValueNameLen = 0;
  std::uint32_t maxValueLen = 0;
};

class RegistryService {
 public:
  virtual ~RegistryService() = default;

  // RegOpenKeyExA. On failure *out is null.
  virtual RegStatus OpenKey(RegKey parent, const char* subKey,
                            std::uint32_t access, RegKey* out) = 0;
  // RegCreateKeyExA, non-volatile; missing parents are created. keyClass may
  // be null. On failure *out is null.
  virtual RegStatus CreateKey(RegKey parent, const char* subKey,
                              const char* keyClass, std::uint32_t access,
                              RegKey* out) = 0;
  // RegCloseKey; also ends any change watch on the key.
  virtual RegStatus CloseKey(RegKey key) = 0;
  // RegQueryInfoKeyA.
  virtual RegStatus QueryInfoKey(RegKey key, RegKeyInfo* info) = 0;
  // RegEnumKeyExA. *nameLen and *classLen are buffer sizes in, text lengths
  // out; keyClass and classLen may be null.
  virtual RegStatus EnumKey(RegKey key, std::uint32_t index, char* name,
                            std::uint32_t* nameLen, char* keyClass,
                            std::uint32_t* classLen) = 0;
  // RegEnumValueA. type, data and dataLen may be null.
  virtual RegStatus EnumValue(RegKey key, std::uint32_t index, char* name,
                              std::uint32_t* nameLen, std::uint32_t* type,
                              std::uint8_t* data, std::uint32_t* dataLen) = 0;
  // RegQueryValueExA. type, data and dataLen may be null; with data null the
  // needed size is reported in *dataLen.
  virtual RegStatus QueryValue(RegKey key, const char* name,
                               std::uint32_t* type, std::uint8_t* data,
                               std::uint32_t* dataLen) = 0;
  // RegSetValueExA.
  virtual RegStatus SetValue(RegKey key, const char* name, std::uint32_t type,
                             const std::uint8_t* data,
                             std::uint32_t dataLen) = 0;
  // RegDeleteValueA.
  virtual RegStatus DeleteValue(RegKey key, const char* name) = 0;
  // RegDeleteKeyA: the key must have no sub-keys.
  virtual RegStatus DeleteKey(RegKey parent, const char* subKey) = 0;

  // CreateEventA(auto-reset, not signalled). Null on failure.
  virtual RegEvent CreateChangeEvent() = 0;
  // WaitForSingleObject(event, 0): true when signalled, which resets it.
  virtual bool PollChangeEvent(RegEvent event) = 0;
  virtual void CloseChangeEvent(RegEvent event) = 0;
  // RegNotifyChangeKeyValue, asynchronous: the event is signalled once when
  // the key or (with subtree) anything below it changes as filter says.
  virtual RegStatus NotifyChange(RegKey key, bool subtree, std::uint32_t filter,
                                 RegEvent event) = 0;

  // The writes made between BeginTransaction and EndTransaction(true) reach
  // the registry together; after EndTransaction(false), a failed commit or
  // the death of the process, none of them does. The stand-in's file keeps
  // them in one transaction (holding its write lock meanwhile). The system
  // registry has no such transaction: each write is made at once, and only
  // a commit can succeed. Both give true when the registry holds what was
  // asked (all the writes, or none), false otherwise.
  virtual bool BeginTransaction() { return true; }
  virtual bool EndTransaction(bool commit) { return commit; }
};

// The process-wide service: the system registry on Windows; elsewhere the
// stand-in at $TAVRIN_REGISTRY or $XDG_DATA_HOME/tavrin/registry.db, opened
// on first use. When the stand-in file cannot be opened every call fails and
// RegistryOpenError() says why, naming the file; it is empty while the
// service works.
RegistryService& Registry();
const char* RegistryOpenError();

// Replaces the process-wide service (tests, fault injection); null restores
// the default. The caller keeps ownership.
void SetRegistry(RegistryService* service);

// A store that another process holds (the stand-in's file, locked for
// writing) is waited for, about two seconds at most, before a call fails.
// The calls made while a RegistryWaitScope lives, one call of the host into
// the plugin, wait that long once between them: after one of them has waited
// in vain the others fail at once, so a command gives up within the bound
// however many calls it makes. The next scope waits afresh. Scopes nest, the
// outermost counts; without one every call waits on its own. The system
// registry never waits so, and the scope does nothing there.
class RegistryWaitScope {
 public:
  RegistryWaitScope();
  RegistryWaitScope(const RegistryWaitScope&) = delete;
  RegistryWaitScope& operator=(const RegistryWaitScope&) = delete;
  ~RegistryWaitScope();
};

}  // namespace tavrin::platform
