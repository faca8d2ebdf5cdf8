// The host's services as the plugin uses them: a private copy of the startup
// structures handed over by the host, the language-file texts, OEM/ANSI
// conversion and thin callers of the dialog, menu, message and panel services
// that pass the plugin's module number and fixed placement.
#pragma once

#include <cstdint>
#include <string>

#include "abi/plugin_interface.h"
#include "host/messages.h"
#include "platform/page_text.h"

namespace tavrin::host {

using platform::AnsiText;
using platform::OemChars;
using platform::OemText;

// Keeps byte copies of the startup structure and of the standard-function
// table; the copy's FSF points at the copied table.
void InitHostApi(const far::PluginStartupInfo& info);
// The copy made by InitHostApi (all zeros before it).
const far::PluginStartupInfo& HostInfo();

// The text of a message from the language file in force (GetMsg), in the
// host's page; "" before InitHostApi. The host keeps the text, so the
// pointer may be handed back to it.
OemChars GetText(Msg message);

// OEM -> ANSI and ANSI -> OEM; the same bytes come back in the other page
// when the conversion is not available.
AnsiText ToAnsi(const OemText& oem);
OemText ToOem(const AnsiText& ansi);
// ANSI -> OEM for text that is stored or names stored data: false, with oem
// untouched, when the text does not come back unchanged from the OEM page
// (a character that page lacks would name another entry). Where no
// conversion is available the text is taken as it is, as ToOem does.
bool ToOemExact(const AnsiText& ansi, OemText* oem);
// Whether two OEM names are one name by the host's rules: the same letters
// without regard to case, as CmpName compares them in the OEM page (the
// wildcard characters taken as themselves). False before InitHostApi.
bool SameOemName(const OemText& a, const OemText& b);

// A message box without a help topic; the chosen button's index, -1 on Esc.
int Message(far::DWORD flags, const OemChars* lines, int lineCount,
            int buttonCount);
// The same over one text whose lines are parted by '\n' (FMSG_ALLINONE, which
// this adds to flags).
int MessageText(far::DWORD flags, OemChars text, int buttonCount);
// A centred menu of automatic height; the chosen item's index, -1 on Esc.
int Menu(far::DWORD flags, const OemText& title, const OemText& bottom,
         const char* helpTopic, const int* breakKeys, int* breakCode,
         const far::FarMenuItem* items, int count);
// A centred dialog of the given size; the index of the closing item, -1 on
// Esc.
int Dialog(int width, int height, const char* helpTopic,
           far::FarDialogItem* items, int count);
// The panel control service.
int Control(far::HANDLE panel, int command, void* param);
// The host's file-mask match, in the OEM page.
bool CmpName(const OemText& pattern, const OemText& name,
             bool skipPath = false);
// The host's advanced control service.
std::intptr_t AdvControl(int command, void* param);

}  // namespace tavrin::host
