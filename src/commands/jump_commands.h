// The commands that point the host's panels somewhere: a shortcut chosen by
// name or by directory, the directory of an environment reference, a program
// of the Start menu.
#pragma once

#include <string>

#include "grammar/grammar.h"

namespace tavrin::commands {

// The chosen shortcut's directories, with the sub-path searched below them.
void RunJump(const grammar::ParsedCommand& command);
// The same for a shortcut whose directory contains the name part.
void RunFindByDirectory(const grammar::ParsedCommand& command);

// The reference a "%" command stands for, as it would be stored in a
// shortcut: "%" and the operand up to its arguments (catalog part, name
// part and sub-path as the grammar split them), so that a closing "%" and
// the text after it keep their meaning ("%TEMP%", "%windir%\system32").
std::string EnvironmentReferenceText(const grammar::ParsedCommand& command);
// The reference's directory in the active panel, the arguments after it.
void RunJumpToVariable(const grammar::ParsedCommand& command);

// The Start-menu search and launch.
void RunStartMenu(const grammar::ParsedCommand& command);

}  // namespace tavrin::commands
