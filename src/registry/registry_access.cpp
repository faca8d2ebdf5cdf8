// Registry access over the platform registry service. Every handle opened
// here is held by an object that closes it on every way out.
#include "registry/registry_access.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "platform/environment.h"

namespace tavrin::registry {

namespace {

using platform::Registry;
using platform::RegKeyInfo;
using platform::RegStatus;

// Name buffers up to this size live on the stack.
constexpr std::uint32_t kStackNameBuffer = 512;
// The data buffer a range that fetches data starts with. The ranges start
// without asking the key for its longest name and data (one registry call
// fewer per key walked); a longer one makes that call and the read again.
constexpr std::uint32_t kStartDataBuffer = 1024;
// Starting sizes of text reads.
constexpr std::uint32_t kStoreTextBuffer = 256;
constexpr std::uint32_t kSettingsTextBuffer = 260;
// Name and class buffers of a tree copy; larger names still fit, as the
// buffers grow to the key's longest name.
constexpr std::uint32_t kCopyNameBuffer = 260;

// The registry's ANSI calls read a name up to its first NUL, so a name
// holding one would name another key or value (the text before the NUL);
// such a name reaches no call.
bool Whole(const std::string& name) {
  return name.find('\0') == std::string::npos;
}

// Knows just these two roots; any other handle counts as owned and is closed.
bool IsPredefined(RegKey key) {
  return key == platform::CurrentUserKey() ||
         key == platform::LocalMachineKey();
}

// The one way handles are closed here. Skipping null and the predefined roots lets the owning
// classes hold either without a check of their own.
void CloseOwnedKey(RegKey key) {
  if (key != nullptr && !IsPredefined(key)) Registry().CloseKey(key);
}

// Owns one raw handle.
class KeyHolder {
 public:
  KeyHolder() = default;
  KeyHolder(const KeyHolder&) = delete;
  KeyHolder& operator=(const KeyHolder&) = delete;
  ~KeyHolder() { CloseOwnedKey(key_); }

  // For an open or create call to fill. It does not close a handle already held, so it is for an
  // empty holder.
  RegKey* Out() { return &key_; }
  RegKey Get() const { return key_; }

 private:
  RegKey key_ = nullptr;
};

// A name buffer of a given capacity: on the stack when small, else on the
// heap.
class NameBuffer {
 public:
  explicit NameBuffer(std::uint32_t capacity) { Resize(capacity); }
  // data_ may point into the object's own stack_, so a copied pointer would refer to the other
  // object's buffer.
  NameBuffer(const NameBuffer&) = delete;
  NameBuffer& operator=(const NameBuffer&) = delete;

  // Contents are not carried over. A capacity of 512 still uses the stack, 513 goes to the heap.
  void Resize(std::uint32_t capacity) {
    // Zero becomes one, so Data() has at least one character behind it.
    capacity_ = capacity == 0 ? 1 : capacity;
    if (capacity_ <= kStackNameBuffer) {
      heap_.reset();
      data_ = stack_;
    } else {
      heap_.reset(new char[capacity_]);
      data_ = heap_.get();
    }
  }
  char* Data() { return data_; }
  std::uint32_t Capacity() const { return capacity_; }

 private:
  char stack_[kStackNameBuffer];
  std::unique_ptr<char[]> heap_;
  char* data_ = stack_;
  std::uint32_t capacity_ = 0;
};

// False for a null key as well as for a refused query; *info is meaningful only when this returns
// true.
bool QueryInfo(RegKey key, RegKeyInfo* info) {
  return key != nullptr &&
         Registry().QueryInfoKey(key, info) == platform::kRegSuccess;
}

// The registry gives the longest name without its NUL, hence the + 1: a longest name of 11 needs
// 12. When the query fails, the result is the smallest usable capacity, 1.
std::uint32_t SubKeyNameCapacity(RegKey key) {
  RegKeyInfo info;
  return QueryInfo(key, &info) ? info.maxSubKeyLen + 1 : 1;
}

std::uint32_t ValueNameCapacity(RegKey key) {
  RegKeyInfo info;
  return QueryInfo(key, &info) ? info.maxValueNameLen + 1 : 1;
}

// Enumerates sub-key index into name; one retry with a buffer sized anew
// when the name has grown since the capacity was taken.
RegStatus EnumSubKeyName(RegKey key, std::uint32_t index,
                         std::uint32_t* capacity, std::string* name) {
  // With a capacity of 4 and the name "Fonts", the first attempt reports more data, the capacity
  // is raised to at least 6 and the second attempt returns length 5. The new capacity goes back to
  // the caller, so the rest of a walk starts with it.
  for (int attempt = 0;; ++attempt) {
    NameBuffer buffer(*capacity);
    std::uint32_t length = buffer.Capacity();
    RegStatus status = Registry().EnumKey(key, index, buffer.Data(), &length,
                                          nullptr, nullptr);
    if (status == platform::kRegSuccess) {
      name->assign(buffer.Data(), length);
      return status;
    }
    if (status != platform::kRegMoreData || attempt > 0) return status;
    *capacity = SubKeyNameCapacity(key);
  }
}

// Works as EnumSubKeyName does, for values. The data is not asked for, so its size can't cause a
// retry.
RegStatus EnumValueName(RegKey key, std::uint32_t index,
                        std::uint32_t* capacity, std::string* name,
                        std::uint32_t* type) {
  for (int attempt = 0;; ++attempt) {
    NameBuffer buffer(*capacity);
    std::uint32_t length = buffer.Capacity();
    RegStatus status = Registry().EnumValue(key, index, buffer.Data(), &length,
                                            type, nullptr, nullptr);
    if (status == platform::kRegSuccess) {
      name->assign(buffer.Data(), length);
      return status;
    }
    if (status != platform::kRegMoreData || attempt > 0) return status;
    *capacity = ValueNameCapacity(key);
  }
}

// Enumerates value index with its data into *value; one retry with buffers
// sized anew when the name or the data has grown since the capacities were
// taken.
RegStatus EnumValueWithData(RegKey key, std::uint32_t index,
                            std::uint32_t* nameCapacity,
                            std::uint32_t* dataCapacity, RegistryValue* value) {
  for (int attempt = 0;; ++attempt) {
    NameBuffer buffer(*nameCapacity);
    std::uint32_t length = buffer.Capacity();
    // The string serves as the buffer, so it is set to full capacity before each attempt and cut
    // to the stored length after a success.
    value->data.resize(*dataCapacity);
    std::uint32_t dataLength = *dataCapacity;
    RegStatus status = Registry().EnumValue(
        key, index, buffer.Data(), &length, &value->type,
        reinterpret_cast<std::uint8_t*>(&value->data[0]), &dataLength);
    if (status == platform::kRegSuccess) {
      value->name.assign(buffer.Data(), length);
      value->data.resize(dataLength);
      return status;
    }
    if (status != platform::kRegMoreData || attempt > 0) return status;
    // For 3000 bytes of data and a capacity of 1024, the next attempt gets at least 3001. Taking
    // the larger of the key's maximum and the length just reported covers data that grew between
    // the two calls.
    RegKeyInfo info;
    if (!QueryInfo(key, &info)) return status;
    *nameCapacity = info.maxValueNameLen + 1;
    *dataCapacity = std::max(info.maxValueLen, dataLength) + 1;
  }
}

// Text of data of the given length up to its first NUL.
std::string TextOf(const std::uint8_t* data, std::uint32_t length) {
  // Registry text need not end in a NUL, so the search is bounded by length. The five bytes
  // "ab\0cd" give "ab"; without a NUL all bytes are taken.
  const char* text = reinterpret_cast<const char*>(data);
  const void* nul = std::memchr(text, '\0', length);
  return std::string(
      text, nul != nullptr ? static_cast<const char*>(nul) - text : length);
}

// Queries a value into a buffer of initialSize bytes, regrown while the
// registry reports more data.
RegStatus QueryGrowing(RegKey key, const std::string& name,
                       std::uint32_t initialSize, std::uint32_t* type,
                       std::vector<std::uint8_t>* data, std::uint32_t* length) {
  // A name that can't be passed whole is answered as a value that does not exist.
  if (!Whole(name)) return platform::kRegFileNotFound;
  data->assign(initialSize, 0);
  for (;;) {
    *length = static_cast<std::uint32_t>(data->size());
    // *length goes in as the buffer's size and comes back as the stored or needed size. After
    // success only the first *length bytes of *data belong to the value.
    RegStatus status =
        Registry().QueryValue(key, name.c_str(), type, data->data(), length);
    if (status != platform::kRegMoreData) return status;
    // Doubling makes sure of progress even if the reported length is no larger than the buffer.
    // From 256 bytes, a value of 300 leads to 512 and one of 2000 leads straight to 2000.
    std::size_t grown = data->size() * 2;
    if (*length > grown) grown = *length;
    data->assign(grown, 0);
  }
}

bool ReadText(RegKey key, const std::string& name, std::uint32_t initialSize,
              std::string* text) {
  if (key == nullptr) return false;
  std::uint32_t type = platform::kRegNone;
  std::vector<std::uint8_t> data;
  std::uint32_t length = 0;
  // Only plain REG_SZ is accepted, so an expandable text fails here too. On failure *text is left
  // alone.
  if (QueryGrowing(key, name, initialSize, &type, &data, &length) !=
          platform::kRegSuccess ||
      type != platform::kRegSz) {
    return false;
  }
  *text = TextOf(data.data(), length);
  return true;
}

// Collects the names of all sub-keys of key.
bool SubKeyNames(RegKey key, std::vector<std::string>* names) {
  std::uint32_t capacity = SubKeyNameCapacity(key);
  std::string name;
  for (std::uint32_t index = 0;; ++index) {
    RegStatus status = EnumSubKeyName(key, index, &capacity, &name);
    if (status == platform::kRegNoMoreItems) return true;
    if (status != platform::kRegSuccess) return false;
    names->push_back(name);
  }
}

std::uint32_t AtLeast(std::uint32_t minimum, std::uint32_t value) {
  return value > minimum ? value : minimum;
}

// Copies each sub-key with everything below it, in a mutual recursion: CopyKeyTree opens the
// sub-key by name and calls back here for the next level. The first failure ends it, and what was
// copied so far stays.
RegStatus CopySubKeys(RegKey source, RegKey destination) {
  RegKeyInfo info;
  QueryInfo(source, &info);
  std::vector<char> name(AtLeast(kCopyNameBuffer, info.maxSubKeyLen + 1));
  std::vector<char> keyClass(AtLeast(kCopyNameBuffer, info.maxClassLen + 1));
  for (std::uint32_t index = 0;; ++index) {
    // Both lengths are set again on every pass, because EnumKey overwrites them. After "Run"
    // nameLength would be 3, too small for most other names.
    std::uint32_t nameLength = static_cast<std::uint32_t>(name.size());
    std::uint32_t classLength = static_cast<std::uint32_t>(keyClass.size());
    RegStatus status = Registry().EnumKey(
        source, index, name.data(), &nameLength, keyClass.data(), &classLength);
    if (status == platform::kRegNoMoreItems) return platform::kRegSuccess;
    if (status != platform::kRegSuccess) return status;
    std::string subKey(name.data(), nameLength);
    // CreateKey would stop at the NUL and make a key of a different name, so the copy ends with an
    // error instead.
    if (!Whole(subKey)) return platform::kRegInvalidParameter;
    std::string subClass(keyClass.data(), classLength);
    // Lives for one pass, so the new key is closed after its subtree is copied and on each early
    // return.
    KeyHolder created;
    status = Registry().CreateKey(destination, subKey.c_str(),
                                  subClass.empty() ? nullptr : subClass.c_str(),
                                  platform::kMaximumAllowed, created.Out());
    if (status != platform::kRegSuccess) return status;
    status = CopyKeyTree(source, subKey, created.Get());
    if (status != platform::kRegSuccess) return status;
  }
}

RegStatus CopyValues(RegKey source, RegKey destination) {
  RegKeyInfo info;
  QueryInfo(source, &info);
  std::vector<char> name(AtLeast(kCopyNameBuffer, info.maxValueNameLen + 1));
  // The extra byte keeps the buffer from being empty when the longest value has no data.
  std::vector<std::uint8_t> data(info.maxValueLen + 1);
  for (std::uint32_t index = 0;; ++index) {
    // Clears what the previous value left in the shared buffer.
    std::fill(data.begin(), data.end(), 0);
    std::uint32_t nameLength = static_cast<std::uint32_t>(name.size());
    std::uint32_t dataLength = static_cast<std::uint32_t>(data.size());
    std::uint32_t type = platform::kRegNone;
    // There is no retry here, unlike in the enumerations above: a value that outgrew the buffers
    // since QueryInfo ends the copy with kRegMoreData.
    RegStatus status =
        Registry().EnumValue(source, index, name.data(), &nameLength, &type,
                             data.data(), &dataLength);
    if (status == platform::kRegNoMoreItems) return platform::kRegSuccess;
    if (status != platform::kRegSuccess) return status;
    std::string valueName(name.data(), nameLength);
    if (!Whole(valueName)) return platform::kRegInvalidParameter;
    // Type and bytes pass through uninterpreted, so expandable texts are copied with their
    // variables in place.
    status = Registry().SetValue(destination, valueName.c_str(), type,
                                 data.data(), dataLength);
    if (status != platform::kRegSuccess) return status;
  }
}

}  // namespace

// The key path is the whole message that what() returns.
RegistryError::RegistryError(const std::string& keyPath)
    : std::runtime_error(keyPath) {}

// --- RegistryKey ------------------------------------------------------------

RegistryKey::RegistryKey(RegKey parent, const std::string& subKey,
                         std::uint32_t access)
    : subKey_(subKey) {
  // A key that can't be opened is not an error here: the object is left without a handle and the
  // caller tests it. CreatedRegistryKey throws instead.
  if (parent == nullptr || !Whole(subKey)) return;
  if (Registry().OpenKey(parent, subKey.c_str(), access, &handle_) !=
      platform::kRegSuccess) {
    handle_ = nullptr;
  }
}

// Opening the empty sub-key gives a second handle to the same key, so each object closes its own.
// The copy asks for kKeyAllAccess whatever rights the original was opened with; if that is
// refused, it has no handle but keeps subKey_.
RegistryKey::RegistryKey(const RegistryKey& other) : subKey_(other.subKey_) {
  if (other.handle_ != nullptr &&
      Registry().OpenKey(other.handle_, "", platform::kKeyAllAccess,
                         &handle_) != platform::kRegSuccess) {
    handle_ = nullptr;
  }
}

RegistryKey& RegistryKey::operator=(const RegistryKey& other) {
  if (this != &other) {
    // The new handle is opened before the old one is closed, which the move assignment does. If
    // the opening fails, this object still gives up its old key.
    RegistryKey copy(other);
    *this = std::move(copy);
  }
  return *this;
}

RegistryKey::RegistryKey(RegistryKey&& other) noexcept
    : handle_(other.handle_), subKey_(std::move(other.subKey_)) {
  // Emptied so that only one of the two objects closes the handle.
  other.handle_ = nullptr;
}

RegistryKey& RegistryKey::operator=(RegistryKey&& other) noexcept {
  // Without this test a self-move would close the handle and then keep nothing.
  if (this != &other) {
    Close();
    handle_ = other.handle_;
    subKey_ = std::move(other.subKey_);
    other.handle_ = nullptr;
  }
  return *this;
}

RegistryKey::~RegistryKey() { Close(); }

void RegistryKey::Close() {
  CloseOwnedKey(handle_);
  // Cleared so that a second Close, such as the destructor's, does nothing.
  handle_ = nullptr;
}

// --- CreatedRegistryKey -----------------------------------------------------

CreatedRegistryKey::CreatedRegistryKey(RegKey parent,
                                       const std::string& subKey) {
  // An existing key is opened rather than refused. The destructor does not run when a constructor
  // throws, so the handle must be null on this path, with nothing left to close.
  if (parent == nullptr || !Whole(subKey) ||
      Registry().CreateKey(parent, subKey.c_str(), nullptr,
                           platform::kKeyAllAccess,
                           &handle_) != platform::kRegSuccess) {
    handle_ = nullptr;
    throw RegistryError(subKey);
  }
}

CreatedRegistryKey::~CreatedRegistryKey() { CloseOwnedKey(handle_); }

// --- Counts -----------------------------------------------------------------

std::uint32_t CountSubKeys(RegKey key) {
  RegKeyInfo info;
  return QueryInfo(key, &info) ? info.subKeys : 0;
}

std::uint32_t CountValues(RegKey key) {
  RegKeyInfo info;
  return QueryInfo(key, &info) ? info.values : 0;
}

// --- SubKeyRange ------------------------------------------------------------

SubKeyRange::SubKeyRange(RegKey key, bool openSubKeys)
    : key_(key), openSubKeys_(openSubKeys) {}

// The range and its iterators borrow the handle, so the key has to stay open for the whole loop. A
// null key gives an empty range.
SubKeyRange::Iterator SubKeyRange::begin() const {
  if (key_ == nullptr) return end();
  return Iterator(key_, kStackNameBuffer, openSubKeys_);
}

SubKeyRange::Iterator SubKeyRange::end() const {
  // A null key marks the end; Fetch puts an iterator into this state when it finds nothing more.
  return Iterator(nullptr, 0, false);
}

SubKeyRange::Iterator::Iterator(RegKey key, std::uint32_t nameCapacity,
                                bool openSubKeys)
    : key_(key), nameCapacity_(nameCapacity), openSubKeys_(openSubKeys) {
  if (key_ != nullptr) Fetch();
}

SubKeyRange::Iterator& SubKeyRange::Iterator::operator++() {
  // The walk goes by index, so deleting the current sub-key during it skips one: with entry 0
  // deleted, the former entry 1 becomes 0 while the next fetch reads 1. DeleteKeyTree collects the
  // names first for this reason.
  ++index_;
  Fetch();
  return *this;
}

void SubKeyRange::Iterator::Fetch() {
  std::string name;
  // Any failure ends the walk, not only the end of the list, so the loop can't tell them apart.
  // Resetting the entry also closes the sub-key it held.
  if (EnumSubKeyName(key_, index_, &nameCapacity_, &name) !=
      platform::kRegSuccess) {
    key_ = nullptr;
    entry_ = SubKeyEntry();
    return;
  }
  // The assignment closes the previous entry's key, so an entry is good only until the next step.
  // A sub-key that can't be opened still appears, by name, with a key that tests false.
  entry_.key = openSubKeys_ ? RegistryKey(key_, name, platform::kKeyRead)
                            : RegistryKey();
  entry_.name = std::move(name);
}

// --- ValueRange -------------------------------------------------------------

namespace {

// A REG_EXPAND_SZ text with its variables replaced; the registry's ANSI
// interface gives its texts in the ANSI page, as the environment has them.
std::string Expanded(const std::string& text) {
  return platform::ExpandEnvironmentText(platform::AnsiText(text)).str();
}

}  // namespace

// Answers from the bytes the range already fetched, or else queries the value by name now, which
// may find newer data than the enumeration saw. Unlike the free ReadText it takes any type as text
// up to the first NUL.
bool RegistryValue::ReadText(std::string* text, bool expand) const {
  if (key == nullptr) return false;
  if (fetched) {
    *text = TextOf(reinterpret_cast<const std::uint8_t*>(data.data()),
                   static_cast<std::uint32_t>(data.size()));
    if (expand && type == platform::kRegExpandSz) *text = Expanded(*text);
    return true;
  }
  std::uint32_t capacity = dataCapacity;
  // Zero comes from a range made without data, so the key is asked for its longest value. A
  // maximum of 20 gives 21, and the + 1 also keeps the buffer from being empty; QueryGrowing
  // handles a value that has grown since.
  if (capacity == 0) {
    RegKeyInfo info;
    if (!QueryInfo(key, &info)) return false;
    capacity = info.maxValueLen + 1;
  }
  std::uint32_t valueType = platform::kRegNone;
  // Hides the member of the same name, which holds nothing fetched on this path.
  std::vector<std::uint8_t> data;
  std::uint32_t length = 0;
  if (QueryGrowing(key, name, capacity, &valueType, &data, &length) !=
      platform::kRegSuccess) {
    return false;
  }
  *text = TextOf(data.data(), length);
  if (expand && valueType == platform::kRegExpandSz) *text = Expanded(*text);
  return true;
}

ValueRange::ValueRange(RegKey key, bool withData)
    : key_(key), withData_(withData) {}

ValueRange::Iterator ValueRange::begin() const {
  if (key_ == nullptr) return end();
  // The zero for a range without data reaches each RegistryValue as its dataCapacity, which makes
  // ReadText ask the key for a size.
  return Iterator(key_, kStackNameBuffer, withData_ ? kStartDataBuffer : 0,
                  withData_);
}

ValueRange::Iterator ValueRange::end() const {
  return Iterator(nullptr, 0, 0, false);
}

ValueRange::Iterator::Iterator(RegKey key, std::uint32_t nameCapacity,
                               std::uint32_t dataCapacity, bool withData)
    : key_(key),
      nameCapacity_(nameCapacity),
      dataCapacity_(dataCapacity),
      withData_(withData) {
  if (key_ != nullptr) Fetch();
}

ValueRange::Iterator& ValueRange::Iterator::operator++() {
  ++index_;
  Fetch();
  return *this;
}

void ValueRange::Iterator::Fetch() {
  std::uint32_t type = platform::kRegNone;
  // EnumValueWithData stores the type in value_ itself; EnumValueName gives it through the local,
  // which is copied over below.
  const RegStatus status =
      withData_
          ? EnumValueWithData(key_, index_, &nameCapacity_, &dataCapacity_,
                              &value_)
          : EnumValueName(key_, index_, &nameCapacity_, &value_.name, &type);
  if (status != platform::kRegSuccess) {
    // As in SubKeyRange, any failure turns this into an end iterator.
    key_ = nullptr;
    value_ = RegistryValue();
    return;
  }
  // Borrowed from the range, so a value's ReadText works only while that key is open.
  value_.key = key_;
  if (!withData_) value_.type = type;
  value_.fetched = withData_;
  value_.dataCapacity = dataCapacity_;
}

// --- Reads and writes -------------------------------------------------------

bool HasValue(RegKey key, const std::string& name) {
  // No type, data or length is asked for, so a value of any type and size counts.
  return key != nullptr && Whole(name) &&
         Registry().QueryValue(key, name.c_str(), nullptr, nullptr, nullptr) ==
             platform::kRegSuccess;
}

bool ReadTextValue(RegKey key, const std::string& name, std::string* text) {
  return ReadText(key, name, kStoreTextBuffer, text);
}

bool ReadStringValue(RegKey key, const std::string& name, std::string* text) {
  return ReadText(key, name, kSettingsTextBuffer, text);
}

bool ReadDwordValue(RegKey key, const std::string& name, std::uint32_t* value) {
  if (key == nullptr || !Whole(name)) return false;
  // The buffer's size is part of the check: a longer value fails as more data and a shorter one
  // fails the length test. *value is written only on success.
  std::uint8_t data[4] = {};
  std::uint32_t length = sizeof data;
  std::uint32_t type = platform::kRegNone;
  if (Registry().QueryValue(key, name.c_str(), &type, data, &length) !=
          platform::kRegSuccess ||
      type != platform::kRegDword || length != sizeof data) {
    return false;
  }
  // The bytes are kept in the machine's own order, matching WriteDwordValue.
  std::memcpy(value, data, sizeof data);
  return true;
}

bool WriteTextValue(RegKey key, const std::string& name,
                    const std::string& text) {
  // The + 1 stores the terminating NUL: "abc" is written as 4 bytes. A NUL inside text is stored
  // too, but the readers here stop at it.
  return key != nullptr && Whole(name) &&
         Registry().SetValue(
             key, name.c_str(), platform::kRegSz,
             reinterpret_cast<const std::uint8_t*>(text.c_str()),
             static_cast<std::uint32_t>(text.size() + 1)) ==
             platform::kRegSuccess;
}

bool WriteDwordValue(RegKey key, const std::string& name, std::uint32_t value) {
  if (key == nullptr || !Whole(name)) return false;
  std::uint8_t data[4];
  std::memcpy(data, &value, sizeof data);
  return Registry().SetValue(key, name.c_str(), platform::kRegDword, data,
                             sizeof data) == platform::kRegSuccess;
}

bool DeleteValue(RegKey key, const std::string& name) {
  return key != nullptr && Whole(name) &&
         Registry().DeleteValue(key, name.c_str()) == platform::kRegSuccess;
}

// Meant for a key without sub-keys, as the Windows service refuses others; DeleteKeyTree removes
// the children first.
bool DeleteLeafKey(RegKey parent, const std::string& name) {
  return parent != nullptr && Whole(name) &&
         Registry().DeleteKey(parent, name.c_str()) == platform::kRegSuccess;
}

// --- Trees ------------------------------------------------------------------

platform::RegStatus CopyKeyTree(RegKey source, RegKey destination) {
  if (source == nullptr || destination == nullptr) {
    return platform::kRegInvalidHandle;
  }
  // Sub-keys are copied before the key's own values. A failure in either leaves a partial copy in
  // destination, for the caller to deal with.
  RegStatus status = CopySubKeys(source, destination);
  if (status != platform::kRegSuccess) return status;
  return CopyValues(source, destination);
}

platform::RegStatus CopyKeyTree(RegKey parent, const std::string& path,
                                RegKey destination) {
  KeyHolder source;
  // Whatever kept the source from being opened, the caller gets the one status
  // kRegInvalidParameter.
  if (parent == nullptr || !Whole(path) ||
      Registry().OpenKey(parent, path.c_str(), platform::kMaximumAllowed,
                         source.Out()) != platform::kRegSuccess) {
    return platform::kRegInvalidParameter;
  }
  return CopyKeyTree(source.Get(), destination);
}

bool DeleteKeyTree(RegKey parent, const std::string& name) {
  std::vector<std::string> children;
  bool ok = true;
  {
    // The inner block closes this handle before the key itself is deleted.
    RegistryKey key(parent, name, platform::kKeyRead);
    if (!key) return false;
    ok = SubKeyNames(key.Handle(), &children);
    for (const std::string& child : children) {
      // A child that fails does not stop the others: if A can't be deleted, B still is, and the
      // result is false.
      if (!DeleteKeyTree(key.Handle(), child)) ok = false;
    }
  }
  // The delete stands before ok so that it is tried even after a failure below.
  return DeleteLeafKey(parent, name) && ok;
}

// A null destination skips the copy and remove false skips the deletion, so this also serves to
// copy only or delete only. Both paths are below HKEY_CURRENT_USER.
bool MoveKeyTree(const std::string& source, const std::string* destination,
                 bool remove) {
  if (!Whole(source) || (destination != nullptr && !Whole(*destination))) {
    return false;
  }
  if (destination != nullptr) {
    KeyHolder created;
    // An existing destination is opened and merged into: values of the same name are overwritten,
    // others stay.
    if (Registry().CreateKey(platform::CurrentUserKey(), destination->c_str(),
                             nullptr, platform::kKeyAllAccess,
                             created.Out()) != platform::kRegSuccess) {
      return false;
    }
    // Returning here keeps the source whole when the copy is incomplete; the part already copied
    // stays in the destination.
    if (CopyKeyTree(platform::CurrentUserKey(), source, created.Get()) !=
        platform::kRegSuccess) {
      return false;
    }
  }
  if (!remove) return true;
  // Splits the path for DeleteKeyTree, which wants a parent and a name: "Software\A\B" becomes
  // "Software\A" and "B". A path without a separator lies directly below the root.
  std::size_t slash = source.rfind('\\');
  if (slash == std::string::npos) {
    return DeleteKeyTree(platform::CurrentUserKey(), source);
  }
  RegistryKey parent(platform::CurrentUserKey(), source.substr(0, slash),
                     platform::kKeyRead);
  // If the parent could not be opened its handle is null, and DeleteKeyTree then returns false
  // without deleting.
  return DeleteKeyTree(parent.Handle(), source.substr(slash + 1));
}

}  // namespace tavrin::registry
