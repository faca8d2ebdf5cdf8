// The plugin's copy of the host's startup structures and the thin callers of
// its services. Before InitHostApi every service pointer is null; the callers
// then answer as if the user had cancelled, so nothing calls through null.
#include "host/host_api.h"

#include <cstring>
#include <utility>
#include <vector>

#include "platform/code_page.h"

namespace tavrin::host {

namespace {

// Plain zero-initialised records: no static constructor runs at load time.
far::PluginStartupInfo startupCopy;
far::FarStandardFunctions functionsCopy;

const char kNoText[] = "";

}  // namespace

void InitHostApi(const far::PluginStartupInfo& info) {
  std::memcpy(&startupCopy, &info, sizeof startupCopy);
  if (info.FSF != nullptr) {
    std::memcpy(&functionsCopy, info.FSF, sizeof functionsCopy);
    startupCopy.FSF = &functionsCopy;
  } else {
    std::memset(&functionsCopy, 0, sizeof functionsCopy);
  }
}

const far::PluginStartupInfo& HostInfo() { return startupCopy; }

OemChars GetText(Msg message) {
  if (startupCopy.GetMsg == nullptr) return OemChars(kNoText);
  const char* text =
      startupCopy.GetMsg(startupCopy.ModuleNumber, static_cast<int>(message));
  return OemChars(text != nullptr ? text : kNoText);
}

AnsiText ToAnsi(const OemText& oem) {
  AnsiText ansi;
  platform::ConvertOemToAnsi(oem, &ansi);
  return ansi;
}

OemText ToOem(const AnsiText& ansi) {
  OemText oem;
  platform::ConvertAnsiToOem(ansi, &oem);
  return oem;
}

bool ToOemExact(const AnsiText& ansi, OemText* oem) {
  OemText converted;
  if (!platform::ConvertAnsiToOem(ansi, &converted)) {
    *oem = std::move(converted);
    return true;
  }
  AnsiText back;
  if (!platform::ConvertOemToAnsi(converted, &back) || back != ansi)
    return false;
  *oem = std::move(converted);
  return true;
}

bool SameOemName(const OemText& a, const OemText& b) {
  // The host's case folding keeps one byte per letter, so names of other
  // lengths differ; each wildcard of a becomes a set holding only itself.
  if (a.size() != b.size()) return false;
  // CmpName reads texts up to their first NUL.
  if (a.view().find('\0') != std::string_view::npos ||
      b.view().find('\0') != std::string_view::npos) {
    return a == b;
  }
  std::string pattern;
  pattern.reserve(a.size() * 3);
  for (char c : a.view()) {
    if (c == '*' || c == '?' || c == '[') {
      pattern += '[';
      pattern += c;
      pattern += ']';
    } else {
      pattern += c;
    }
  }
  return CmpName(OemText(std::move(pattern)), b, false);
}

int Message(far::DWORD flags, const OemChars* lines, int lineCount,
            int buttonCount) {
  if (startupCopy.Message == nullptr) return -1;
  std::vector<const char*> items;
  items.reserve(static_cast<std::size_t>(lineCount));
  for (int i = 0; i < lineCount; ++i) items.push_back(lines[i].c_str());
  return startupCopy.Message(startupCopy.ModuleNumber, flags, nullptr,
                             items.data(), lineCount, buttonCount);
}

int MessageText(far::DWORD flags, OemChars text, int buttonCount) {
  if (startupCopy.Message == nullptr) return -1;
  // With FMSG_ALLINONE the host takes the item list's address as the text.
  return startupCopy.Message(
      startupCopy.ModuleNumber, flags | far::FMSG_ALLINONE, nullptr,
      reinterpret_cast<const char* const*>(text.c_str()), 0, buttonCount);
}

int Menu(far::DWORD flags, const OemText& title, const OemText& bottom,
         const char* helpTopic, const int* breakKeys, int* breakCode,
         const far::FarMenuItem* items, int count) {
  if (startupCopy.Menu == nullptr) {
    if (breakCode != nullptr) *breakCode = -1;
    return -1;
  }
  return startupCopy.Menu(startupCopy.ModuleNumber, -1, -1, 0, flags,
                          title.c_str(), bottom.c_str(), helpTopic, breakKeys,
                          breakCode, items, count);
}

int Dialog(int width, int height, const char* helpTopic,
           far::FarDialogItem* items, int count) {
  if (startupCopy.Dialog == nullptr) return -1;
  return startupCopy.Dialog(startupCopy.ModuleNumber, -1, -1, width, height,
                            helpTopic, items, count);
}

int Control(far::HANDLE panel, int command, void* param) {
  if (startupCopy.Control == nullptr) return 0;
  return startupCopy.Control(panel, command, param);
}

bool CmpName(const OemText& pattern, const OemText& name, bool skipPath) {
  if (startupCopy.CmpName == nullptr) return false;
  return startupCopy.CmpName(pattern.c_str(), name.c_str(), skipPath ? 1 : 0) !=
         0;
}

std::intptr_t AdvControl(int command, void* param) {
  if (startupCopy.AdvControl == nullptr) return 0;
  return startupCopy.AdvControl(startupCopy.ModuleNumber, command, param);
}

}  // namespace tavrin::host
