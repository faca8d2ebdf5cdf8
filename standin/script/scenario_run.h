// One scenario being played: the host with its module, the fixture folder,
// what the scenario changes in the registry and the environment, and the
// failures so far; with the readers of a line's words that every kind of
// line (script/line_kinds.h) shares. A reader that cannot make sense of a
// word ends the scenario (script/scenario_error.h).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/host_core.h"
#include "core/module.h"
#include "script/registry_guard.h"
#include "script/registry_tools.h"
#include "script/runner.h"
#include "script/scenario.h"

namespace standin {

// Equal without regard to the letter case of ASCII letters.
bool SameNoCase(const std::string& a, const std::string& b);

class ScenarioRun {
 public:
  explicit ScenarioRun(const RunOptions& options);
  ScenarioRun(const ScenarioRun&) = delete;
  ScenarioRun& operator=(const ScenarioRun&) = delete;

  HostCore& Host() { return host_; }
  RegistryGuard& Registry() { return registry_; }

  // --- The course of the run ----------------------------------------------
  // Loads the module and attaches it to the host; false, with *error set,
  // when it cannot be loaded.
  bool LoadModule(std::string* error);
  // Empties the fixture folder; both panels show it, the left one active.
  void Reset();
  // "start": starts the module, which must not have started yet.
  void Start();
  // Starts the module unless it has started.
  void EnsureStarted();
  // The host's exit: open plugin panels are closed and the module unloaded;
  // the registry, the environment and the fixtures are put back.
  void Finish();

  // --- Words of a line ----------------------------------------------------
  // The text with %FIXTURE%, %ROOTKEY% and %PLUGINKEY% replaced.
  std::string Expand(const std::string& text) const;
  // UTF-8 text in the OEM code page; a character the page lacks ends the
  // scenario.
  std::string Oem(const std::string& utf8) const;
  // Word i, expanded; without it the scenario ends ("missing <what>").
  std::string Arg(const ScenarioLine& line, std::size_t i,
                  const char* what) const;
  // The line has min to max words, its first word counted.
  void ArgCount(const ScenarioLine& line, std::size_t min,
                std::size_t max) const;
  Side SideArg(const ScenarioLine& line, std::size_t i) const;
  int NumberArg(const ScenarioLine& line, std::size_t i,
                const char* what) const;
  // left, right (that panel's plugin), null, active or #n.
  far::HANDLE HandleArg(const ScenarioLine& line, std::size_t i) const;
  // HKCU\... or HKLM\..., in OEM.
  RegPath RegArg(const ScenarioLine& line, std::size_t i) const;
  // A path below %FIXTURE%, as this process opens it.
  std::string FixturePath(const ScenarioLine& line, std::size_t i) const;
  // Equal without regard to letter case in the OEM code page.
  bool SameOem(const std::string& a, const std::string& b) const;

  // Sets (or removes) a variable; its value before the scenario comes back
  // at the end.
  void SetEnvironment(const std::string& name, const std::string& value,
                      bool remove);

  // --- Results ------------------------------------------------------------
  void Failure(const ScenarioLine& line, const std::string& message);
  // A failure of the scenario as a whole, not of one line.
  void Failure(const std::string& message);
  // The host's own failures, as failures of the line.
  void CollectHostFailures(const ScenarioLine& line);
  // The line's expected lines (expanded) against the actual text; a
  // difference fails the line with a diff.
  void Compare(const ScenarioLine& line, const std::string& what,
               const std::string& actual);
  const std::vector<std::string>& Failures() const { return failures_; }

  // The transcript of the last action, which "show" lines print.
  void SetLastTranscript(const std::string& transcript);
  void ShowLastTranscript(const ScenarioLine& line, const std::string& title);
  const std::string& LastTranscript() const { return lastTranscript_; }
  const std::vector<std::string>& Shown() const { return shown_; }
  // Lines printed under the scenario's result line, after a title; with the
  // option showCalls the last action's transcript follows them.
  void Show(const ScenarioLine& line, const std::string& title,
            const std::vector<std::string>& lines);
  // Printed screens show their marks to a terminal (RunOptions::showMarks).
  bool ShowMarks() const { return options_.showMarks; }

  // The menus, messages and dialogs the last action showed, as drawn; the
  // faults of their layouts gather until TakeLayoutFaults.
  void SetLastDrawn(std::vector<HostCore::DrawnModal> drawn);
  const std::vector<HostCore::DrawnModal>& LastDrawn() const {
    return lastDrawn_;
  }
  std::vector<std::string> TakeLayoutFaults();

 private:
  const RunOptions& options_;
  HostCore host_;
  RegistryGuard registry_;
  std::unique_ptr<LoadedModule> module_;
  bool started_ = false;
  std::string fixtureLocal_;
  std::string fixtureWindows_;
  bool temporaryFixtures_ = false;
  // Each variable set, with whether it was set before and its value then.
  std::vector<std::pair<std::string, std::pair<bool, std::string>>>
      savedEnvironment_;
  std::vector<std::string> failures_;
  std::string lastTranscript_;
  std::vector<std::string> shown_;
  std::vector<HostCore::DrawnModal> lastDrawn_;
  std::vector<std::string> layoutFaults_;
};

}  // namespace standin
