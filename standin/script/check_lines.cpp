// Checks: "check <what> ..." compares what the host holds now (a panel,
// the active side, the command line, a panel's items, a history list, a
// registry tree) with what the line says. A difference fails the line; the
// scenario goes on.
#include <cstring>
#include <string>

#include "platform/registry.h"
#include "script/line_kinds.h"
#include "script/scenario_error.h"
#include "script/start_lines.h"

namespace standin {

namespace {

// One line per item: its quoted name, then its marks.
std::string ItemsText(const HostCore& host, Side side) {
  const Panel& panel = host.PanelAt(side);
  std::string text;
  for (std::size_t i = 0; i < panel.items.size(); ++i) {
    const far::PluginPanelItem& item = panel.items[i];
    std::string line = Quote(host.OemToUtf8(std::string(
        item.FindData.cFileName, strnlen(item.FindData.cFileName, far::NM))));
    if (item.FindData.dwFileAttributes & far::attr::Directory)
      line += " folder";
    if (item.Description)
      line += " description=" + Quote(host.OemToUtf8(item.Description));
    for (int c = 0; c < item.CustomColumnNumber && item.CustomColumnData; ++c) {
      line += " C" + std::to_string(c) + "=" +
              Quote(host.OemToUtf8(
                  item.CustomColumnData[c] ? item.CustomColumnData[c] : ""));
    }
    if (panel.selected[i]) line += " selected";
    if (static_cast<int>(i) == panel.currentItem) line += " current";
    text += line + "\n";
  }
  return text;
}

// check panel <side> plugin [<curdir>]
void CheckPluginPanel(ScenarioRun& run, const ScenarioLine& line,
                      const Panel& panel) {
  const HostCore& host = run.Host();
  if (!panel.IsPlugin()) {
    run.Failure(line, "the panel shows the folder " +
                          host.OemToUtf8(panel.directory) +
                          ", not a plugin panel");
    return;
  }
  if (line.words.size() != 5) return;
  const std::string curDir = run.Arg(line, 4, "CurDir");
  if (host.OemToUtf8(panel.pluginCurDir) != curDir) {
    run.Failure(line, "the plugin panel's CurDir is " +
                          Quote(host.OemToUtf8(panel.pluginCurDir)) + ", not " +
                          Quote(curDir));
  }
}

// check panel <side> <dir> | check panel <side> plugin [<curdir>]
void CheckPanel(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 4, 5);
  const Side side = run.SideArg(line, 2);
  const HostCore& host = run.Host();
  const Panel& panel = host.PanelAt(side);
  const std::string want = run.Arg(line, 3, "directory or plugin");
  if (want == "plugin" && !line.words[3].quoted) {
    CheckPluginPanel(run, line, panel);
    return;
  }
  run.ArgCount(line, 4, 4);
  if (panel.IsPlugin()) {
    run.Failure(line, "the panel is a plugin panel (CurDir " +
                          Quote(host.OemToUtf8(panel.pluginCurDir)) +
                          "), not the folder " + want);
  } else if (!run.SameOem(panel.directory, run.Oem(want))) {
    run.Failure(line, "the panel shows " +
                          Quote(host.OemToUtf8(panel.directory)) + ", not " +
                          Quote(want));
  }
}

void CheckActive(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 3, 3);
  const Side side = run.SideArg(line, 2);
  if (run.Host().ActiveSide() != side)
    run.Failure(line, "the other panel is active");
}

void CheckCommandLine(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 3, 3);
  const std::string got = run.Host().OemToUtf8(run.Host().CommandLine());
  const std::string want = run.Arg(line, 2, "text");
  if (got != want) {
    run.Failure(
        line, "the command line holds " + Quote(got) + ", not " + Quote(want));
  }
}

void CheckItems(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 3, 3);
  run.Compare(line, "panel items", ItemsText(run.Host(), run.SideArg(line, 2)));
}

void CheckHistory(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 3, 3);
  const HostCore& host = run.Host();
  std::string text;
  for (const std::string& entry :
       host.History(run.Oem(run.Arg(line, 2, "history name")))) {
    text += Quote(host.OemToUtf8(entry)) + "\n";
  }
  run.Compare(line, "history", text);
}

// check registry <key> [missing]
void CheckRegistry(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 3, 4);
  const RegPath path = run.RegArg(line, 2);
  std::string dump;
  const bool exists = DumpTree(path, run.Host(), &dump);
  const char* why = tavrin::platform::RegistryOpenError();
  if (why && *why) run.Failure(line, why);
  if (line.words.size() == 4) {
    if (run.Arg(line, 3, "missing") != "missing")
      Throw("check registry <key> [missing]");
    if (exists) run.Failure(line, "the key exists:\n" + dump);
    return;
  }
  if (!exists) {
    run.Failure(line, "the key " + run.Arg(line, 2, "key") + " does not exist");
    return;
  }
  run.Compare(line, "registry tree", dump);
}

const LineKind kChecks[] = {
    {"panel", &CheckPanel},         {"active", &CheckActive},
    {"cmdline", &CheckCommandLine}, {"items", &CheckItems},
    {"history", &CheckHistory},     {"registry", &CheckRegistry},
    {"started", &CheckStarted},
};

}  // namespace

void PlayCheck(ScenarioRun& run, const ScenarioLine& line) {
  const std::string what = run.Arg(line, 1, "what to check");
  const LineKind* kind = FindLineKind(kChecks, what);
  if (!kind) Throw("unknown check: " + what);
  kind->play(run, line);
}

}  // namespace standin
