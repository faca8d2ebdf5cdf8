// The walk of the directory search. Each directory it meets is listed at
// most once for its plain listing: the mask expansion's matcher and the
// descent below the directory use the same list of subdirectories.
#include "paths/mask_search.h"

#include <string_view>

#include "host/host_api.h"
#include "platform/file_system.h"
#include "platform/path_text.h"

namespace tavrin::paths {

namespace {

using platform::AnsiText;
using platform::OemText;

constexpr char kSeparators[] = "\\/";

bool EndsWithSeparator(std::string_view text) {
  return !text.empty() && platform::IsPathSeparator(text.back());
}

// Adds the component's matches in the directory and, unless the depth count
// is 1, those below each of its subdirectories that is no link with the
// count one less. A count of 0 never reaches 1, so it covers the whole
// subtree.
void Walk(const platform::DirectoryListing& files, WalkedDirectory& directory,
          const OemText& component, int depth, const Matcher& matcher,
          std::vector<OemText>& found) {
  matcher(directory, component, found);
  if (depth == 1) return;
  for (const platform::ListedDirectory& subdirectory :
       directory.Subdirectories()) {
    if (subdirectory.link) continue;
    WalkedDirectory child(files, directory.Child(subdirectory.name));
    Walk(files, child, component, depth - 1, matcher, found);
  }
}

}  // namespace

const std::vector<platform::ListedDirectory>&
WalkedDirectory::Subdirectories() {
  if (!listed_) {
    subdirectories_ = files_.ListDirectories(path_, OemText("*"));
    listed_ = true;
  }
  return subdirectories_;
}

OemText WalkedDirectory::Child(const OemText& name) const {
  OemText child = path_;
  if (!EndsWithSeparator(path_.view())) child += platform::kPathSeparator;
  child += name;
  return child;
}

void MaskMatcher::AddMatches(WalkedDirectory& directory,
                             const OemText& component,
                             std::vector<OemText>& matches) const {
  for (const platform::ListedDirectory& subdirectory :
       directory.Subdirectories()) {
    const OemText& name = subdirectory.name;
    if (name == component || host::CmpName(component, name)) {
      matches.push_back(directory.Child(name));
    }
  }
}

void SubPathMatcher::AddMatches(WalkedDirectory& directory,
                                const OemText& component,
                                std::vector<OemText>& matches) const {
  const OemText pattern =
      partOfName_ ? OemText("*") + component + '*' : component;
  for (const OemText& name : files_.List(directory.Path(), pattern,
                                         platform::EntryKind::Directories)) {
    matches.push_back(directory.Child(name));
  }
}

bool MaskSearch(const platform::DirectoryListing& files, const OemText& mask,
                const OemText& base, const Matcher& matcher,
                std::vector<std::string>* results) {
  const std::size_t start = mask.view().find_first_not_of(kSeparators);
  if (start == std::string_view::npos) return false;
  const int depth = static_cast<int>(start);
  const std::size_t end = mask.view().find_first_of(kSeparators, start);
  const OemText component = mask.substr(start, end - start);
  const OemText remainder =
      end == std::string_view::npos ? OemText() : mask.substr(end);

  std::vector<OemText> found;
  WalkedDirectory directory(files, base);
  Walk(files, directory, component, depth, matcher, found);
  if (remainder.empty()) {
    // The directories stay in OEM until they leave the search, so a
    // directory found for one component can be searched for the next.
    for (const OemText& path : found) {
      results->push_back(host::ToAnsi(path).str());
    }
    return true;
  }
  for (const OemText& path : found) {
    MaskSearch(files, remainder, path, matcher, results);
  }
  return true;
}

void ExpandMaskPath(const platform::DirectoryListing& files,
                    const platform::DriveList& drives, const AnsiText& path,
                    std::vector<std::string>* results) {
  const OemText oem = host::ToOem(path);
  const MaskMatcher maskMatcher;
  const Matcher matcher(&maskMatcher, &MaskMatcher::AddMatches);
  // One root: the search starts there, and a drive's mask finds nothing.
  if (platform::kSingleRoot) {
    if (oem.empty() || oem.view()[0] != '/') {
      results->push_back(path.str());
    } else {
      MaskSearch(files, oem, OemText(), matcher, results);
    }
    return;
  }
  const std::size_t colon =
      oem.size() > 1 ? oem.view().find(":\\") : std::string_view::npos;
  if (colon == std::string_view::npos) {
    results->push_back(path.str());
    return;
  }
  const OemText drive = oem.substr(0, colon);
  const OemText remainder = oem.substr(colon + 1);
  if (drive.empty()) {
    results->push_back(host::ToAnsi(remainder).str());
  } else if (drive.size() == 1 && drive.view() != "*" && drive.view() != "?") {
    MaskSearch(files, remainder, drive + ':', matcher, results);
  } else {
    // A and B are never tried.
    const std::uint32_t bits = drives.LogicalDrives();
    for (char letter = 'C'; letter <= 'Z'; ++letter) {
      if ((bits & (1u << (letter - 'A'))) == 0) continue;
      const OemText root(std::string{letter, ':', '\\'});
      if (drives.DriveType(root) != platform::kDriveFixed) continue;
      if (!host::CmpName(drive, OemText(std::string(1, letter)))) continue;
      MaskSearch(files, remainder, root.substr(0, 2), matcher, results);
    }
  }
}

void SearchSubPath(const platform::DirectoryListing& files,
                   const AnsiText& subPath, bool notAMask,
                   const AnsiText& candidate,
                   std::vector<std::string>* results) {
  const SubPathMatcher subPathMatcher(files, notAMask);
  const Matcher matcher(&subPathMatcher, &SubPathMatcher::AddMatches);
  MaskSearch(files, host::ToOem(subPath), host::ToOem(candidate), matcher,
             results);
}

}  // namespace tavrin::paths
