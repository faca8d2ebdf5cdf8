// The menu column layout with arbitrary texts, one to three columns: every
// row's text ends inside its 128-byte field, and a fitted text keeps within
// its limit.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "abi/plugin_interface.h"
#include "fuzz_input.h"
#include "platform/page_text.h"
#include "ui/menu_columns.h"

namespace {

// The texts of one column, row by row.
class ColumnTexts {
 public:
  explicit ColumnTexts(std::vector<std::string> rows)
      : rows_(std::move(rows)) {}
  tavrin::platform::AnsiView Row(std::size_t index) {
    return tavrin::platform::AnsiView(rows_.at(index));
  }

 private:
  std::vector<std::string> rows_;
};

// Cuts a text into rows at line feeds; at least one row.
std::vector<std::string> Rows(const std::string& text) {
  std::vector<std::string> rows(1);
  for (char c : text) {
    if (c == '\n') {
      rows.emplace_back();
    } else {
      rows.back() += c;
    }
  }
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using tavrin::ui::ColumnText;
  if (size == 0) return 0;
  const std::size_t columnCount = 1 + data[0] % 3;
  const auto parts = tavrin::fuzz::SplitInput(data + 1, size - 1, 3);

  std::vector<ColumnTexts> columns;
  std::size_t rowCount = 0;
  for (std::size_t c = 0; c < columnCount; ++c) {
    columns.emplace_back(Rows(parts[c]));
    rowCount = c == 0 ? Rows(parts[c]).size()
                      : std::min(rowCount, Rows(parts[c]).size());
  }
  tavrin::ui::MenuColumns layout;
  for (ColumnTexts& column : columns) {
    layout.Add(ColumnText(&column, &ColumnTexts::Row));
  }
  std::vector<far::FarMenuItem> rows(rowCount);
  layout.Fill(rows.data(), rows.size());
  for (const auto& row : rows) {
    FUZZ_CHECK(std::memchr(row.Text, '\0', sizeof(row.Text)) != nullptr);
  }

  const std::size_t limit = 1 + data[0] / 3 % 130;
  for (const std::string& text : parts) {
    const std::string fitted =
        tavrin::ui::Fit(tavrin::platform::AnsiView(text), limit).str();
    FUZZ_CHECK(fitted.size() == text.size() || fitted.size() < limit);
  }
  return 0;
}
