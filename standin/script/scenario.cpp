/*
 * Reads a scenario file whole, then walks its lines once and gathers directives in one current
 * scenario, which is appended to the caller's list when the next heading or the end of the file is
 * reached. Directives before the first heading become a preamble that every named scenario starts
 * with. Expected output and "expect nothing" are attached to the directive read last. An error
 * ends the reading at once, and scenarios already appended stay in the list.
 */
#include "script/scenario.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace standin {

bool ReadScenarioFile(const std::string& path, const std::string& shownName,
                      std::vector<Scenario>* scenarios, std::string* error) {
  const std::filesystem::path file = std::filesystem::u8path(path);
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  // Taken before is_directory runs, as that call may change errno.
  const int openError = errno;
  // Why, in the system's words; a folder opens on some systems and is
  // refused with another reason on others, so it is told apart.
  std::error_code ec;
  const bool folder = std::filesystem::is_directory(file, ec);
  if (!in || folder) {
    *error = shownName + ": cannot be read: " +
             (folder      ? std::strerror(EISDIR)
              : openError ? std::strerror(openError)
                          : "it cannot be opened");
    return false;
  }
  std::ostringstream content;
  content << in.rdbuf();
  std::istringstream text(content.str());
  std::string line;
  int number = 0;
  Scenario current;
  current.file = shownName;
  current.name = file.stem().u8string();
  bool named = false;
  std::vector<ScenarioLine> preamble;
  // Closes what was read so far. With the lines "a", "scenario one", "b", "scenario two", the
  // first call keeps "a" as the preamble; the second appends "one" with "a" and "b" and lets "two"
  // start from "a" again.
  auto flush = [&] {
    if (named) {
      scenarios->push_back(current);
    } else {
      preamble = current.lines;
    }
    current.lines = preamble;
  };
  while (std::getline(text, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const std::string body = line.substr(start);
    if (body[0] == '>') {
      if (current.lines.empty()) {
        *error = shownName + ":" + std::to_string(number) +
                 ": expected output before any directive";
        return false;
      }
      // One space after ">" is a separator and is dropped; further ones belong to the output. A
      // bare ">" expects an empty line.
      current.lines.back().expected.push_back(
          body.size() > 1 && body[1] == ' ' ? body.substr(2) : body.substr(1));
      continue;
    }
    ScenarioLine parsed;
    parsed.number = number;
    parsed.text = body;
    std::string why;
    if (!SplitWords(body, &parsed.words, &why)) {
      *error = shownName + ":" + std::to_string(number) + ": " + why;
      return false;
    }
    if (parsed.words[0].text == "scenario" && !parsed.words[0].quoted) {
      flush();
      named = true;
      current.name.clear();
      for (std::size_t i = 1; i < parsed.words.size(); ++i) {
        current.name += (i > 1 ? " " : "") + parsed.words[i].text;
      }
      continue;
    }
    if (parsed.words.size() == 2 && parsed.words[0].text == "expect" &&
        parsed.words[1].text == "nothing") {
      if (current.lines.empty()) {
        *error = shownName + ":" + std::to_string(number) +
                 ": expect nothing before any directive";
        return false;
      }
      current.lines.back().expectNothing = true;
      continue;
    }
    current.lines.push_back(parsed);
  }
  if (named) {
    scenarios->push_back(current);
  } else if (!current.lines.empty()) {
    scenarios->push_back(current);
  }
  return true;
}

}  // namespace standin
