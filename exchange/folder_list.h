// The folders another directory tool keeps, read from its file as nested
// groups of named entries, ready to become catalogs of shortcuts.
#pragma once

#include <string>
#include <vector>

namespace tavrin::exchange {

struct FolderEntry {
  std::u32string name;
  std::u32string folder;       // for the active panel
  std::u32string otherFolder;  // for the passive panel; empty when none
  // Already in the page the plugin stores (the host's own list, which the
  // host kept in that page): folder and otherFolder hold those bytes, one
  // character a byte.
  bool storedBytes = false;
};

struct FolderGroup {
  std::u32string name;
  std::vector<FolderEntry> entries;
  std::vector<FolderGroup> groups;
};

// An entry a reader skipped (not a folder, or not understood), with the line
// it is on.
struct SkippedEntry {
  int line = 0;
  std::string why;
};

// What a reader makes of a file: false, with *error naming the line, when
// the file is not of the kind at all or is damaged; entries it cannot use
// are skipped and listed, and never stop the rest.
class FolderListReader {
 public:
  virtual ~FolderListReader() = default;
  virtual bool Read(const std::string& bytes, FolderGroup* root,
                    std::vector<SkippedEntry>* skipped,
                    SkippedEntry* error) const = 0;
};

// The reader of a kind ("tc-hotlist", "zoxide", ...); null for an unknown
// kind. KnownListKinds names them all, separated by ", ".
const FolderListReader* FindFolderListReader(const std::string& kind);
std::string KnownListKinds();

}  // namespace tavrin::exchange
