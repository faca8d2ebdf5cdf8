// Under Windows (and Wine) the contract suite runs against the system
// registry, which is the process-wide service there.
#include <memory>
#include <vector>

#include "../registry_contract.h"
#include "platform/registry.h"

namespace tavrin::platform {

std::vector<RegistryFactory> RegistryFactories() {
  return {{"ProcessRegistry", OpenRegistry<ProcessRegistry>}};
}

}  // namespace tavrin::platform
