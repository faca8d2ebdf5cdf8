// The command-line parser over arbitrary lines: it must answer (no throw, no
// hang, no undefined operation) and its parts must come from the line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_input.h"
#include "grammar/grammar.h"

namespace {

bool Within(const std::string& part, const std::string& line) {
  return part.empty() || line.find(part) != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  tavrin::grammar::ParsedCommand command;
  command.NamePart = "untouched";
  const bool parsed = tavrin::grammar::ParseCommand(line, &command);
  if (!parsed) {
    FUZZ_CHECK(command.NamePart == "untouched");
    return 0;
  }
  const int code = static_cast<int>(command.Code);
  FUZZ_CHECK(code >= 0 && code <= 14);
  FUZZ_CHECK(Within(command.CatalogPart, line));
  FUZZ_CHECK(Within(command.NamePart, line));
  FUZZ_CHECK(Within(command.Arguments, line));
  // A lone "\" stands for "\*", so the sub-path need not be in the line.
  FUZZ_CHECK(command.SubPath.empty() || command.SubPath[0] == '\\');
  return 0;
}
