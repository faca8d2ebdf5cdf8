// Every kind of folder list read from any bytes (the first byte picks the
// kind): a file is refused with a reason, or becomes catalogs whose names
// the plugin can store and whose registry file reads back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "folder_catalogs.h"
#include "folder_list.h"
#include "fuzz_input.h"
#include "reg_file.h"
#include "store/catalog.h"

namespace {

using namespace tavrin::exchange;

const char* const kKinds[] = {"far-folders", "far2l-bookmarks", "tc-hotlist",
                              "dc-hotlist",  "mc-hotlist",      "zoxide",
                              "autojump"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const FolderListReader* reader = FindFolderListReader(kKinds[data[0] % 7]);
  FUZZ_CHECK(reader != nullptr);
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  FolderGroup root;
  std::vector<SkippedEntry> skipped;
  SkippedEntry error;
  if (!reader->Read(bytes, &root, &skipped, &error)) {
    FUZZ_CHECK(!error.why.empty());
    return 0;
  }
  const CatalogsFile out = FolderListToRegFile(
      root, "HKEY_CURRENT_USER\\Software\\Far\\Plugins\\Tavrin", U"list",
      RegFormat::Version5);
  for (const RegFileKey& key : out.file.keys) {
    for (const RegFileValue& value : key.values) {
      FUZZ_CHECK(!value.name.empty() &&
                 value.name.size() <= tavrin::store::kMaxListedNameBytes);
      FUZZ_CHECK(value.name.find_first_of("\\/%|") == std::string::npos);
    }
  }
  RegFile back;
  RegFileError regError;
  FUZZ_CHECK(ParseRegFile(RenderRegFile(out.file), &back, &regError));
  FUZZ_CHECK(back.keys.size() == out.file.keys.size());
  return 0;
}
