// The destination of a catalog copy or move resolved from an arbitrary
// source path and typed text. A result is a catalog path with a leading "/"
// (or the root); an empty typed text is refused; a source path means the
// same with or without its leading "/"; and only ".." components climb, so
// without them no name of the typed text is lost.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "store/transfer.h"

namespace {

struct Components {
  std::size_t names = 0;  // non-empty components
  bool climbs = false;    // a component is ".."
};

Components Count(const std::string& path) {
  Components result;
  std::size_t start = 0;
  for (;;) {
    const std::size_t slash = path.find('/', start);
    const std::string name = path.substr(start, slash - start);
    if (name == "..") result.climbs = true;
    if (!name.empty()) ++result.names;
    if (slash == std::string::npos) return result;
    start = slash + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using tavrin::store::ResolveDestination;
  const auto parts = tavrin::fuzz::SplitInput(data, size, 2);
  const std::string& source = parts[0];
  const std::string& typed = parts[1];
  std::string destination;
  const bool resolved = ResolveDestination(source, typed, &destination);
  if (typed.empty()) FUZZ_CHECK(!resolved);
  if (!resolved) return 0;
  FUZZ_CHECK(destination.empty() || destination[0] == '/');

  if (source.compare(0, 2, "//") != 0) {
    const std::string other =
        source.empty() || source[0] != '/' ? "/" + source : source.substr(1);
    std::string otherDestination;
    FUZZ_CHECK(ResolveDestination(other, typed, &otherDestination));
    FUZZ_CHECK(otherDestination == destination);
  }

  const Components typedParts = Count(typed);
  if (!typedParts.climbs && !Count(source).climbs) {
    FUZZ_CHECK(Count(destination).names >= typedParts.names);
  }
  return 0;
}
