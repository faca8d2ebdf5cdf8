// Texts compared line by line, as the scenario player reports differences.
#pragma once

#include <string>
#include <vector>

namespace standin {

// The lines of a text (a last line without its newline counts too).
std::vector<std::string> SplitLines(const std::string& text);

// A line diff by longest common subsequence, one line per input line,
// indented by four: "  " common, "- " expected only, "+ " actual only;
// where both differ the expected lines come first.
std::string Diff(const std::vector<std::string>& expected,
                 const std::vector<std::string>& actual);

}  // namespace standin
