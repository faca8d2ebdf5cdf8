// The registry stand-in opening an arbitrary file as its store: a damaged,
// truncated or foreign file is refused with a reason naming it and stays
// byte for byte as it was, with nothing left beside it; a file that opens
// can be walked whole, and a value written to it reads back.
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "platform/posix/sqlite_registry.h"
#include "platform/registry.h"

namespace {

using namespace tavrin::platform;

// A folder of this process for the store file, in memory where the machine
// has /dev/shm, so that the database's syncs cost nothing.
const std::string& StoreFolder() {
  static const std::string* const folder = [] {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : nullptr;
    if (base == nullptr) base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base ? base : "/tmp") + "/tavrin-fuzz-registry.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      tavrin::fuzz::Fail("cannot make a scratch folder", __FILE__, __LINE__);
    }
    return new std::string(pattern);
  }();
  return *folder;
}

bool Exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void RemoveStore(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    unlink((path + suffix).c_str());
  }
}

// Visits every key and value below key, depth first, down to a bounded
// depth; every enumerated name can be opened and read by that name.
void Walk(RegistryService& registry, RegKey key, int depth) {
  RegKeyInfo info;
  FUZZ_CHECK(registry.QueryInfoKey(key, &info) == kRegSuccess);
  std::vector<char> name(info.maxSubKeyLen + info.maxValueNameLen + 2);
  std::vector<std::uint8_t> data(info.maxValueLen + 1);
  for (std::uint32_t i = 0;; ++i) {
    std::uint32_t nameLen = static_cast<std::uint32_t>(name.size());
    std::uint32_t dataLen = static_cast<std::uint32_t>(data.size());
    std::uint32_t type = 0;
    if (registry.EnumValue(key, i, name.data(), &nameLen, &type, data.data(),
                           &dataLen) != kRegSuccess) {
      break;
    }
    FUZZ_CHECK(dataLen <= info.maxValueLen);
  }
  if (depth == 0) return;
  for (std::uint32_t i = 0;; ++i) {
    std::uint32_t nameLen = static_cast<std::uint32_t>(name.size());
    if (registry.EnumKey(key, i, name.data(), &nameLen, nullptr, nullptr) !=
        kRegSuccess) {
      break;
    }
    FUZZ_CHECK(nameLen <= info.maxSubKeyLen);
    RegKey child = nullptr;
    if (registry.OpenKey(key, std::string(name.data(), nameLen).c_str(),
                         kKeyRead, &child) != kRegSuccess) {
      continue;  // a name holding NUL or "\" cannot be opened by its text
    }
    Walk(registry, child, depth - 1);
    registry.CloseKey(child);
  }
}

// A call of the registry that must succeed on a file that opened, or fail
// as on a damaged database: damage that the check at opening cannot see
// (an index that disagrees with its table) shows at the first write.
bool Succeeds(RegStatus status, const char* call) {
  if (status == kRegSuccess) return true;
  if (status == kRegBadDatabase) return false;
  const std::string what = std::string(call) + " answered " +
                           std::to_string(status) + " on a file that opened";
  tavrin::fuzz::Fail(what.c_str(), __FILE__, __LINE__);
}

// A value written reads back; a write refused leaves no trace.
void WriteAndReadBack(RegistryService& registry) {
  RegKey key = nullptr;
  if (!Succeeds(registry.CreateKey(CurrentUserKey(), "Software\\FuzzProbe",
                                   nullptr, kKeyAllAccess, &key),
                "CreateKey")) {
    FUZZ_CHECK(key == nullptr);
    return;
  }
  const std::uint8_t text[] = "probe";
  const bool written = Succeeds(
      registry.SetValue(key, "value", kRegSz, text, sizeof text), "SetValue");
  std::uint8_t back[sizeof text] = {};
  std::uint32_t length = sizeof back;
  std::uint32_t type = 0;
  const RegStatus read =
      registry.QueryValue(key, "value", &type, back, &length);
  if (written) {
    FUZZ_CHECK(read == kRegSuccess);
    FUZZ_CHECK(type == kRegSz && length == sizeof text);
    FUZZ_CHECK(std::string(back, back + length) ==
               std::string(text, text + sizeof text));
  } else {
    FUZZ_CHECK(read != kRegSuccess);
  }
  registry.CloseKey(key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string path = StoreFolder() + "/registry.db";
  RemoveStore(path);
  const std::string before(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(path, std::ios::binary);
    out.write(before.data(), static_cast<std::streamsize>(before.size()));
  }
  std::string error;
  std::unique_ptr<RegistryService> registry =
      OpenSqliteRegistry(path, &error, 1252);
  if (registry) {
    FUZZ_CHECK(error.empty());
    Walk(*registry, CurrentUserKey(), 8);
    Walk(*registry, LocalMachineKey(), 8);
    WriteAndReadBack(*registry);
    registry.reset();
  } else {
    FUZZ_CHECK(error.find(path) != std::string::npos);
    FUZZ_CHECK(ReadFile(path) == before);
    FUZZ_CHECK(!Exists(path + "-wal") && !Exists(path + "-shm"));
  }
  RemoveStore(path);
  return 0;
}
