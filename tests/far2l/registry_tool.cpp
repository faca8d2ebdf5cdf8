// The walks' view of the store: seeds values into the registry stand-in
// the far2l module uses ($TAVRIN_REGISTRY) and prints a key's tree.
//
//   tavrin-far2l-registry set KEY NAME TEXT    a string value
//   tavrin-far2l-registry dword KEY NAME N     a number
//   tavrin-far2l-registry export KEY           the tree below KEY
//
// KEY is below HKEY_CURRENT_USER, its names separated by "\". The export
// prints "[.]" for KEY itself and "[SUB\KEY]" for each key below it, each
// followed by its values as "NAME"="TEXT" or "NAME"=dword:N (eight hex
// digits), in the registry's order; nothing when KEY does not exist.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace {

using tavrin::platform::Registry;
using tavrin::platform::RegKey;
namespace reg = tavrin::platform;

// An open key, closed when it goes.
class Key {
 public:
  explicit Key(RegKey key) : key_(key) {}
  ~Key() {
    if (key_ != nullptr) Registry().CloseKey(key_);
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  RegKey get() const { return key_; }

 private:
  RegKey key_;
};

int Set(const std::string& path, const std::string& name, std::uint32_t type,
        const std::vector<std::uint8_t>& data) {
  RegKey opened = nullptr;
  if (Registry().CreateKey(reg::CurrentUserKey(), path.c_str(), nullptr,
                           reg::kKeyAllAccess, &opened) != reg::kRegSuccess) {
    std::fprintf(stderr, "tavrin-far2l-registry: cannot create %s\n",
                 path.c_str());
    return 1;
  }
  const Key key(opened);
  if (Registry().SetValue(key.get(), name.c_str(), type, data.data(),
                          static_cast<std::uint32_t>(data.size())) !=
      reg::kRegSuccess) {
    std::fprintf(stderr, "tavrin-far2l-registry: cannot set %s\n",
                 name.c_str());
    return 1;
  }
  return 0;
}

void PrintValues(RegKey key) {
  for (std::uint32_t i = 0;; ++i) {
    std::vector<char> name(16384);
    std::vector<std::uint8_t> data(65536);
    std::uint32_t nameLength = static_cast<std::uint32_t>(name.size());
    std::uint32_t dataLength = static_cast<std::uint32_t>(data.size());
    std::uint32_t type = 0;
    if (Registry().EnumValue(key, i, name.data(), &nameLength, &type,
                             data.data(), &dataLength) != reg::kRegSuccess) {
      return;
    }
    const std::string valueName(name.data(), nameLength);
    if (type == reg::kRegDword && dataLength == 4) {
      const std::uint32_t n = data[0] | (data[1] << 8) | (data[2] << 16) |
                              (static_cast<std::uint32_t>(data[3]) << 24);
      std::printf("\"%s\"=dword:%08x\n", valueName.c_str(), n);
    } else {
      std::string text(reinterpret_cast<const char*>(data.data()), dataLength);
      if (!text.empty() && text.back() == '\0') text.pop_back();
      std::printf("\"%s\"=\"%s\"\n", valueName.c_str(), text.c_str());
    }
  }
}

void PrintTree(RegKey key, const std::string& relative) {
  std::printf("[%s]\n", relative.empty() ? "." : relative.c_str());
  PrintValues(key);
  for (std::uint32_t i = 0;; ++i) {
    std::vector<char> name(16384);
    std::uint32_t length = static_cast<std::uint32_t>(name.size());
    if (Registry().EnumKey(key, i, name.data(), &length, nullptr, nullptr) !=
        reg::kRegSuccess) {
      return;
    }
    const std::string sub(name.data(), length);
    RegKey opened = nullptr;
    if (Registry().OpenKey(key, sub.c_str(), reg::kKeyRead, &opened) !=
        reg::kRegSuccess) {
      continue;
    }
    const Key child(opened);
    PrintTree(child.get(), relative.empty() ? sub : relative + "\\" + sub);
  }
}

int Export(const std::string& path) {
  RegKey opened = nullptr;
  if (Registry().OpenKey(reg::CurrentUserKey(), path.c_str(), reg::kKeyRead,
                         &opened) != reg::kRegSuccess) {
    return 0;
  }
  const Key key(opened);
  PrintTree(key.get(), "");
  return 0;
}

int Usage() {
  std::fprintf(
      stderr,
      "usage: tavrin-far2l-registry set KEY NAME TEXT | dword KEY NAME N"
      " | export KEY\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 4 && args[0] == "set") {
    std::vector<std::uint8_t> data(args[3].begin(), args[3].end());
    data.push_back(0);
    return Set(args[1], args[2], reg::kRegSz, data);
  }
  if (args.size() == 4 && args[0] == "dword") {
    const auto n =
        static_cast<std::uint32_t>(std::strtoul(args[3].c_str(), nullptr, 10));
    return Set(args[1], args[2], reg::kRegDword,
               {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
                static_cast<std::uint8_t>(n >> 16),
                static_cast<std::uint8_t>(n >> 24)});
  }
  if (args.size() == 2 && args[0] == "export") return Export(args[1]);
  return Usage();
}
