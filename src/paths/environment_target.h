// Environment references: "%" followed by a variable name or a mask, an
// optional closing "%" and a rest, standing for the directories that the
// matching variables hold. Texts are ANSI.
#pragma once

#include <string>

#include "platform/directory_listing.h"

namespace tavrin::paths {

// The parts of a reference: what follows the first "%" up to the next one
// (the pattern), whether that "%" is there, and the text after it. A text
// without "%" followed by something other than "%" is all pattern.
struct EnvironmentReference {
  std::string pattern;
  bool closed = false;
  std::string rest;
};
EnvironmentReference ParseEnvironmentReference(const std::string& text);

// The directory an environment reference stands for, in *directory. The
// variables are taken in the environment's order; one qualifies when its
// name, or else its whole value, matches the pattern (as a prefix when the
// reference is closed). Each value is cut at ";" into directories, those
// that do not exist in files are dropped, the rest are sorted without regard
// to case and offered once each; several are offered in a menu of names and
// values.
// The chosen directory is followed by the rest and, when the rest is not
// empty, by subPath. False when nothing qualifies or the menu is cancelled;
// *directory is then unchanged.
[[nodiscard]] bool ResolveEnvironmentTarget(
    const platform::DirectoryListing& files, const std::string& text,
    const std::string& subPath, std::string* directory);

}  // namespace tavrin::paths
