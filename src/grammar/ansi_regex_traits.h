// Regular-expression character classes in the ANSI code page.
//
// The plugin works in ANSI text, so "\w", "\d" and "\s" must know the
// letters, digits and spaces of the process's ANSI page (Cyrillic letters
// under 1251, accented Latin ones under 1252), the way the system's own
// character typing classifies them. The C++ library's "C" locale knows only
// ASCII, on both platforms, so the bytes from 0x80 up are classified here.
#pragma once

#include <boost/regex.hpp>

namespace tavrin::grammar {

struct AnsiPageClasses;  // the classification table of one ANSI page

// Traits for boost::basic_regex<char, AnsiRegexTraits>: ASCII as the C
// locale has it; bytes 0x80..0xFF by the ANSI code page in use when the
// expression is compiled. The word, letter, digit and space classes ("\w",
// "\d", "\s", their negations and sets holding them) are widened; the other
// classes stay ASCII-only.
class AnsiRegexTraits : public boost::cpp_regex_traits<char> {
 public:
  AnsiRegexTraits();
  bool isctype(char c, char_class_type classes) const;

 private:
  const AnsiPageClasses* page_;  // null: a page without a table (ASCII only)
  // The masks of the letter, digit and space classes.
  char_class_type alpha_;
  char_class_type digit_;
  char_class_type space_;
};

using AnsiRegex = boost::basic_regex<char, AnsiRegexTraits>;

}  // namespace tavrin::grammar
