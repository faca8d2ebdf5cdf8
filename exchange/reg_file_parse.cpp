// Reading registry files: the header picks the character set, then each
// logical line (hex lists joined across their continuations) is a key, a
// value, a comment or blank.
#include <cstdlib>
#include <optional>

#include "platform/registry.h"
#include "reg_file.h"
#include "unicode_text.h"

namespace tavrin::exchange {

namespace {

const std::u32string kHeader4 = U"REGEDIT4";
const std::u32string kHeader5 = U"Windows Registry Editor Version 5.00";

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Drops blanks at both ends and carriage returns at the end, so a CRLF line can be compared with a
// header directly.
std::u32string Trimmed(const std::u32string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && (IsSpace(text[end - 1]) || text[end - 1] == U'\r'))
    --end;
  return text.substr(begin, end - begin);
}

// Gives 0 to 15 for a digit in either letter case, and -1 for any other character, which callers
// must test before shifting the result in.
int HexDigit(char32_t c) {
  if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
  if (c >= U'a' && c <= U'f') return static_cast<int>(c - U'a' + 10);
  if (c >= U'A' && c <= U'F') return static_cast<int>(c - U'A' + 10);
  return -1;
}

// One line of the file with the number it starts on.
struct Line {
  std::u32string text;
  int number = 0;
};

// Goes through the decoded text once and appends to *file as it goes. A value belongs to the last
// key appended, so the order of lines matters. The first failure fills *error and ends the run,
// with the keys read so far left in *file; ParseRegFile therefore hands it a scratch object.
class Parser {
 public:
  Parser(RegFile* file, RegFileError* error) : file_(file), error_(error) {}

  bool Run(const std::u32string& text, RegFormat format);

 private:
  // Returns false so that a caller can record the error and leave in one statement.
  bool Fail(int line, const std::string& message) {
    *error_ = {line, message};
    return false;
  }
  bool NextLogicalLine(const std::u32string& text, std::size_t* pos, Line* out);
  bool ParseKey(const Line& line);
  bool ParseValue(const Line& line);
  bool ParseQuoted(const Line& line, std::size_t* pos, std::u32string* out);
  bool ParseData(const Line& line, std::u32string data, RegFileValue* value);
  bool ParseHex(const Line& line, const std::u32string& list,
                std::string* bytes);
  bool Ansi(const Line& line, const std::u32string& text, std::string* out);

  RegFile* file_;
  RegFileError* error_;
  // Physical lines consumed so far. A joined line reports the number of its first piece, one more
  // than this count when it begins.
  int lineNumber_ = 0;
};

// A hex list whose line ends with "\" goes on in the next line; the pieces
// are joined without the "\" and the next line's leading blanks.
bool Parser::NextLogicalLine(const std::u32string& text, std::size_t* pos,
                             Line* out) {
  out->text.clear();
  out->number = lineNumber_ + 1;
  bool more = true;
  while (more) {
    // Text already gathered means the last piece asked for more, so running out here is a cut
    // file. The first pass cannot trip this, as out->text was just cleared.
    if (*pos >= text.size() && !out->text.empty()) {
      return Fail(out->number, "the file ends inside a continued line");
    }
    // Without a further line feed find gives npos, and the smaller value is then the end of the
    // text.
    const std::size_t end = std::min(text.find(U'\n', *pos), text.size());
    std::u32string piece = text.substr(*pos, end - *pos);
    *pos = end + 1;
    ++lineNumber_;
    if (!piece.empty() && piece.back() == U'\r') piece.pop_back();
    const bool continuing = !out->text.empty();
    if (continuing) {
      std::size_t lead = 0;
      while (lead < piece.size() && IsSpace(piece[lead])) ++lead;
      piece.erase(0, lead);
    }
    // Blanks after the "\" do not hide it: the test looks at the last character that is not blank.
    std::size_t last = piece.size();
    while (last > 0 && IsSpace(piece[last - 1])) --last;
    // Only a hex list continues; a text that ends in "\" is whole.
    const bool isHex =
        (continuing || piece.find(U"=hex") != std::u32string::npos);
    more = isHex && last > 0 && piece[last - 1] == U'\\';
    out->text += more ? piece.substr(0, last - 1) : piece;
  }
  return true;
}

// Reads the header line again only to step over it and count it. Its result needs no test, because
// DecodeFile has matched that line to a header and neither header holds "=hex", so it cannot
// continue.
bool Parser::Run(const std::u32string& text, RegFormat format) {
  file_->format = format;
  std::size_t pos = 0;
  Line line;
  // The header: the first line, which the format was taken from.
  NextLogicalLine(text, &pos, &line);
  while (pos < text.size()) {
    if (!NextLogicalLine(text, &pos, &line)) return false;
    // The key and value parsers get this trimmed text, and depend on its first character being the
    // "[", quote or "@" tested below.
    const std::u32string body = Trimmed(line.text);
    if (body.empty() || body[0] == U';' || body[0] == U'#') continue;
    if (body[0] == U'[') {
      if (!ParseKey({body, line.number})) return false;
    } else if (body[0] == U'"' || body[0] == U'@') {
      if (!ParseValue({body, line.number})) return false;
    } else {
      return Fail(line.number, "neither a key nor a value");
    }
  }
  return true;
}

bool Parser::Ansi(const Line& line, const std::u32string& text,
                  std::string* out) {
  // A character with no byte in the page fails the whole parse instead of being replaced, as a
  // replacement would give a different name or different data.
  std::optional<std::string> bytes = SingleBytePage::Ansi().Encode(text);
  if (!bytes) return Fail(line.number, "a character the ANSI code page lacks");
  *out = std::move(*bytes);
  return true;
}

// Expects a text that starts with "[". A lone "[" fails the first test, so at least two characters
// remain when both brackets are cut off. "[-HKEY_CURRENT_USER\X]" sets remove and keeps the path
// without the "-".
bool Parser::ParseKey(const Line& line) {
  if (line.text.back() != U']')
    return Fail(line.number, "a key without its \"]\"");
  std::u32string path = Trimmed(line.text.substr(1, line.text.size() - 2));
  RegFileKey key;
  key.line = line.number;
  if (!path.empty() && path[0] == U'-') {
    key.remove = true;
    path = Trimmed(path.substr(1));
  }
  if (path.empty()) return Fail(line.number, "a key without a name");
  if (!Ansi(line, path, &key.path)) return false;
  file_->keys.push_back(std::move(key));
  return true;
}

// A quoted text from *pos (at its opening quote) to its closing quote, with
// the escapes the registry editor writes: \\ \" \n \r \0.
bool Parser::ParseQuoted(const Line& line, std::size_t* pos,
                         std::u32string* out) {
  const std::u32string& text = line.text;
  out->clear();
  for (std::size_t i = *pos + 1; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c == U'"') {
      *pos = i + 1;
      return true;
    }
    if (c == U'\\') {
      // A "\" with nothing after it cannot be an escape, so the text counts as unclosed.
      if (++i == text.size()) break;
      switch (text[i]) {
        case U'n':
          c = U'\n';
          break;
        case U'r':
          c = U'\r';
          break;
        case U'0':
          c = U'\0';
          break;
        case U'\\':
        case U'"':
          c = text[i];
          break;
        default:
          return Fail(line.number, "an unknown escape in a text");
      }
    }
    out->push_back(c);
  }
  return Fail(line.number, "a text without its closing quote");
}

bool Parser::ParseValue(const Line& line) {
  if (file_->keys.empty()) return Fail(line.number, "a value before any key");
  RegFileValue value;
  value.line = line.number;
  // For "@" the name stays empty, which stands for the unnamed value, and reading goes on after
  // that one character. A quoted name starts again at 0 because ParseQuoted wants the position of
  // the opening quote.
  std::size_t pos = 1;
  if (line.text[0] == U'"') {
    std::u32string name;
    pos = 0;
    if (!ParseQuoted(line, &pos, &name)) return false;
    if (!Ansi(line, name, &value.name)) return false;
  }
  while (pos < line.text.size() && IsSpace(line.text[pos])) ++pos;
  if (pos == line.text.size() || line.text[pos] != U'=') {
    return Fail(line.number, "a value name without \"=\"");
  }
  if (!ParseData(line, Trimmed(line.text.substr(pos + 1)), &value))
    return false;
  // Tested after the data has been read, so an error in the data is reported first. Even a value
  // marked for removal is refused below a deleted key.
  if (file_->keys.back().remove) {
    return Fail(line.number, "a value below a deleted key");
  }
  file_->keys.back().values.push_back(std::move(value));
  return true;
}

// Takes what follows the "=", already trimmed: "-" for a removal, a quoted text, or a kind and a
// colon followed by digits. Type and data in *value are filled to match.
bool Parser::ParseData(const Line& line, std::u32string data,
                       RegFileValue* value) {
  if (data == U"-") {
    value->remove = true;
    return true;
  }
  if (!data.empty() && data[0] == U'"') {
    std::u32string text;
    std::size_t pos = 0;
    // ParseQuoted works on a Line, so the data is wrapped in one that keeps the number for
    // messages.
    Line quoted{data, line.number};
    if (!ParseQuoted(quoted, &pos, &text)) return false;
    if (!Trimmed(data.substr(pos)).empty()) {
      return Fail(line.number, "more after a text's closing quote");
    }
    value->type = platform::kRegSz;
    if (!Ansi(line, text, &value->data)) return false;
    // The quoted form does not write the terminating NUL, but data of a text type is held with it.
    value->data.push_back('\0');
    return true;
  }
  const std::size_t colon = data.find(U':');
  if (colon == std::u32string::npos)
    return Fail(line.number, "a value of no known type");
  std::u32string kind = data.substr(0, colon);
  // Only the kind is lowered, so "DWORD:" and "Hex(2):" are understood; the digits are read in
  // either case anyway.
  for (char32_t& c : kind) c = (c >= U'A' && c <= U'Z') ? c + 32 : c;
  const std::u32string rest = Trimmed(data.substr(colon + 1));
  if (kind == U"dword") {
    // Eight hex digits fill the 32 bits exactly, and one more would push the first out.
    if (rest.empty() || rest.size() > 8)
      return Fail(line.number, "a dword of no 1 to 8 hex digits");
    std::uint32_t number = 0;
    for (char32_t c : rest) {
      const int digit = HexDigit(c);
      if (digit < 0)
        return Fail(line.number,
                    "a dword with a character that is no hex digit");
      number = number << 4 | static_cast<std::uint32_t>(digit);
    }
    value->type = platform::kRegDword;
    // Lowest byte first: "dword:0000001a" is held as the bytes 1A 00 00 00.
    for (int i = 0; i < 4; ++i)
      value->data.push_back(static_cast<char>(number >> (8 * i)));
    return true;
  }
  if (kind == U"hex") {
    value->type = platform::kRegBinary;
  } else if (kind.size() > 5 && kind.compare(0, 4, U"hex(") == 0 &&
             kind.back() == U')') {
    std::uint32_t number = 0;
    // Digits run from index 4 to just before the ")", so "hex(2)" gives type 2. Index 11 is the
    // eighth digit, the last that fits in 32 bits. "hex()" was turned away by the size test above.
    for (std::size_t i = 4; i + 1 < kind.size(); ++i) {
      const int digit = HexDigit(kind[i]);
      if (digit < 0 || i > 11)
        return Fail(line.number, "a hex type that is no hex number");
      number = number << 4 | static_cast<std::uint32_t>(digit);
    }
    value->type = number;
  } else {
    return Fail(line.number, "a value of no known type");
  }
  if (!ParseHex(line, rest, &value->data)) return false;
  const bool isText = value->type == platform::kRegSz ||
                      value->type == platform::kRegExpandSz ||
                      value->type == platform::kRegMultiSz;
  // Version 5 files spell text data as UTF-16 bytes, which are brought to the ANSI page here:
  // 41,00,00,00 becomes the bytes 41 00. In a REGEDIT4 file they are in that page already and stay
  // as read. No NUL is added on this path.
  if (isText && file_->format == RegFormat::Version5) {
    std::optional<std::u32string> text = DecodeUtf16(value->data);
    if (!text) return Fail(line.number, "text data that is no UTF-16");
    return Ansi(line, *text, &value->data);
  }
  return true;
}

// Appends the bytes of a list such as "01, ff", with blanks allowed around the commas. An empty
// list gives empty data, and a comma after the last byte is accepted.
bool Parser::ParseHex(const Line& line, const std::u32string& list,
                      std::string* bytes) {
  std::size_t i = 0;
  auto skipSpaces = [&] {
    while (i < list.size() && IsSpace(list[i])) ++i;
  };
  skipSpaces();
  while (i < list.size()) {
    const int high = i < list.size() ? HexDigit(list[i]) : -1;
    // A list that ends after one digit gives -1 here, so half a byte is an error.
    const int low = i + 1 < list.size() ? HexDigit(list[i + 1]) : -1;
    if (high < 0 || low < 0)
      return Fail(line.number, "a hex byte that is not two hex digits");
    bytes->push_back(static_cast<char>(high << 4 | low));
    i += 2;
    skipSpaces();
    if (i == list.size()) break;
    if (list[i] != U',')
      return Fail(line.number, "hex bytes not separated by commas");
    ++i;
    skipSpaces();
  }
  return true;
}

// The text of the file in its character set, and its format from the header.
bool DecodeFile(const std::string& bytes, std::u32string* text,
                RegFormat* format, RegFileError* error) {
  // A byte-order mark picks UTF-16 or UTF-8, and without one the bytes are taken as the ANSI page.
  if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
    std::optional<std::u32string> decoded = DecodeUtf16(bytes.substr(2));
    if (!decoded) {
      *error = {0, "the file is cut or not UTF-16 after its byte-order mark"};
      return false;
    }
    *text = std::move(*decoded);
  } else if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    std::optional<std::u32string> decoded = DecodeUtf8(bytes.substr(3));
    if (!decoded) {
      *error = {0, "the file is not UTF-8 after its byte-order mark"};
      return false;
    }
    *text = std::move(*decoded);
  } else {
    *text = SingleBytePage::Ansi().Decode(bytes);
  }
  // The format comes from the header alone, not from the encoding found above. It later decides
  // how text data in hex lists is read.
  const std::size_t end = std::min(text->find(U'\n'), text->size());
  const std::u32string header = Trimmed(text->substr(0, end));
  if (header == kHeader5) {
    *format = RegFormat::Version5;
  } else if (header == kHeader4) {
    *format = RegFormat::Regedit4;
  } else {
    *error = {1,
              "no registry file: its first line is neither \"REGEDIT4\" nor "
              "\"Windows Registry Editor Version 5.00\""};
    return false;
  }
  return true;
}

}  // namespace

bool ParseRegFile(const std::string& bytes, RegFile* file,
                  RegFileError* error) {
  std::u32string text;
  RegFormat format = RegFormat::Version5;
  if (!DecodeFile(bytes, &text, &format, error)) return false;
  // Parsing goes into a local object that is moved out only on success, so a failed read leaves
  // *file as it was.
  RegFile parsed;
  if (!Parser(&parsed, error).Run(text, format)) return false;
  *file = std::move(parsed);
  return true;
}

}  // namespace tavrin::exchange
