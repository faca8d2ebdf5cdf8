/*
 * Turns the words of one answer into a QueuedAnswer: the first word picks the kind, the second is
 * esc, a number or, for a menu, a break key, and a dialog can go on with edits in groups of three.
 * A failed parse returns false with a text in *error and may leave the answer partly filled, so it
 * is usable only after true. Quoted words are not accepted as numbers, esc or break keys.
 */
#include "core/answers.h"

#include "core/host_core.h"
#include "core/text_format.h"

namespace standin {

const char* QueuedAnswer::KindName() const {
  switch (kind) {
    case Kind::Menu:
      return "menu";
    case Kind::Message:
      return "message";
    case Kind::Dialog:
      return "dialog";
  }
  return "?";
}

namespace {

// The upper bound keeps the cast to int lossless. *value is written only on success, so a failed
// attempt leaves a menu's index at -1.
bool Index(const Word& word, int* value) {
  long long v = 0;
  if (word.quoted || !ParseNumber(word.text, &v) || v < 0 || v > 100000)
    return false;
  *value = static_cast<int>(v);
  return true;
}

bool IsEsc(const Word& word) {
  return !word.quoted && (word.text == "esc" || word.text == "Esc");
}

bool ParseDialogEdits(const std::vector<Word>& words, QueuedAnswer* answer,
                      std::string* error) {
  // Edits start after the kind and the closing item. In dialog 1 text 4 "abc" check 5 1 there are
  // 8 words, and i goes 2, 5, 8.
  for (std::size_t i = 2; i < words.size();) {
    const std::string& what = words[i].text;
    int item = 0;
    // A cut-off group is refused before its last word is read: with 4 words in all, i + 2 is 4.
    if (i + 2 >= words.size() || !Index(words[i + 1], &item)) {
      *error = "expected text <item> \"<text>\" or check <item> <state>";
      return false;
    }
    if (what == "text" && words[i + 2].quoted) {
      answer->texts.emplace_back(item, words[i + 2].text);
    } else if (what == "check") {
      int state = 0;
      if (!Index(words[i + 2], &state)) {
        *error = "a check state is a number (0, 1, 2)";
        return false;
      }
      answer->checks.emplace_back(item, state);
    } else {
      *error = "expected text <item> \"<text>\" or check <item> <state>";
      return false;
    }
    i += 3;
  }
  return true;
}

}  // namespace

bool ParseAnswer(const std::string& text, QueuedAnswer* answer,
                 std::string* error) {
  std::vector<Word> words;
  return SplitWords(text, &words, error) &&
         ParseAnswerWords(words, text, answer, error);
}

bool ParseAnswerWords(const std::vector<Word>& words, const std::string& source,
                      QueuedAnswer* answer, std::string* error) {
  *answer = QueuedAnswer();
  answer->source = source;
  if (words.size() < 2) {
    *error = "an answer is menu, message or dialog followed by the choice";
    return false;
  }
  const std::string& kind = words[0].text;
  if (kind == "menu") {
    answer->kind = QueuedAnswer::Kind::Menu;
    if (words.size() > 3) {
      *error = "menu <row> | menu esc | menu <break key> [<row>]";
      return false;
    }
    if (IsEsc(words[1])) {
      answer->esc = true;
    } else if (!Index(words[1], &answer->index)) {
      // Reached only when the word is no row number, so a word that reads as a number is taken as
      // a row.
      if (words[1].quoted || !ParseBreakKey(words[1].text, &answer->breakKey)) {
        *error = "not a row, esc or break key: " + words[1].text;
        return false;
      }
      if (words.size() == 3) {
        if (!Index(words[2], &answer->index)) {
          *error = "not a row: " + words[2].text;
          return false;
        }
        // Without this third word index stays -1 and rowGiven false, which keeps a bare break key
        // apart from one aimed at a row.
        answer->rowGiven = true;
      }
    } else if (words.size() == 3) {
      *error = "menu <row> takes nothing more";
      return false;
    }
    return true;
  }
  if (kind == "message") {
    answer->kind = QueuedAnswer::Kind::Message;
    if (words.size() != 2) {
      *error = "message <button> | message esc";
      return false;
    }
    if (IsEsc(words[1])) {
      answer->esc = true;
      return true;
    }
    if (!Index(words[1], &answer->index)) {
      *error = "not a button number: " + words[1].text;
      return false;
    }
    return true;
  }
  if (kind == "dialog") {
    answer->kind = QueuedAnswer::Kind::Dialog;
    if (IsEsc(words[1])) {
      answer->esc = true;
    } else if (!Index(words[1], &answer->index)) {
      *error = "not a closing item number: " + words[1].text;
      return false;
    }
    // Edits are parsed after esc too, so a cancelled dialog can still carry them.
    return ParseDialogEdits(words, answer, error);
  }
  *error = "unknown answer kind: " + kind;
  return false;
}

}  // namespace standin
