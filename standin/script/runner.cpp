#include "script/runner.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <system_error>

#include "core/host_core.h"
#include "core/module.h"
#include "core/platform_hooks.h"
#include "platform/code_page.h"
#include "script/line_diff.h"
#include "script/registry_tools.h"

namespace standin {

namespace fs = std::filesystem;
namespace reg = tavrin::platform;

namespace {

bool SameNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Thrown by a directive that cannot be carried out; ends the scenario.
struct ScenarioError {
  std::string message;
};

[[noreturn]] void Throw(const std::string& message) {
  throw ScenarioError{message};
}

class Run {
 public:
  Run(const Scenario& scenario, const RunOptions& options)
      : scenario_(scenario),
        options_(options),
        host_(ModuleFolder(options.modulePath)) {}

  Outcome Play(std::ostream& out);

 private:
  static std::string ModuleFolder(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".")
                                      : path.substr(0, slash);
  }

  // --- text helpers ----------------------------------------------------------
  std::string Expand(const std::string& text) const {
    std::string out = text;
    const std::pair<const char*, std::string> vars[] = {
        {"%FIXTURE%", fixtureWindows_},
        {"%ROOTKEY%", host_.RootKey()},
        {"%PLUGINKEY%", "HKCU\\" + host_.RootKey() + "\\Tavrin"}};
    for (const auto& var : vars) {
      for (std::size_t at = out.find(var.first); at != std::string::npos;
           at = out.find(var.first, at + var.second.size())) {
        out.replace(at, std::strlen(var.first), var.second);
      }
    }
    return out;
  }

  std::string Oem(const std::string& utf8) {
    const std::string oem = host_.Utf8ToOem(utf8);
    if (host_.OemToUtf8(oem) != utf8) {
      Throw("the text " + Quote(utf8) +
            " has characters outside the OEM code page " +
            std::to_string(reg::OemCodePage()) +
            " (limit it with \"require oem ...\")");
    }
    return oem;
  }

  const std::string& Arg(const ScenarioLine& line, std::size_t i,
                         const char* what) {
    if (i >= line.words.size()) Throw(std::string("missing ") + what);
    expanded_ = Expand(line.words[i].text);
    return expanded_;
  }

  void ArgCount(const ScenarioLine& line, std::size_t min, std::size_t max) {
    if (line.words.size() < min || line.words.size() > max)
      Throw("wrong number of words");
  }

  Side SideArg(const ScenarioLine& line, std::size_t i) {
    const std::string& word = Arg(line, i, "side (left or right)");
    if (word == "left") return Side::Left;
    if (word == "right") return Side::Right;
    Throw("not a side (left or right): " + word);
  }

  int NumberArg(const ScenarioLine& line, std::size_t i, const char* what) {
    long long value = 0;
    if (!ParseNumber(Arg(line, i, what), &value))
      Throw(std::string("not a number: ") + expanded_);
    return static_cast<int>(value);
  }

  far::HANDLE HandleArg(const ScenarioLine& line, std::size_t i) {
    const std::string& word =
        Arg(line, i, "handle (left, right, null, active, #n)");
    if (word == "left" || word == "right") {
      const far::HANDLE handle =
          host_.PanelHandle(word == "left" ? Side::Left : Side::Right);
      if (!handle) Throw("the " + word + " panel is not a plugin panel");
      return handle;
    }
    far::HANDLE handle = nullptr;
    if (!host_.HandleByName(word, &handle)) Throw("unknown handle: " + word);
    return handle;
  }

  // Equal without regard to letter case in the OEM code page.
  bool SameOem(const std::string& a, const std::string& b) const {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [this](char x, char y) {
             return host_.UpperOem(static_cast<unsigned char>(x)) ==
                    host_.UpperOem(static_cast<unsigned char>(y));
           });
  }

  bool OemListed(const std::string& list) const {
    const std::string page = std::to_string(reg::OemCodePage());
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
      if (item == page) return true;
    }
    return false;
  }

  // --- set-up ------------------------------------------------------------
  void Reset();
  // HKCU\<RootKey>, deleted with its tree before the scenario first uses
  // the registry under that RootKey, and after the scenario.
  RegPath PluginsKey() const;
  void ClearRootKey();
  // Keys and values the scenario writes outside that tree are put back as
  // they were after the scenario.
  void RememberOutsideWrite(const RegPath& path, const std::string* valueName);
  void UndoOutsideWrites();
  RegPath RegArg(const ScenarioLine& line, std::size_t i) {
    RegPath path;
    const std::string text =
        Oem(Arg(line, i, "registry key (HKCU\\... or HKLM\\...)"));
    if (!ParseRegPath(text, &path) || path.subKey.empty())
      Throw("not a registry key: " + expanded_);
    return path;
  }
  std::string FixturePath(const ScenarioLine& line, std::size_t i) {
    const std::string path = Arg(line, i, "path below %FIXTURE%");
    const std::string root = fixtureWindows_ + "\\";
    if (path.size() <= root.size() ||
        !SameNoCase(path.substr(0, root.size()), root)) {
      Throw("fixtures are made below %FIXTURE% only: " + path);
    }
    return LocalPath(path);
  }
  void WriteValueLine(const ScenarioLine& line);

  // --- actions and checks --------------------------------------------------
  void EnsureStarted();
  bool Directive(const ScenarioLine& line);  // false: not a set-up directive
  void Action(const ScenarioLine& line);
  void Call(const ScenarioLine& line);
  void Check(const ScenarioLine& line);
  void Compare(const ScenarioLine& line, const std::string& what,
               const std::string& actual);
  std::string ItemsText(Side side);

  void Failure(const ScenarioLine& line, const std::string& message) {
    failures_.push_back("line " + std::to_string(line.number) + ": " + message);
  }
  void CollectHostFailures(const ScenarioLine& line) {
    for (const std::string& failure : SplitLines(host_.TakeFailures()))
      Failure(line, failure);
  }

  const Scenario& scenario_;
  const RunOptions& options_;
  HostCore host_;
  std::unique_ptr<LoadedModule> module_;
  bool started_ = false;
  std::string fixtureLocal_;
  std::string fixtureWindows_;
  bool temporaryFixtures_ = false;
  std::vector<std::pair<std::string, std::pair<bool, std::string>>>
      savedEnvironment_;
  struct SavedValue {
    RegPath key;
    std::string name;
    bool existed = false;
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
  };
  std::set<std::string> clearedRoots_;  // upper-cased
  std::vector<RegPath> usedRoots_;
  std::vector<RegPath> createdKeys_;
  std::vector<SavedValue> savedValues_;
  std::vector<std::string> failures_;
  std::string expanded_;
  std::string lastTranscript_;
  std::vector<std::string> shown_;  // what "show" lines print
};

RegPath Run::PluginsKey() const {
  RegPath path;
  ParseRegPath("HKCU\\" + host_.RootKey(), &path);
  return path;
}

void Run::ClearRootKey() {
  const RegPath root = PluginsKey();
  std::string name = root.subKey;
  for (char& c : name)
    c = static_cast<char>(host_.UpperOem(static_cast<unsigned char>(c)));
  if (!clearedRoots_.insert(name).second) return;
  usedRoots_.push_back(root);
  RegPath missing;
  if (FirstMissingKey(root, &missing) &&
      !IsBelow(missing, root, host_.UpperTable())) {
    createdKeys_.push_back(missing);  // parents the plugin will create
  }
  // A key that cannot be opened (a name the registry refuses) holds nothing
  // to clear, and neither does a registry that cannot be used at all: the
  // scenario then shows how the plugin meets a registry that holds nothing
  // and takes no write.
  DeleteTree(root);
}

void Run::RememberOutsideWrite(const RegPath& path,
                               const std::string* valueName) {
  if (IsBelow(path, PluginsKey(), host_.UpperTable())) return;
  RegPath missing;
  if (FirstMissingKey(path, &missing)) {
    createdKeys_.push_back(missing);
    return;
  }
  if (!valueName) return;
  SavedValue saved;
  saved.key = path;
  saved.name = *valueName;
  saved.existed = ReadValue(path, *valueName, &saved.type, &saved.data);
  savedValues_.push_back(saved);
}

void Run::UndoOutsideWrites() {
  for (auto it = savedValues_.rbegin(); it != savedValues_.rend(); ++it) {
    if (it->existed) {
      WriteValue(it->key, it->name, it->type, it->data);
    } else {
      RemoveValue(it->key, it->name);
    }
  }
  for (auto it = createdKeys_.rbegin(); it != createdKeys_.rend(); ++it)
    DeleteTree(*it);
}

void Run::Reset() {
  std::error_code ec;
  if (options_.fixtureRoot.empty()) {
    fixtureLocal_ = MakeScratchFolder("tavrin-fixtures-");
    if (fixtureLocal_.empty()) Throw("no folder for the fixtures can be made");
    temporaryFixtures_ = true;
  } else {
    fixtureLocal_ = options_.fixtureRoot;
  }
  fs::create_directories(fs::u8path(fixtureLocal_), ec);
  for (fs::directory_iterator it(fs::u8path(fixtureLocal_), ec), end;
       !ec && it != end; it.increment(ec)) {
    std::error_code removeError;
    fs::remove_all(it->path(), removeError);
  }
  while (fixtureLocal_.size() > 1 &&
         (fixtureLocal_.back() == '/' || fixtureLocal_.back() == '\\')) {
    fixtureLocal_.pop_back();
  }
  fixtureWindows_ = WindowsPath(fixtureLocal_);
  const std::string fixtureOem = Oem(fixtureWindows_);
  host_.SetPanelDirectory(Side::Left, fixtureOem);
  host_.SetPanelDirectory(Side::Right, fixtureOem);
  host_.SetActiveSide(Side::Left);
}

void Run::EnsureStarted() {
  if (started_) return;
  started_ = true;
  if (!host_.StartModule()) Throw("the module was refused at start");
}

void Run::WriteValueLine(const ScenarioLine& line) {
  // value <key> <name> <type> <data...>
  if (line.words.size() < 5) Throw("value <key> <name> <type> <data>");
  const RegPath path = RegArg(line, 1);
  const std::string name = Oem(Arg(line, 2, "value name"));
  const std::string type = Arg(line, 3, "type");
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
  const bool hex = code == reg::kRegBinary ||
                   (line.words[4].text == "hex" && !line.words[4].quoted);
  if (hex) {
    for (std::size_t i =
             code == reg::kRegBinary && line.words[4].text != "hex" ? 4 : 5;
         i < line.words.size(); ++i) {
      const std::string& byte = line.words[i].text;
      if (byte.size() != 2 || HexValue(byte[0]) < 0 || HexValue(byte[1]) < 0) {
        Throw("not a hex byte: " + byte);
      }
      data.push_back(static_cast<std::uint8_t>(HexValue(byte[0]) * 16 +
                                               HexValue(byte[1])));
    }
  } else if (code == reg::kRegDword) {
    ArgCount(line, 5, 5);
    long long v = 0;
    if (!ParseNumber(line.words[4].text, &v))
      Throw("not a number: " + line.words[4].text);
    const auto value = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8)
      data.push_back(static_cast<std::uint8_t>(value >> shift));
  } else {
    ArgCount(line, 5, 5);
    const std::string text = Oem(Arg(line, 4, "text"));
    data.assign(text.begin(), text.end());
    data.push_back(0);
  }
  RememberOutsideWrite(path, &name);
  const reg::RegStatus status = WriteValue(path, name, code, data);
  if (status != reg::kRegSuccess)
    Throw("cannot write the value: " + StatusText(status));
}

bool Run::Directive(const ScenarioLine& line) {
  const std::string& what = line.words[0].text;
  if (what == "rootkey") {
    ArgCount(line, 2, 2);
    host_.SetRootKey(Oem(Arg(line, 1, "root key")));
  } else if (what == "language") {
    ArgCount(line, 2, 2);
    host_.SetLanguage(Arg(line, 1, "language"));
  } else if (what == "env") {
    ArgCount(line, 2, 3);
    const std::string name = Arg(line, 1, "variable");
    std::string old;
    const bool had = GetEnvironmentValue(name, &old);
    savedEnvironment_.push_back({name, {had, old}});
    if (line.words.size() == 3) {
      SetEnvironmentValue(name, Arg(line, 2, "value"), false);
    } else {
      SetEnvironmentValue(name, std::string(), true);
    }
  } else if (what == "dir") {
    ArgCount(line, 2, 2);
    std::error_code ec;
    fs::create_directories(fs::u8path(FixturePath(line, 1)), ec);
    if (ec) Throw("cannot make the folder: " + ec.message());
  } else if (what == "file") {
    ArgCount(line, 2, 3);
    const fs::path path = fs::u8path(FixturePath(line, 1));
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream file(path, std::ios::binary);
    if (line.words.size() == 3) file << Arg(line, 2, "content");
    if (!file) Throw("cannot write the file");
  } else if (what == "regkey") {
    ArgCount(line, 2, 2);
    const RegPath path = RegArg(line, 1);
    RememberOutsideWrite(path, nullptr);
    const reg::RegStatus status = CreateKeyPath(path);
    if (status != reg::kRegSuccess)
      Throw("cannot create the key: " + StatusText(status));
  } else if (what == "value") {
    WriteValueLine(line);
  } else if (what == "panel") {
    ArgCount(line, 3, 3);
    const Side side = SideArg(line, 1);
    if (host_.PanelAt(side).IsPlugin()) Throw("the panel shows a plugin panel");
    host_.SetPanelDirectory(side, Oem(Arg(line, 2, "directory")));
  } else if (what == "active") {
    ArgCount(line, 2, 2);
    host_.SetActiveSide(SideArg(line, 1));
  } else if (what == "cmdline") {
    ArgCount(line, 2, 2);
    host_.SetCommandLine(Oem(Arg(line, 1, "text")));
  } else if (what == "history") {
    std::vector<std::string> entries;
    for (std::size_t i = 2; i < line.words.size(); ++i)
      entries.push_back(Oem(Arg(line, i, "entry")));
    host_.SetHistory(Oem(Arg(line, 1, "history name")), entries);
  } else if (what == "cursor") {
    ArgCount(line, 3, 3);
    const Side side = SideArg(line, 1);
    if (!host_.SetCurrentItem(side, Oem(Arg(line, 2, "item name"))))
      Throw("no item " + expanded_);
  } else if (what == "select") {
    const Side side = SideArg(line, 1);
    for (std::size_t i = 2; i < line.words.size(); ++i) {
      if (!host_.SelectItem(side, Oem(Arg(line, i, "item name")), true))
        Throw("no item " + expanded_);
    }
  } else if (what == "show") {
    const std::string title =
        line.text.size() > 5 ? Expand(line.text.substr(5)) : "transcript";
    shown_.push_back("line " + std::to_string(line.number) + ": " + title);
    for (const std::string& text : SplitLines(lastTranscript_))
      shown_.push_back("  " + text);
  } else if (what == "answer") {
    const std::size_t at =
        line.text.find_first_not_of(" \t", line.text.find("answer") + 6);
    host_.Answer(
        Expand(at == std::string::npos ? std::string() : line.text.substr(at)));
    CollectHostFailures(line);
  } else {
    return false;
  }
  return true;
}

void Run::Call(const ScenarioLine& line) {
  const std::string entry = Arg(line, 1, "entry point");
  if (entry == "GetMinFarVersion") {
    host_.CallGetMinFarVersion();
  } else if (entry == "SetStartupInfo") {
    host_.CallSetStartupInfo();
  } else if (entry == "GetPluginInfo") {
    host_.CallGetPluginInfo();
  } else if (entry == "OpenPlugin") {
    ArgCount(line, 3, 4);
    static const char* const names[] = {"DISKMENU", "PLUGINSMENU", "FINDLIST",
                                        "SHORTCUT", "COMMANDLINE", "EDITOR",
                                        "VIEWER"};
    const std::string fromText = Arg(line, 2, "OpenFrom");
    int from = -1;
    for (int i = 0; i < 7; ++i) {
      if (SameNoCase(fromText, names[i])) from = i;
    }
    if (from < 0) from = NumberArg(line, 2, "OpenFrom");
    std::intptr_t item = 0;
    std::string text;
    if (line.words.size() == 4) {
      if (line.words[3].quoted) {
        text = Oem(Arg(line, 3, "item"));
      } else {
        item = NumberArg(line, 3, "item");
      }
    }
    host_.CallOpenPlugin(from, item, text);
  } else if (entry == "ClosePlugin") {
    ArgCount(line, 3, 3);
    host_.CallClosePlugin(HandleArg(line, 2));
  } else if (entry == "SetDirectory" || entry == "MakeDirectory") {
    ArgCount(line, 4, 5);
    const far::HANDLE handle = HandleArg(line, 2);
    const std::string name = Oem(Arg(line, 3, "name"));
    const int opMode =
        line.words.size() == 5 ? NumberArg(line, 4, "OpMode") : 0;
    if (entry == "SetDirectory") {
      host_.CallSetDirectory(handle, name, opMode);
    } else {
      host_.CallMakeDirectory(handle, name, opMode);
    }
  } else if (entry == "PutFiles") {
    ArgCount(line, 4, 5);
    const far::HANDLE handle = HandleArg(line, 2);
    const std::string mode = Arg(line, 3, "copy or move");
    if (mode != "copy" && mode != "move") Throw("copy or move, not " + mode);
    host_.CallPutFiles(
        handle, mode == "move",
        line.words.size() == 5 ? NumberArg(line, 4, "OpMode") : 0);
  } else if (entry == "ProcessKey") {
    ArgCount(line, 4, 4);
    const far::HANDLE handle = HandleArg(line, 2);
    int key = 0;
    if (!ParseBreakKey(Arg(line, 3, "key"), &key))
      Throw("unknown key: " + expanded_);
    host_.CallProcessKey(handle, key & 0xFFFF,
                         static_cast<unsigned>(key) >> 16);
  } else if (entry == "ProcessEvent") {
    ArgCount(line, 4, 5);
    const far::HANDLE handle = HandleArg(line, 2);
    static const char* const events[] = {"CHANGEVIEWMODE", "REDRAW", "IDLE",
                                         "CLOSE",          "BREAK",  "COMMAND"};
    const std::string eventText = Arg(line, 3, "event");
    int event = -1;
    for (int i = 0; i < 6; ++i) {
      if (SameNoCase(eventText, events[i])) event = i;
    }
    if (event < 0) event = NumberArg(line, 3, "event");
    host_.CallProcessEvent(
        handle, event,
        line.words.size() == 5 ? Oem(Arg(line, 4, "parameter")) : "");
  } else if (entry == "Configure") {
    ArgCount(line, 2, 3);
    host_.CallConfigure(line.words.size() == 3 ? NumberArg(line, 2, "item")
                                               : 0);
    host_.CallGetPluginInfo();
  } else {
    Throw("unknown entry point: " + entry);
  }
}

void Run::Action(const ScenarioLine& line) {
  const std::string& what = line.words[0].text;
  if (what == "start") {
    ArgCount(line, 1, 1);
    if (started_) Throw("the module has already started");
    started_ = true;
    if (!host_.StartModule()) Throw("the module was refused at start");
  } else {
    EnsureStarted();
    host_.TakeTranscript();
    if (what == "type" || what == "command") {
      ArgCount(line, 2, 2);
      for (char c : Oem(Arg(line, 1, "text"))) {
        host_.PressKey(static_cast<unsigned char>(c));
      }
      if (what == "command") host_.PressKey(far::KEY_ENTER);
    } else if (what == "key") {
      if (line.words.size() < 2) Throw("key <name>...");
      for (std::size_t i = 1; i < line.words.size(); ++i) {
        far::DWORD key = 0;
        if (!ParseFarKey(Arg(line, i, "key"), &key))
          Throw("unknown key: " + expanded_);
        host_.PressKey(key);
      }
    } else if (what == "call") {
      Call(line);
    } else if (what == "refresh") {
      ArgCount(line, 2, 2);
      host_.RefreshPanel(SideArg(line, 1), true);
    } else if (what == "idle") {
      ArgCount(line, 1, 1);
      for (Side side : {Side::Left, Side::Right}) {
        if (host_.PanelHandle(side))
          host_.CallProcessEvent(host_.PanelHandle(side), far::FE_IDLE, "");
      }
    } else {
      Throw("unknown directive: " + what);
    }
  }
  host_.PlayPostedKeys();
  for (const std::string& left : host_.PendingAnswers()) {
    Failure(line, "answer left over (the host was not asked): " + left);
  }
  host_.ClearAnswers();
  const std::string transcript = host_.TakeTranscript();
  lastTranscript_ = transcript;
  CollectHostFailures(line);
  if (!line.expected.empty() || line.expectNothing)
    Compare(line, "transcript", transcript);
}

std::string Run::ItemsText(Side side) {
  const Panel& panel = host_.PanelAt(side);
  std::string text;
  for (std::size_t i = 0; i < panel.items.size(); ++i) {
    const far::PluginPanelItem& item = panel.items[i];
    std::string line = Quote(host_.OemToUtf8(std::string(
        item.FindData.cFileName, strnlen(item.FindData.cFileName, far::NM))));
    if (item.FindData.dwFileAttributes & far::attr::Directory)
      line += " folder";
    if (item.Description)
      line += " description=" + Quote(host_.OemToUtf8(item.Description));
    for (int c = 0; c < item.CustomColumnNumber && item.CustomColumnData; ++c) {
      line += " C" + std::to_string(c) + "=" +
              Quote(host_.OemToUtf8(
                  item.CustomColumnData[c] ? item.CustomColumnData[c] : ""));
    }
    if (panel.selected[i]) line += " selected";
    if (static_cast<int>(i) == panel.currentItem) line += " current";
    text += line + "\n";
  }
  return text;
}

void Run::Compare(const ScenarioLine& line, const std::string& what,
                  const std::string& actual) {
  std::vector<std::string> expected;
  for (const std::string& e : line.expected) expected.push_back(Expand(e));
  const std::vector<std::string> got = SplitLines(actual);
  if (expected != got) {
    Failure(line,
            what + " differs (- expected, + actual):\n" + Diff(expected, got));
  }
}

void Run::Check(const ScenarioLine& line) {
  const std::string what = Arg(line, 1, "what to check");
  if (what == "panel") {
    ArgCount(line, 4, 5);
    const Side side = SideArg(line, 2);
    const Panel& panel = host_.PanelAt(side);
    const std::string want = Arg(line, 3, "directory or plugin");
    if (want == "plugin" && !line.words[3].quoted) {
      if (!panel.IsPlugin()) {
        Failure(line, "the panel shows the folder " +
                          host_.OemToUtf8(panel.directory) +
                          ", not a plugin panel");
      } else if (line.words.size() == 5 &&
                 host_.OemToUtf8(panel.pluginCurDir) !=
                     Arg(line, 4, "CurDir")) {
        Failure(line, "the plugin panel's CurDir is " +
                          Quote(host_.OemToUtf8(panel.pluginCurDir)) +
                          ", not " + Quote(expanded_));
      }
      return;
    }
    ArgCount(line, 4, 4);
    if (panel.IsPlugin()) {
      Failure(line, "the panel is a plugin panel (CurDir " +
                        Quote(host_.OemToUtf8(panel.pluginCurDir)) +
                        "), not the folder " + want);
    } else if (!SameOem(panel.directory, Oem(want))) {
      Failure(line, "the panel shows " +
                        Quote(host_.OemToUtf8(panel.directory)) + ", not " +
                        Quote(want));
    }
  } else if (what == "active") {
    ArgCount(line, 3, 3);
    const Side side = SideArg(line, 2);
    if (host_.ActiveSide() != side) Failure(line, "the other panel is active");
  } else if (what == "cmdline") {
    ArgCount(line, 3, 3);
    const std::string got = host_.OemToUtf8(host_.CommandLine());
    if (got != Arg(line, 2, "text")) {
      Failure(line, "the command line holds " + Quote(got) + ", not " +
                        Quote(expanded_));
    }
  } else if (what == "items") {
    ArgCount(line, 3, 3);
    Compare(line, "panel items", ItemsText(SideArg(line, 2)));
  } else if (what == "history") {
    ArgCount(line, 3, 3);
    std::string text;
    for (const std::string& entry :
         host_.History(Oem(Arg(line, 2, "history name")))) {
      text += Quote(host_.OemToUtf8(entry)) + "\n";
    }
    Compare(line, "history", text);
  } else if (what == "registry") {
    ArgCount(line, 3, 4);
    const RegPath path = RegArg(line, 2);
    std::string dump;
    const bool exists = DumpTree(path, host_, &dump);
    const char* why = reg::RegistryOpenError();
    if (why && *why) Failure(line, why);
    if (line.words.size() == 4) {
      if (Arg(line, 3, "missing") != "missing")
        Throw("check registry <key> [missing]");
      if (exists) Failure(line, "the key exists:\n" + dump);
      return;
    }
    if (!exists) {
      Failure(line, "the key " + Arg(line, 2, "key") + " does not exist");
      return;
    }
    Compare(line, "registry tree", dump);
  } else {
    Throw("unknown check: " + what);
  }
}

Outcome Run::Play(std::ostream& out) {
  const std::string title = scenario_.file + ": " + scenario_.name;
  for (const ScenarioLine& line : scenario_.lines) {
    if (line.words[0].text == "require") {
      if (line.words.size() != 3 || line.words[1].text != "oem") {
        out << "FAIL " << title << "\n    line " << line.number
            << ": require oem <pages>\n";
        return Outcome::Failed;
      }
      if (!OemListed(line.words[2].text)) {
        out << "SKIP " << title << " (needs OEM code page "
            << line.words[2].text << "; this run has " << reg::OemCodePage()
            << ")\n";
        return Outcome::Skipped;
      }
    }
  }
  std::string error;
  module_ = LoadedModule::Load(options_.modulePath, &error);
  if (!module_) {
    out << "FAIL " << title << "\n    " << error << "\n";
    return Outcome::Failed;
  }
  std::error_code ec;
  const fs::path full = fs::absolute(fs::u8path(options_.modulePath), ec);
  host_.SetModulePath(ec ? options_.modulePath : full.u8string());
  host_.AttachModule(module_->EntryPoints());
  std::size_t skippedBlocks = 0;
  int depth = 0;      // nesting of "when" blocks
  int skipDepth = 0;  // the depth at which lines are skipped (0: none)
  try {
    Reset();
    for (const ScenarioLine& line : scenario_.lines) {
      const std::string& what = line.words[0].text;
      if (what == "when") {
        ++depth;
        if (skipDepth == 0 &&
            (line.words.size() != 3 || line.words[1].text != "oem" ||
             !OemListed(line.words[2].text))) {
          if (line.words.size() != 3 || line.words[1].text != "oem")
            Throw("when oem <pages>");
          skipDepth = depth;
          ++skippedBlocks;
        }
        continue;
      }
      if (what == "end") {
        if (depth == 0) Throw("end without when");
        if (skipDepth == depth) skipDepth = 0;
        --depth;
        continue;
      }
      if (skipDepth) continue;
      try {
        if (what == "require") continue;
        if (what != "rootkey") ClearRootKey();
        if (what == "check") {
          Check(line);
        } else if (!Directive(line)) {
          Action(line);
        } else if (!line.expected.empty()) {
          Throw("expected output follows a set-up line");
        }
      } catch (const ScenarioError& e) {
        CollectHostFailures(line);
        Failure(line, e.message);
        break;
      }
    }
  } catch (const ScenarioError& e) {
    failures_.push_back(e.message);
  }
  // The host's exit: open plugin panels are closed as the module is
  // unloaded, the environment restored.
  host_.DetachModule();
  module_.reset();
  UndoOutsideWrites();
  for (const RegPath& root : usedRoots_) DeleteTree(root);
  for (auto it = savedEnvironment_.rbegin(); it != savedEnvironment_.rend();
       ++it) {
    SetEnvironmentValue(it->first, it->second.second, !it->second.first);
  }
  if (temporaryFixtures_) fs::remove_all(fs::u8path(fixtureLocal_), ec);
  if (!failures_.empty()) {
    out << "FAIL " << title << "\n";
    for (const std::string& text : shown_) out << "    " << text << "\n";
    for (const std::string& failure : failures_) {
      for (const std::string& text : SplitLines(failure))
        out << "    " << text << "\n";
    }
    return Outcome::Failed;
  }
  out << "PASS " << title;
  if (skippedBlocks) {
    out << " (" << skippedBlocks << " block(s) skipped: not for OEM code page "
        << reg::OemCodePage() << ")";
  }
  out << "\n";
  for (const std::string& text : shown_) out << "    " << text << "\n";
  return Outcome::Passed;
}

}  // namespace

Outcome RunScenario(const Scenario& scenario, const RunOptions& options,
                    std::ostream& out) {
  Run run(scenario, options);
  return run.Play(out);
}

}  // namespace standin
