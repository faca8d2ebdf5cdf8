// The module's language files as the real host reads them: every *.lng in
// the module's folder, told apart by its ".Language=<name>,<description>"
// line; messages are the quoted lines in order, numbered from 0.
#pragma once

#include <string>
#include <vector>

namespace standin {

struct LanguageFile {
  std::string path;
  std::string language;               // the name before the comma
  std::vector<std::string> messages;  // OEM, escapes resolved
};

// Parses one file's text. False when it has no .Language line.
bool ParseLanguageFile(const std::string& text, LanguageFile* file);

// The file of the folder (Windows-form or local path) whose language is
// wanted; English when that language has no file, then the first file
// found. False, with *error set, when the folder holds none.
bool LoadLanguage(const std::string& folder, const std::string& wanted,
                  LanguageFile* file, std::string* error);

}  // namespace standin
