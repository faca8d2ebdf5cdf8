#include "list_readers.h"
namespace tavrin::exchange {
bool DcHotlistReader::Read(const std::string&, FolderGroup*, std::vector<SkippedEntry>*, SkippedEntry* error) const {
  *error = {0, "pending"};
  return false;
}
}  // namespace tavrin::exchange
