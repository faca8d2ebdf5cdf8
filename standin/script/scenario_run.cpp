/*
 * Carries the state of one scenario from loading the module to putting everything back. LoadModule
 * has to come before the start, Reset sets the fixture paths that Expand and FixturePath rely on,
 * and Finish unloads the module before it undoes registry, environment and temporary files. The
 * readers of single words go through Arg, which expands variables, and end the scenario by
 * throwing ScenarioError. Differences found by Compare are only gathered in failures_, so the
 * line's player goes on after them.
 */
#include "script/scenario_run.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/platform_hooks.h"
#include "core/start_record.h"
#include "platform/code_page.h"
#include "script/line_diff.h"
#include "script/scenario_error.h"

namespace standin {

namespace fs = std::filesystem;

namespace {

// Both separators count: "C:\x\m.dll" gives "C:\x", and a bare "m.dll" gives ".", the current
// folder.
std::string ModuleFolder(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

// The casts matter: std::tolower is undefined for negative values, which bytes from 0x80 up have
// where char is signed.
bool SameNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Only a reference to options is kept, so they must outlive the run. The class declares host_
// before registry_, which is built from it; swapping the two members would hand over a host not
// yet constructed.
ScenarioRun::ScenarioRun(const RunOptions& options)
    : options_(options),
      host_(ModuleFolder(options.modulePath)),
      registry_(host_) {
  // Nothing the module starts may start for real.
  StartRecord::Process();
}

// --- The course of the run ------------------------------------------------

bool ScenarioRun::LoadModule(std::string* error) {
  module_ = LoadedModule::Load(options_.modulePath, error);
  if (!module_) return false;
  std::error_code ec;
  const fs::path full = fs::absolute(fs::u8path(options_.modulePath), ec);
  // If the path cannot be made absolute, the host gets it as it was given.
  host_.SetModulePath(ec ? options_.modulePath : full.u8string());
  host_.AttachModule(module_->EntryPoints());
  return true;
}

// Everything inside a folder named by fixtureRoot is deleted here, so it must hold nothing worth
// keeping. Entries that cannot be removed stay behind without an error. Only a folder made here is
// marked temporary and removed by Finish.
void ScenarioRun::Reset() {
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
  // Paths are built as root, backslash, name, so separators at the end are cut: "/tmp/fx/" becomes
  // "/tmp/fx". A lone "/" stays.
  while (fixtureLocal_.size() > 1 &&
         (fixtureLocal_.back() == '/' || fixtureLocal_.back() == '\\')) {
    fixtureLocal_.pop_back();
  }
  fixtureWindows_ = WindowsPath(fixtureLocal_);
  const std::string fixtureOem = Oem(fixtureWindows_);
  host_.SetPanelDirectory(Side::Left, fixtureOem);
  host_.SetPanelDirectory(Side::Right, fixtureOem);
  host_.SetActiveSide(Side::Left);
  StartRecord::Process().Clear();
}

void ScenarioRun::Start() {
  if (started_) Throw("the module has already started");
  EnsureStarted();
}

void ScenarioRun::EnsureStarted() {
  if (started_) return;
  // Set before the call, so a module that refused its start is not started a second time by a
  // later line.
  started_ = true;
  if (!host_.StartModule()) Throw("the module was refused at start");
}

void ScenarioRun::Finish() {
  // Open plugin panels are closed as the module is unloaded.
  host_.DetachModule();
  // Unloading comes before the restore, so that what the module writes to the registry while it
  // closes is written before the old state is put back.
  module_.reset();
  registry_.Restore(options_.keepPluginTree);
  // Newest first, as a variable may be set more than once. If it was 1 and the scenario set 2 and
  // then 3, the saved values are 1 and 2; going backwards writes 2, then 1.
  for (auto it = savedEnvironment_.rbegin(); it != savedEnvironment_.rend();
       ++it) {
    SetEnvironmentValue(it->first, it->second.second, !it->second.first);
  }
  host_.ReturnToStartFolder();
  std::error_code ec;
  if (temporaryFixtures_) fs::remove_all(fs::u8path(fixtureLocal_), ec);
}

// --- Words of a line ------------------------------------------------------

std::string ScenarioRun::Expand(const std::string& text) const {
  std::string out = text;
  const std::pair<const char*, std::string> vars[] = {
      {"%FIXTURE%", fixtureWindows_},
      {"%FIXTURE_LOCAL%", fixtureLocal_},
      {"%ROOTKEY%", host_.RootKey()},
      {"%PLUGINKEY%", "HKCU\\" + host_.RootKey() + "\\Tavrin"}};
  // The names are replaced in table order, so text brought in by one is still searched for those
  // after it. Its own name is not looked for again inside the value, since the search goes on
  // behind it, which keeps the loop finite. The closing percent sign keeps %FIXTURE% from matching
  // in %FIXTURE_LOCAL%.
  for (const auto& var : vars) {
    for (std::size_t at = out.find(var.first); at != std::string::npos;
         at = out.find(var.first, at + var.second.size())) {
      out.replace(at, std::strlen(var.first), var.second);
    }
  }
  return out;
}

std::string ScenarioRun::Oem(const std::string& utf8) const {
  const std::string oem = host_.Utf8ToOem(utf8);
  // Converting back shows a loss that the conversion itself does not report here: a character
  // replaced by a substitute comes back as the substitute and differs from the original.
  if (host_.OemToUtf8(oem) != utf8) {
    Throw("the text " + Quote(utf8) +
          " has characters outside the OEM code page " +
          std::to_string(tavrin::platform::OemCodePage()) +
          " (limit it with \"require oem ...\")");
  }
  return oem;
}

// Word 0 is the directive itself, so a line's first argument has index 1.
std::string ScenarioRun::Arg(const ScenarioLine& line, std::size_t i,
                             const char* what) const {
  if (i >= line.words.size()) Throw(std::string("missing ") + what);
  return Expand(line.words[i].text);
}

void ScenarioRun::ArgCount(const ScenarioLine& line, std::size_t min,
                           std::size_t max) const {
  if (line.words.size() < min || line.words.size() > max)
    Throw("wrong number of words");
}

Side ScenarioRun::SideArg(const ScenarioLine& line, std::size_t i) const {
  const std::string word = Arg(line, i, "side (left or right)");
  if (word == "left") return Side::Left;
  if (word == "right") return Side::Right;
  Throw("not a side (left or right): " + word);
}

int ScenarioRun::NumberArg(const ScenarioLine& line, std::size_t i,
                           const char* what) const {
  const std::string word = Arg(line, i, what);
  long long value = 0;
  if (!ParseNumber(word, &value)) Throw("not a number: " + word);
  return static_cast<int>(value);
}

far::HANDLE ScenarioRun::HandleArg(const ScenarioLine& line,
                                   std::size_t i) const {
  const std::string word =
      Arg(line, i, "handle (left, right, null, active, #n)");
  if (word == "left" || word == "right") {
    const far::HANDLE handle =
        host_.PanelHandle(word == "left" ? Side::Left : Side::Right);
    if (!handle) Throw("the " + word + " panel is not a plugin panel");
    return handle;
  }
  far::HANDLE handle = nullptr;
  // Success is told by the return value and not by the handle, as "null" is one of the words a
  // line may use.
  if (!host_.HandleByName(word, &handle)) Throw("unknown handle: " + word);
  return handle;
}

RegPath ScenarioRun::RegArg(const ScenarioLine& line, std::size_t i) const {
  const std::string key = Arg(line, i, "registry key (HKCU\\... or HKLM\\...)");
  RegPath path;
  // A bare root such as HKCU is refused too, because its subkey is empty.
  if (!ParseRegPath(Oem(key), &path) || path.subKey.empty())
    Throw("not a registry key: " + key);
  return path;
}

std::string ScenarioRun::FixturePath(const ScenarioLine& line,
                                     std::size_t i) const {
  const std::string path = Arg(line, i, "path below %FIXTURE%");
  const std::string root = fixtureWindows_ + "\\";
  // The fixture folder itself is refused, as something must follow the backslash. The prefix is
  // compared without regard to case, as Windows paths are.
  if (path.size() <= root.size() ||
      !SameNoCase(path.substr(0, root.size()), root)) {
    Throw("fixtures are made below %FIXTURE% only: " + path);
  }
  return LocalPath(path);
}

bool ScenarioRun::SameOem(const std::string& a, const std::string& b) const {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [this](char x, char y) {
           return host_.UpperOem(static_cast<unsigned char>(x)) ==
                  host_.UpperOem(static_cast<unsigned char>(y));
         });
}

// Saves the present value on every call, even for a variable saved before; Finish depends on this
// order.
void ScenarioRun::SetEnvironment(const std::string& name,
                                 const std::string& value, bool remove) {
  std::string old;
  const bool had = GetEnvironmentValue(name, &old);
  savedEnvironment_.push_back({name, {had, old}});
  SetEnvironmentValue(name, value, remove);
}

// --- Results --------------------------------------------------------------

void ScenarioRun::Failure(const ScenarioLine& line,
                          const std::string& message) {
  Failure("line " + std::to_string(line.number) + ": " + message);
}

void ScenarioRun::Failure(const std::string& message) {
  failures_.push_back(message);
}

void ScenarioRun::CollectHostFailures(const ScenarioLine& line) {
  for (const std::string& failure : SplitLines(host_.TakeFailures()))
    Failure(line, failure);
}

// Both sides must match line for line. Without expected lines the actual text must have no lines
// either.
void ScenarioRun::Compare(const ScenarioLine& line, const std::string& what,
                          const std::string& actual) {
  std::vector<std::string> expected;
  for (const std::string& e : line.expected) expected.push_back(Expand(e));
  const std::vector<std::string> got = SplitLines(actual);
  if (expected != got) {
    Failure(line,
            what + " differs (- expected, + actual):\n" + Diff(expected, got));
  }
}

void ScenarioRun::SetLastTranscript(const std::string& transcript) {
  lastTranscript_ = transcript;
}

void ScenarioRun::ShowLastTranscript(const ScenarioLine& line,
                                     const std::string& title) {
  shown_.push_back("line " + std::to_string(line.number) + ": " + title);
  for (const std::string& text : SplitLines(lastTranscript_))
    shown_.push_back("  " + text);
}

void ScenarioRun::Show(const ScenarioLine& line, const std::string& title,
                       const std::vector<std::string>& lines) {
  shown_.push_back("line " + std::to_string(line.number) + ": " + title);
  for (const std::string& text : lines) shown_.push_back("  " + text);
  if (!options_.showCalls) return;
  shown_.push_back("  calls:");
  for (const std::string& text : SplitLines(lastTranscript_))
    shown_.push_back("    " + text);
}

void ScenarioRun::SetLastDrawn(std::vector<HostCore::DrawnModal> drawn) {
  // Faults add up over several actions while lastDrawn_ holds only the latest one, so they are
  // copied out before drawn is moved away.
  for (const HostCore::DrawnModal& modal : drawn)
    layoutFaults_.insert(layoutFaults_.end(), modal.faults.begin(),
                         modal.faults.end());
  lastDrawn_ = std::move(drawn);
}

std::vector<std::string> ScenarioRun::TakeLayoutFaults() {
  std::vector<std::string> faults;
  // The swap leaves the list empty, so the next "check layout" reports only faults found since
  // this one.
  faults.swap(layoutFaults_);
  return faults;
}

}  // namespace standin
