/*
 * Turns a folder of .lng files into one list of messages for the wanted language. LoadLanguage
 * collects and sorts the paths, has ParseLanguageFile read each text, and picks one of the files
 * that had a language line. A message's number is its position among the quoted lines after that
 * line, so a line skipped or added there shifts all later numbers.
 */
#include "core/language.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/platform_hooks.h"

namespace standin {

namespace {

std::string Trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  // The files are read in binary mode, so lines with Windows endings still carry a '\r' here.
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r'))
    --e;
  return s.substr(b, e - b);
}

bool SameNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The text between the first and the last quote, with \n, \r, \t, \b and
// \\ resolved.
std::string Unquote(const std::string& line) {
  const std::size_t open = line.find('"');
  const std::size_t close = line.rfind('"');
  // Without quotes both positions are npos, and with a single quote they are equal; both cases
  // give an empty message, which still takes up a number.
  if (close <= open) return std::string();
  std::string out;
  for (std::size_t i = open + 1; i < close; ++i) {
    // A backslash right before the closing quote has no partner and is kept. An unknown escape
    // also keeps its backslash, and quotes inside the text are copied as they are.
    if (line[i] == '\\' && i + 1 < close) {
      const char e = line[i + 1];
      const char* resolved = e == 'n'    ? "\n"
                             : e == 'r'  ? "\r"
                             : e == 't'  ? "\t"
                             : e == 'b'  ? "\b"
                             : e == '\\' ? "\\"
                                         : nullptr;
      if (resolved) {
        out += resolved;
        ++i;
        continue;
      }
    }
    out += line[i];
  }
  return out;
}

}  // namespace

bool ParseLanguageFile(const std::string& text, LanguageFile* file) {
  std::istringstream in(text);
  std::string line;
  bool header = false;
  file->messages.clear();
  while (std::getline(in, line)) {
    const std::string trimmed = Trim(line);
    if (trimmed.empty()) continue;
    if (trimmed[0] == '.') {
      const std::string key = ".Language=";
      // Only the first language line counts, and it needs text after the '='. Other lines that
      // start with a dot are skipped without using a number.
      if (!header && trimmed.size() > key.size() &&
          SameNoCase(trimmed.substr(0, key.size()), key)) {
        const std::string value = trimmed.substr(key.size());
        file->language = Trim(value.substr(0, value.find(',')));
        header = true;
      }
      continue;
    }
    // Quoted lines before the language line are dropped and not counted.
    if (trimmed[0] == '"' && header) file->messages.push_back(Unquote(trimmed));
  }
  return header;
}

bool LoadLanguage(const std::string& folder, const std::string& wanted,
                  LanguageFile* file, std::string* error) {
  namespace fs = std::filesystem;
  std::vector<LanguageFile> files;
  std::error_code ec;
  std::vector<fs::path> paths;
  // The error code forms of the calls do not throw. A missing folder just leaves the list empty,
  // which ends in the error message below.
  for (fs::directory_iterator it(fs::path(LocalPath(folder)), ec), end;
       !ec && it != end; it.increment(ec)) {
    std::string ext = it->path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) {
      return static_cast<char>(std::tolower(c));
    });
    if (ext == ".lng") paths.push_back(it->path());
  }
  // Directory order is unspecified. Sorting makes the choice repeatable when two files name the
  // same language or the first file is the fallback.
  std::sort(paths.begin(), paths.end());
  for (const fs::path& path : paths) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    LanguageFile candidate;
    candidate.path = path.string();
    if (ParseLanguageFile(text.str(), &candidate)) files.push_back(candidate);
  }
  if (files.empty()) {
    *error = "no language file (*.lng with a .Language line) in " + folder;
    return false;
  }
  // The wanted name is tried on all files before English is, so an English file that sorts first
  // cannot win over a match.
  for (const std::string& name : {wanted, std::string("English")}) {
    for (const LanguageFile& candidate : files) {
      if (SameNoCase(candidate.language, name)) {
        *file = candidate;
        return true;
      }
    }
  }
  *file = files.front();
  return true;
}

}  // namespace standin
