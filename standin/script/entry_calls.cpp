// "call <entry point> ...": the host calls one entry point of the module
// with the arguments the line gives, as the real host would.
#include <cstddef>
#include <cstdint>
#include <string>

#include "script/line_kinds.h"
#include "script/scenario_error.h"

namespace standin {

namespace {

// The position of the word in names (letter case ignored), or -1.
template <std::size_t N>
int NameIndex(const char* const (&names)[N], const std::string& word) {
  // The index is also the value callers hand to the host, so each table must keep its order. -1
  // lies outside every table and lets a caller try the word as a number instead.
  for (std::size_t i = 0; i < N; ++i) {
    if (SameNoCase(word, names[i])) return static_cast<int>(i);
  }
  return -1;
}

// The optional OpMode word i.
int OpModeArg(ScenarioRun& run, const ScenarioLine& line, std::size_t i) {
  // Word i is taken only when it is the last one. For SetDirectory i is 4: five words give the
  // number in word 4, four words give 0.
  return line.words.size() == i + 1 ? run.NumberArg(line, i, "OpMode") : 0;
}

// The line parameter is there only to fit LinePlayer, so that the function can stand in
// kEntryCalls.
void CallGetMinFarVersion(ScenarioRun& run, const ScenarioLine&) {
  run.Host().CallGetMinFarVersion();
}

void CallSetStartupInfo(ScenarioRun& run, const ScenarioLine&) {
  run.Host().CallSetStartupInfo();
}

void CallGetPluginInfo(ScenarioRun& run, const ScenarioLine&) {
  run.Host().CallGetPluginInfo();
}

// OpenPlugin <from> [<item>]: from a name or a number; item a number, or a
// quoted text whose address is passed.
void CallOpenPlugin(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 3, 4);
  // Position is value here: DISKMENU is 0, EDITOR is 5, VIEWER is 6. Inserting a name in the
  // middle would renumber those after it.
  static const char* const names[] = {"DISKMENU", "PLUGINSMENU", "FINDLIST",
                                      "SHORTCUT", "COMMANDLINE", "EDITOR",
                                      "VIEWER"};
  int from = NameIndex(names, run.Arg(line, 2, "OpenFrom"));
  // The table is tried first, so only a word it does not hold is read as a number; a number beyond
  // the table reaches the host as it stands.
  if (from < 0) from = run.NumberArg(line, 2, "OpenFrom");
  std::intptr_t item = 0;
  std::string text;
  if (line.words.size() == 4) {
    // The quotes decide, not the content: 12 is passed as a number, "12" as a text with item left
    // at 0.
    if (line.words[3].quoted) {
      text = run.Oem(run.Arg(line, 3, "item"));
    } else {
      item = run.NumberArg(line, 3, "item");
    }
  }
  run.Host().CallOpenPlugin(from, item, text);
}

void CallClosePlugin(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 3, 3);
  run.Host().CallClosePlugin(run.HandleArg(line, 2));
}

void CallSetDirectory(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 4, 5);
  // Handle and name are read in statements of their own, which fixes their order; C++ leaves open
  // the order in which the arguments of one call are evaluated.
  const far::HANDLE handle = run.HandleArg(line, 2);
  const std::string name = run.Oem(run.Arg(line, 3, "name"));
  run.Host().CallSetDirectory(handle, name, OpModeArg(run, line, 4));
}

void CallMakeDirectory(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 4, 5);
  const far::HANDLE handle = run.HandleArg(line, 2);
  const std::string name = run.Oem(run.Arg(line, 3, "name"));
  run.Host().CallMakeDirectory(handle, name, OpModeArg(run, line, 4));
}

void CallPutFiles(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 4, 5);
  const far::HANDLE handle = run.HandleArg(line, 2);
  const std::string mode = run.Arg(line, 3, "copy or move");
  // Compared exactly, unlike the names that go through NameIndex: "Move" is refused.
  if (mode != "copy" && mode != "move") Throw("copy or move, not " + mode);
  run.Host().CallPutFiles(handle, mode == "move", OpModeArg(run, line, 4));
}

void CallProcessKey(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 4, 4);
  const far::HANDLE handle = run.HandleArg(line, 2);
  const std::string name = run.Arg(line, 3, "key");
  int key = 0;
  if (!ParseBreakKey(name, &key)) Throw("unknown key: " + name);
  // The low 16 bits go as the key, the bits above them as a separate argument: 0x00080041 becomes
  // 0x0041 and 0x0008. The cast to unsigned comes before the shift so that a set top bit is not
  // spread over the result.
  run.Host().CallProcessKey(handle, key & 0xFFFF,
                            static_cast<unsigned>(key) >> 16);
}

// ProcessEvent <handle> <event> [<text>]: event a name or a number.
void CallProcessEvent(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 4, 5);
  const far::HANDLE handle = run.HandleArg(line, 2);
  // As in CallOpenPlugin, the position is the value passed: CHANGEVIEWMODE is 0, COMMAND is 5.
  static const char* const events[] = {"CHANGEVIEWMODE", "REDRAW", "IDLE",
                                       "CLOSE",          "BREAK",  "COMMAND"};
  int event = NameIndex(events, run.Arg(line, 3, "event"));
  if (event < 0) event = run.NumberArg(line, 3, "event");
  run.Host().CallProcessEvent(
      handle, event,
      line.words.size() == 5 ? run.Oem(run.Arg(line, 4, "parameter")) : "");
}

// Configure [<item>], then GetPluginInfo, as the host re-reads the plugin's
// menus after configuration.
void CallConfigure(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 2, 3);
  run.Host().CallConfigure(
      line.words.size() == 3 ? run.NumberArg(line, 2, "item") : 0);
  run.Host().CallGetPluginInfo();
}

// FindLineKind compares these words exactly, so letter case counts here, although it does not for
// the OpenFrom and event names. A new entry point needs only its function and a row here; the
// table's size is deduced.
const LineKind kEntryCalls[] = {
    {"GetMinFarVersion", &CallGetMinFarVersion},
    {"SetStartupInfo", &CallSetStartupInfo},
    {"GetPluginInfo", &CallGetPluginInfo},
    {"OpenPlugin", &CallOpenPlugin},
    {"ClosePlugin", &CallClosePlugin},
    {"SetDirectory", &CallSetDirectory},
    {"MakeDirectory", &CallMakeDirectory},
    {"PutFiles", &CallPutFiles},
    {"ProcessKey", &CallProcessKey},
    {"ProcessEvent", &CallProcessEvent},
    {"Configure", &CallConfigure},
};

}  // namespace

void PlayEntryCall(ScenarioRun& run, const ScenarioLine& line) {
  const std::string entry = run.Arg(line, 1, "entry point");
  const LineKind* kind = FindLineKind(kEntryCalls, entry);
  // The next line dereferences kind, so Throw has to leave the function here.
  if (!kind) Throw("unknown entry point: " + entry);
  kind->play(run, line);
}

}  // namespace standin
