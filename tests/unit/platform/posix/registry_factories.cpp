// Natively the contract suite runs against the stand-in three ways: as the
// process-wide service (over the file the environment names), opened on its
// own in memory, and opened on its own over a fresh file.
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "../registry_contract.h"
#include "platform/posix/sqlite_registry.h"
#include "platform/registry.h"

namespace tavrin::platform {

namespace {

// The stand-in opened on its own, its names compared in the process's ANSI
// code page as the process-wide one compares them.
class OwnStandIn : public RegistryUnderTest {
 public:
  RegistryService* Service() override { return service_.get(); }
  std::string Error() const override { return error_; }

 protected:
  void Open(const std::string& path) {
    service_ = OpenSqliteRegistry(path, &error_);
  }
  void Close() { service_.reset(); }
  void Refuse(const std::string& why) { error_ = why; }

 private:
  std::unique_ptr<RegistryService> service_;
  std::string error_;
};

class InMemoryStandIn final : public OwnStandIn {
 public:
  InMemoryStandIn() { Open(":memory:"); }
};

// A file in a folder of its own, removed with whatever the stand-in left
// beside the file.
class FileStandIn final : public OwnStandIn {
 public:
  FileStandIn() {
    std::error_code failure;
    std::string pattern = (std::filesystem::temp_directory_path(failure) /
                           "tavrin-contract.XXXXXX")
                              .string();
    if (failure || mkdtemp(&pattern[0]) == nullptr) {
      Refuse("no folder for the registry file: " +
             (failure ? failure.message() : std::strerror(errno)));
      return;
    }
    folder_ = pattern;
    Open(folder_ + "/registry.db");
  }
  ~FileStandIn() override {
    Close();
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }

 private:
  std::string folder_;
};

}  // namespace

std::vector<RegistryFactory> RegistryFactories() {
  return {{"ProcessRegistry", OpenRegistry<ProcessRegistry>},
          {"InMemoryStandIn", OpenRegistry<InMemoryStandIn>},
          {"FileStandIn", OpenRegistry<FileStandIn>}};
}

}  // namespace tavrin::platform
