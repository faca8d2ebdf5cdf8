// The command language of the host's command line: a prefix word and a
// colon ("cd:", "cc:"), an operator and an operand. ParseCommand recognises a
// line against a fixed, ordered table of whole-line patterns and splits the
// operand into its catalog, name, sub-path and argument parts.
#pragma once

#include <string>

namespace tavrin::grammar {

// The number is the command's code.
enum class CommandCode {
  Jump = 0,               // name: go to the shortcut
  AddPermanent = 1,       // ":name"
  AddTemporary = 2,       // "+name"
  AddPermanentBoth = 3,   // "::name", both panels
  AddTemporaryBoth = 4,   // ":+name", both panels
  DeleteShortcut = 5,     // "-name"
  DeleteCatalog = 6,      // "-catalog/"
  SubPathOnly = 7,        // "\text": does nothing
  OpenPanel = 8,          // nothing but white space
  FindByDirectory = 9,    // "~text"
  AddPermanentHere = 10,  // ":" alone
  AddTemporaryHere = 11,  // "+" alone
  DeleteHere = 12,        // "-" alone
  JumpToVariable = 13,    // "%text"
  StartMenu = 14,         // " text": a Start-menu program
};

// A recognised line; all texts ANSI, empty when absent.
struct ParsedCommand {
  CommandCode Code = CommandCode::Jump;
  std::string CatalogPart;  // catalog path with its trailing "/"
  std::string NamePart;     // shortcut name or mask
  std::string SubPath;  // from the first "\" to white space; "\" alone is "\*"
  std::string Arguments;  // the white space and the rest after the sub-path
};

// Recognises an ANSI command line (prefix included). True with *command
// filled; false, with *command untouched, when no command pattern matches
// the whole line. An operand that does not split leaves the four parts empty
// and still succeeds. Every line gets an answer, however long; no side
// effects.
bool ParseCommand(const std::string& line, ParsedCommand* command);

}  // namespace tavrin::grammar
