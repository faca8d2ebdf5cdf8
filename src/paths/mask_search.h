// The directory search by mask: every existing directory that a mask path
// denotes. A mask is a list of components, each preceded by separators ("\"
// or "/") whose number is its depth count n: one separator names a direct
// subdirectory, k >= 2 a directory up to k levels below, none any depth.
// Each component's matches are found by a matcher below every directory
// found for the component before it.
//
// Paths and masks are searched in OEM (the file functions' code page) and
// results leave in ANSI, appended to the caller's list in depth-first
// pre-order: a directory's own matches come before those found below its first
// subdirectory. Directories that cannot be listed contribute nothing. A
// directory link is matched like any directory, and a later component is
// searched in it, but a depth walk never enters one: a link may lead back
// to one of its parents.
#pragma once

#include <loki/Functor.h>

#include <string>
#include <vector>

#include "platform/directory_listing.h"
#include "platform/page_text.h"

namespace tavrin::paths {

// One directory met by the search. Its direct subdirectories are
// listed on first use and then kept, so a matcher that works on the plain
// listing and the walk that descends below the directory share one listing.
class WalkedDirectory {
 public:
  WalkedDirectory(const platform::DirectoryListing& files,
                  platform::OemText path)
      : files_(files), path_(std::move(path)) {}

  const platform::OemText& Path() const { return path_; }
  // The direct subdirectories, in enumeration order.
  const std::vector<platform::ListedDirectory>& Subdirectories();
  // The directory, "\" unless it already ends with a separator, and name.
  platform::OemText Child(const platform::OemText& name) const;

 private:
  const platform::DirectoryListing& files_;
  platform::OemText path_;
  bool listed_ = false;
  std::vector<platform::ListedDirectory> subdirectories_;
};

// Adds the full paths of the component's matches among the direct
// subdirectories of a directory to the list, in enumeration order.
using Matcher =
    Loki::Functor<void,
                  LOKI_TYPELIST_3(WalkedDirectory&, const platform::OemText&,
                                  std::vector<platform::OemText>&)>;

// The matcher of the mask expansion: a subdirectory qualifies when the
// host's CmpName matches the component against its name, or when its name
// is the component byte for byte (so names holding mask characters are
// found literally).
class MaskMatcher {
 public:
  void AddMatches(WalkedDirectory& directory,
                  const platform::OemText& component,
                  std::vector<platform::OemText>& matches) const;
};

// The matcher of the sub-path search: the file system's own wildcard search
// for directories matching the component, or, when partOfName is set, the
// component with a star in front and one behind (so a plain word finds the
// names that contain it).
class SubPathMatcher {
 public:
  SubPathMatcher(const platform::DirectoryListing& files, bool partOfName)
      : files_(files), partOfName_(partOfName) {}

  void AddMatches(WalkedDirectory& directory,
                  const platform::OemText& component,
                  std::vector<platform::OemText>& matches) const;

 private:
  const platform::DirectoryListing& files_;
  bool partOfName_;
};

// Searches the mask below base with the matcher and appends the ANSI paths
// found to *results. False only when the mask's first component is empty
// (the mask is empty or nothing but separators).
bool MaskSearch(const platform::DirectoryListing& files,
                const platform::OemText& mask, const platform::OemText& base,
                const Matcher& matcher, std::vector<std::string>* results);

// The directories a target path that IsMask accepted stands for,
// appended to *results (ANSI). A path with a drive part ("X:\..."): a
// single letter is searched on its own; a drive mask ("*:", "[cd]:") is
// searched on every fixed logical drive from C: to Z: whose letter it
// matches; an empty drive part gives the text from the backslash on. A path
// without a drive part is its own only result.
void ExpandMaskPath(const platform::DirectoryListing& files,
                    const platform::DriveList& drives,
                    const platform::AnsiText& path,
                    std::vector<std::string>* results);

// The directories below candidate that subPath names, appended to *results
// (ANSI). When notAMask is set, every component is
// looked for as a part of a name ("*" + component + "*").
void SearchSubPath(const platform::DirectoryListing& files,
                   const platform::AnsiText& subPath, bool notAMask,
                   const platform::AnsiText& candidate,
                   std::vector<std::string>* results);

}  // namespace tavrin::paths
