// Scenario files: plain UTF-8 text, one directive per line, expected output
// in "> " lines under the directive it belongs to (standin/SCENARIOS.md).
// A line's words are split here, their escapes read; variables are expanded
// only when the line is played, so what a variable brings is never read as
// an escape.
#pragma once

#include <string>
#include <vector>

#include "core/text_format.h"

namespace standin {

struct ScenarioLine {
  int number = 0;
  std::string text;
  std::vector<Word> words;
  std::vector<std::string> expected;  // the "> " lines that follow
  bool expectNothing = false;         // "expect nothing" follows
};

struct Scenario {
  std::string file;
  std::string name;
  std::vector<ScenarioLine> lines;
};

// The scenarios of one file: each "scenario <name>" line starts one; a file
// without such a line is one scenario named after the file. False, with
// *error set (file and line), when the file cannot be read or split.
bool ReadScenarioFile(const std::string& path, const std::string& shownName,
                      std::vector<Scenario>* scenarios, std::string* error);

}  // namespace standin
