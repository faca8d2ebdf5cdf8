// A small module for the stand-in host's own tests: the fourteen entry
// points, each doing a little of what a plugin does with the host's
// services (a panel with two levels, posted keys, a question, a dialog)
// and starting what a plugin starts through the platform's shell.
// Built without Configure (STANDIN_TEST_MODULE_INCOMPLETE) it is a module
// the host must refuse.
#include <cstring>
#include <string>
#include <vector>

#include "abi/plugin_interface.h"
#include "platform/code_page.h"
#include "platform/shell.h"

#if defined(_WIN32)
#define TEST_MODULE_EXPORT extern "C" __declspec(dllexport)
#else
#define TEST_MODULE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

// Filled by SetStartupInfo, which has to run before the entry points that use a host service,
// since Text, PostKeys and the panel calls go through this copy.
far::PluginStartupInfo g_info;
far::FarStandardFunctions g_functions;

// One open panel, handed to the host as its HANDLE. An empty curDir is the upper level, any other
// value the lower one.
struct TestPanel {
  std::string curDir;
};

const char* Text(int id) { return g_info.GetMsg(g_info.ModuleNumber, id); }

// cFileName is a fixed array, so the name has to fit with its terminator. The description is kept
// as a pointer and has to outlive the item; the callers pass literals or null.
far::PluginPanelItem Item(const char* name, bool folder,
                          const char* description) {
  far::PluginPanelItem item{};
  std::strcpy(item.FindData.cFileName, name);
  item.FindData.dwFileAttributes =
      folder ? far::DWORD{far::attr::Directory} : far::DWORD{0};
  item.Description = const_cast<char*>(description);
  return item;
}

void PostKeys(const std::vector<far::DWORD>& keys) {
  // The sequence borrows the vector's storage, so it is valid only while keys lives.
  far::KeySequence sequence{0, static_cast<int>(keys.size()),
                            const_cast<far::DWORD*>(keys.data())};
  g_info.AdvControl(g_info.ModuleNumber, far::ACTL_POSTKEYSEQUENCE, &sequence);
}

}  // namespace

TEST_MODULE_EXPORT void FARAPI
SetStartupInfo(const far::PluginStartupInfo* info) {
  g_info = *info;
  g_functions = *info->FSF;
  // The copied structure still points at the caller's function table, so the pointer is moved to
  // the copy made just above.
  g_info.FSF = &g_functions;
}

TEST_MODULE_EXPORT int FARAPI GetMinFarVersion() {
  return static_cast<int>(far::MakeFarVersion(1, 70, 1282));
}

TEST_MODULE_EXPORT void FARAPI GetPluginInfo(far::PluginInfo* info) {
  // Static, because info carries the array's address out of this function.
  static const char* config[1];
  config[0] = Text(0);
  info->StructSize = sizeof *info;
  info->Flags = far::PF_FULLCMDLINE;
  info->PluginConfigStrings = config;
  info->PluginConfigStringsNumber = 1;
  // Two prefixes, tm and test, separated by a colon.
  info->CommandPrefix = "tm:test";
}

// A returned TestPanel belongs to the host until it calls ClosePlugin. Commands that only act, and
// unknown ones, end in InvalidHandle(), which means no panel was opened.
TEST_MODULE_EXPORT far::HANDLE FARAPI OpenPlugin(int openFrom,
                                                 std::intptr_t item) {
  if (openFrom == far::OPEN_DISKMENU) return new TestPanel;
  if (openFrom != far::OPEN_COMMANDLINE) return far::InvalidHandle();
  // The whole line arrives (PF_FULLCMDLINE); either prefix will do.
  const std::string full = reinterpret_cast<const char*>(item);
  // For "tm:panel" find gives 2 and the rest is "panel". Without a colon npos + 1 wraps to 0, so
  // the whole line is kept.
  const std::string line = full.substr(full.find(':') + 1);
  if (line == "panel") return new TestPanel;
  if (line == "keys") {
    // Types a line for the other panel's host, as a plugin path is typed.
    PostKeys({far::KEY_TAB, 'f', 't', 'p', ':', 'x', far::KEY_ENTER,
              far::KEY_TAB, 't', 'm', ':', far::KEY_ENTER});
  } else if (line == "ask") {
    // The first line is the title and the last two are the buttons, as the count of 2 says. Result
    // 0 is the first button, Text(3); Esc or the second button changes nothing.
    const char* lines[] = {Text(1), Text(2), Text(3), Text(4)};
    if (g_info.Message(g_info.ModuleNumber, far::FMSG_WARNING, nullptr, lines,
                       4, 2) == 0) {
      far::PanelInfo another;
      g_info.Control(far::InvalidHandle(), far::FCTL_GETANOTHERPANELINFO,
                     &another);
      g_info.Control(far::InvalidHandle(), far::FCTL_SETPANELDIR,
                     another.CurDir);
      // Redrawn last, so that the panel shows the folder just set.
      g_info.Control(far::InvalidHandle(), far::FCTL_REDRAWPANEL, nullptr);
    }
  } else if (line == "zero") {
    // A null handle, unlike the InvalidHandle() that the other commands without a panel return.
    return nullptr;
  } else if (line == "menus") {
    // The active panel goes to the user's Start menu, the other one to the
    // common Start menu, each when there is one.
    const tavrin::platform::Shell& shell = tavrin::platform::SystemShell();
    for (const auto& [menu, command] :
         {std::pair{tavrin::platform::StartMenu::User, far::FCTL_SETPANELDIR},
          std::pair{tavrin::platform::StartMenu::Common,
                    far::FCTL_SETANOTHERPANELDIR}}) {
      tavrin::platform::AnsiText folder;
      if (!shell.StartMenuFolder(menu, &folder)) continue;
      // The shell names it in ANSI, the host takes OEM.
      tavrin::platform::OemText oem;
      tavrin::platform::ConvertAnsiToOem(folder, &oem);
      std::string shown = std::move(oem).str();
      // Control takes a writable pointer, hence the local string and the address of its first
      // character.
      g_info.Control(far::InvalidHandle(), command, &shown[0]);
    }
  } else if (line.rfind("start ", 0) == 0 || line.rfind("browse ", 0) == 0) {
    // "start <path>" starts it with two parameters; "browse <folder>"
    // opens the folder for browsing. The host's text is OEM.
    const std::size_t space = line.find(' ');
    // Only the first space separates, so the path may itself hold spaces: in "start C:\a b" it is
    // at 5 and the path is "C:\a b".
    tavrin::platform::AnsiText path;
    tavrin::platform::ConvertOemToAnsi(
        tavrin::platform::OemText(line.substr(space + 1)), &path);
    const tavrin::platform::Shell& shell = tavrin::platform::SystemShell();
    if (line[0] == 's') {
      // The inner quotes keep "second one" together, which makes two parameters rather than three.
      shell.StartProgram(path,
                         tavrin::platform::AnsiText("first \"second one\""));
    } else {
      shell.OpenFolderForBrowsing(path);
    }
  }
  return far::InvalidHandle();
}

// Frees what OpenPlugin allocated; a null handle does nothing here.
TEST_MODULE_EXPORT void FARAPI ClosePlugin(far::HANDLE panel) {
  delete static_cast<TestPanel*>(panel);
}

TEST_MODULE_EXPORT int FARAPI GetFindData(far::HANDLE panel,
                                          far::PluginPanelItem** items,
                                          int* count, int) {
  std::vector<far::PluginPanelItem> list;
  if (static_cast<TestPanel*>(panel)->curDir.empty()) {
    // Listed neither by name nor with the folder first, so a sorted panel shows the host's own
    // ordering.
    list = {Item("zeta.txt", false, "last file"), Item("sub", true, nullptr),
            Item("Alpha.txt", false, "first file")};
  } else {
    list = {Item("inner", false, nullptr)};
  }
  *count = static_cast<int>(list.size());
  *items = new far::PluginPanelItem[list.size()];
  // A shallow copy: the descriptions are literals, so FreeFindData has just the array to release,
  // with the delete[] that matches this new[].
  std::copy(list.begin(), list.end(), *items);
  return 1;
}

TEST_MODULE_EXPORT void FARAPI FreeFindData(far::HANDLE,
                                            far::PluginPanelItem* items, int) {
  delete[] items;
}

TEST_MODULE_EXPORT void FARAPI GetOpenPluginInfo(far::HANDLE panel,
                                                 far::OpenPluginInfo* info) {
  info->StructSize = sizeof *info;
  info->Flags = far::OPIF_ADDDOTS;
  // Points into the panel's own string, so it holds until SetDirectory changes curDir or
  // ClosePlugin frees the panel.
  info->CurDir = static_cast<TestPanel*>(panel)->curDir.c_str();
  info->PanelTitle = "Test";
}

TEST_MODULE_EXPORT int FARAPI SetDirectory(far::HANDLE panel, const char* dir,
                                           int) {
  auto* test = static_cast<TestPanel*>(panel);
  // Any name is accepted without a check against the listing. ".." leads straight to the upper
  // level, since there are just two.
  test->curDir = std::strcmp(dir, "..") == 0 ? std::string() : std::string(dir);
  return 1;
}

TEST_MODULE_EXPORT int FARAPI MakeDirectory(far::HANDLE, char* name, int) {
  // The name is also an output: whatever the host passed is replaced by "made", so its buffer
  // needs room for five bytes.
  std::strcpy(name, "made");
  return 1;
}

TEST_MODULE_EXPORT int FARAPI PutFiles(far::HANDLE, far::PluginPanelItem*,
                                       int count, int, int) {
  return count > 0 ? 1 : 0;
}

TEST_MODULE_EXPORT int FARAPI ProcessKey(far::HANDLE panel, int key,
                                         unsigned int state) {
  if (key == far::vk::F8 && state == 0) {
    // Closes the panel onto the other panel's folder.
    far::PanelInfo another;
    g_info.Control(panel, far::FCTL_GETANOTHERPANELINFO, &another);
    // The panel is not touched after this call, as the host may already have closed it.
    g_info.Control(panel, far::FCTL_CLOSEPLUGIN, another.CurDir);
    return 1;
  }
  if (key == far::vk::F4 && state == 0) {
    far::PanelInfo own;
    g_info.Control(panel, far::FCTL_GETPANELINFO, &own);
    // With nothing selected the message shows an empty line instead of reading item 0.
    std::string name = own.SelectedItemsNumber > 0
                           ? own.SelectedItems[0].FindData.cFileName
                           : "";
    const char* lines[] = {Text(1), name.c_str(), Text(3)};
    g_info.Message(g_info.ModuleNumber, 0, nullptr, lines, 3, 1);
    return 1;
  }
  return 0;
}

TEST_MODULE_EXPORT int FARAPI ProcessEvent(far::HANDLE, int, void*) {
  return 0;
}

#if !defined(STANDIN_TEST_MODULE_INCOMPLETE)
TEST_MODULE_EXPORT int FARAPI Configure(int) {
  // Zeroed first, so the fields not set below are null or 0.
  far::FarDialogItem items[3] = {};
  items[0].Type = far::DI_DOUBLEBOX;
  items[1].Type = far::DI_EDIT;
  items[1].Flags = far::DIF_HISTORY;
  items[1].Param.History = "test_history";
  items[2].Type = far::DI_BUTTON;
  std::strcpy(items[2].Data, Text(3));
  // Dialog returns the index of the item that closed it, so only the button, item 2, counts as
  // accepted; Esc gives a negative result and so 0.
  return g_info.Dialog(g_info.ModuleNumber, -1, -1, 30, 5, "Config", items,
                       3) == 2;
}
#endif
