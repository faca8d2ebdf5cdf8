// Queued answers to the host's modal calls, in the scenario answer syntax.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/text_format.h"

namespace standin {

struct QueuedAnswer {
  enum class Kind { Menu, Message, Dialog };
  Kind kind = Kind::Menu;
  bool esc = false;
  int index = -1;         // menu row, message button, dialog closing item
  int breakKey = 0;       // menu: the break key pressed (0: none)
  bool rowGiven = false;  // menu with a break key: the row is given
  std::vector<std::pair<int, std::string>> texts;  // dialog: item, UTF-8 text
  std::vector<std::pair<int, int>> checks;         // dialog: item, state
  std::string source;                              // as written

  const char* KindName() const;
};

// Parses one answer; false with *error set when it is not one.
bool ParseAnswer(const std::string& text, QueuedAnswer* answer,
                 std::string* error);
// The same from words already split (their escapes read); source is the
// answer as the scenario wrote it.
bool ParseAnswerWords(const std::vector<Word>& words, const std::string& source,
                      QueuedAnswer* answer, std::string* error);

}  // namespace standin
