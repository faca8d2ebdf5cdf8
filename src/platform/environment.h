// The process environment, in the ANSI page.
#pragma once

#include <vector>

#include "platform/page_text.h"

namespace tavrin::platform {

// What separates the folders of a list variable such as PATH: ";" where
// paths are Windows paths, ":" where they are POSIX paths (the far2l build).
#if defined(TAVRIN_NATIVE_POSIX)
constexpr char kListSeparator = ':';
#else
constexpr char kListSeparator = ';';
#endif

// Every NAME=VALUE entry in the system's order (GetEnvironmentStringsA).
std::vector<AnsiText> EnvironmentEntries();

// ExpandEnvironmentStringsA: %NAME% replaced by the variable's value (the
// name compared without regard to case); an unknown name stays as it is,
// with its signs, and a "%" that nothing closes stays too.
AnsiText ExpandEnvironmentText(const AnsiText& text);

}  // namespace tavrin::platform
