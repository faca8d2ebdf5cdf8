// HostCore and the host's start, set-up, results and answers; the services
// as the plugin calls them, routed to the current host.
#include "core/host_impl.h"

namespace standin {

using namespace internal;

namespace {

// The service functions get no host pointer, so they find their host here. It is null only while
// no host exists.
HostCore::Impl* g_current = nullptr;
// The living hosts in order of creation, from which the destructor picks a successor for
// g_current.
std::vector<HostCore::Impl*> g_live;

}  // namespace

// Builds the start-up structure handed to the plugin and makes this host the current one. The
// structure holds pointers into members of this object, so it must not outlive the host.
HostCore::Impl::Impl(const std::string& pluginDir)
    : text_(tavrin::platform::OemCodePage()),
      rootKey_("Software\\Far\\Plugins") {
  // Follows the style of the given folder: one with a backslash gets a backslash, any other a
  // slash. A separator that already ends the path is not doubled.
  const char separator = pluginDir.find('\\') != std::string::npos ? '\\' : '/';
  std::string path = pluginDir;
  if (!path.empty() && path.back() != separator) path += separator;
  SetModulePath(path + DefaultModuleFileName());
  // Zeroed first, so the fields and function pointers not set below are null; StructSize states
  // which size of structure the plugin was given.
  std::memset(&fsf_, 0, sizeof fsf_);
  fsf_.StructSize = sizeof fsf_;
  std::memset(&info_, 0, sizeof info_);
  info_.StructSize = sizeof info_;
  info_.ModuleNumber = kModuleNumber;
  info_.RootKey = rootKey_.c_str();
  info_.Menu = &MenuService;
  info_.Dialog = &DialogService;
  info_.Message = &MessageService;
  info_.GetMsg = &GetMsgService;
  info_.Control = &ControlService;
  info_.CmpName = &CmpNameService;
  info_.FSF = &fsf_;
  info_.AdvControl = &AdvControlService;
  CopyModuleName();
  for (Panel& panel : panels_) panel.directory = "C:\\";
  g_live.push_back(this);
  // The newest host takes over the services; MakeCurrent gives them back to an older one.
  g_current = this;
}

HostCore::Impl::~Impl() {
  // Closed while this host is still in the list, so a service called during the closing still
  // finds a current host.
  CloseEveryPluginPanel();
  ReturnToStartFolder();
  g_live.erase(std::remove(g_live.begin(), g_live.end(), this), g_live.end());
  // Only the loss of the current host changes the routing: the most recently created survivor
  // takes over, or none if the list is empty.
  if (g_current == this) g_current = g_live.empty() ? nullptr : g_live.back();
}

void HostCore::Impl::SetModulePath(const std::string& path) {
  modulePath_ = path;
  // Either kind of slash ends the folder: "C:\Far\a.dll" gives "C:\Far", and a bare file name
  // gives ".".
  const std::size_t slash = path.find_last_of("\\/");
  moduleFolder_ =
      slash == std::string::npos ? std::string(".") : path.substr(0, slash);
  // The language belongs to the module's folder, so a new path marks it as not loaded, as
  // SetLanguage does.
  languageLoaded_ = false;
  CopyModuleName();
}

void HostCore::Impl::CopyModuleName() {
  // Zeroing the field and copying at most its size less one keeps it terminated; a longer path is
  // cut short.
  std::memset(info_.ModuleName, 0, sizeof info_.ModuleName);
  std::strncpy(info_.ModuleName, modulePath_.c_str(),
               sizeof info_.ModuleName - 1);
}

void HostCore::Impl::SetRootKey(const std::string& rootKey) {
  rootKey_ = rootKey;
  // The assignment may move the string's buffer, so the plugin's pointer has to be taken again.
  info_.RootKey = rootKey_.c_str();
}

// Gives handles names that do not depend on their addresses: the first one asked about becomes
// "#1", the next "#2", and a known handle keeps its number. The invalid and null handles have
// fixed names and use up no number.
std::string HostCore::Impl::HandleName(far::HANDLE handle) {
  if (handle == far::InvalidHandle()) return "active";
  if (!handle) return "null";
  auto found = handles_.find(handle);
  if (found == handles_.end()) {
    found =
        handles_.emplace(handle, static_cast<int>(handles_.size()) + 1).first;
  }
  return "#" + std::to_string(found->second);
}

// The reverse of HandleName. It finds only numbered handles that HandleName has already met; for
// an unknown name it returns false and leaves *handle as it was.
bool HostCore::Impl::HandleByName(const std::string& name,
                                  far::HANDLE* handle) const {
  if (name == "active") {
    *handle = far::InvalidHandle();
    return true;
  }
  if (name == "null") {
    *handle = nullptr;
    return true;
  }
  for (const auto& entry : handles_) {
    if ("#" + std::to_string(entry.second) == name) {
      *handle = entry.first;
      return true;
    }
  }
  return false;
}

// Splits the text into words and passes them on with the text as their source. A text that cannot
// be split is recorded as a failure and nothing is queued.
bool HostCore::Impl::Answer(const std::string& text) {
  std::vector<Word> words;
  std::string error;
  if (!SplitWords(text, &words, &error)) {
    Fail("bad answer \"" + text + "\": " + error);
    return false;
  }
  return Answer(words, text);
}

bool HostCore::Impl::Answer(const std::vector<Word>& words,
                            const std::string& source) {
  QueuedAnswer answer;
  std::string error;
  if (!ParseAnswerWords(words, source, &answer, &error)) {
    Fail("bad answer \"" + source + "\": " + error);
    return false;
  }
  // Queued only after it was parsed in full, so the queue holds no half-read answer. Answers are
  // used in the order they were given.
  answers_.push_back(answer);
  return true;
}

// The next answer if it is of that kind; otherwise a failure naming the
// call that found none.
bool HostCore::Impl::NextAnswer(QueuedAnswer::Kind kind,
                                const std::string& call, QueuedAnswer* out) {
  if (answers_.empty()) {
    Fail("unanswered " + call + ": no answer was queued");
    return false;
  }
  // An answer of another kind stays at the front: a message answer met by a menu call fails that
  // call and still waits for the next message.
  if (answers_.front().kind != kind) {
    Fail("unexpected " + call + ": the next answer is \"" +
         answers_.front().source + "\"");
    return false;
  }
  *out = answers_.front();
  answers_.pop_front();
  return true;
}

HostCore::Impl* HostCore::Impl::Current() { return g_current; }

// The services are static because the plugin holds them as plain function pointers; each one
// forwards to the current host. With no host, this one returns an empty text rather than null.
const char* FARAPI HostCore::Impl::GetMsgService(std::intptr_t number, int id) {
  Impl* host = Current();
  return host ? host->GetMsg(number, id) : "";
}

int FARAPI HostCore::Impl::MessageService(std::intptr_t number,
                                          far::DWORD flags, const char* help,
                                          const char* const* items,
                                          int itemsNumber, int buttons) {
  Impl* host = Current();
  return host ? host->Message(number, flags, help, items, itemsNumber, buttons)
              : -1;
}

int FARAPI HostCore::Impl::MenuService(std::intptr_t number, int x, int y,
                                       int maxHeight, far::DWORD flags,
                                       const char* title, const char* bottom,
                                       const char* help, const int* breakKeys,
                                       int* breakCode,
                                       const far::FarMenuItem* items,
                                       int count) {
  Impl* host = Current();
  // Without a host the result is -1, which is no valid row index.
  return host ? host->Menu(number, x, y, maxHeight, flags, title, bottom, help,
                           breakKeys, breakCode, items, count)
              : -1;
}

int FARAPI HostCore::Impl::DialogService(std::intptr_t number, int x1, int y1,
                                         int x2, int y2, const char* help,
                                         far::FarDialogItem* items, int count) {
  Impl* host = Current();
  return host ? host->Dialog(number, x1, y1, x2, y2, help, items, count) : -1;
}

int FARAPI HostCore::Impl::ControlService(far::HANDLE handle, int command,
                                          void* param) {
  Impl* host = Current();
  return host ? host->Control(handle, command, param) : 0;
}

int FARAPI HostCore::Impl::CmpNameService(const char* pattern, const char* name,
                                          int skipPath) {
  Impl* host = Current();
  return host ? host->CmpName(pattern, name, skipPath) : 0;
}

std::intptr_t FARAPI HostCore::Impl::AdvControlService(std::intptr_t number,
                                                       int command,
                                                       void* param) {
  Impl* host = Current();
  return host ? host->AdvControl(number, command, param) : 0;
}

// --- HostCore --------------------------------------------------------------

HostCore::HostCore(const std::string& pluginDir)
    : impl_(std::make_unique<Impl>(pluginDir)) {}
// Defined here, where Impl is complete, because std::unique_ptr needs the full type to delete it.
HostCore::~HostCore() = default;

// Refers to the host's own structure, so later changes of the module path or root key show through
// it.
const far::PluginStartupInfo& HostCore::StartupInfo() const {
  return impl_->info_;
}
void HostCore::MakeCurrent() { g_current = impl_.get(); }

void HostCore::SetModulePath(const std::string& path) {
  impl_->SetModulePath(path);
}
void HostCore::SetRootKey(const std::string& rootKey) {
  impl_->SetRootKey(rootKey);
}
const std::string& HostCore::RootKey() const { return impl_->rootKey_; }
void HostCore::SetLanguage(const std::string& language) {
  impl_->language_ = language;
  impl_->languageLoaded_ = false;
}
// Keeps a copy of the entry points. Until hasModule_ is set, ExecuteCommandLine records a line as
// executed even when its prefix matches.
void HostCore::AttachModule(const ModuleEntryPoints& module) {
  impl_->module_ = module;
  impl_->hasModule_ = true;
}
void HostCore::Impl::ReturnToStartFolder() {
  // An empty startDirectory_ means there is no folder to return to. The value is kept, so a call
  // here and the later one from the destructor both work.
  if (!startDirectory_.empty()) {
    tavrin::platform::SetWorkingDirectory(startDirectory_);
  }
}
void HostCore::ReturnToStartFolder() { impl_->ReturnToStartFolder(); }
void HostCore::DetachModule() {
  // The panels go first, while the module's entry points are still set for the calls that closing
  // may need.
  impl_->CloseEveryPluginPanel();
  impl_->module_ = ModuleEntryPoints();
  impl_->hasModule_ = false;
}
void HostCore::SetPrefixes(const std::string& colonSeparated) {
  impl_->SetPrefixes(colonSeparated);
}
const std::vector<std::string>& HostCore::Prefixes() const {
  return impl_->prefixes_;
}
void HostCore::SetPanelDirectory(Side side, const std::string& directory) {
  impl_->SetFilePanel(side, directory);
}
void HostCore::SetActiveSide(Side side) { impl_->SetActiveSide(side); }
void HostCore::SetHistory(const std::string& name,
                          const std::vector<std::string>& entries) {
  // Replaces the whole list of that name instead of adding to it.
  impl_->histories_[name] = entries;
}
const std::vector<std::string>& HostCore::History(
    const std::string& name) const {
  // An unknown name gets an empty list here, so the returned reference is valid for any name. This
  // compiles in a const method because const does not reach through impl_.
  return impl_->histories_[name];
}

bool HostCore::Answer(const std::string& answer) {
  return impl_->Answer(answer);
}
bool HostCore::Answer(const std::vector<Word>& words,
                      const std::string& source) {
  return impl_->Answer(words, source);
}
// Lists the unused answers as they were written, next one first, and leaves them in the queue.
std::vector<std::string> HostCore::PendingAnswers() const {
  std::vector<std::string> pending;
  for (const QueuedAnswer& answer : impl_->answers_)
    pending.push_back(answer.source);
  return pending;
}
void HostCore::ClearAnswers() { impl_->answers_.clear(); }

std::string HostCore::TakeTranscript() {
  std::string text;
  // The swap leaves the host's transcript empty, so each call returns only what was recorded since
  // the last one.
  text.swap(impl_->transcript_);
  return text;
}
// Returns one failure per line, each ended by a line break, and forgets them: HasFailures is false
// until the next Fail.
std::string HostCore::TakeFailures() {
  std::string text;
  for (const std::string& failure : impl_->failures_) text += failure + "\n";
  impl_->failures_.clear();
  return text;
}
bool HostCore::HasFailures() const { return !impl_->failures_.empty(); }
void HostCore::Fail(const std::string& utf8Message) {
  impl_->Fail(utf8Message);
}
void HostCore::Record(const std::string& utf8Line) { impl_->Record(utf8Line); }

Side HostCore::ActiveSide() const { return impl_->active_; }
const Panel& HostCore::PanelAt(Side side) const {
  return impl_->panels_[impl_->SideIndex(side)];
}
const std::string& HostCore::CommandLine() const { return impl_->commandLine_; }
// Replaces the text without running it; a plain Enter through PressKey runs it.
void HostCore::SetCommandLine(const std::string& oemText) {
  impl_->commandLine_ = oemText;
}

void HostCore::PressKey(far::DWORD farKey) { impl_->PressKey(farKey); }
void HostCore::PlayPostedKeys() { impl_->PlayPostedKeys(); }
// Counts the keys still waiting; PlayPostedKeys returns only once this is 0.
std::size_t HostCore::PostedKeyCount() const {
  return impl_->postedKeys_.size();
}

void HostCore::OpenPluginPanel(far::HANDLE handle) {
  impl_->OpenPluginPanel(handle);
}
void HostCore::ClosePluginPanel(Side side, const std::string& directory) {
  impl_->ClosePluginPanel(side, directory);
}
void HostCore::RefreshPanel(Side side, bool keepSelection) {
  impl_->RefreshPanel(side, keepSelection);
}
// Moves the cursor to the first item whose name matches exactly, case included. If there is none,
// it returns false and the cursor stays.
bool HostCore::SetCurrentItem(Side side, const std::string& name) {
  Panel& panel = impl_->At(side);
  for (std::size_t i = 0; i < panel.items.size(); ++i) {
    if (ItemName(panel.items[i]) == name) {
      panel.currentItem = static_cast<int>(i);
      return true;
    }
  }
  return false;
}
bool HostCore::SelectItem(Side side, const std::string& name, bool selected) {
  Panel& panel = impl_->At(side);
  for (std::size_t i = 0; i < panel.items.size(); ++i) {
    if (ItemName(panel.items[i]) == name) {
      // The selected flags run parallel to items, so the item's index also finds its flag. The
      // cursor does not move.
      panel.selected[i] = selected;
      return true;
    }
  }
  return false;
}

bool HostCore::StartModule() { return impl_->StartModule(); }
int HostCore::CallGetMinFarVersion() { return impl_->CallGetMinFarVersion(); }
void HostCore::CallSetStartupInfo() { impl_->CallSetStartupInfo(); }
void HostCore::CallGetPluginInfo() { impl_->CallGetPluginInfo(); }
far::HANDLE HostCore::CallOpenPlugin(int openFrom, std::intptr_t item,
                                     const std::string& itemText) {
  return impl_->CallOpenPlugin(openFrom, item, itemText);
}
void HostCore::CallClosePlugin(far::HANDLE handle) {
  impl_->CallClosePlugin(handle);
}
int HostCore::CallSetDirectory(far::HANDLE handle, const std::string& oemDir,
                               int opMode) {
  return impl_->CallSetDirectory(handle, oemDir, opMode);
}
int HostCore::CallMakeDirectory(far::HANDLE handle, const std::string& oemName,
                                int opMode) {
  return impl_->CallMakeDirectory(handle, oemName, opMode);
}
int HostCore::CallPutFiles(far::HANDLE handle, bool move, int opMode) {
  return impl_->CallPutFiles(handle, move, opMode);
}
int HostCore::CallProcessKey(far::HANDLE handle, int key,
                             unsigned controlState) {
  return impl_->CallProcessKey(handle, key, controlState);
}
int HostCore::CallProcessEvent(far::HANDLE handle, int event,
                               const std::string& oemParam) {
  return impl_->CallProcessEvent(handle, event, oemParam);
}
int HostCore::CallConfigure(int itemNumber) {
  return impl_->CallConfigure(itemNumber);
}
far::HANDLE HostCore::PanelHandle(Side side) const {
  return PanelAt(side).plugin;
}

// Not const, unlike HandleByName, because a handle seen for the first time is given its number
// here.
std::string HostCore::HandleName(far::HANDLE handle) {
  return impl_->HandleName(handle);
}
bool HostCore::HandleByName(const std::string& name,
                            far::HANDLE* handle) const {
  return impl_->HandleByName(name, handle);
}

// Converts by the OEM code page that was read when the host was created; Utf8ToOem is the way
// back.
std::string HostCore::OemToUtf8(const std::string& oem) const {
  return impl_->text_.ToUtf8(oem);
}
std::string HostCore::Utf8ToOem(const std::string& utf8) const {
  return impl_->text_.FromUtf8(utf8);
}
// Uses the same case table as MatchesPrefix, so both agree on which letters are equal.
unsigned char HostCore::UpperOem(unsigned char c) const {
  return impl_->text_.Upper(c);
}
// Points into the host's text_ member and is valid only while the host lives.
const unsigned char* HostCore::UpperTable() const {
  return impl_->text_.UpperTable();
}

}  // namespace standin
