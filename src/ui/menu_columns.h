// Laying out the rows of a host menu in columns. A row's text field holds
// 128 characters with the terminator; every column keeps its terminator
// inside the field, and a column longer than its width runs on until the
// next column overwrites it.
#pragma once

#include <loki/Functor.h>

#include <cstddef>
#include <vector>

#include "abi/plugin_interface.h"
#include "platform/page_text.h"

namespace tavrin::ui {

// A column: the ANSI text of the row at an index of the caller's item list.
using ColumnText =
    Loki::Functor<platform::AnsiView, LOKI_TYPELIST_1(std::size_t)>;

// The OEM form of an ANSI text for a column of at most maxChars characters:
// whole when it fits, otherwise shortened by path compaction with maxChars
// counting the terminator (so at most maxChars - 1 characters remain).
platform::OemText Fit(platform::AnsiView text, std::size_t maxChars);

// Writes an OEM line into a row's text field: cut to the field (whole
// characters) and the rest of the field filled with spaces after the
// terminator.
void PutRow(far::FarMenuItem& row, platform::OemView line);

// The width of a column whose longest raw text has `longest` characters:
// one more than it from 2 to 50, itself for 0 and 1, 50 beyond 50.
std::size_t ColumnWidth(std::size_t longest);

// One to three columns filling a menu's rows.
class MenuColumns {
 public:
  // A column whose width comes from its own texts.
  void Add(ColumnText text);
  // A column shown with `shown` whose width comes from `measured` (a column
  // that leaves some rows blank still counts every row's text).
  void Add(ColumnText shown, ColumnText measured);

  // Writes rows[0..count) from items 0..count-1. REQUIRES: 1 to 3 columns.
  void Fill(far::FarMenuItem* rows, std::size_t count) const;

 private:
  std::size_t Width(std::size_t column, std::size_t count) const;

  std::vector<ColumnText> shown_;
  std::vector<ColumnText> measured_;
};

}  // namespace tavrin::ui
