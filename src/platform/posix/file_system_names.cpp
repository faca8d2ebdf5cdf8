// The names of the directories whose entries were looked up without regard
// to letter case, each kept with the status its directory had when it was
// listed. A kept listing answers only while the directory's status is the
// same (device, inode, size, link count, change and modification times to
// the nanosecond) and only once it is known to be complete: a directory
// changed within the clock tick of its listing could change again within
// that tick without its times moving, so its listing is read again at every
// look until its last change lies further back than its file system's time
// step.
#include <dirent.h>
#include <sys/vfs.h>
#include <time.h>

#include <algorithm>

#include <map>
#include <memory>
#include <mutex>

#include "platform/posix/code_page_internal.h"
#include "platform/posix/file_system_internal.h"
#include "platform/unicode_text.h"

namespace tavrin::platform::posix {

namespace {

// Longer than the coarsest time step of the file systems Linux mounts (two
// seconds), for those whose times may come from elsewhere.
constexpr long long kSettledElsewhere = 3'000'000'000LL;
// Directories kept at most; the oldest listing goes first.
constexpr std::size_t kKeptDirectories = 64;

long long Nanoseconds(const timespec& t) {
  return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

bool SameStatus(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino &&
         a.st_size == b.st_size && a.st_nlink == b.st_nlink &&
         Nanoseconds(a.st_mtim) == Nanoseconds(b.st_mtim) &&
         Nanoseconds(a.st_ctim) == Nanoseconds(b.st_ctim);
}

std::u32string FoldedName(const std::string& utf8Name) {
  std::u32string folded = DecodeUtf8Replacing(utf8Name);
  for (char32_t& c : folded) c = UpperCase(c);
  return folded;
}

// How long after its last change a directory's listing is known to be
// complete. The local disk and memory file systems stamp changes with this
// machine's clock at its coarse tick: two ticks and a millisecond. Others
// (network, removable) may stamp with another clock or a coarser step.
long long SettleTime(const std::string& dir) {
  struct statfs info;
  if (statfs(dir.c_str(), &info) != 0) return kSettledElsewhere;
  switch (static_cast<unsigned long>(info.f_type)) {
    case 0xEF53:      // ext2, ext3, ext4
    case 0x58465342:  // xfs
    case 0x9123683E:  // btrfs
    case 0x01021994:  // tmpfs
    case 0x794C7630:  // overlayfs over one of these
      break;
    default:
      return kSettledElsewhere;
  }
  timespec tick{};
  if (clock_getres(CLOCK_REALTIME_COARSE, &tick) != 0) return kSettledElsewhere;
  return 2 * Nanoseconds(tick) + 1'000'000LL;
}

struct Kept {
  struct stat status;
  bool settled;
  std::uint64_t listed;  // the order of listings, for dropping the oldest
  std::shared_ptr<const DirectoryNames> names;
};

std::shared_ptr<const DirectoryNames> ReadNames(const std::string& dir) {
  DirHolder handle(opendir(dir.c_str()));
  if (!handle) return nullptr;
  auto names = std::make_shared<DirectoryNames>();
  while (const dirent* entry = readdir(handle.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    names->exact.insert(name);
    names->byFoldedName.emplace(FoldedName(name), name);
  }
  return names;
}

}  // namespace

const std::string* DirectoryNames::FindIgnoringCase(
    const std::string& utf8Name) const {
  const auto found = byFoldedName.find(FoldedName(utf8Name));
  return found != byFoldedName.end() ? &found->second : nullptr;
}

std::shared_ptr<const DirectoryNames> CurrentDirectoryNames(
    const std::string& dir, const struct stat& status) {
  static std::mutex mutex;
  static auto* kept = new std::map<std::string, Kept>();
  static std::uint64_t listings = 0;
  {
    std::lock_guard<std::mutex> lock(mutex);
    const auto found = kept->find(dir);
    if (found != kept->end() && found->second.settled &&
        SameStatus(found->second.status, status)) {
      return found->second.names;
    }
  }
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::shared_ptr<const DirectoryNames> names = ReadNames(dir);
  if (!names) return nullptr;
  const long long changed =
      std::max(Nanoseconds(status.st_mtim), Nanoseconds(status.st_ctim));
  const bool settled = changed + SettleTime(dir) < Nanoseconds(now);
  std::lock_guard<std::mutex> lock(mutex);
  if (kept->size() >= kKeptDirectories && kept->count(dir) == 0) {
    auto oldest = kept->begin();
    for (auto it = kept->begin(); it != kept->end(); ++it) {
      if (it->second.listed < oldest->second.listed) oldest = it;
    }
    kept->erase(oldest);
  }
  (*kept)[dir] = Kept{status, settled, ++listings, names};
  return names;
}

}  // namespace tavrin::platform::posix
