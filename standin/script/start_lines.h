// The lines of the Start menu and of started programs: "startmenu" makes
// fixture folders the platform's Start menus, "program" makes a link of the
// platform's own kind to the recording launcher, and "check started"
// compares what the module started with the expected lines.
#pragma once

#include "script/scenario.h"
#include "script/scenario_run.h"

namespace standin {

// startmenu <user folder> [<common folder>]: both below %FIXTURE%, made
// when missing; without a common folder the platform has none.
void UseStartMenus(ScenarioRun& run, const ScenarioLine& line);

// program <link> [<program>]: a link at <link> (below %FIXTURE%, the
// platform's ending added: .lnk or .desktop) to the recording launcher, or
// to a copy of it made at <program>, which then records under that name.
void MakeProgram(ScenarioRun& run, const ScenarioLine& line);

// check started + "> " lines: the starts recorded since the last check
// (or the scenario's start), one line each, the program's name and its
// quoted arguments, compared in sorted order (starts do not wait for one
// another); the record is emptied afterwards.
void CheckStarted(ScenarioRun& run, const ScenarioLine& line);

}  // namespace standin
