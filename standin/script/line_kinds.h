// The kinds of scenario lines. Each kind is played by one small function,
// found in a table by the line's first word (by the word after "check" or
// "call" for checks and entry-point calls).
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>

#include "script/scenario.h"
#include "script/scenario_run.h"

namespace standin {

using LinePlayer = void (*)(ScenarioRun& run, const ScenarioLine& line);

struct LineKind {
  const char* word;
  LinePlayer play;
};

// The entry of the table whose word is word, or null. Kind: LineKind, or
// any record with a word of its own.
template <typename Kind, std::size_t N>
const Kind* FindLineKind(const Kind (&kinds)[N], const std::string& word) {
  const Kind* found =
      std::find_if(std::begin(kinds), std::end(kinds),
                   [&word](const Kind& kind) { return word == kind.word; });
  return found == std::end(kinds) ? nullptr : found;
}

// A set-up line (script/setup_lines.cpp); false, with nothing done, when
// the first word names no set-up line.
bool PlaySetUpLine(ScenarioRun& run, const ScenarioLine& line);

// An action (script/action_lines.cpp), then the keys the plugin posted; its
// transcript is compared when the line expects one. An unknown first word
// ends the scenario.
void PlayAction(ScenarioRun& run, const ScenarioLine& line);

// "call <entry point> ..." (script/entry_calls.cpp).
void PlayEntryCall(ScenarioRun& run, const ScenarioLine& line);

// The lines that look at the screen (script/screen_lines.cpp): "screen",
// "show screen", "show drawn"; and "check screen", "check drawn", "check
// layout". False, with nothing done, for any other line.
bool PlayScreenLine(ScenarioRun& run, const ScenarioLine& line);
bool PlayScreenCheck(ScenarioRun& run, const ScenarioLine& line);

// "check <what> ..." (script/check_lines.cpp).
void PlayCheck(ScenarioRun& run, const ScenarioLine& line);

}  // namespace standin
