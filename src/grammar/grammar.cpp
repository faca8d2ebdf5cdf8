#include "grammar/grammar.h"

#include <utility>

#include "grammar/ansi_regex_traits.h"

namespace tavrin::grammar {
namespace {

// A word or a single colon, then the colon that ends the prefix.
constexpr char kPrefix[] = R"(^((?:\w+)|(?::)):)";

struct Row {
  const char* pattern;  // group 1: the operator; group 2: the operand
  CommandCode code;
};

// Tried in order, the first whole-line match wins: the lone operators come
// before the ones with an operand, a "-" operand whose last character is not
// "/" is a shortcut (so "/" and white space is one too; row 8 before row 9),
// and white space alone opens the panel before a space-led program name can
// claim it (row 11 before 14).
//
// Every row matches in steps that grow with the length of the line, never
// with its square: a line can be as long as the host's command line, and the
// engine gives up on a match that takes too many steps. So row 8 reads
// ".*[^\/]": an operand that ends in white space already ends in a character
// other than "/", so a further "\s*" would accept no other operand, yet it
// would make every failed attempt rescan the trailing blanks.
constexpr Row kRows[] = {
    {R"(()([\*\?\w\d_].*))", CommandCode::Jump},
    {R"((\+)()$)", CommandCode::AddTemporaryHere},
    {R"((:)()$)", CommandCode::AddPermanentHere},
    {R"((\-)()$)", CommandCode::DeleteHere},
    {R"((:)([^:\+].*))", CommandCode::AddPermanent},
    {R"((\+)([^:\+].*))", CommandCode::AddTemporary},
    {R"((:\+)(.*))", CommandCode::AddTemporaryBoth},
    {R"((::)(.*))", CommandCode::AddPermanentBoth},
    {R"((\-)(.*[^\/]))", CommandCode::DeleteShortcut},
    {R"((\-)(.*\/\s*))", CommandCode::DeleteCatalog},
    {R"((\\)(.*))", CommandCode::SubPathOnly},
    {R"((\s*)()$)", CommandCode::OpenPanel},
    {R"((~)(.*))", CommandCode::FindByDirectory},
    {R"((%)(.*))", CommandCode::JumpToVariable},
    {R"(( )(.*))", CommandCode::StartMenu},
};

// The operand's catalog path (up to the last "/" before any "\"), name,
// sub-path (from a "\" up to white space) and arguments.
constexpr char kOperandSplit[] = R"(([^\\]*\/)?([^\/\\]*)?(\\[^\s]*)?(\s+.+)?)";

// Finds the row that matches the whole line; false when none does.
bool Recognise(const std::string& line, CommandCode* code,
               std::string* operand) {
  for (const Row& row : kRows) {
    const AnsiRegex expression(std::string(kPrefix) + row.pattern,
                               boost::regex::perl);
    boost::smatch match;
    if (boost::regex_match(line, match, expression)) {
      *code = row.code;
      *operand = match[3].str();
      return true;
    }
  }
  return false;
}

// "cc:docs" typed after the prefix names docs; a drive such as "c:" stays.
void ApplyColonRule(std::string* name) {
  if (name->find(':', 2) == std::string::npos) return;
  name->erase(0, name->find(':') + 1);
}

void SplitOperand(const std::string& operand, ParsedCommand* command) {
  const AnsiRegex expression(kOperandSplit, boost::regex::perl);
  boost::smatch match;
  if (!boost::regex_match(operand, match, expression)) return;
  command->CatalogPart = match[1].str();
  command->NamePart = match[2].str();
  command->SubPath = match[3].str();
  command->Arguments = match[4].str();
  ApplyColonRule(&command->NamePart);
  if (command->SubPath == "\\") command->SubPath = "\\*";
}

}  // namespace

bool ParseCommand(const std::string& line, ParsedCommand* command) {
  ParsedCommand parsed;
  std::string operand;
  if (!Recognise(line, &parsed.Code, &operand)) return false;
  SplitOperand(operand, &parsed);
  *command = std::move(parsed);
  return true;
}

}  // namespace tavrin::grammar
