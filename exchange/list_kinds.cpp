// The kinds of folder lists the converter reads, by the names the command
// line gives them.
#include "list_readers.h"

namespace tavrin::exchange {

namespace {

struct Kind {
  const char* name;
  const FolderListReader* reader;
};

// The readers and the table are built on the first call and live until the program ends, so the
// pointers handed out stay valid. The entry with a null name ends the table; both loops below rely
// on it, so new kinds go before it.
const Kind* Kinds() {
  static const FarFoldersReader farFolders;
  static const Far2lBookmarksReader far2lBookmarks;
  static const TcHotlistReader tcHotlist;
  static const DcHotlistReader dcHotlist;
  static const McHotlistReader mcHotlist;
  // One class serves both kinds, which differ only in the separator.
  static const ScoredListReader zoxide(U' ');
  static const ScoredListReader autojump(U'\t');
  static const Kind kinds[] = {
      {"far-folders", &farFolders}, {"far2l-bookmarks", &far2lBookmarks},
      {"tc-hotlist", &tcHotlist},   {"dc-hotlist", &dcHotlist},
      {"mc-hotlist", &mcHotlist},   {"zoxide", &zoxide},
      {"autojump", &autojump},      {nullptr, nullptr}};
  return kinds;
}

}  // namespace

const FolderListReader* FindFolderListReader(const std::string& kind) {
  for (const Kind* k = Kinds(); k->name != nullptr; ++k) {
    if (kind == k->name) return k->reader;
  }
  return nullptr;
}

// Built from the same table as the lookup, so the usage text cannot list a kind that is not found.
std::string KnownListKinds() {
  std::string names;
  for (const Kind* k = Kinds(); k->name != nullptr; ++k) {
    if (!names.empty()) names += ", ";
    names += k->name;
  }
  return names;
}

}  // namespace tavrin::exchange
