// Plays scenarios against a module: sets up the registry, fixtures,
// environment and panels, performs the actions, answers the host's modal
// calls and checks transcripts, panels and the stored registry tree.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "script/scenario.h"

namespace standin {

struct RunOptions {
  std::string modulePath;   // as this process opens it
  std::string fixtureRoot;  // local path; empty: a temporary folder
  // Leaves the plugin's tree as the scenarios left it, for a program that
  // reads it afterwards (writes outside that tree are still undone).
  bool keepPluginTree = false;
  bool showCalls = false;  // "show screen" and "show drawn" add the calls
  bool showMarks = false;  // and print the screen's marks for a terminal
};

enum class Outcome { Passed, Failed, Skipped };

// Plays one scenario; writes its result line (and, when it failed, the
// reasons, indented) to out.
Outcome RunScenario(const Scenario& scenario, const RunOptions& options,
                    std::ostream& out);

}  // namespace standin
