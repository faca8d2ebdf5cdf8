// The readers of each kind of folder list (see FindFolderListReader).
#pragma once

#include "folder_list.h"

namespace tavrin::exchange {

// zoxide's "score folder" lines (separator " ") and autojump's
// "weight<TAB>folder" lines.
class ScoredListReader final : public FolderListReader {
 public:
  explicit ScoredListReader(char32_t separator);
  bool Read(const std::string& bytes, FolderGroup* root,
            std::vector<SkippedEntry>* skipped,
            SkippedEntry* error) const override;

 private:
  char32_t separator_;
};

// Midnight Commander's hotlist: ENTRY "name" URL "path", GROUP ... ENDGROUP.
class McHotlistReader final : public FolderListReader {
 public:
  bool Read(const std::string& bytes, FolderGroup* root,
            std::vector<SkippedEntry>* skipped,
            SkippedEntry* error) const override;
};

// Total Commander's [DirMenu]: menuN, cmdN ("cd folder"), pathN (the other
// panel), sub-menus opened by "-Name" and closed by "--".
class TcHotlistReader final : public FolderListReader {
 public:
  bool Read(const std::string& bytes, FolderGroup* root,
            std::vector<SkippedEntry>* skipped,
            SkippedEntry* error) const override;
};

// Double Commander's <DirectoryHotList> of nested <HotDir> elements.
class DcHotlistReader final : public FolderListReader {
 public:
  bool Read(const std::string& bytes, FolderGroup* root,
            std::vector<SkippedEntry>* skipped,
            SkippedEntry* error) const override;
};

// far2l's bookmarks.ini: a section per bookmark, named by its digit.
class Far2lBookmarksReader final : public FolderListReader {
 public:
  bool Read(const std::string& bytes, FolderGroup* root,
            std::vector<SkippedEntry>* skipped,
            SkippedEntry* error) const override;
};

// The host's folder shortcuts: Shortcut0..9 of its FolderShortcuts key, in
// a registry file exported from it.
class FarFoldersReader final : public FolderListReader {
 public:
  bool Read(const std::string& bytes, FolderGroup* root,
            std::vector<SkippedEntry>* skipped,
            SkippedEntry* error) const override;
};

}  // namespace tavrin::exchange
