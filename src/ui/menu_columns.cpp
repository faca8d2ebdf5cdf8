#include "ui/menu_columns.h"

#include <algorithm>
#include <cstring>

#include "host/host_api.h"
#include "platform/code_page.h"
#include "platform/file_system.h"

namespace tavrin::ui {
namespace {

constexpr std::size_t kField = sizeof(far::FarMenuItem::Text);  // 128

// Copies the fitted text to `offset` with its terminator; returns the
// terminator's offset. Fit keeps text and terminator inside the field.
std::size_t Put(far::FarMenuItem& row, std::size_t offset,
                std::string_view text, std::size_t maxChars) {
  const std::string fitted = Fit(text, maxChars);
  std::memcpy(row.Text + offset, fitted.data(), fitted.size());
  row.Text[offset + fitted.size()] = '\0';
  return offset + fitted.size();
}

// Puts a column that the next one follows: its terminator becomes a space.
void PutRunOn(far::FarMenuItem& row, std::size_t offset, std::string_view text,
              std::size_t maxChars) {
  row.Text[Put(row, offset, text, maxChars)] = ' ';
}

}  // namespace

std::string Fit(std::string_view ansiText, std::size_t maxChars) {
  std::string oem = host::ToOem(std::string(ansiText));
  if (oem.size() <= maxChars) return oem;
  oem = platform::CompactPath(oem, static_cast<unsigned>(maxChars));
  // The compaction promises at most maxChars - 1; never let a column leave
  // the field whatever it returns, nor cut a character in half.
  if (oem.size() >= maxChars) {
    oem.resize(platform::FittingLength(oem, maxChars - 1));
  }
  return oem;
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
    longest = std::max(longest, measured_[column](i).size());
  }
  return ColumnWidth(longest);
}

void MenuColumns::Fill(far::FarMenuItem* rows, std::size_t count) const {
  const std::size_t columns = shown_.size();
  const std::size_t w1 = columns > 1 ? Width(0, count) : 0;
  const std::size_t w2 = columns > 2 ? Width(1, count) : 0;
  for (std::size_t i = 0; i < count; ++i) {
    far::FarMenuItem& row = rows[i];
    if (columns == 1) {
      Put(row, 0, shown_[0](i), kField - 1);
      continue;
    }
    std::memset(row.Text, ' ', kField);
    PutRunOn(row, 0, shown_[0](i), kField - 1);
    if (columns == 2) {
      Put(row, w1 + 1, shown_[1](i), kField - 2 - w1);
    } else {
      PutRunOn(row, w1, shown_[1](i), kField - 1 - w1);
      Put(row, w1 + w2, shown_[2](i), kField - 1 - w1 - w2);
    }
  }
}

}  // namespace tavrin::ui
