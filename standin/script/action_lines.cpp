// Actions: what a user does (typing, keys), the entry points the host calls
// on its own, and the module's start. After each the host plays the keys
// the plugin posted, and the action's transcript is compared with the one
// the line expects.
#include <string>

#include "script/line_kinds.h"
#include "script/scenario_error.h"

namespace standin {

namespace {

void StartModule(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 1, 1);
  run.Start();
}

void TypeText(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 2, 2);
  for (char c : run.Oem(run.Arg(line, 1, "text"))) {
    run.Host().PressKey(static_cast<unsigned char>(c));
  }
}

void TypeCommand(ScenarioRun& run, const ScenarioLine& line) {
  TypeText(run, line);
  run.Host().PressKey(far::KEY_ENTER);
}

void PressKeys(ScenarioRun& run, const ScenarioLine& line) {
  if (line.words.size() < 2) Throw("key <name>...");
  for (std::size_t i = 1; i < line.words.size(); ++i) {
    const std::string name = run.Arg(line, i, "key");
    far::DWORD key = 0;
    if (!ParseFarKey(name, &key)) Throw("unknown key: " + name);
    run.Host().PressKey(key);
  }
}

void RefreshPanel(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 2, 2);
  run.Host().RefreshPanel(run.SideArg(line, 1), true);
}

void SendIdle(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 1, 1);
  HostCore& host = run.Host();
  for (Side side : {Side::Left, Side::Right}) {
    if (host.PanelHandle(side))
      host.CallProcessEvent(host.PanelHandle(side), far::FE_IDLE, "");
  }
}

// "viewmode <side> <mode>": the user picks a view mode (Ctrl+<mode>).
void ChangeViewMode(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 3, 3);
  const int mode = run.NumberArg(line, 2, "view mode");
  if (mode < 0 || mode > 9) Throw("a view mode is 0 to 9");
  run.Host().ChangeViewMode(run.SideArg(line, 1), mode);
}

struct ActionKind {
  const char* word;
  LinePlayer play;
  // Starts the module first unless it has started, and begins the action's
  // transcript afresh.
  bool startsFirst;
};

const ActionKind kActions[] = {
    {"start", &StartModule, false},  {"type", &TypeText, true},
    {"command", &TypeCommand, true}, {"key", &PressKeys, true},
    {"call", &PlayEntryCall, true},  {"refresh", &RefreshPanel, true},
    {"idle", &SendIdle, true},       {"viewmode", &ChangeViewMode, true},
};

// What follows every action: the posted keys played, answers nobody asked
// for and the host's failures reported, the transcript compared.
void FinishAction(ScenarioRun& run, const ScenarioLine& line) {
  HostCore& host = run.Host();
  host.PlayPostedKeys();
  for (const std::string& left : host.PendingAnswers()) {
    run.Failure(line, "answer left over (the host was not asked): " + left);
  }
  host.ClearAnswers();
  const std::string transcript = host.TakeTranscript();
  run.SetLastTranscript(transcript);
  run.SetLastDrawn(host.TakeDrawn());
  run.CollectHostFailures(line);
  if (!line.expected.empty() || line.expectNothing)
    run.Compare(line, "transcript", transcript);
}

}  // namespace

void PlayAction(ScenarioRun& run, const ScenarioLine& line) {
  const std::string& what = line.words[0].text;
  const ActionKind* kind = FindLineKind(kActions, what);
  // An unknown word fails only once the module has started, as every action
  // but "start" starts it first.
  if (!kind || kind->startsFirst) {
    run.EnsureStarted();
    run.Host().TakeTranscript();
    run.Host().TakeDrawn();
  }
  if (!kind) Throw("unknown directive: " + what);
  kind->play(run, line);
  FinishAction(run, line);
}

}  // namespace standin
