// Path texts taken apart the way the system's path helpers take them apart
// (PathRemoveFileSpecA, PathFindFileNameA, PathUnquoteSpacesA). Each reads
// its text up to the first NUL, as the system's helpers see a C string, and
// none looks at the file system.
#pragma once

#include <cstddef>
#include <string>

namespace tavrin::platform {

// How paths are written. The Windows module and the native stand-in build
// write Windows paths ("C:\dir", "\\server\share", a root per drive); the
// build for the Linux host writes POSIX paths as the system has them
// ("/home/me/docs", one root, "/" the only separator).
#if defined(TAVRIN_NATIVE_POSIX)
constexpr char kPathSeparator = '/';
constexpr bool kSingleRoot = true;
#else
constexpr char kPathSeparator = '\\';
constexpr bool kSingleRoot = false;
#endif

// A typed path with either separator written as kPathSeparator: users type
// "docs/bin" and "docs\bin" alike.
std::string WithPathSeparators(std::string path);
// Whether c separates the names of a path of this build.
bool IsPathSeparator(char c);

// PathRemoveFileSpecA: drops the last element and the "\" in front of it,
// keeping the root ("C:\", "\", "\\") whole. Only "\" separates here; a
// drive's colon ends the drive part. With POSIX paths "/" separates and the
// root "/" stays. False when nothing was removed (the
// text is a root, a bare drive or empty); *path is then unchanged.
bool RemoveFileSpec(std::string* path);

// PathFindFileNameA: where the last name of the path starts, that is after
// the last "\", "/" or ":" that something other than another separator
// follows, so a trailing separator stays with the name in front of it; 0
// when there is no such character.
std::size_t FileNameStart(const std::string& path);

// PathUnquoteSpacesA: a text that begins and ends with a double quote loses
// both; any other text is left as it is.
void UnquoteSpaces(std::string* path);

}  // namespace tavrin::platform
