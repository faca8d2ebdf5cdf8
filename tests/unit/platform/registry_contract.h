// The registries the registry contract suite runs against. Each platform's
// build lists its own in registry_factories.cpp of the platform's folder
// below this one (posix/, win32/): the process-wide service everywhere, and
// natively the stand-in opened on its own too.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace tavrin::platform {

// One registry, opened for one test and closed with it.
class RegistryUnderTest {
 public:
  virtual ~RegistryUnderTest() = default;
  // Null when the registry could not be opened; Error() says why.
  virtual RegistryService* Service() = 0;
  virtual std::string Error() const = 0;
};

struct RegistryFactory {
  // Letters and digits only: it names each test's run over this registry.
  const char* name;
  std::unique_ptr<RegistryUnderTest> (*open)();
};

inline void PrintTo(const RegistryFactory& factory, std::ostream* out) {
  *out << factory.name;
}

// The process-wide service, which every platform has.
class ProcessRegistry final : public RegistryUnderTest {
 public:
  RegistryService* Service() override {
    return Error().empty() ? &Registry() : nullptr;
  }
  std::string Error() const override { return RegistryOpenError(); }
};

template <typename Kind>
std::unique_ptr<RegistryUnderTest> OpenRegistry() {
  return std::make_unique<Kind>();
}

// This platform's registries.
std::vector<RegistryFactory> RegistryFactories();

}  // namespace tavrin::platform
