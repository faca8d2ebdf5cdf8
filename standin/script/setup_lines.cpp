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

#include "core/platform_hooks.h"
#include "platform/registry.h"
#include "script/line_kinds.h"
#include "script/scenario_error.h"
#include "script/start_lines.h"

namespace standin {

namespace {

namespace fs = std::filesystem;
namespace reg = tavrin::platform;

// The value of one hex digit in either case, so 'b' and 'B' both give 11; -1 for other characters,
// which HexBytes tests for.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Expand asks the host for its root key each time a line is played, so %ROOTKEY% and %PLUGINKEY%
// are not fixed when the file is read.
void SetRootKey(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 2, 2);
  run.Host().SetRootKey(run.Oem(run.Arg(line, 1, "root key")));
}

void SetLanguage(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 2, 2);
  run.Host().SetLanguage(run.Arg(line, 1, "language"));
}

// The number of words decides: "env X" removes the variable, while "env X" followed by an empty
// quoted word passes an empty value to set.
void SetVariable(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 2, 3);
  const std::string name = run.Arg(line, 1, "variable");
  if (line.words.size() == 3) {
    run.SetEnvironment(name, run.Arg(line, 2, "value"), false);
  } else {
    run.SetEnvironment(name, std::string(), true);
  }
}

// Missing parent folders are made as well, and a folder that already exists is no error.
void MakeFolder(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 2, 2);
  std::error_code ec;
  fs::create_directories(fs::u8path(run.FixturePath(line, 1)), ec);
  if (ec) Throw("cannot make the folder: " + ec.message());
}

// Makes the parent folders, then replaces a file that is already there. Without a third word the
// file is empty. The content goes out as the UTF-8 bytes of the scenario, not in the OEM code
// page, and binary mode keeps line ends as written.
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
  // Called before the key is created, while the registry still has its earlier state. The null
  // name says that a key and not a value is about to be written.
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
  // Each word must be exactly two digits and is taken as written, without expanding variables:
  // "1f" gives 1 * 16 + 15 = 31, while "f" or "0x1f" ends the scenario. No words give no bytes.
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
  // Counts only the minimum here, since hex data may have any number of words; the number and text
  // forms check for exactly five below.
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
  // Lets any type be given as raw bytes, for data the plain forms cannot express, such as a string
  // without its closing zero.
  const bool hexWord = line.words[4].text == "hex" && !line.words[4].quoted;
  if (code == reg::kRegBinary || hexWord) {
    // The bytes start after the word "hex", which a binary value may leave out: "binary 01 02" is
    // read from word 4, "binary hex 01 02" from word 5.
    data = HexBytes(
        line, code == reg::kRegBinary && line.words[4].text != "hex" ? 4 : 5);
  } else if (code == reg::kRegDword) {
    run.ArgCount(line, 5, 5);
    long long v = 0;
    if (!ParseNumber(line.words[4].text, &v))
      Throw("not a number: " + line.words[4].text);
    const auto value = static_cast<std::uint32_t>(v);
    // Lowest byte first, the order a REG_DWORD is stored in on Windows: 258 becomes 02 01 00 00.
    for (int shift = 0; shift < 32; shift += 8)
      data.push_back(static_cast<std::uint8_t>(value >> shift));
  } else {
    run.ArgCount(line, 5, 5);
    const std::string text = run.Oem(run.Arg(line, 4, "text"));
    data.assign(text.begin(), text.end());
    // Registry strings are stored with their closing zero, which the assigned text does not
    // include.
    data.push_back(0);
  }
  // As for a key, this must come before the write, or the value from before the scenario would
  // already be gone.
  run.Registry().RememberOutsideWrite(path, &name);
  const reg::RegStatus status = WriteValue(path, name, code, data);
  if (status != reg::kRegSuccess)
    Throw("cannot write the value: " + StatusText(status));
}

void SetPanel(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 3, 3);
  const Side side = run.SideArg(line, 1);
  // Only a panel showing a plain folder is given another directory; an open plugin panel ends the
  // scenario instead.
  if (run.Host().PanelAt(side).IsPlugin())
    Throw("the panel shows a plugin panel");
  run.Host().SetPanelDirectory(side, run.Oem(run.Arg(line, 2, "directory")));
}

// Makes the folder %FIXTURE%\<below> and puts the drive or share name on
// it for the scenario, as a drive of the DRIVE_* type.
void MapFixtureDrive(ScenarioRun& run, const std::string& name, unsigned type,
                     const std::string& below) {
  const std::string folder = LocalPath(run.Expand("%FIXTURE%\\" + below));
  std::error_code ec;
  fs::create_directories(fs::u8path(folder), ec);
  if (ec) Throw("cannot make the folder: " + ec.message());
  std::string entry, error;
  if (!MapDrive(name, type, folder, &entry, &error)) Throw(error);
  // Without an entry there is nothing to add to the drive table, and the environment stays as it
  // is.
  if (entry.empty()) return;
  std::string table;
  if (!GetEnvironmentValue("TAVRIN_DRIVES", &table) || table.empty()) {
    table = "Z=/";  // the table's default, which %FIXTURE% is on
  }
  // The entry is added to the table as it stands, so several "drive" and "share" lines build on
  // one another: "Z=/", then "Z=/,<first>", then "Z=/,<first>,<second>". Going through the run's
  // SetEnvironment has Finish put the table back.
  run.SetEnvironment("TAVRIN_DRIVES", table + "," + entry, false);
}

// "drive <letter> fixed|removable|cdrom": the letter's drive is the folder
// %FIXTURE%\drives\<letter>.
void SetDrive(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 3, 3);
  std::string letter = run.Arg(line, 1, "drive letter");
  if (letter.size() == 2 && letter[1] == ':') letter.pop_back();
  // An empty word is mapped to 0 so that letter[0] is not used for it; the size test below then
  // refuses it. Both "e" and "e:" arrive here as one letter and give 'E'.
  const char upper = static_cast<char>(
      std::toupper(static_cast<unsigned char>(letter.empty() ? 0 : letter[0])));
  if (letter.size() != 1 || upper < 'D' || upper > 'Y') {
    Throw("a drive letter from D to Y (C: and Z: are the platform's own): " +
          letter);
  }
  // The numbers are the Windows DRIVE_* values; a share uses 4, DRIVE_REMOTE.
  static const struct {
    const char* word;
    unsigned type;
  } kTypes[] = {{"fixed", 3}, {"removable", 2}, {"cdrom", 5}};
  const std::string type = run.Arg(line, 2, "drive type");
  for (const auto& t : kTypes) {
    if (type == t.word) {
      MapFixtureDrive(run, std::string(1, upper), t.type,
                      std::string("drives\\") + upper);
      return;
    }
  }
  Throw("not a drive type (fixed, removable, cdrom): " + type);
}

// "share \\<server>\<share>": the share is the folder
// %FIXTURE%\shares\<server>\<share>.
void SetShare(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 2, 2);
  const std::string share = run.Arg(line, 1, "share");
  const std::size_t cut = share.find('\\', 2);
  // For "\\srv\data" cut is 5, the backslash after the server. The tests ask for a server name
  // before it, a share name behind it, no further separator, and none of the characters Windows
  // forbids in names. A missing second backslash is caught before cut is used as a position.
  const bool plain =
      share.size() > 4 && share.compare(0, 2, "\\\\") == 0 &&
      cut != std::string::npos && cut > 2 && cut + 1 < share.size() &&
      share.find_first_of("\\/:*?\"<>|", cut + 1) == std::string::npos &&
      share.find_first_of("/:*?\"<>|", 2) == std::string::npos;
  if (!plain) Throw("a share is \\\\server\\share: " + share);
  // Dropping the two leading backslashes turns "\\srv\data" into the folder "shares\srv\data".
  MapFixtureDrive(run, share, 4, "shares\\" + share.substr(2));
}

void SetActivePanel(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 2, 2);
  run.Host().SetActiveSide(run.SideArg(line, 1));
}

void SetCommandLine(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 2, 2);
  run.Host().SetCommandLine(run.Oem(run.Arg(line, 1, "text")));
}

// Words from the third on are the entries, passed in the order of the line; with a name alone the
// host gets an empty list.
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

// Items are selected one by one, so those named before an unknown item are already selected when
// the scenario ends. The selection is only added to, as true is passed for each name.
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
  // Five characters are "show" and the blank after it, so "show first run" has the title "first
  // run" and a bare "show" falls back to "transcript".
  run.ShowLastTranscript(line, line.text.size() > 5
                                   ? run.Expand(line.text.substr(5))
                                   : std::string("transcript"));
}

// "answer <answer>": the words after "answer", in the host's answer syntax.
// Like every other line's, their escapes were read with the file and their
// variables are expanded now, so a fixture path's backslashes stay as they
// are.
void QueueAnswer(ScenarioRun& run, const ScenarioLine& line) {
  std::vector<Word> words;
  for (std::size_t i = 1; i < line.words.size(); ++i) {
    // The quoted mark is kept with each word, so the host can still tell a quoted text from a
    // keyword.
    words.push_back({run.Expand(line.words[i].text), line.words[i].quoted});
  }
  // The second argument is the answer as it stands in the file, with its quotes and with variables
  // not expanded.
  const std::size_t at =
      line.text.find_first_not_of(" \t", line.text.find("answer") + 6);
  run.Host().Answer(
      words, at == std::string::npos ? std::string() : line.text.substr(at));
  // Collected right away, so that failures the host notes while taking the answer carry this
  // line's number and not that of a later action.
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
    {"drive", &SetDrive},
    {"share", &SetShare},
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

// Screen lines are tried first, because "show screen" and "show drawn" would otherwise be taken by
// the plain "show" in the table, with the second word as a title. False means the line is of
// another kind, left to the caller; a line that is known but cannot be carried out throws instead.
// The line must have at least one word.
bool PlaySetUpLine(ScenarioRun& run, const ScenarioLine& line) {
  if (PlayScreenLine(run, line)) return true;
  const LineKind* kind = FindLineKind(kSetUpLines, line.words[0].text);
  if (!kind) return false;
  kind->play(run, line);
  return true;
}

}  // namespace standin
