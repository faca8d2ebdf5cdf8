// The "multibyte" plugin interface of the Linux host: the 1.7x ANSI
// interface on x86-64 with its own records where they differ from ours
// (plugin_interface.h). The records that are the same byte for byte (menu and
// dialog items, PluginInfo, panel modes, key-bar titles, key sequences) are
// taken from there; only the records below are this host's own. The entry
// layer converts between the two, so nothing above it knows which host it
// runs in. Every text through this interface is UTF-8; paths are POSIX.
#pragma once

#include <cstddef>
#include <cstdint>

#include "abi/plugin_interface.h"

namespace far::mb {

// The host's module-name and panel-folder buffers.
constexpr int kPathSize = 4096;
// The find-data record's name buffer.
constexpr int kNameSize = 255;

#pragma pack(push, 2)

// Times first, 64-bit sizes, the POSIX mode; no alternate name.
struct FAR_FIND_DATA {
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  std::uint64_t nPhysicalSize;
  std::uint64_t nFileSize;
  DWORD dwFileAttributes;
  DWORD dwUnixMode;
  char cFileName[kNameSize];
};

struct PluginPanelItem {
  FAR_FIND_DATA FindData;
  std::uint64_t UserData;
  DWORD Flags;
  DWORD NumberOfLinks;
  char* Description;
  char* Owner;
  char* Group;
  char** CustomColumnData;
  int CustomColumnNumber;
  DWORD CRC32;
  std::uintptr_t Reserved[2];
};

struct PanelInfo {
  int PanelType;
  int Plugin;
  RECT PanelRect;
  PluginPanelItem* PanelItems;
  int ItemsNumber;
  PluginPanelItem* SelectedItems;
  int SelectedItemsNumber;
  int CurrentItem;
  int TopPanelItem;
  int Visible;
  int Focus;
  int ViewMode;
  char ColumnTypes[80];
  char ColumnWidths[80];
  char CurDir[kPathSize];
  int SortMode;
  DWORD Flags;
  DWORD Reserved;
};

// The 1.70 record followed by two URL-style locations the plugin leaves
// empty.
struct OpenPluginInfo {
  far::OpenPluginInfo base;
  const char* CurURL;
  const char* CurPath;
};

// Services with pointer-sized module numbers, as ours are on x86-64.
using FARAPICONTROL = int (*)(HANDLE hPlugin, int Command, void* Param);
using FARAPIADVCONTROL = std::intptr_t (*)(std::intptr_t ModuleNumber,
                                           int Command, void* Param);

struct PluginStartupInfo {
  int StructSize;
  char ModuleName[kPathSize];
  std::intptr_t ModuleNumber;
  const char* RootKey;
  FARAPIMENU Menu;
  FARAPIDIALOG Dialog;
  FARAPIMESSAGE Message;
  FARAPIGETMSG GetMsg;
  FARAPICONTROL Control;
  FARAPIUNUSED SaveScreen;
  FARAPIUNUSED RestoreScreen;
  FARAPIUNUSED GetDirList;
  FARAPIUNUSED GetPluginDirList;
  FARAPIUNUSED FreeDirList;
  FARAPIUNUSED Viewer;
  FARAPIUNUSED Editor;
  FARAPICMPNAME CmpName;
  FARAPIUNUSED CharTable;
  FARAPIUNUSED Text;
  FARAPIUNUSED EditorControl;
  void* FSF;
  FARAPIUNUSED ShowHelp;
  FARAPIADVCONTROL AdvControl;
  FARAPIUNUSED InputBox;
  FARAPIUNUSED ColorDialog;
  FARAPIUNUSED DialogEx;
  FARAPIUNUSED SendDlgMessage;
  FARAPIUNUSED DefDlgProc;
  std::uintptr_t Reserved;
  FARAPIUNUSED ViewerControl;
};

#pragma pack(pop)

// ProcessKey's control state: the first of the two calls of every key.
constexpr unsigned PKF_PREPROCESS = 0x80000;
// A virtual key the host passes without a key behind it.
constexpr int kNoKey = 0x01;

// Posted key sequences: plain keys below 0x100 (Tab, Enter, the
// characters) have the 1.70 numbers; the modifier bits and the extended
// keys have numbers of this host's own, which the plugin never posts.

// The exports as this host calls them.
using SetStartupInfoFn = void (*)(const PluginStartupInfo*);
using GetFindDataFn = int (*)(HANDLE, PluginPanelItem**, int*, int);
using FreeFindDataFn = void (*)(HANDLE, PluginPanelItem*, int);
using GetOpenPluginInfoFn = void (*)(HANDLE, OpenPluginInfo*);
using PutFilesFn = int (*)(HANDLE, PluginPanelItem*, int, int, int);

}  // namespace far::mb

// The host's layout on x86-64, offset by offset; tests/far2l probes the same
// offsets through a table of its own.
#if defined(__x86_64__)
namespace far::mb::layout {
static_assert(sizeof(FAR_FIND_DATA) == 304);
static_assert(offsetof(FAR_FIND_DATA, ftLastAccessTime) == 8);
static_assert(offsetof(FAR_FIND_DATA, ftLastWriteTime) == 16);
static_assert(offsetof(FAR_FIND_DATA, nPhysicalSize) == 24);
static_assert(offsetof(FAR_FIND_DATA, nFileSize) == 32);
static_assert(offsetof(FAR_FIND_DATA, dwFileAttributes) == 40);
static_assert(offsetof(FAR_FIND_DATA, dwUnixMode) == 44);
static_assert(offsetof(FAR_FIND_DATA, cFileName) == 48);
static_assert(sizeof(PluginPanelItem) == 376);
static_assert(offsetof(PluginPanelItem, UserData) == 304);
static_assert(offsetof(PluginPanelItem, Flags) == 312);
static_assert(offsetof(PluginPanelItem, NumberOfLinks) == 316);
static_assert(offsetof(PluginPanelItem, Description) == 320);
static_assert(offsetof(PluginPanelItem, Owner) == 328);
static_assert(offsetof(PluginPanelItem, Group) == 336);
static_assert(offsetof(PluginPanelItem, CustomColumnData) == 344);
static_assert(offsetof(PluginPanelItem, CustomColumnNumber) == 352);
static_assert(offsetof(PluginPanelItem, CRC32) == 356);
static_assert(offsetof(PluginPanelItem, Reserved) == 360);
static_assert(sizeof(PanelInfo) == 4336);
static_assert(offsetof(PanelInfo, PanelRect) == 8);
static_assert(offsetof(PanelInfo, PanelItems) == 24);
static_assert(offsetof(PanelInfo, ItemsNumber) == 32);
static_assert(offsetof(PanelInfo, CurrentItem) == 48);
static_assert(offsetof(PanelInfo, Focus) == 60);
static_assert(offsetof(PanelInfo, ColumnTypes) == 68);
static_assert(offsetof(PanelInfo, CurDir) == 228);
static_assert(offsetof(PanelInfo, SortMode) == 4324);
static_assert(offsetof(PanelInfo, Flags) == 4328);
static_assert(sizeof(OpenPluginInfo) == 128);
static_assert(offsetof(OpenPluginInfo, base.ShortcutData) == 96);
static_assert(sizeof(PluginStartupInfo) == 4324);
static_assert(offsetof(PluginStartupInfo, ModuleName) == 4);
static_assert(offsetof(PluginStartupInfo, ModuleNumber) == 4100);
static_assert(offsetof(PluginStartupInfo, RootKey) == 4108);
static_assert(offsetof(PluginStartupInfo, Menu) == 4116);
static_assert(offsetof(PluginStartupInfo, Dialog) == 4124);
static_assert(offsetof(PluginStartupInfo, Message) == 4132);
static_assert(offsetof(PluginStartupInfo, GetMsg) == 4140);
static_assert(offsetof(PluginStartupInfo, Control) == 4148);
static_assert(offsetof(PluginStartupInfo, CmpName) == 4212);
static_assert(offsetof(PluginStartupInfo, FSF) == 4244);
static_assert(offsetof(PluginStartupInfo, AdvControl) == 4260);
static_assert(offsetof(PluginStartupInfo, InputBox) == 4268);
static_assert(offsetof(PluginStartupInfo, ColorDialog) == 4276);
static_assert(offsetof(PluginStartupInfo, DialogEx) == 4284);
static_assert(offsetof(PluginStartupInfo, DefDlgProc) == 4300);
static_assert(offsetof(PluginStartupInfo, ViewerControl) == 4316);
// The records shared with the 1.70 interface have this host's sizes too.
static_assert(sizeof(far::PluginInfo) == 64);
static_assert(offsetof(far::PluginInfo, CommandPrefix) == 52);
static_assert(sizeof(far::FarMenuItem) == 140);
static_assert(sizeof(far::FarDialogItem) == 552);
static_assert(offsetof(far::FarDialogItem, Flags) == 32);
static_assert(offsetof(far::FarDialogItem, Data) == 40);
static_assert(sizeof(far::PanelMode) == 64);
static_assert(sizeof(far::KeyBarTitles) == 672);
static_assert(sizeof(far::KeySequence) == 16);
static_assert(sizeof(far::InfoPanelLine) == 164);
static_assert(sizeof(far::OpenPluginInfo) == 112);
}  // namespace far::mb::layout
#endif
