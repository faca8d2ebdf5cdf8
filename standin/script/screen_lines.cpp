// The lines that look at the host's screen: "screen <width>x<height>" sets
// its size, "show screen" and "show drawn" print it (the screen now, the
// menus, messages and dialogs the last action showed, with the user's
// answer), "check screen" and "check drawn" compare rows of it, and
// "check layout" fails on every item the host would draw over another or
// cut.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "script/line_kinds.h"
#include "script/scenario_error.h"

namespace standin {

namespace {

// "screen <width>x<height>"
void SetScreenSize(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 2, 2);
  const std::string size = run.Arg(line, 1, "screen size");
  const std::size_t x = size.find('x');
  const bool digits =
      x != std::string::npos && x > 0 && x + 1 < size.size() &&
      std::count(size.begin(), size.end(), 'x') == 1 &&
      std::all_of(size.begin(), size.end(), [](char c) {
        return c == 'x' || std::isdigit(static_cast<unsigned char>(c));
      });
  int width = 0, height = 0;
  if (digits && size.size() < 12) {
    width = std::atoi(size.substr(0, x).c_str());
    height = std::atoi(size.substr(x + 1).c_str());
  }
  // The smallest screen the host draws its panels and key bar on.
  if (width < 80 || height < 25 || width > 1000 || height > 1000)
    Throw("screen size " + size + ": give <width>x<height>, at least 80x25");
  run.Host().SetScreenSize(width, height);
}

// The rest of the line after the word that names what is shown, or the
// fallback when nothing follows.
std::string TitleOf(ScenarioRun& run, const ScenarioLine& line,
                    const std::string& word, const std::string& fallback) {
  const std::size_t at = line.text.find(word);
  const std::size_t start =
      line.text.find_first_not_of(" \t", at + word.size());
  return start == std::string::npos ? fallback
                                    : run.Expand(line.text.substr(start));
}

// "show screen [<title>]"
void ShowScreen(ScenarioRun& run, const ScenarioLine& line) {
  run.Show(line, TitleOf(run, line, "screen", "the screen"),
           run.Host().ScreenLines(run.ShowMarks()));
}

// "show drawn [screen] [<title>]": each modal of the last action, its box
// as drawn (or the whole screen with it) and what the user did; the layout
// faults the host found under it.
void ShowDrawn(ScenarioRun& run, const ScenarioLine& line) {
  const bool whole = line.words.size() > 2 && !line.words[2].quoted &&
                     line.words[2].text == "screen";
  std::vector<std::string> lines;
  for (const HostCore::DrawnModal& modal : run.LastDrawn()) {
    const std::vector<std::string> box =
        whole ? run.Host().ScreenLines(modal, run.ShowMarks())
              : run.Host().BoxLines(modal, run.ShowMarks());
    lines.insert(lines.end(), box.begin(), box.end());
    if (!modal.answer.empty()) lines.push_back("-> " + modal.answer);
    for (const std::string& fault : modal.faults)
      lines.push_back("! layout: " + fault);
  }
  if (run.LastDrawn().empty()) lines.push_back("(nothing was shown)");
  run.Show(
      line,
      TitleOf(run, line, whole ? "screen" : "drawn", "what the plugin showed"),
      lines);
}

// Characters of a UTF-8 text (its bytes that start one).
std::size_t Utf8Length(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(),
      [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The rows a check compares: from row N (1-based, a number), or from the
// first row holding a marker (a quoted word) at the marker's column, as many
// rows as expected lines, each as wide as the widest of them.
std::vector<std::string> SelectRows(ScenarioRun& run, const ScenarioLine& line,
                                    std::size_t at,
                                    const std::vector<std::string>& rows) {
  const std::size_t count = line.expected.size();
  std::size_t first = 0;
  std::size_t column = 0;
  std::size_t width = std::string::npos;
  if (at < line.words.size()) {
    const std::string word = run.Arg(line, at, "row");
    if (line.words[at].quoted) {
      first = rows.size();
      for (std::size_t r = 0; r < rows.size() && first == rows.size(); ++r) {
        const std::size_t found = rows[r].find(word);
        if (found == std::string::npos) continue;
        first = r;
        column = Utf8Length(rows[r].substr(0, found));
      }
      if (first == rows.size())
        Throw("no row of the screen holds " + Quote(word));
      width = 0;
      for (const std::string& e : line.expected)
        width = std::max(width, Utf8Length(run.Expand(e)));
    } else {
      const int row = std::atoi(word.c_str());
      if (row < 1 || row > static_cast<int>(rows.size()))
        Throw("row " + word + ": the screen has rows 1 to " +
              std::to_string(rows.size()));
      first = static_cast<std::size_t>(row - 1);
    }
  }
  std::vector<std::string> selected;
  for (std::size_t r = first; r < rows.size() && r < first + count; ++r) {
    // Rows are UTF-8: the column and the width count characters.
    std::string part;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < rows[r].size(); ++i) {
      const bool starts =
          (static_cast<unsigned char>(rows[r][i]) & 0xC0) != 0x80;
      if (starts) ++chars;
      if (chars > column &&
          (width == std::string::npos || chars <= column + width))
        part += rows[r][i];
    }
    part.erase(part.find_last_not_of(' ') + 1);
    selected.push_back(part);
  }
  return selected;
}

void CheckRows(ScenarioRun& run, const ScenarioLine& line, std::size_t at,
               const std::vector<std::string>& rows, const std::string& what) {
  std::string actual;
  for (const std::string& row : SelectRows(run, line, at, rows))
    actual += row + "\n";
  run.Compare(line, what, actual);
}

// "check screen [<row>|"<marker>"]"
void CheckScreen(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 2, 3);
  CheckRows(run, line, 2, run.Host().ScreenLines(), "the screen");
}

// "check drawn [<row>|"<marker>"]": the last modal of the last action: its
// box with the margin around it (from a marker found in it), or rows of the
// whole screen as it was drawn.
void CheckDrawn(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 2, 3);
  if (run.LastDrawn().empty()) {
    run.Failure(line, "the last action showed no menu, message or dialog");
    return;
  }
  const HostCore::DrawnModal& modal = run.LastDrawn().back();
  const bool byRow = line.words.size() > 2 && !line.words[2].quoted;
  CheckRows(run, line, 2,
            byRow ? run.Host().ScreenLines(modal) : run.Host().BoxLines(modal),
            "the drawn " + modal.kind);
}

// "check layout"
void CheckLayout(ScenarioRun& run, const ScenarioLine& line) {
  run.ArgCount(line, 2, 2);
  for (const std::string& fault : run.TakeLayoutFaults())
    run.Failure(line, "layout: " + fault);
}

const LineKind kScreenChecks[] = {
    {"screen", &CheckScreen},
    {"drawn", &CheckDrawn},
    {"layout", &CheckLayout},
};

}  // namespace

bool PlayScreenLine(ScenarioRun& run, const ScenarioLine& line) {
  const std::string& word = line.words[0].text;
  if (word == "screen") {
    SetScreenSize(run, line);
    return true;
  }
  if (word != "show" || line.words.size() < 2 || line.words[1].quoted)
    return false;
  if (line.words[1].text == "screen") {
    ShowScreen(run, line);
    return true;
  }
  if (line.words[1].text == "drawn") {
    ShowDrawn(run, line);
    return true;
  }
  return false;
}

bool PlayScreenCheck(ScenarioRun& run, const ScenarioLine& line) {
  if (line.words.size() < 2) return false;
  const LineKind* kind = FindLineKind(kScreenChecks, line.words[1].text);
  if (!kind) return false;
  kind->play(run, line);
  return true;
}

}  // namespace standin
