// Registry files of any bytes: a file that reads is written back in its
// format and reads again as the same keys and values; one that does not is
// refused with a reason.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "reg_file.h"

namespace {

using namespace tavrin::exchange;

bool SameValues(const RegFileKey& a, const RegFileKey& b) {
  if (a.values.size() != b.values.size()) return false;
  for (std::size_t i = 0; i < a.values.size(); ++i) {
    const RegFileValue& x = a.values[i];
    const RegFileValue& y = b.values[i];
    if (x.name != y.name || x.remove != y.remove) return false;
    if (!x.remove && (x.type != y.type || x.data != y.data)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  RegFile file;
  RegFileError error;
  if (!ParseRegFile(bytes, &file, &error)) {
    FUZZ_CHECK(!error.message.empty());
    FUZZ_CHECK(error.line >= 0);
    return 0;
  }
  RegFile again;
  FUZZ_CHECK(ParseRegFile(RenderRegFile(file), &again, &error));
  FUZZ_CHECK(again.format == file.format);
  FUZZ_CHECK(again.keys.size() == file.keys.size());
  for (std::size_t i = 0; i < file.keys.size(); ++i) {
    FUZZ_CHECK(again.keys[i].path == file.keys[i].path);
    FUZZ_CHECK(again.keys[i].remove == file.keys[i].remove);
    FUZZ_CHECK(SameValues(again.keys[i], file.keys[i]));
  }
  return 0;
}
