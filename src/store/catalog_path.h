// Catalog paths: catalog names joined by "/", the root being the empty path
// or a single "/"; a leading "/" is optional. These helpers work on the text
// alone and touch no registry.
#pragma once

#include <string>
#include <utility>

namespace tavrin::store {

// Removes every leading, or every trailing, "/" (a path of slashes only
// becomes empty).
std::string TrimLeadingSlashes(const std::string& path);
std::string TrimTrailingSlashes(const std::string& path);

// A non-empty path without a leading (trailing) "/" gets one; the empty path
// stays empty.
std::string EnsureLeadingSlash(const std::string& path);
std::string EnsureTrailingSlash(const std::string& path);

// Splits at the last "/" of the path (with its trailing slashes removed first
// when trimFirst is true): the parent before it and the last component
// beginning with that "/". A path without "/" gives an empty parent and the
// whole path as it was given. A last component of exactly ".." becomes empty,
// and "../" is appended to the parent.
std::pair<std::string, std::string> SplitCatalogPath(const std::string& path,
                                                     bool trimFirst);

}  // namespace tavrin::store
