// Midnight Commander's hotlist: words and quoted texts (with backslash
// escapes), ENTRY "name" URL "path", GROUP "name" ... ENDGROUP, COMMENT
// "text", and "#" lines.
#include "list_readers.h"
#include "list_text.h"

namespace tavrin::exchange {

namespace {

// The quoted flag keeps a name such as "GROUP" in quotes from being taken for the keyword.
struct Token {
  std::u32string text;
  bool quoted = false;
  int line = 0;
};

// The tokens of the file; false, with *error, on a quoted text that the
// file ends inside.
bool Tokenize(const std::vector<TextLine>& lines, std::vector<Token>* tokens,
              SkippedEntry* error) {
  // A quoted text must close on its own line, but the words of one entry may be spread over
  // several lines, as the tokens form one flat list.
  for (const TextLine& line : lines) {
    const std::u32string& text = line.text;
    const std::u32string trimmed = TrimBlanks(text);
    if (!trimmed.empty() && trimmed[0] == U'#') continue;
    std::size_t i = 0;
    while (i < text.size()) {
      const char32_t c = text[i];
      if (c == U' ' || c == U'\t') {
        ++i;
      } else if (c == U'"') {
        Token token{U"", true, line.number};
        bool closed = false;
        for (++i; i < text.size(); ++i) {
          // A backslash makes the next character literal, so "a\"b" in the file reads as a"b, and
          // an escaped quote does not end the text.
          if (text[i] == U'\\' && i + 1 < text.size()) {
            token.text.push_back(text[++i]);
          } else if (text[i] == U'"') {
            closed = true;
            ++i;
            break;
          } else {
            token.text.push_back(text[i]);
          }
        }
        if (!closed) {
          *error = {line.number, "a quoted text without its closing quote"};
          return false;
        }
        tokens->push_back(std::move(token));
      } else {
        Token token{U"", false, line.number};
        // A quote also ends a bare word, so ENTRY"x" gives two tokens.
        while (i < text.size() && text[i] != U' ' && text[i] != U'\t' &&
               text[i] != U'"') {
          token.text.push_back(text[i++]);
        }
        tokens->push_back(std::move(token));
      }
    }
  }
  return true;
}

// Accepts absolute paths only, and refuses those that start with "/#" or hold "://" anywhere.
bool IsLocalFolder(const std::u32string& url) {
  return !url.empty() && url[0] == U'/' && url.compare(0, 2, U"/#") != 0 &&
         url.find(U"://") == std::u32string::npos;
}

}  // namespace

bool McHotlistReader::Read(const std::string& bytes, FolderGroup* root,
                           std::vector<SkippedEntry>* skipped,
                           SkippedEntry* error) const {
  std::vector<TextLine> lines;
  if (!DecodeUtf8Lines(bytes, &lines, error)) return false;
  std::vector<Token> tokens;
  if (!Tokenize(lines, &tokens, error)) return false;
  // The root sits at the bottom and is never popped, so open.back() exists throughout.
  std::vector<FolderGroup*> open{root};
  // The open groups, innermost last: only the innermost one grows, so the
  // pointers to it and its parents stay valid.
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const Token& word = tokens[i];
    // Null when the token is past the end or is not quoted, which lets the callers test both cases
    // at once.
    auto text = [&](std::size_t k) -> const Token* {
      return k < tokens.size() && tokens[k].quoted ? &tokens[k] : nullptr;
    };
    if (!word.quoted && word.text == U"ENTRY") {
      const Token* name = text(i + 1);
      // An entry takes four tokens: ENTRY at i, the name at i + 1, URL at i + 2 and the path at i
      // + 3.
      const bool hasUrl = i + 2 < tokens.size() && !tokens[i + 2].quoted &&
                          tokens[i + 2].text == U"URL";
      const Token* url = hasUrl ? text(i + 3) : nullptr;
      if (name == nullptr || url == nullptr) {
        *error = {word.line, "an ENTRY without its name and URL"};
        return false;
      }
      // Moves to the path before the folder is judged, so a skipped entry's tokens are consumed as
      // well; the loop's own step then reaches the next keyword.
      i += 3;
      if (!IsLocalFolder(url->text)) {
        skipped->push_back({word.line, "not a local folder"});
        continue;
      }
      open.back()->entries.push_back(
          {name->text, StoredFormOfLinuxFolder(url->text), U"", false});
    } else if (!word.quoted && word.text == U"GROUP") {
      const Token* name = text(i + 1);
      if (name == nullptr) {
        *error = {word.line, "a GROUP without its name"};
        return false;
      }
      ++i;
      open.back()->groups.push_back({name->text, {}, {}});
      // The new group becomes the innermost, and what follows goes into it until its ENDGROUP.
      open.push_back(&open.back()->groups.back());
    } else if (!word.quoted && word.text == U"ENDGROUP") {
      if (open.size() == 1) {
        skipped->push_back({word.line, "an ENDGROUP without its GROUP"});
        continue;
      }
      open.pop_back();
    } else if (!word.quoted && word.text == U"COMMENT") {
      // The text after COMMENT is optional; when present it is passed over so that it is not
      // reported as a stray token.
      if (text(i + 1) != nullptr) ++i;
    } else if (i == 0) {
      *error = {word.line,
                "no hotlist: it begins with neither ENTRY, GROUP nor COMMENT"};
      return false;
    } else {
      // Past the first token, an unknown one is only listed and reading goes on with the next. The
      // first token decides whether the file is a hotlist at all.
      skipped->push_back(
          {word.line, "neither ENTRY, GROUP, ENDGROUP nor COMMENT"});
    }
  }
  // Groups left open keep what they hold; the note goes to the last line, and there is one however
  // many are open.
  if (open.size() > 1) {
    skipped->push_back({lines.empty() ? 0 : lines.back().number,
                        "a GROUP without its ENDGROUP"});
  }
  return true;
}

}  // namespace tavrin::exchange
