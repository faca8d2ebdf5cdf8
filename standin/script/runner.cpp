#include "script/runner.h"

#include <cstddef>
#include <sstream>
#include <string>

#include "platform/code_page.h"
#include "script/line_diff.h"
#include "script/line_kinds.h"
#include "script/scenario_error.h"
#include "script/scenario_run.h"

namespace standin {

namespace {

using tavrin::platform::OemCodePage;

// The OEM code page in force is one of the list ("866,437").
bool OemListed(const std::string& list) {
  const std::string page = std::to_string(OemCodePage());
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) {
    if (item == page) return true;
  }
  return false;
}

#ifdef _WIN32
constexpr bool kUnderWine = true;
#else
constexpr bool kUnderWine = false;
#endif

// Whether the block of a "when" line runs here: "when oem <pages>" for the
// code pages, "when native" and "when wine" for the builds (the Windows
// build runs under Wine).
bool BlockRuns(const ScenarioLine& line) {
  const std::size_t words = line.words.size();
  const std::string what = words >= 2 ? line.words[1].text : std::string();
  if (words == 3 && what == "oem") return OemListed(line.words[2].text);
  if (words == 2 && what == "native") return !kUnderWine;
  if (words == 2 && what == "wine") return kUnderWine;
  Throw("when oem <pages>, when native or when wine");
}

// "when ..." ... "end": the blocks for other code pages or the other build
// are skipped, nested blocks with them.
class OemBlocks {
 public:
  // True for a "when" or "end" line, which opens or closes a block; false
  // for every other line.
  bool Take(const ScenarioLine& line) {
    const std::string& what = line.words[0].text;
    if (what == "when") {
      ++depth_;
      if (skipDepth_ == 0 && !BlockRuns(line)) {
        skipDepth_ = depth_;
        ++skipped_;
      }
      return true;
    }
    if (what == "end") {
      if (depth_ == 0) Throw("end without when");
      if (skipDepth_ == depth_) skipDepth_ = 0;
      --depth_;
      return true;
    }
    return false;
  }
  // The lines met now are in a skipped block.
  bool Skipping() const { return skipDepth_ != 0; }
  std::size_t Skipped() const { return skipped_; }

 private:
  int depth_ = 0;      // nesting of "when" blocks
  int skipDepth_ = 0;  // the depth at which lines are skipped (0: none)
  std::size_t skipped_ = 0;
};

// One line of the scenario: a check, a set-up line or an action. The
// registry tree of the RootKey is cleared before the first line that may
// use it.
void PlayLine(ScenarioRun& run, const ScenarioLine& line) {
  const std::string& what = line.words[0].text;
  if (what == "require") return;
  if (what != "rootkey") run.Registry().ClearRootKey();
  if (what == "check") {
    PlayCheck(run, line);
  } else if (!PlaySetUpLine(run, line)) {
    PlayAction(run, line);
  } else if (!line.expected.empty()) {
    Throw("expected output follows a set-up line");
  }
}

// The "require oem" lines: false, with the scenario's result line written,
// when the scenario does not run.
bool Required(const Scenario& scenario, const std::string& title,
              std::ostream& out, Outcome* outcome) {
  for (const ScenarioLine& line : scenario.lines) {
    if (line.words[0].text != "require") continue;
    if (line.words.size() != 3 || line.words[1].text != "oem") {
      out << "FAIL " << title << "\n    line " << line.number
          << ": require oem <pages>\n";
      *outcome = Outcome::Failed;
      return false;
    }
    if (!OemListed(line.words[2].text)) {
      out << "SKIP " << title << " (needs OEM code page " << line.words[2].text
          << "; this run has " << OemCodePage() << ")\n";
      *outcome = Outcome::Skipped;
      return false;
    }
  }
  return true;
}

// The lines of the scenario, up to the first that cannot be carried out.
void PlayLines(const Scenario& scenario, ScenarioRun& run, OemBlocks& blocks) {
  try {
    run.Reset();
    for (const ScenarioLine& line : scenario.lines) {
      if (blocks.Take(line) || blocks.Skipping()) continue;
      try {
        PlayLine(run, line);
      } catch (const ScenarioError& e) {
        run.CollectHostFailures(line);
        run.Failure(line, e.message);
        break;
      }
    }
  } catch (const ScenarioError& e) {
    run.Failure(e.message);
  }
}

}  // namespace

Outcome RunScenario(const Scenario& scenario, const RunOptions& options,
                    std::ostream& out) {
  const std::string title = scenario.file + ": " + scenario.name;
  Outcome outcome = Outcome::Passed;
  if (!Required(scenario, title, out, &outcome)) return outcome;
  ScenarioRun run(options);
  std::string error;
  if (!run.LoadModule(&error)) {
    out << "FAIL " << title << "\n    " << error << "\n";
    return Outcome::Failed;
  }
  OemBlocks blocks;
  PlayLines(scenario, run, blocks);
  run.Finish();
  if (!run.Failures().empty()) {
    out << "FAIL " << title << "\n";
    for (const std::string& text : run.Shown()) out << "    " << text << "\n";
    for (const std::string& failure : run.Failures()) {
      for (const std::string& text : SplitLines(failure))
        out << "    " << text << "\n";
    }
    return Outcome::Failed;
  }
  out << "PASS " << title;
  if (blocks.Skipped()) {
    out << " (" << blocks.Skipped()
        << " block(s) skipped: not for OEM code page " << OemCodePage()
        << " or the " << (kUnderWine ? "Windows" : "native") << " build)";
  }
  out << "\n";
  for (const std::string& text : run.Shown()) out << "    " << text << "\n";
  return Outcome::Passed;
}

}  // namespace standin
