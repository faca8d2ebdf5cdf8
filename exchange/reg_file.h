// A registry file as the registry editor writes and reads it: keys in file
// order, each with its values, deletions of keys and values included.
//
// Names and data are held as the registry's "A" calls take them: texts in
// the process's ANSI page (which is where the plugin's OEM names end up as
// bytes), the data of text types (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) with
// their terminating NULs, every other type as its bytes. The two file
// formats differ only in their character set: "REGEDIT4" files are in the
// ANSI page, version 5 files in UTF-16LE, text-typed hex data included.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavrin::exchange {

enum class RegFormat { Regedit4, Version5 };

struct RegFileValue {
  std::string name;     // empty: the key's unnamed value, written "@"
  bool remove = false;  // "name"=-
  std::uint32_t type = 0;
  std::string data;
  int line = 0;  // where the value starts in the file read; 0 when built
};

struct RegFileKey {
  std::string path;     // from the root's full name: HKEY_CURRENT_USER\...
  bool remove = false;  // [-path]: the key and everything below it
  std::vector<RegFileValue> values;
  int line = 0;
};

struct RegFile {
  RegFormat format = RegFormat::Version5;
  std::vector<RegFileKey> keys;
};

struct RegFileError {
  int line = 0;  // 0: the file as a whole
  std::string message;
};

// Reads a whole file. False, with *error naming the line, on anything the
// registry editor would not read as it means: a missing or foreign header,
// a malformed line, a truncated text or continuation, or a character that
// has no byte in the ANSI page.
bool ParseRegFile(const std::string& bytes, RegFile* file, RegFileError* error);

// The file's bytes in its format, with CRLF line ends; long hex lists are
// continued near 80 columns as the registry editor does.
std::string RenderRegFile(const RegFile& file);

}  // namespace tavrin::exchange
