// The host's plugin interface of the 1.70 generation (ANSI, 32-bit): the
// structures, constants and service signatures exchanged between the host and
// a plugin module. Declared here once and used by the plugin and by the
// stand-in host, so both sides agree on every byte.
//
// Everything is declared under 2-byte packing, as the host declares it. On the
// Windows build the sizes are checked against the host's own layout; on other
// platforms pointers are wider and the sizes differ, which is harmless because
// both sides are built from this header.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32)
#define FARAPI __stdcall
#else
#define FARAPI
#endif

namespace far {

using DWORD = std::uint32_t;
using HANDLE = void*;
using BOOL = int;

constexpr int NM = 260;

// The panel folder's buffer: the 1.70 host's MAX_PATH, or the Linux host's
// 4096 bytes in its build, whose bridge fills this record from the host's.
#if defined(TAVRIN_HOST_FAR2L)
constexpr int kPanelDirSize = 4096;
#else
constexpr int kPanelDirSize = NM;
#endif

inline HANDLE InvalidHandle() {
  return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(-1));
}

// MAKEFARVERSION(major, minor, build).
constexpr DWORD MakeFarVersion(DWORD major, DWORD minor, DWORD build) {
  return (major << 8) | minor | (build << 16);
}

#pragma pack(push, 2)

struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

struct RECT {
  std::int32_t left;
  std::int32_t top;
  std::int32_t right;
  std::int32_t bottom;
};

// The host's own find-data record (318 bytes on Windows): never the
// compiler's, whose packing depends on include order.
struct FAR_FIND_DATA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  char cFileName[NM];
  char cAlternateFileName[14];
};

struct PluginPanelItem {
  FAR_FIND_DATA FindData;
  DWORD PackSizeHigh;
  DWORD PackSize;
  DWORD Flags;
  DWORD NumberOfLinks;
  char* Description;
  char* Owner;
  char** CustomColumnData;
  int CustomColumnNumber;
  std::uintptr_t UserData;
  DWORD CRC32;
  std::uintptr_t Reserved[2];
};

struct FarMenuItem {
  char Text[128];
  int Selected;
  int Checked;
  int Separator;
};

struct FarDialogItem {
  int Type;
  int X1;
  int Y1;
  int X2;
  int Y2;
  int Focus;
  union {
    int Selected;
    const char* History;
    const char* Mask;
    void* ListItems;
    int ListPos;
    void* VBuf;
  } Param;
  DWORD Flags;
  int DefaultButton;
  char Data[512];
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
  char CurDir[kPanelDirSize];
  int ShortNames;
  int SortMode;
  DWORD Flags;
  DWORD Reserved;
};

struct PanelRedrawInfo {
  int CurrentItem;
  int TopPanelItem;
};

struct KeySequence {
  DWORD Flags;
  int Count;
  DWORD* Sequence;
};

struct PanelMode {
  char* ColumnTypes;
  char* ColumnWidths;
  char** ColumnTitles;
  int FullScreen;
  int DetailedStatus;
  int AlignExtensions;
  int CaseConversion;
  char* StatusColumnTypes;
  char* StatusColumnWidths;
  DWORD Reserved[2];
};

struct KeyBarTitles {
  char* Titles[12];
  char* CtrlTitles[12];
  char* AltTitles[12];
  char* ShiftTitles[12];
  char* CtrlShiftTitles[12];
  char* AltShiftTitles[12];
  char* CtrlAltTitles[12];
};

struct InfoPanelLine {
  char Text[80];
  char Data[80];
  int Separator;
};

struct PluginInfo {
  int StructSize;
  DWORD Flags;
  const char* const* DiskMenuStrings;
  int* DiskMenuNumbers;
  int DiskMenuStringsNumber;
  const char* const* PluginMenuStrings;
  int PluginMenuStringsNumber;
  const char* const* PluginConfigStrings;
  int PluginConfigStringsNumber;
  const char* CommandPrefix;
  DWORD Reserved;
};

struct OpenPluginInfo {
  int StructSize;
  DWORD Flags;
  const char* HostFile;
  const char* CurDir;
  const char* Format;
  const char* PanelTitle;
  const InfoPanelLine* InfoLines;
  int InfoLinesNumber;
  const char* const* DescrFiles;
  int DescrFilesNumber;
  const PanelMode* PanelModesArray;
  int PanelModesNumber;
  int StartPanelMode;
  int StartSortMode;
  int StartSortOrder;
  const KeyBarTitles* KeyBar;
  const char* ShortcutData;
  long Reserved;
};

// Host services, all with the host's calling convention.
using FARAPIMENU = int(FARAPI*)(std::intptr_t PluginNumber, int X, int Y,
                                int MaxHeight, DWORD Flags, const char* Title,
                                const char* Bottom, const char* HelpTopic,
                                const int* BreakKeys, int* BreakCode,
                                const FarMenuItem* Item, int ItemsNumber);
using FARAPIDIALOG = int(FARAPI*)(std::intptr_t PluginNumber, int X1, int Y1,
                                  int X2, int Y2, const char* HelpTopic,
                                  FarDialogItem* Item, int ItemsNumber);
using FARAPIMESSAGE = int(FARAPI*)(std::intptr_t PluginNumber, DWORD Flags,
                                   const char* HelpTopic,
                                   const char* const* Items, int ItemsNumber,
                                   int ButtonsNumber);
using FARAPIGETMSG = const char*(FARAPI*)(std::intptr_t PluginNumber,
                                          int MsgId);
using FARAPICONTROL = int(FARAPI*)(HANDLE hPlugin, int Command, void* Param);
using FARAPICMPNAME = int(FARAPI*)(const char* Pattern, const char* String,
                                   int SkipPath);
using FARAPIADVCONTROL = std::intptr_t(FARAPI*)(std::intptr_t ModuleNumber,
                                                int Command, void* Param);
// Services the plugin never calls keep an untyped slot.
using FARAPIUNUSED = void*;

struct FarStandardFunctions {
  int StructSize;
  void* Functions[56];
};

struct PluginStartupInfo {
  int StructSize;
  char ModuleName[NM];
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
  FarStandardFunctions* FSF;
  FARAPIUNUSED ShowHelp;
  FARAPIADVCONTROL AdvControl;
  FARAPIUNUSED InputBox;
  FARAPIUNUSED DialogEx;
  FARAPIUNUSED SendDlgMessage;
  FARAPIUNUSED DefDlgProc;
  DWORD Reserved;
  FARAPIUNUSED ViewerControl;
};

#pragma pack(pop)

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(FAR_FIND_DATA) == 318, "find-data record layout");
static_assert(sizeof(PluginPanelItem) == 366, "PluginPanelItem layout");
static_assert(offsetof(PluginPanelItem, Description) == 334, "Description");
static_assert(offsetof(PluginPanelItem, CustomColumnData) == 342, "columns");
static_assert(offsetof(PluginPanelItem, CRC32) == 354, "CRC32");
static_assert(sizeof(PluginStartupInfo) == 372, "PluginStartupInfo layout");
static_assert(offsetof(PluginStartupInfo, ModuleNumber) == 264, "ModuleNumber");
static_assert(offsetof(PluginStartupInfo, CmpName) == 320, "CmpName");
static_assert(offsetof(PluginStartupInfo, FSF) == 336, "FSF");
static_assert(offsetof(PluginStartupInfo, AdvControl) == 344, "AdvControl");
static_assert(sizeof(FarStandardFunctions) == 228, "FarStandardFunctions");
static_assert(sizeof(PluginInfo) == 44, "PluginInfo layout");
static_assert(sizeof(OpenPluginInfo) == 72, "OpenPluginInfo layout");
static_assert(sizeof(PanelInfo) == 496, "PanelInfo layout");
static_assert(offsetof(PanelInfo, CurDir) == 220, "PanelInfo CurDir");
static_assert(sizeof(FarMenuItem) == 140, "FarMenuItem layout");
static_assert(sizeof(FarDialogItem) == 548, "FarDialogItem layout");
static_assert(sizeof(PanelMode) == 44, "PanelMode layout");
static_assert(sizeof(KeyBarTitles) == 336, "KeyBarTitles layout");
static_assert(sizeof(KeySequence) == 12, "KeySequence layout");
#endif

// OpenPlugin's OpenFrom.
enum OpenFrom {
  OPEN_DISKMENU = 0,
  OPEN_PLUGINSMENU = 1,
  OPEN_FINDLIST = 2,
  OPEN_SHORTCUT = 3,
  OPEN_COMMANDLINE = 4,
  OPEN_EDITOR = 5,
  OPEN_VIEWER = 6,
};

// PluginInfo.Flags.
enum : DWORD {
  PF_PRELOAD = 0x0001,
  PF_DISABLEPANELS = 0x0002,
  PF_EDITOR = 0x0004,
  PF_VIEWER = 0x0008,
  PF_FULLCMDLINE = 0x0010,
};

// OpenPluginInfo.Flags.
enum : DWORD {
  OPIF_USEFILTER = 0x0001,
  OPIF_USESORTGROUPS = 0x0002,
  OPIF_USEHIGHLIGHTING = 0x0004,
  OPIF_ADDDOTS = 0x0008,
  OPIF_RAWSELECTION = 0x0010,
  OPIF_REALNAMES = 0x0020,
  OPIF_SHOWNAMESONLY = 0x0040,
  OPIF_SHOWRIGHTALIGNNAMES = 0x0080,
  OPIF_SHOWPRESERVECASE = 0x0100,
  OPIF_FINDFOLDERS = 0x0200,
  OPIF_COMPAREFATTIME = 0x0400,
  OPIF_EXTERNALGET = 0x0800,
  OPIF_EXTERNALPUT = 0x1000,
  OPIF_EXTERNALDELETE = 0x2000,
  OPIF_EXTERNALMKDIR = 0x4000,
  OPIF_USEATTRHIGHLIGHTING = 0x8000,
};

// Operation modes.
enum : int {
  OPM_SILENT = 0x0001,
  OPM_FIND = 0x0002,
  OPM_VIEW = 0x0004,
  OPM_EDIT = 0x0008,
  OPM_TOPLEVEL = 0x0010,
  OPM_DESCR = 0x0020,
  OPM_QUICKVIEW = 0x0040,
};

// ProcessEvent events.
enum : int {
  FE_CHANGEVIEWMODE = 0,
  FE_REDRAW = 1,
  FE_IDLE = 2,
  FE_CLOSE = 3,
  FE_BREAK = 4,
  FE_COMMAND = 5,
};

// Control commands.
enum : int {
  FCTL_CLOSEPLUGIN = 0,
  FCTL_GETPANELINFO = 1,
  FCTL_GETANOTHERPANELINFO = 2,
  FCTL_UPDATEPANEL = 3,
  FCTL_UPDATEANOTHERPANEL = 4,
  FCTL_REDRAWPANEL = 5,
  FCTL_REDRAWANOTHERPANEL = 6,
  FCTL_SETANOTHERPANELDIR = 7,
  FCTL_GETCMDLINE = 8,
  FCTL_SETCMDLINE = 9,
  FCTL_SETSELECTION = 10,
  FCTL_SETANOTHERSELECTION = 11,
  FCTL_SETVIEWMODE = 12,
  FCTL_SETANOTHERVIEWMODE = 13,
  FCTL_INSERTCMDLINE = 14,
  FCTL_SETUSERSCREEN = 15,
  FCTL_SETPANELDIR = 16,
  FCTL_SETCMDLINEPOS = 17,
  FCTL_GETCMDLINEPOS = 18,
  FCTL_SETSORTMODE = 19,
  FCTL_SETANOTHERSORTMODE = 20,
  FCTL_SETSORTORDER = 21,
  FCTL_SETANOTHERSORTORDER = 22,
  FCTL_GETCMDLINESELECTEDTEXT = 23,
  FCTL_SETCMDLINESELECTION = 24,
  FCTL_GETCMDLINESELECTION = 25,
  FCTL_GETPANELSHORTINFO = 26,
  FCTL_GETANOTHERPANELSHORTINFO = 27,
};

// Message flags; the FMSG_MB_* values form a field, not bits.
enum : DWORD {
  FMSG_WARNING = 0x00000001,
  FMSG_ERRORTYPE = 0x00000002,
  FMSG_KEEPBACKGROUND = 0x00000004,
  FMSG_DOWN = 0x00000008,
  FMSG_LEFTALIGN = 0x00000010,
  FMSG_ALLINONE = 0x00000020,
  FMSG_MB_OK = 0x00010000,
  FMSG_MB_OKCANCEL = 0x00020000,
  FMSG_MB_ABORTRETRYIGNORE = 0x00030000,
  FMSG_MB_YESNO = 0x00040000,
  FMSG_MB_YESNOCANCEL = 0x00050000,
  FMSG_MB_RETRYCANCEL = 0x00060000,
  FMSG_MB_MASK = 0x00070000,
};

// Menu flags.
enum : DWORD {
  FMENU_SHOWAMPERSAND = 0x0001,
  FMENU_WRAPMODE = 0x0002,
  FMENU_AUTOHIGHLIGHT = 0x0004,
  FMENU_REVERSEAUTOHIGHLIGHT = 0x0008,
  FMENU_USEEXT = 0x0020,
};

// Dialog item types.
enum : int {
  DI_TEXT = 0,
  DI_VTEXT = 1,
  DI_SINGLEBOX = 2,
  DI_DOUBLEBOX = 3,
  DI_EDIT = 4,
  DI_PSWEDIT = 5,
  DI_FIXEDIT = 6,
  DI_BUTTON = 7,
  DI_CHECKBOX = 8,
  DI_RADIOBUTTON = 9,
  DI_COMBOBOX = 10,
  DI_LISTBOX = 11,
};

// Dialog item flags used by the plugin.
enum : DWORD {
  DIF_HISTORY = 0x00040000,
  DIF_USELASTHISTORY = 0x00200000,
};

// Key modifier bits: ProcessKey's control state and the high word of menu
// break keys.
enum : unsigned {
  PKF_CONTROL = 0x1,
  PKF_ALT = 0x2,
  PKF_SHIFT = 0x4,
};

// PanelInfo.PanelType.
enum : int {
  PTYPE_FILEPANEL = 0,
  PTYPE_TREEPANEL = 1,
  PTYPE_QVIEWPANEL = 2,
  PTYPE_INFOPANEL = 3,
};

// PluginPanelItem.Flags.
enum : DWORD {
  PPIF_PROCESSDESCR = 0x80000000,
  PPIF_SELECTED = 0x40000000,
  PPIF_USERDATA = 0x20000000,
};

// File attributes carried in the find-data record (named apart from the
// system's macros of the same meaning).
namespace attr {
enum : DWORD {
  ReadOnly = 0x01,
  Hidden = 0x02,
  System = 0x04,
  Directory = 0x10,
};
}  // namespace attr

// AdvControl commands.
enum : int {
  ACTL_GETFARVERSION = 0,
  ACTL_POSTKEYSEQUENCE = 8,
};

// Host key codes (posted key sequences).
enum : DWORD {
  KEY_TAB = 0x09,
  KEY_ENTER = 0x0D,
  KEY_ESC = 0x1B,
};

// Windows virtual-key codes used as menu break keys and panel keys.
namespace vk {
enum : int {
  Return = 0x0D,
  Space = 0x20,
  Prior = 0x21,
  Left = 0x25,
  Down = 0x28,
  Delete = 0x2E,
  R = 0x52,
  F2 = 0x71,
  F3 = 0x72,
  F4 = 0x73,
  F5 = 0x74,
  F6 = 0x75,
  F7 = 0x76,
  F8 = 0x77,
  F9 = 0x78,
  F11 = 0x7A,
};
}  // namespace vk

// The fourteen entry points a module exports, as the host calls them.
using SetStartupInfoFn = void(FARAPI*)(const PluginStartupInfo*);
using GetMinFarVersionFn = int(FARAPI*)();
using GetPluginInfoFn = void(FARAPI*)(PluginInfo*);
using OpenPluginFn = HANDLE(FARAPI*)(int OpenFrom, std::intptr_t Item);
using ClosePluginFn = void(FARAPI*)(HANDLE);
using GetFindDataFn = int(FARAPI*)(HANDLE, PluginPanelItem**, int*, int);
using FreeFindDataFn = void(FARAPI*)(HANDLE, PluginPanelItem*, int);
using GetOpenPluginInfoFn = void(FARAPI*)(HANDLE, OpenPluginInfo*);
using SetDirectoryFn = int(FARAPI*)(HANDLE, const char*, int);
using MakeDirectoryFn = int(FARAPI*)(HANDLE, char*, int);
using PutFilesFn = int(FARAPI*)(HANDLE, PluginPanelItem*, int, int, int);
using ProcessKeyFn = int(FARAPI*)(HANDLE, int, unsigned int);
using ProcessEventFn = int(FARAPI*)(HANDLE, int, void*);
using ConfigureFn = int(FARAPI*)(int);

}  // namespace far
