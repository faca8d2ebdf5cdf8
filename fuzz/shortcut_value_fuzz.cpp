// A shortcut's stored value split into its targets, each target classified,
// and the mask test, over arbitrary texts; a value composed from two targets
// splits back into them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "store/shortcut_value.h"

namespace {

using tavrin::store::TargetKind;

bool IsKnownKind(TargetKind kind) {
  const int number = static_cast<int>(kind);
  return number >= 0 && number <= 5 && kind != TargetKind::Literal;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace tavrin::store;
  const std::string whole(reinterpret_cast<const char*>(data), size);
  const ShortcutTargets targets = SplitTargets(whole);
  FUZZ_CHECK(targets.active.present);
  FUZZ_CHECK(IsKnownKind(targets.active.kind));
  FUZZ_CHECK(targets.active.kind == ClassifyTarget(targets.active.path));
  if (targets.passive.present) {
    FUZZ_CHECK(IsKnownKind(targets.passive.kind));
    FUZZ_CHECK(targets.active.path.size() + 1 + targets.passive.path.size() ==
               whole.size());
  } else {
    FUZZ_CHECK(targets.active.path == whole);
  }
  IsMask(whole);

  // The active directory of a composed value holds no separator, so the
  // value splits at the one the composition put in.
  const auto parts = tavrin::fuzz::SplitInput(data, size, 2);
  const std::string& active = parts[0];
  const std::string& passive = parts[1];
  if (active.find_first_of("|\n") == std::string::npos && !passive.empty()) {
    const ShortcutTargets again =
        SplitTargets(ComposeShortcutValue(active, passive));
    FUZZ_CHECK(again.active.path == active);
    FUZZ_CHECK(again.passive.present && again.passive.path == passive);
  }
  return 0;
}
