/*
 * Splits one parameter string into arguments in a single pass, building the current argument byte
 * by byte and storing it at the next unquoted blank or at the end.
 */
#include "platform/posix/shell_parameters.h"

namespace tavrin::platform::posix {

std::vector<std::string> SplitParameters(const std::string& parameters) {
  std::vector<std::string> arguments;
  std::string current;
  bool inArgument = false;
  bool quoted = false;
  std::size_t i = 0;
  const std::size_t size = parameters.size();
  while (i < size) {
    const char c = parameters[i];
    if (!quoted && (c == ' ' || c == '\t')) {
      if (inArgument) arguments.push_back(std::move(current));
      current.clear();
      inArgument = false;
      ++i;
      continue;
    }
    // Set for a quote as well, so that "" on its own still yields an empty argument.
    inArgument = true;
    if (c == '\\') {
      std::size_t run = 0;
      while (i < size && parameters[i] == '\\') {
        ++run;
        ++i;
      }
      if (i < size && parameters[i] == '"') {
        // Three backslashes and a quote give one backslash and a literal quote; after two, the
        // quote is left for the next round, where it switches quoting.
        current.append(run / 2, '\\');
        if (run % 2 == 1) {
          current.push_back('"');
          ++i;
        }
      } else {
        current.append(run, '\\');
      }
      continue;
    }
    if (c == '"') {
      if (quoted && i + 1 < size && parameters[i + 1] == '"') {
        current.push_back('"');
        i += 2;
        continue;
      }
      quoted = !quoted;
      ++i;
      continue;
    }
    current.push_back(c);
    ++i;
  }
  if (inArgument) arguments.push_back(std::move(current));
  return arguments;
}

}  // namespace tavrin::platform::posix
