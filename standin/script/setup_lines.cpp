// Set-up lines: the host's settings, the environment, fixtures, registry
// keys and values, the panels and the command line, queued answers, and
// "show". None of them calls the module.
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/registry.h"
#include "script/line_kinds.h"
#include "script/scenario_error.h"
#include "script/start_lines.h"

namespace standin {

namespace {

namespace fs = std::filesystem;
namespace reg = tavrin::platform;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

void SetRootKey(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 2, 2);
  run.Host().SetRootKey(run.Oem(run.Arg(line, 1, "root key")));
}

void SetLanguage(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 2, 2);
  run.Host().SetLanguage(run.Arg(line, 1, "language"));
}

void SetVariable(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 2, 3);
  const std::string name = run.Arg(line, 1, "variable");
  if (line.words.size() == 3) {
    run.SetEnvironment(name, run.Arg(line, 2, "value"), false);
  } else {
    run.SetEnvironment(name, std::string(), true);
  }
}

void MakeFolder(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 2, 2);
  std::error_code ec;
  fs::create_directories(fs::u8path(run.FixturePath(line, 1)), ec);
  if (ec) Throw("cannot make the folder: " + ec.message());
}

void MakeFile(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 2, 3);
  const fs::path path = fs::u8path(run.FixturePath(line, 1));
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  std::ofstream file(path, std::ios::binary);
  if (line.words.size() == 3) file << run.Arg(line, 2, "content");
  if (!file) Throw("cannot write the file");
}

void MakeRegistryKey(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 2, 2);
  const RegPath path = run.RegArg(line, 1);
  run.Registry().RememberOutsideWrite(path, nullptr);
  const reg::RegStatus status = CreateKeyPath(path);
  if (status != reg::kRegSuccess)
    Throw("cannot create the key: " + StatusText(status));
}

// The bytes of "hex 01 02 ..." (or of a binary value's bytes) from word
// first on.
std::vector<std::uint8_t> HexBytes(const ScenarioLine& line,
                                   std::size_t first) {
  std::vector<std::uint8_t> data;
  for (std::size_t i = first; i < line.words.size(); ++i) {
    const std::string& byte = line.words[i].text;
    if (byte.size() != 2 || HexValue(byte[0]) < 0 || HexValue(byte[1]) < 0) {
      Throw("not a hex byte: " + byte);
    }
    data.push_back(
        static_cast<std::uint8_t>(HexValue(byte[0]) * 16 + HexValue(byte[1])));
  }
  return data;
}

// value <key> <name> <type> <data...>
void WriteRegistryValue(ScenarioRun& run, const ScenarioLine& line) {
  if (line.words.size() < 5) Throw("value <key> <name> <type> <data>");
  const RegPath path = run.RegArg(line, 1);
  const std::string name = run.Oem(run.Arg(line, 2, "value name"));
  const std::string type = run.Arg(line, 3, "type");
  std::uint32_t code = 0;
  if (type == "sz") {
    code = reg::kRegSz;
  } else if (type == "expand_sz") {
    code = reg::kRegExpandSz;
  } else if (type == "dword") {
    code = reg::kRegDword;
  } else if (type == "binary") {
    code = reg::kRegBinary;
  } else {
    Throw("unknown value type (sz, expand_sz, dword, binary): " + type);
  }
  std::vector<std::uint8_t> data;
  const bool hexWord = line.words[4].text == "hex" && !line.words[4].quoted;
  if (code == reg::kRegBinary || hexWord) {
    data = HexBytes(
        line, code == reg::kRegBinary && line.words[4].text != "hex" ? 4 : 5);
  } else if (code == reg::kRegDword) {
    run.ArgCount(line, 5, 5);
    long long v = 0;
    if (!ParseNumber(line.words[4].text, &v))
      Throw("not a number: " + line.words[4].text);
    const auto value = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8)
      data.push_back(static_cast<std::uint8_t>(value >> shift));
  } else {
    run.ArgCount(line, 5, 5);
    const std::string text = run.Oem(run.Arg(line, 4, "text"));
    data.assign(text.begin(), text.end());
    data.push_back(0);
  }
  run.Registry().RememberOutsideWrite(path, &name);
  const reg::RegStatus status = WriteValue(path, name, code, data);
  if (status != reg::kRegSuccess)
    Throw("cannot write the value: " + StatusText(status));
}

void SetPanel(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 3, 3);
  const Side side = run.SideArg(line, 1);
  if (run.Host().PanelAt(side).IsPlugin())
    Throw("the panel shows a plugin panel");
  run.Host().SetPanelDirectory(side, run.Oem(run.Arg(line, 2, "directory")));
}

void SetActivePanel(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 2, 2);
  run.Host().SetActiveSide(run.SideArg(line, 1));
}

void SetCommandLine(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 2, 2);
  run.Host().SetCommandLine(run.Oem(run.Arg(line, 1, "text")));
}

void SetHistory(ScenarioRun& run, const ScenarioLine& line) {
  std::vector<std::string> entries;
  for (std::size_t i = 2; i < line.words.size(); ++i)
    entries.push_back(run.Oem(run.Arg(line, i, "entry")));
  run.Host().SetHistory(run.Oem(run.Arg(line, 1, "history name")), entries);
}

void MoveCursor(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 3, 3);
  const Side side = run.SideArg(line, 1);
  const std::string name = run.Arg(line, 2, "item name");
  if (!run.Host().SetCurrentItem(side, run.Oem(name))) Throw("no item " + name);
}

void SelectItems(ScenarioRun& run, const ScenarioLine& line) {
  const Side side = run.SideArg(line, 1);
  for (std::size_t i = 2; i < line.words.size(); ++i) {
    const std::string name = run.Arg(line, i, "item name");
    if (!run.Host().SelectItem(side, run.Oem(name), true))
      Throw("no item " + name);
  }
}

// "show [<title>]": the title is the rest of the line.
void ShowTranscript(ScenarioRun& run, const ScenarioLine& line) {
  run.ShowLastTranscript(line, line.text.size() > 5
                                   ? run.Expand(line.text.substr(5))
                                   : std::string("transcript"));
}

// "answer <answer>": the rest of the line, in the host's answer syntax.
void QueueAnswer(ScenarioRun& run, const ScenarioLine& line) {
  const std::size_t at =
      line.text.find_first_not_of(" \t", line.text.find("answer") + 6);
  run.Host().Answer(run.Expand(at == std::string::npos ? std::string()
                                                       : line.text.substr(at)));
  run.CollectHostFailures(line);
}

const LineKind kSetUpLines[] = {
    {"rootkey", &SetRootKey},
    {"language", &SetLanguage},
    {"env", &SetVariable},
    {"dir", &MakeFolder},
    {"file", &MakeFile},
    {"regkey", &MakeRegistryKey},
    {"value", &WriteRegistryValue},
    {"panel", &SetPanel},
    {"active", &SetActivePanel},
    {"cmdline", &SetCommandLine},
    {"history", &SetHistory},
    {"cursor", &MoveCursor},
    {"select", &SelectItems},
    {"show", &ShowTranscript},
    {"answer", &QueueAnswer},
    {"startmenu", &UseStartMenus},
    {"program", &MakeProgram},
};

}  // namespace

bool PlaySetUpLine(ScenarioRun& run, const ScenarioLine& line) {
  const LineKind* kind = FindLineKind(kSetUpLines, line.words[0].text);
  if (!kind) return false;
  kind->play(run, line);
  return true;
}

}  // namespace standin
