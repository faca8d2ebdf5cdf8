// The parameters of a program start taken apart into its arguments, as a
// Windows program's runtime takes its command line apart. Private to
// src/platform/posix.
#pragma once

#include <string>
#include <vector>

namespace tavrin::platform::posix {

// Blanks and tabs separate arguments outside double quotes; a double quote
// starts or ends a quoted run (and "" inside one is a quote); 2n
// backslashes before a quote are n backslashes and the quote counts, 2n+1
// are n backslashes and a literal quote; other backslashes are themselves.
std::vector<std::string> SplitParameters(const std::string& parameters);

}  // namespace tavrin::platform::posix
