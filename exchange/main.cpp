// tavrin-reg: moves the plugin's shortcut tree in and out of registry files
// and brings in the folder lists of other directory tools.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "folder_list.h"
#include "tool_commands.h"

namespace {

using tavrin::exchange::RegFormat;

void Usage(std::ostream& out) {
  out << "usage:\n"
         "  tavrin-reg export [--regedit4] FILE [KEY]\n"
         "      writes the key tree below KEY (default "
      << tavrin::exchange::kDefaultPluginKey
      << ")\n"
         "      to FILE (\"-\": standard output) as a registry file; version "
         "5\n"
         "      (UTF-16) unless --regedit4 asks for the ANSI format\n"
         "  tavrin-reg import FILE\n"
         "      merges a registry file of either format into the registry;\n"
         "      a file that does not read whole changes nothing\n"
         "  tavrin-reg convert --from KIND [-o OUT] [--key KEY] [--regedit4] "
         "FILE [CATALOG]\n"
         "      writes a registry file (to OUT, default standard output) "
         "that,\n"
         "      once imported, holds the list as shortcuts in CATALOG "
         "(default:\n"
         "      the kind's name) of the plugin key KEY; KIND is one of\n"
         "      "
      << tavrin::exchange::KnownListKinds()
      << "\n"
         "The registry is the system's on Windows; elsewhere the plugin's "
         "store at\n"
         "$TAVRIN_REGISTRY, else $XDG_DATA_HOME/tavrin/registry.db (normally\n"
         "~/.local/share/tavrin/registry.db).\n";
}

// Reports a mistake in the command line on standard error, with the usage after it, and returns
// the exit status 2 for main to pass on.
int WrongLine(const std::string& why) {
  std::cerr << "tavrin-reg: " << why << "\n";
  Usage(std::cerr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return WrongLine("no command");
  const std::string command = args[0];
  // Help that was asked for goes to standard output with status 0, unlike the usage shown after a
  // mistake.
  if (command == "--help" || command == "-h" || command == "help") {
    Usage(std::cout);
    return 0;
  }
  // Defaults that the options below may replace; kind stays empty so that a missing --from can be
  // told later.
  RegFormat format = RegFormat::Version5;
  std::string kind;
  std::string output = "-";
  std::string key = tavrin::exchange::kDefaultPluginKey;
  std::vector<std::string> operands;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Takes the next argument as the option's value and moves i past it, so the loop does not read
    // it again. It is taken whatever it looks like, even with a leading "-". False means the
    // option was the last argument.
    auto value = [&](std::string* out) {
      if (i + 1 == args.size()) return false;
      *out = args[++i];
      return true;
    };
    // Options may stand before, between or after the operands. The ones tied to convert fail their
    // test under another command and end up as unknown options.
    if (arg == "--regedit4") {
      format = RegFormat::Regedit4;
    } else if (arg == "--from" && command == "convert") {
      if (!value(&kind)) return WrongLine("--from needs a kind");
    } else if (arg == "-o" && command == "convert") {
      if (!value(&output)) return WrongLine("-o needs a file");
    } else if (arg == "--key" && command == "convert") {
      if (!value(&key)) return WrongLine("--key needs a key");
    } else if (arg == "--help") {
      Usage(std::cout);
      return 0;
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      return WrongLine("unknown option " + arg);
    } else {
      // A lone "-" lands here too, as it names standard input or output.
      operands.push_back(arg);
    }
  }
  if (command == "export") {
    if (operands.empty() || operands.size() > 2)
      return WrongLine("export takes FILE [KEY]");
    return tavrin::exchange::ExportCommand(
        operands[0], operands.size() == 2 ? operands[1] : key, format);
  }
  if (command == "import") {
    if (operands.size() != 1) return WrongLine("import takes FILE");
    return tavrin::exchange::ImportCommand(operands[0]);
  }
  if (command == "convert") {
    if (kind.empty()) return WrongLine("convert needs --from KIND");
    if (operands.empty() || operands.size() > 2)
      return WrongLine("convert takes FILE [CATALOG]");
    // Without a CATALOG operand the kind doubles as the catalog name, so "convert --from zoxide
    // FILE" fills a catalog "zoxide".
    return tavrin::exchange::ConvertCommand(
        kind, operands[0], operands.size() == 2 ? operands[1] : kind, output,
        key, format);
  }
  // Reached only after the options were read, so a bad option is reported before an unknown
  // command.
  return WrongLine("no command \"" + command + "\"");
}
