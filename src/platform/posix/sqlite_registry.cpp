// The registry stand-in over SQLite, put together: the service of
// sqlite_registry_service.h over its file, whose name collation follows the
// ANSI code page.
#include "platform/posix/sqlite_registry.h"

#include <utility>

#include "platform/code_page.h"
#include "platform/posix/registry_names.h"
#include "platform/posix/sqlite_registry_service.h"

namespace tavrin::platform {

SqliteRegistry::SqliteRegistry(std::string path, const NameCollation& collation)
    : file_(std::move(path), collation, *this) {
  currentUser_.keyId = kCurrentUserId;
  currentUser_.rights = kKeyAllAccess;
  localMachine_.keyId = kLocalMachineId;
  localMachine_.rights = kKeyAllAccess;
}

std::unique_ptr<RegistryService> OpenSqliteRegistry(const std::string& path,
                                                    std::string* error,
                                                    unsigned ansiCodePage) {
  std::string ignored;
  if (error == nullptr) error = &ignored;
  error->clear();
  const unsigned page = ansiCodePage != 0 ? ansiCodePage : AnsiCodePage();
  auto registry =
      std::make_unique<SqliteRegistry>(path, NameCollation::ForCodePage(page));
  if (!registry->Open(error)) return nullptr;
  return registry;
}

}  // namespace tavrin::platform
