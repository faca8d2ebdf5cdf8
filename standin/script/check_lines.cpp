// Checks: "check <what> ..." compares what the host holds now (a panel,
// the active side, the command line, a panel's items, a history list, a
// registry tree) with what the line says. A difference fails the line; the
// scenario goes on.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "script/line_diff.h"
#include "script/line_kinds.h"
#include "script/scenario_error.h"
#include "script/start_lines.h"

namespace standin {

namespace {

// One item: its quoted name, then its marks.
std::string ItemLine(const HostCore& host, const Panel& panel, std::size_t i) {
  const far::PluginPanelItem& item = panel.items[i];
  // cFileName is a fixed array of far::NM bytes, so strnlen keeps the read inside it even when a
  // name fills it without a closing NUL.
  std::string line = Quote(host.OemToUtf8(std::string(
      item.FindData.cFileName, strnlen(item.FindData.cFileName, far::NM))));
  // The marks always come in this order, so expected lines must follow it: a hidden directory
  // reads as its quoted name, then " folder hidden".
  const far::DWORD attributes = item.FindData.dwFileAttributes;
  if (attributes & far::attr::Directory) line += " folder";
  if (attributes & far::attr::Hidden) line += " hidden";
  if (attributes & far::attr::System) line += " system";
  // A zero CRC32 leaves no mark, so the line doesn't tell a zero checksum from one that was not
  // set.
  if (item.CRC32) line += " crc32=" + Hex(item.CRC32);
  // Only a null description is left out; one that is set but empty still adds its part.
  if (item.Description)
    line += " description=" + Quote(host.OemToUtf8(item.Description));
  // Both the count and the array must be set. Columns are numbered from 0 and a null entry counts
  // as empty text, so two columns with the second null still give C0 and C1.
  for (int c = 0; c < item.CustomColumnNumber && item.CustomColumnData; ++c) {
    line += " C" + std::to_string(c) + "=" +
            Quote(host.OemToUtf8(
                item.CustomColumnData[c] ? item.CustomColumnData[c] : ""));
  }
  // selected runs parallel to items and must hold an entry for every index that items has.
  if (panel.selected[i]) line += " selected";
  if (static_cast<int>(i) == panel.currentItem) line += " current";
  return line;
}

// One line per item, in the order the host shows them.
std::string ItemsText(const HostCore& host, Side side) {
  const Panel& panel = host.PanelAt(side);
  std::string text;
  // A panel without items gives an empty text.
  for (std::size_t i = 0; i < panel.items.size(); ++i)
    text += ItemLine(host, panel, i) + "\n";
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
  // Four words are the form without a CurDir, for which it is enough that the panel is a plugin
  // panel.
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
  // The count includes "check" and "panel" themselves, so the side is word 2 and the directory or
  // "plugin" is word 3.
  run.ArgCount(line, 4, 5);
  const Side side = run.SideArg(line, 2);
  const HostCore& host = run.Host();
  const Panel& panel = host.PanelAt(side);
  const std::string want = run.Arg(line, 3, "directory or plugin");
  // Only the bare word selects the plugin form; a quoted "plugin" is taken as a folder of that
  // name.
  if (want == "plugin" && !line.words[3].quoted) {
    CheckPluginPanel(run, line, panel);
    return;
  }
  // The fifth word belongs to the plugin form alone. The first count let it through, so the folder
  // form is counted again here.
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

// Both texts are compared as UTF-8 and must match exactly, letter case and spaces included.
void CheckCommandLine(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 3, 3);
  const std::string got = run.Host().OemToUtf8(run.Host().CommandLine());
  const std::string want = run.Arg(line, 2, "text");
  if (got != want) {
    run.Failure(
        line, "the command line holds " + Quote(got) + ", not " + Quote(want));
  }
}

// The whole list is compared as one text, so the order of the items counts as well as their names
// and marks.
void CheckItems(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 3, 3);
  run.Compare(line, "panel items", ItemsText(run.Host(), run.SideArg(line, 2)));
}

// check item <side> <name> [missing]: with a "> " line, the item as
// "check items" shows it.
void CheckItem(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 4, 5);
  const HostCore& host = run.Host();
  const Panel& panel = host.PanelAt(run.SideArg(line, 2));
  const std::string name = run.Arg(line, 3, "item name");
  const bool missing = line.words.size() == 5;
  // A wrong last word is an error in the scenario itself: Throw ends the scenario, where Failure
  // lets the following lines run.
  if (missing && run.Arg(line, 4, "missing") != "missing")
    Throw("check item <side> <name> [missing]");
  // Items hold OEM names, so the wanted name is converted once and then compared byte for byte; a
  // different letter case is a different name.
  const std::string oem = run.Oem(name);
  for (std::size_t i = 0; i < panel.items.size(); ++i) {
    const far::FAR_FIND_DATA& data = panel.items[i].FindData;
    if (std::string(data.cFileName, strnlen(data.cFileName, far::NM)) != oem)
      continue;
    // The first item of that name decides the check; a later duplicate is not looked at.
    if (missing) {
      run.Failure(line, "the panel lists " + ItemLine(host, panel, i));
    } else if (!line.expected.empty()) {
      run.Compare(line, "item", ItemLine(host, panel, i));
    }
    return;
  }
  // Reached only when no item matched, which is just what the "missing" form wants.
  if (!missing) run.Failure(line, "the panel lists no item " + Quote(name));
}

// check panelinfo <side>: the plugin panel's description, one part a line.
void CheckPanelInfo(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 3, 3);
  const HostCore& host = run.Host();
  const Panel& panel = host.PanelAt(run.SideArg(line, 2));
  if (!panel.IsPlugin()) {
    run.Failure(line, "the panel shows the folder " +
                          host.OemToUtf8(panel.directory) +
                          ", not a plugin panel");
    return;
  }
  std::string text = "title " + Quote(host.OemToUtf8(panel.pluginTitle)) +
                     "\ncurdir " + Quote(host.OemToUtf8(panel.pluginCurDir)) +
                     "\nflags " + Hex(panel.pluginFlags) + "\n";
  // These parts go in as they stand, without Quote or OemToUtf8, unlike the title and CurDir
  // above.
  for (const std::string& part : panel.pluginInfo) text += part + "\n";
  run.Compare(line, "panel description", text);
}

// check viewmode <side> <mode>: the mode the host shows the panel in.
void CheckViewMode(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 4, 4);
  const int got = run.Host().PanelAt(run.SideArg(line, 2)).viewMode;
  const int want = run.NumberArg(line, 3, "view mode");
  if (got != want) {
    run.Failure(line, "the panel shows view mode " + std::to_string(got) +
                          ", not " + std::to_string(want));
  }
}

// check transcript: the "> " lines appear, one after the other, in the last
// action's transcript.
void CheckTranscriptPart(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 2, 2);
  // std::search finds an empty range at once, so without this test a line that expects nothing
  // could pass without checking anything.
  if (line.expected.empty()) Throw("check transcript needs \"> \" lines");
  std::vector<std::string> part;
  // The lines are matched here and not through Compare, so they are expanded here first.
  for (const std::string& e : line.expected) part.push_back(run.Expand(e));
  const std::vector<std::string> all = SplitLines(run.LastTranscript());
  // The lines must be whole and adjacent: in a transcript of a, b, c the part a, b is found, but
  // a, c is not.
  if (std::search(all.begin(), all.end(), part.begin(), part.end()) ==
      all.end()) {
    std::string shown;
    // The full transcript goes into the message, one line each. RunScenario splits a failure into
    // lines again and puts four more spaces before each.
    for (const std::string& l : all) shown += "\n        " + l;
    run.Failure(line,
                "the last action's transcript holds no such lines:" + shown);
  }
}

// The entries are compared in the order History gives them, one quoted entry a line; a history
// without entries gives an empty text.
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
  // A registry that cannot be used looks like one without the key, so "missing" would pass on it
  // unnoticed; this failure prevents that. The check still goes on and may add a second failure.
  if (why && *why) run.Failure(line, why);
  if (line.words.size() == 4) {
    if (run.Arg(line, 3, "missing") != "missing")
      Throw("check registry <key> [missing]");
    // The message carries the whole dump, to show what was left in the key.
    if (exists) run.Failure(line, "the key exists:\n" + dump);
    return;
  }
  if (!exists) {
    run.Failure(line, "the key " + run.Arg(line, 2, "key") + " does not exist");
    return;
  }
  // Unlike "check value", this compares even when the line has no expected lines.
  run.Compare(line, "registry tree", dump);
}

// check value <key> <name> [missing]: with a "> " line, the value in the
// canonical form of "check registry".
void CheckValue(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 4, 5);
  const RegPath path = run.RegArg(line, 2);
  const std::string name = run.Oem(run.Arg(line, 3, "value name"));
  const bool missing = line.words.size() == 5;
  if (missing && run.Arg(line, 4, "missing") != "missing")
    Throw("check value <key> <name> [missing]");
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
  const bool exists = ReadValue(path, name, &type, &data);
  const char* why = tavrin::platform::RegistryOpenError();
  // As in CheckRegistry, an unusable registry must not let the "missing" form pass.
  if (why && *why) run.Failure(line, why);
  if (missing) {
    if (exists) run.Failure(line, "the value exists");
    return;
  }
  if (!exists) {
    // The name is shown as the scenario gives it, not in its OEM form.
    run.Failure(line, "no value " + Quote(run.Arg(line, 3, "value name")));
    return;
  }
  // Without expected lines the value only has to exist; its type and data are not looked at.
  if (!line.expected.empty())
    run.Compare(line, "value", ValueLine(name, type, data, run.Host()));
}

// FindLineKind takes the first entry whose word equals the second word of the line exactly, so
// each word should stand here once.
const LineKind kChecks[] = {
    {"panel", &CheckPanel},         {"active", &CheckActive},
    {"cmdline", &CheckCommandLine}, {"items", &CheckItems},
    {"history", &CheckHistory},     {"registry", &CheckRegistry},
    {"item", &CheckItem},           {"panelinfo", &CheckPanelInfo},
    {"viewmode", &CheckViewMode},   {"transcript", &CheckTranscriptPart},
    {"value", &CheckValue},         {"started", &CheckStarted},
};

}  // namespace

void PlayCheck(ScenarioRun& run, const ScenarioLine& line) {
  const std::string what = run.Arg(line, 1, "what to check");
  // Screen checks are tried first and return false with nothing done for other lines, so a word
  // they handle never reaches the table.
  if (PlayScreenCheck(run, line)) return;
  const LineKind* kind = FindLineKind(kChecks, what);
  // An unknown word ends the scenario instead of counting as a difference.
  if (!kind) Throw("unknown check: " + what);
  kind->play(run, line);
}

}  // namespace standin
