/*
 * Reads a registry key tree depth-first into a list of file keys, and replays such a list into the
 * registry inside one transaction. Both directions start at SplitRootedKey, which turns a textual
 * path into a root handle and the path below it. Export opens that key and recurses, collecting
 * into a local result that reaches the caller on success. Import resolves every path first, then
 * opens the transaction, applies the keys in file order, and commits or rolls back. The helpers
 * report failure as plain false; ExportKeyTree and ApplyRegFile turn it into messages.
 */
#include "registry_tree.h"

#include <vector>

#include "registry/registry_access.h"

namespace tavrin::exchange {

namespace {

using platform::Registry;
using platform::RegKey;
using platform::RegStatus;

// Reads every value of an open key, data of any type and size.
bool ReadValues(RegKey key, const platform::RegKeyInfo& info,
                std::vector<RegFileValue>* values) {
  // The extra element leaves room for a terminator after the longest name and keeps both buffers
  // non-empty when the key has no values or only empty ones.
  std::string name(info.maxValueNameLen + 1, '\0');
  std::string data(info.maxValueLen + 1, '\0');
  for (std::uint32_t index = 0;; ++index) {
    std::uint32_t nameLen = static_cast<std::uint32_t>(name.size());
    std::uint32_t dataLen = static_cast<std::uint32_t>(data.size());
    std::uint32_t type = 0;
    RegStatus status = Registry().EnumValue(
        key, index, &name[0], &nameLen, &type,
        reinterpret_cast<std::uint8_t*>(&data[0]), &dataLen);
    if (status == platform::kRegMoreData) {
      // The key changed while it was read: take the sizes again.
      platform::RegKeyInfo now;
      if (Registry().QueryInfoKey(key, &now) != platform::kRegSuccess)
        return false;
      name.assign(now.maxValueNameLen + 1, '\0');
      data.assign(now.maxValueLen + 1, '\0');
      // The loop's increment undoes this, so the same value is asked for again with the newly
      // sized buffers. At index 0 the unsigned wrap to the maximum and back is well defined.
      --index;
      continue;
    }
    if (status == platform::kRegNoMoreItems) return true;
    if (status != platform::kRegSuccess) return false;
    RegFileValue value;
    value.name.assign(name, 0, nameLen);
    value.type = type;
    value.data.assign(data, 0, dataLen);
    values->push_back(std::move(value));
  }
}

// Appends the key before descending, which puts parents before children. A failure below returns
// false at once and leaves file partly filled, so the caller must drop it.
bool ExportKey(RegKey key, const std::string& path, RegFile* file) {
  platform::RegKeyInfo info;
  if (Registry().QueryInfoKey(key, &info) != platform::kRegSuccess)
    return false;
  RegFileKey entry;
  entry.path = path;
  if (!ReadValues(key, info, &entry.values)) return false;
  file->keys.push_back(std::move(entry));
  // Child names are gathered in full before the recursion, so the enumeration by index is finished
  // when the first sub-key is opened.
  std::vector<std::string> names;
  std::string name(info.maxSubKeyLen + 1, '\0');
  for (std::uint32_t index = 0;; ++index) {
    std::uint32_t nameLen = static_cast<std::uint32_t>(name.size());
    const RegStatus status =
        Registry().EnumKey(key, index, &name[0], &nameLen, nullptr, nullptr);
    if (status == platform::kRegNoMoreItems) break;
    if (status != platform::kRegSuccess) return false;
    names.emplace_back(name, 0, nameLen);
  }
  for (const std::string& child : names) {
    registry::RegistryKey sub(key, child, platform::kKeyRead);
    if (!sub || !ExportKey(sub.Handle(), path + "\\" + child, file))
      return false;
  }
  return true;
}

bool ApplyKey(const RegFileKey& key, const RootedKey& where) {
  if (key.remove) {
    if (where.subKey.empty()) return false;
    // A key that is not there is already what the file asks for.
    registry::RegistryKey existing(where.root, where.subKey,
                                   platform::kKeyRead);
    if (!existing) return true;
    // The tree is deleted by its last name from its opened parent: "Software\Far\Plugins" opens
    // "Software\Far" and deletes "Plugins" there. A name without a backslash lies directly below
    // the root, whose handle serves as the parent.
    const std::size_t split = where.subKey.rfind('\\');
    if (split == std::string::npos)
      return registry::DeleteKeyTree(where.root, where.subKey);
    registry::RegistryKey parent(where.root, where.subKey.substr(0, split));
    return parent && registry::DeleteKeyTree(parent.Handle(),
                                             where.subKey.substr(split + 1));
  }
  // A RegistryError becomes false here, so that ApplyRegFile reaches its rollback and its message.
  try {
    registry::CreatedRegistryKey created(where.root, where.subKey);
    for (const RegFileValue& value : key.values) {
      if (value.remove) {
        const RegStatus status =
            Registry().DeleteValue(created.Handle(), value.name.c_str());
        if (status != platform::kRegSuccess &&
            status != platform::kRegFileNotFound)
          return false;
        continue;
      }
      if (Registry().SetValue(
              created.Handle(), value.name.c_str(), value.type,
              reinterpret_cast<const std::uint8_t*>(value.data.data()),
              static_cast<std::uint32_t>(value.data.size())) !=
          platform::kRegSuccess) {
        return false;
      }
    }
  } catch (const registry::RegistryError&) {
    return false;
  }
  return true;
}

// The registry's transaction for one import, rolled back unless committed.
class ImportTransaction {
 public:
  ImportTransaction() : open_(Registry().BeginTransaction()) {}
  ImportTransaction(const ImportTransaction&) = delete;
  ImportTransaction& operator=(const ImportTransaction&) = delete;
  ~ImportTransaction() {
    // Reached when neither Commit nor RollBack ran, for instance when an exception leaves
    // ApplyRegFile.
    if (open_) Registry().EndTransaction(false);
  }

  bool open() const { return open_; }
  bool Commit() {
    // Cleared before the call, so the destructor does not end the transaction a second time even
    // when the commit fails.
    open_ = false;
    return Registry().EndTransaction(true);
  }
  // True when nothing written since the start is left.
  bool RollBack() {
    open_ = false;
    return Registry().EndTransaction(false);
  }

 private:
  bool open_;
};

// Only a is raised to upper case, so b must be given in capitals. Both must end together: "hkcu"
// matches "HKCU", "HKCUX" does not.
bool EqualsNoCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    const char x = a[i] >= 'a' && a[i] <= 'z' ? a[i] - 32 : a[i];
    if (x != b[i]) return false;
  }
  return i == a.size() && b[i] == '\0';
}

}  // namespace

bool SplitRootedKey(const std::string& path, RootedKey* key) {
  const std::size_t split = path.find('\\');
  const std::string root = path.substr(0, split);
  RootedKey result;
  if (EqualsNoCase(root, "HKEY_CURRENT_USER") || EqualsNoCase(root, "HKCU")) {
    result = {platform::CurrentUserKey(), "HKEY_CURRENT_USER", ""};
  } else if (EqualsNoCase(root, "HKEY_LOCAL_MACHINE") ||
             EqualsNoCase(root, "HKLM")) {
    result = {platform::LocalMachineKey(), "HKEY_LOCAL_MACHINE", ""};
  } else {
    return false;
  }
  if (split != std::string::npos) {
    result.subKey = path.substr(split + 1);
    // Trailing backslashes are dropped: "HKCU\Software\" gives "Software". "HKCU\" leaves nothing
    // and is refused, while a bare "HKCU" skips this block and names the root.
    while (!result.subKey.empty() && result.subKey.back() == '\\')
      result.subKey.pop_back();
    if (result.subKey.empty() ||
        result.subKey.find("\\\\") != std::string::npos)
      return false;
  }
  *key = std::move(result);
  return true;
}

bool ExportKeyTree(const std::string& path, RegFormat format, RegFile* file,
                   std::string* error) {
  RootedKey where;
  if (!SplitRootedKey(path, &where)) {
    *error = "no registry key: " + path;
    return false;
  }
  registry::RegistryKey key(where.root, where.subKey, platform::kKeyRead);
  if (!key) {
    *error = "the registry has no key " + path;
    return false;
  }
  RegFile result;
  result.format = format;
  // Keys are written under the full root name even when asked for by the short one:
  // "HKCU\Software" becomes "HKEY_CURRENT_USER\Software".
  const std::string name = where.subKey.empty()
                               ? where.rootName
                               : where.rootName + "\\" + where.subKey;
  if (!ExportKey(key.Handle(), name, &result)) {
    *error = "the registry could not be read below " + path;
    return false;
  }
  *file = std::move(result);
  return true;
}

bool ApplyRegFile(const RegFile& file, RegFileError* error) {
  std::vector<RootedKey> keys(file.keys.size());
  // Every path is resolved before the transaction begins, so a bad one late in the file stops the
  // import before any write. keys[i] stays paired with file.keys[i] for the loop below.
  for (std::size_t i = 0; i < file.keys.size(); ++i) {
    const RegFileKey& key = file.keys[i];
    if (!SplitRootedKey(key.path, &keys[i]) ||
        (key.remove && keys[i].subKey.empty())) {
      *error = {key.line,
                "a key of no registry root this tool writes: " + key.path};
      return false;
    }
  }
  ImportTransaction transaction;
  if (!transaction.open()) {
    *error = {
        0, "the registry cannot be written now (another program may hold it)"};
    return false;
  }
  for (std::size_t i = 0; i < file.keys.size(); ++i) {
    if (!ApplyKey(file.keys[i], keys[i])) {
      const bool undone = transaction.RollBack();
      *error = {file.keys[i].line,
                "the registry refused to write " + file.keys[i].path +
                    (undone ? "; nothing was imported"
                            : "; the keys before it were written")};
      return false;
    }
  }
  if (!transaction.Commit()) {
    *error = {0,
              "the registry could not keep the import; nothing was imported"};
    return false;
  }
  return true;
}

}  // namespace tavrin::exchange
