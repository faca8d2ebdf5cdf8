#include "ui/menu_columns.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "host/host_api.h"
#include "platform/code_page.h"
#include "platform/file_system.h"

namespace tavrin::ui {
namespace {

constexpr std::size_t kField = sizeof(far::FarMenuItem::Text);  // 128

// The row so far followed by the column's text fitted to what is left of
// the field, cut to `width` characters and padded to them with spaces when
// a column follows (width 0: the last column, whole). Widths count
// characters, so the columns line up on the screen whatever bytes their
// characters take (UTF-8 in the far2l build).
void Append(platform::OemText& line, platform::AnsiView text,
            std::size_t width) {
  const std::size_t left = kField - 1 - line.size();
  if (left < 2) return;
  std::string fitted = Fit(text, left).str();
  if (width != 0) {
    fitted.resize(platform::CharactersLength(fitted, width));
    fitted.append(width - platform::CharacterCount(fitted), ' ');
    fitted.resize(platform::FittingLength(fitted, left));
  }
  line += platform::OemText(std::move(fitted));
}

}  // namespace

platform::OemText Fit(platform::AnsiView text, std::size_t maxChars) {
  std::string oem = host::ToOem(host::AnsiText(text)).str();
  if (oem.size() <= maxChars) return platform::OemText(std::move(oem));
  oem = platform::CompactPath(oem, static_cast<unsigned>(maxChars));
  // The compaction promises at most maxChars - 1; never let a column leave
  // the field whatever it returns, nor cut a character in half.
  if (oem.size() >= maxChars) {
    oem.resize(platform::FittingLength(oem, maxChars - 1));
  }
  return platform::OemText(std::move(oem));
}

void PutRow(far::FarMenuItem& row, platform::OemView line) {
  const std::size_t length = platform::FittingLength(line.view(), kField - 1);
  std::memset(row.Text, ' ', kField);
  std::memcpy(row.Text, line.view().data(), length);
  row.Text[length] = '\0';
}

std::size_t ColumnWidth(std::size_t longest) {
  if (longest > 50) return 50;
  if (longest < 2) return longest;
  return longest + 1;
}

void MenuColumns::Add(ColumnText text) {
  shown_.push_back(text);
  measured_.push_back(text);
}

void MenuColumns::Add(ColumnText shown, ColumnText measured) {
  shown_.push_back(shown);
  measured_.push_back(measured);
}

std::size_t MenuColumns::Width(std::size_t column, std::size_t count) const {
  std::size_t longest = 0;
  for (std::size_t i = 0; i < count; ++i) {
    longest = std::max(longest,
                       platform::CharacterCount(measured_[column](i).view()));
  }
  return ColumnWidth(longest);
}

void MenuColumns::Fill(far::FarMenuItem* rows, std::size_t count) const {
  const std::size_t columns = shown_.size();
  const std::size_t w1 = columns > 1 ? Width(0, count) : 0;
  const std::size_t w2 = columns > 2 ? Width(1, count) : 0;
  platform::OemText line;
  for (std::size_t i = 0; i < count; ++i) {
    line = platform::OemText();
    if (columns == 1) {
      Append(line, shown_[0](i), 0);
    } else if (columns == 2) {
      // The second column starts one past the first one's width.
      Append(line, shown_[0](i), w1 + 1);
      Append(line, shown_[1](i), 0);
    } else {
      Append(line, shown_[0](i), w1);
      Append(line, shown_[1](i), w2);
      Append(line, shown_[2](i), 0);
    }
    PutRow(rows[i], line);
  }
}

}  // namespace tavrin::ui
