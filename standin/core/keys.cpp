// Key names of scenarios and transcripts, as host key codes and as Windows
// virtual keys.
#include <cctype>
#include <cstdio>
#include <string>

#include "core/host_core.h"

namespace standin {

namespace {

// A host key code has the key in its low 24 bits and the modifiers above them, so each can be
// masked out without touching the other.
constexpr far::DWORD kExtended = 0x100;
constexpr far::DWORD kCtrl = 0x01000000;
constexpr far::DWORD kAlt = 0x02000000;
constexpr far::DWORD kShift = 0x04000000;

struct NamedKey {
  const char* name;
  int vk;
};

// Keys with names; the host's code is the character for the first five and
// 0x100 + the virtual key for the others.
const NamedKey kNamedKeys[] = {
    {"BS", 0x08},    {"Tab", 0x09},  {"Enter", 0x0D}, {"Esc", 0x1B},
    {"Space", 0x20}, {"PgUp", 0x21}, {"PgDn", 0x22},  {"End", 0x23},
    {"Home", 0x24},  {"Left", 0x25}, {"Up", 0x26},    {"Right", 0x27},
    {"Down", 0x28},  {"Ins", 0x2D},  {"Del", 0x2E},   {"F1", 0x70},
    {"F2", 0x71},    {"F3", 0x72},   {"F4", 0x73},    {"F5", 0x74},
    {"F6", 0x75},    {"F7", 0x76},   {"F8", 0x77},    {"F9", 0x78},
    {"F10", 0x79},   {"F11", 0x7A},  {"F12", 0x7B},
};

// True for the five named keys from BS to Space, whose host code equals the virtual key.
bool IsCharacterKey(int vk) { return vk <= 0x20; }

bool EqualNoCase(const std::string& a, const char* b) {
  std::size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  // Both strings must end together, otherwise "F1" would match the start of "F10".
  return i == a.size() && !b[i];
}

// Splits "Ctrl+Shift+F4" into modifier bits (PKF_*) and the key's name.
void SplitModifiers(const std::string& text, unsigned* pkf, std::string* rest) {
  *pkf = 0;
  std::string s = text;
  for (;;) {
    const std::size_t plus = s.find('+');
    // A plus at the start or the end belongs to the key itself. "Ctrl++" loses "Ctrl+" and leaves
    // "+", and a lone "+" stays whole.
    if (plus == std::string::npos || plus == 0 || plus + 1 == s.size()) break;
    const std::string head = s.substr(0, plus);
    if (EqualNoCase(head, "Ctrl")) {
      *pkf |= far::PKF_CONTROL;
    } else if (EqualNoCase(head, "Alt")) {
      *pkf |= far::PKF_ALT;
    } else if (EqualNoCase(head, "Shift")) {
      *pkf |= far::PKF_SHIFT;
    } else {
      // An unknown prefix stays in the rest, so "Foo+F4" is looked up as a whole and VirtualKey
      // refuses it.
      break;
    }
    s.erase(0, plus + 1);
  }
  *rest = s;
}

// The virtual key of a name or a single letter or digit; -1 when unknown.
int VirtualKey(const std::string& name) {
  for (const NamedKey& key : kNamedKeys) {
    if (EqualNoCase(name, key.name)) return key.vk;
  }
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
    // The virtual key of a letter or digit is its upper-case ASCII code, so "a" and "A" both give
    // 0x41.
    return std::toupper(static_cast<unsigned char>(name[0]));
  }
  return -1;
}

// The order is fixed, so "Shift+Ctrl+F4" is written back as "Ctrl+Shift+F4".
std::string ModifierText(unsigned pkf) {
  std::string text;
  if (pkf & far::PKF_CONTROL) text += "Ctrl+";
  if (pkf & far::PKF_ALT) text += "Alt+";
  if (pkf & far::PKF_SHIFT) text += "Shift+";
  return text;
}

std::string VirtualKeyText(int vk) {
  for (const NamedKey& key : kNamedKeys) {
    if (key.vk == vk) return key.name;
  }
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) {
    return std::string(1, static_cast<char>(vk));
  }
  // A key without a name is shown in hex. FarKeyName relies on the leading 0 of this form to
  // notice it.
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%x", static_cast<unsigned>(vk));
  return hex;
}

}  // namespace

// Writes *farKey only on success; an unknown name returns false and leaves it alone.
bool ParseFarKey(const std::string& name, far::DWORD* farKey) {
  unsigned pkf = 0;
  std::string rest;
  SplitModifiers(name, &pkf, &rest);
  far::DWORD code = 0;
  // A single character without modifiers is taken as typed, with its case: "a" is 0x61. With a
  // modifier it goes through VirtualKey, so "Ctrl+a" is 0x01000041.
  if (rest.size() == 1 && pkf == 0) {
    code = static_cast<unsigned char>(rest[0]);
  } else {
    const int vk = VirtualKey(rest);
    if (vk < 0) return false;
    if (IsCharacterKey(vk)) {
      code = static_cast<far::DWORD>(vk);
    } else if (vk >= 'A' && vk <= 'Z') {
      code = static_cast<far::DWORD>(vk);
    } else if (vk >= '0' && vk <= '9') {
      code = static_cast<far::DWORD>(vk);
    } else {
      // Named keys above Space get the extended offset: F4 is 0x73 and becomes 0x173, and
      // "Shift+F4" becomes 0x04000173.
      code = kExtended + static_cast<far::DWORD>(vk);
    }
  }
  if (pkf & far::PKF_CONTROL) code |= kCtrl;
  if (pkf & far::PKF_ALT) code |= kAlt;
  if (pkf & far::PKF_SHIFT) code |= kShift;
  *farKey = code;
  return true;
}

std::string FarKeyName(far::DWORD farKey) {
  unsigned pkf = 0;
  if (farKey & kCtrl) pkf |= far::PKF_CONTROL;
  if (farKey & kAlt) pkf |= far::PKF_ALT;
  if (farKey & kShift) pkf |= far::PKF_SHIFT;
  const far::DWORD code = farKey & 0x00FFFFFF;
  std::string name;
  if (code >= kExtended && code < kExtended + 0x100) {
    name = VirtualKeyText(static_cast<int>(code - kExtended));
  } else if (code <= 0x20 && VirtualKeyText(static_cast<int>(code))[0] != '0') {
    name = VirtualKeyText(static_cast<int>(code));
  } else if (code > 0x20 && code < 0x100) {
    name = std::string(1, static_cast<char>(code));
  } else {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%x", static_cast<unsigned>(code));
    name = hex;
  }
  return ModifierText(pkf) + name;
}

// Break keys use another form than ParseFarKey: the virtual key in the low 16 bits and the PKF_
// bits above. F4 stays 0x73, and a letter is upper case even without modifiers.
bool ParseBreakKey(const std::string& name, int* breakKey) {
  unsigned pkf = 0;
  std::string rest;
  SplitModifiers(name, &pkf, &rest);
  const int vk = VirtualKey(rest);
  if (vk < 0) return false;
  *breakKey = vk | static_cast<int>(pkf << 16);
  return true;
}

// Reverses ParseBreakKey by splitting the number at bit 16.
std::string BreakKeyName(int breakKey) {
  return ModifierText(static_cast<unsigned>(breakKey) >> 16) +
         VirtualKeyText(breakKey & 0xFFFF);
}

}  // namespace standin
