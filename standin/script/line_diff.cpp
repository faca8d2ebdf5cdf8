/*
 * Splits texts into lines and shows how two lists of lines differ, by way of a table of common
 * subsequence lengths that is first filled and then walked.
 */
#include "script/line_diff.h"

#include <algorithm>
#include <sstream>

namespace standin {

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::string Diff(const std::vector<std::string>& expected,
                 const std::vector<std::string>& actual) {
  const std::size_t n = expected.size(), m = actual.size();
  std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
  // Filled from the end: lcs[i][j] is the longest match of the lines from i and j on. The extra
  // row and column stay 0.
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m; j-- > 0;) {
      lcs[i][j] = expected[i] == actual[j]
                      ? lcs[i + 1][j + 1] + 1
                      : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    }
  }
  std::string out;
  std::size_t i = 0, j = 0;
  // For expected a, b and actual b, lcs[1][0] is 1 and lcs[0][1] is 0, so a is removed and b is
  // common.
  while (i < n || j < m) {
    if (i < n && j < m && expected[i] == actual[j]) {
      out += "      " + expected[i++] + "\n";
      ++j;
    } else if (i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1])) {
      out += "    - " + expected[i++] + "\n";
    } else {
      out += "    + " + actual[j++] + "\n";
    }
  }
  return out;
}

}  // namespace standin
