/*
 * Turns textual key paths into a root and a sub-key, and reads, writes, deletes and prints what
 * lies there through the platform's Registry(). Most functions open the key they need for the
 * length of one call and close it before they return, so no handle outlives a call. Printing and
 * deleting both walk the tree recursively, passing the open parent handle down, and both collect
 * the sub-key names before they touch a sub-key. Dumps are sorted and converted from OEM to UTF-8,
 * so that equal trees give equal text.
 */
#include "script/registry_tools.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/text_format.h"

namespace standin {

namespace reg = tavrin::platform;

namespace {

// Owns one opened key and closes it at the end of the scope. Copying is barred because two owners
// would close the same handle twice.
class Key {
 public:
  Key() = default;
  Key(reg::RegKey root, const std::string& sub, std::uint32_t access) {
    status_ = reg::Registry().OpenKey(root, sub.c_str(), access, &handle_);
    // A null handle is the one sign of a failed open, which the destructor and the callers test;
    // Status() then holds the reason.
    if (status_ != reg::kRegSuccess) handle_ = nullptr;
  }
  ~Key() {
    if (handle_) reg::Registry().CloseKey(handle_);
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  reg::RegKey Handle() const { return handle_; }
  reg::RegStatus Status() const { return status_; }

 private:
  reg::RegKey handle_ = nullptr;
  reg::RegStatus status_ = reg::kRegSuccess;
};

// Only a is lowered, so b must be given in lower case.
bool EqualNoCase(const std::string& a, const char* b) {
  std::string lower = a;
  std::transform(
      lower.begin(), lower.end(), lower.begin(),
      [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower == b;
}

// Returns a finished list because DeleteBelow removes keys while it goes through the names;
// deleting during the enumeration would shift the indexes and skip keys.
std::vector<std::string> SubKeyNames(reg::RegKey key) {
  std::vector<std::string> names;
  reg::RegKeyInfo info;
  if (reg::Registry().QueryInfoKey(key, &info) != reg::kRegSuccess)
    return names;
  for (std::uint32_t i = 0;; ++i) {
    std::vector<char> name(info.maxSubKeyLen + 2, '\0');
    // Set anew on each turn: it goes in as the size of the buffer and comes back as the length of
    // the name.
    std::uint32_t length = static_cast<std::uint32_t>(name.size());
    if (reg::Registry().EnumKey(key, i, name.data(), &length, nullptr,
                                nullptr) != reg::kRegSuccess) {
      break;
    }
    names.emplace_back(name.data(), length);
  }
  return names;
}

struct Value {
  std::string name;
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
};

std::vector<Value> Values(reg::RegKey key) {
  std::vector<Value> values;
  reg::RegKeyInfo info;
  if (reg::Registry().QueryInfoKey(key, &info) != reg::kRegSuccess)
    return values;
  for (std::uint32_t i = 0;; ++i) {
    std::vector<char> name(info.maxValueNameLen + 2, '\0');
    std::uint32_t nameLength = static_cast<std::uint32_t>(name.size());
    Value value;
    // The extra byte keeps the buffer from being empty when no value holds data.
    value.data.assign(info.maxValueLen + 1, 0);
    std::uint32_t dataLength = static_cast<std::uint32_t>(value.data.size());
    if (reg::Registry().EnumValue(key, i, name.data(), &nameLength, &value.type,
                                  value.data.data(),
                                  &dataLength) != reg::kRegSuccess) {
      break;
    }
    value.name.assign(name.data(), nameLength);
    // Cut to the real length, since ValueData judges by the size and by the last byte.
    value.data.resize(dataLength);
    values.push_back(value);
  }
  return values;
}

const char* TypeName(std::uint32_t type) {
  switch (type) {
    case reg::kRegNone:
      return "REG_NONE";
    case reg::kRegSz:
      return "REG_SZ";
    case reg::kRegExpandSz:
      return "REG_EXPAND_SZ";
    case reg::kRegBinary:
      return "REG_BINARY";
    case reg::kRegDword:
      return "REG_DWORD";
    default:
      return nullptr;
  }
}

std::string HexBytes(const std::vector<std::uint8_t>& data) {
  std::string text = "hex";
  for (std::uint8_t b : data) {
    // Room for a space, two digits and the closing NUL. The bytes 01 ff give "hex 01 ff", no bytes
    // give "hex" alone.
    char byte[4];
    std::snprintf(byte, sizeof byte, " %02x", b);
    text += byte;
  }
  return text;
}

std::string ValueData(std::uint32_t type, const std::vector<std::uint8_t>& d,
                      HostCore& host) {
  if (type == reg::kRegSz || type == reg::kRegExpandSz) {
    // The first NUL must be the last byte. 61 00 prints as the text a, but 61 00 62 00 has an
    // inner NUL and prints as hex, so nothing after it is lost.
    const auto nul = std::find(d.begin(), d.end(), 0);
    if (!d.empty() && nul == d.end() - 1) {
      return Quote(host.OemToUtf8(std::string(d.begin(), d.end() - 1)));
    }
  }
  // The lowest byte comes first: 01 02 00 00 is 0x201. The top byte is shifted as unsigned because
  // it could reach the sign bit of an int.
  if (type == reg::kRegDword && d.size() == 4) {
    return Hex(static_cast<std::uint32_t>(d[0] | d[1] << 8 | d[2] << 16) |
               static_cast<std::uint32_t>(d[3]) << 24);
  }
  return HexBytes(d);
}

// Orders by the host's upper-case table; names equal in it are ordered by their own bytes, which
// keeps the result fixed: b, a, A becomes A, a, b.
template <typename T, typename Name>
void SortNoCase(std::vector<T>* items, Name name, HostCore& host) {
  auto upper = [&host](const std::string& s) {
    std::string u = s;
    for (char& c : u)
      c = static_cast<char>(host.UpperOem(static_cast<unsigned char>(c)));
    return u;
  };
  std::sort(items->begin(), items->end(), [&](const T& a, const T& b) {
    const std::string ua = upper(name(a)), ub = upper(name(b));
    return ua != ub ? ua < ub : name(a) < name(b);
  });
}

void DumpKey(reg::RegKey key, const std::string& relative, HostCore& host,
             std::string* dump) {
  *dump += "[" +
           (relative.empty() ? std::string(".") : host.OemToUtf8(relative)) +
           "]\n";
  // Values come before sub-keys, so that they stand under their own key's heading.
  std::vector<Value> values = Values(key);
  SortNoCase(
      &values, [](const Value& v) { return v.name; }, host);
  for (const Value& value : values) {
    *dump += "  " + ValueLine(value.name, value.type, value.data, host) + "\n";
  }
  std::vector<std::string> names = SubKeyNames(key);
  SortNoCase(
      &names, [](const std::string& n) { return n; }, host);
  for (const std::string& name : names) {
    // A sub-key that does not open leaves a line with its status, and the dump goes on with the
    // next one.
    Key sub(key, name, reg::kKeyRead);
    if (!sub.Handle()) {
      *dump +=
          "[" +
          host.OemToUtf8(relative.empty() ? name : relative + "\\" + name) +
          "] (cannot be opened: " + StatusText(sub.Status()) + ")\n";
      continue;
    }
    DumpKey(sub.Handle(), relative.empty() ? name : relative + "\\" + name,
            host, dump);
  }
}

reg::RegStatus DeleteBelow(reg::RegKey parent, const std::string& name) {
  {
    // The inner block closes this key before DeleteKey is called on it. Its sub-keys go first, as
    // Windows does not delete a key that still has some. A failure stops the walk, and what was
    // deleted by then stays deleted.
    Key key(parent, name, reg::kKeyAllAccess);
    if (!key.Handle()) return key.Status();
    for (const std::string& sub : SubKeyNames(key.Handle())) {
      const reg::RegStatus status = DeleteBelow(key.Handle(), sub);
      if (status != reg::kRegSuccess) return status;
    }
  }
  return reg::Registry().DeleteKey(parent, name.c_str());
}

}  // namespace

bool ParseRegPath(const std::string& text, RegPath* path) {
  // Without a backslash the whole text is the root, and subKey ends up empty. An unknown root
  // returns false with path untouched.
  const std::size_t slash = text.find('\\');
  const std::string root = text.substr(0, slash);
  if (EqualNoCase(root, "hkcu") || EqualNoCase(root, "hkey_current_user")) {
    path->root = reg::CurrentUserKey();
    path->rootName = "HKCU";
  } else if (EqualNoCase(root, "hklm") ||
             EqualNoCase(root, "hkey_local_machine")) {
    path->root = reg::LocalMachineKey();
    path->rootName = "HKLM";
  } else {
    return false;
  }
  std::string sub =
      slash == std::string::npos ? std::string() : text.substr(slash + 1);
  while (!sub.empty() && sub.back() == '\\') sub.pop_back();
  path->subKey = sub;
  return true;
}

bool IsBelow(const RegPath& path, const RegPath& base,
             const unsigned char* upper) {
  if (path.root != base.root) return false;
  auto same = [upper](char a, char b) {
    return upper[static_cast<unsigned char>(a)] ==
           upper[static_cast<unsigned char>(b)];
  };
  const std::string& p = path.subKey;
  const std::string& b = base.subKey;
  // The size is tested first because std::equal reads as many characters of p as b has.
  if (p.size() < b.size() || !std::equal(b.begin(), b.end(), p.begin(), same))
    return false;
  // The match must end at a key boundary: Software\Far2 starts with Software\Far but is not below
  // it.
  return p.size() == b.size() || p[b.size()] == '\\';
}

bool FirstMissingKey(const RegPath& path, RegPath* missing) {
  std::size_t end = 0;
  while (end != std::string::npos) {
    // For a\b\c the prefixes a, a\b and a\b\c are tried in turn. On the last one find gives npos,
    // so substr takes the whole path and the loop ends.
    end = path.subKey.find('\\', end + 1);
    RegPath prefix = path;
    prefix.subKey = path.subKey.substr(0, end);
    Key key(path.root, prefix.subKey, reg::kKeyRead);
    if (!key.Handle()) {
      *missing = prefix;
      return true;
    }
  }
  return false;
}

reg::RegStatus DeleteTree(const RegPath& path) {
  const std::size_t slash = path.subKey.rfind('\\');
  const std::string parentPath =
      slash == std::string::npos ? std::string() : path.subKey.substr(0, slash);
  const std::string name =
      slash == std::string::npos ? path.subKey : path.subKey.substr(slash + 1);
  // An empty name would make DeleteBelow open the parent itself and clear the whole root.
  if (name.empty()) return reg::kRegInvalidParameter;
  Key parent(path.root, parentPath, reg::kKeyAllAccess);
  if (!parent.Handle()) {
    // Without a parent the key is absent too, which counts as success, like a missing key below.
    return parent.Status() == reg::kRegFileNotFound ? reg::kRegSuccess
                                                    : parent.Status();
  }
  const reg::RegStatus status = DeleteBelow(parent.Handle(), name);
  return status == reg::kRegFileNotFound ? reg::kRegSuccess : status;
}

reg::RegStatus CreateKeyPath(const RegPath& path) {
  reg::RegKey key = nullptr;
  const reg::RegStatus status = reg::Registry().CreateKey(
      path.root, path.subKey.c_str(), nullptr, reg::kKeyAllAccess, &key);
  // The handle is not needed once the key exists.
  if (key) reg::Registry().CloseKey(key);
  return status;
}

bool ReadValue(const RegPath& path, const std::string& name,
               std::uint32_t* type, std::vector<std::uint8_t>* data) {
  Key key(path.root, path.subKey, reg::kKeyRead);
  if (!key.Handle()) return false;
  std::uint32_t length = 0;
  // The first call, without a buffer, asks for the length; the second fetches the bytes.
  if (reg::Registry().QueryValue(key.Handle(), name.c_str(), type, nullptr,
                                 &length) != reg::kRegSuccess) {
    return false;
  }
  data->assign(length, 0);
  return reg::Registry().QueryValue(key.Handle(), name.c_str(), type,
                                    data->data(), &length) == reg::kRegSuccess;
}

reg::RegStatus RemoveValue(const RegPath& path, const std::string& name) {
  // Opens rather than creates, so a missing key yields its status and does not come into being,
  // whereas WriteValue creates it.
  Key key(path.root, path.subKey, reg::kKeyAllAccess);
  if (!key.Handle()) return key.Status();
  return reg::Registry().DeleteValue(key.Handle(), name.c_str());
}

reg::RegStatus WriteValue(const RegPath& path, const std::string& name,
                          std::uint32_t type,
                          const std::vector<std::uint8_t>& data) {
  reg::RegKey key = nullptr;
  reg::RegStatus status = reg::Registry().CreateKey(
      path.root, path.subKey.c_str(), nullptr, reg::kKeyAllAccess, &key);
  if (status != reg::kRegSuccess) return status;
  // The status is kept so that the key is closed whether or not the write succeeded.
  status = reg::Registry().SetValue(key, name.c_str(), type,
                                    data.empty() ? nullptr : data.data(),
                                    static_cast<std::uint32_t>(data.size()));
  reg::Registry().CloseKey(key);
  return status;
}

std::string ValueLine(const std::string& name, std::uint32_t type,
                      const std::vector<std::uint8_t>& data, HostCore& host) {
  const char* typeName = TypeName(type);
  return Quote(host.OemToUtf8(name)) + " " +
         (typeName ? std::string(typeName) : "type" + std::to_string(type)) +
         " " + ValueData(type, data, host);
}

bool DumpTree(const RegPath& path, HostCore& host, std::string* dump) {
  Key key(path.root, path.subKey, reg::kKeyRead);
  if (!key.Handle()) return false;
  // Cleared only once the key is open; on false the caller's text is unchanged.
  dump->clear();
  DumpKey(key.Handle(), std::string(), host, dump);
  return true;
}

std::string StatusText(reg::RegStatus status) {
  std::string text = "error " + std::to_string(status);
  // When the registry as a whole cannot be used, the reason follows the number; otherwise the text
  // is just "error 5", for example.
  const char* why = reg::RegistryOpenError();
  if (why && *why) text += " (" + std::string(why) + ")";
  return text;
}

}  // namespace standin
