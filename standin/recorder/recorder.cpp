// The recording launcher of the tests and scenarios: a program that does
// nothing but append one line telling how it was started to the file named
// by $TAVRIN_RECORD (a POSIX path, also under Wine): its name (the file
// name it was started by, without ".exe") and each argument in double
// quotes, quotes inside doubled, in UTF-8. Without the variable it does
// nothing. Fixtures point desktop entries, links and the folder browser at
// it, so that nothing real starts.
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/platform_hooks.h"

namespace {

std::string ProgramName(const std::string& path) {
  std::string name = path.substr(path.find_last_of("\\/") + 1);
  if (name.size() > 4) {
    std::string ending = name.substr(name.size() - 4);
    for (char& c : ending) {
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (ending == ".exe") name.resize(name.size() - 4);
  }
  return name;
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  const char* record = std::getenv("TAVRIN_RECORD");
  if (record == nullptr || *record == '\0') return 0;
  const std::vector<std::string> arguments =
      standin::ProgramArguments(argc, argv);
  std::string line = ProgramName(arguments.empty() ? "" : arguments[0]);
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    line += " " + Quoted(arguments[i]);
  }
  std::ofstream(standin::ArgumentPath(record), std::ios::app | std::ios::binary)
      << line << "\n";
  return 0;
}
