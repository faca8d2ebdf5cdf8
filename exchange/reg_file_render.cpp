// Writing registry files the way the registry editor writes them: header,
// blank line, then each key with its values and a blank line after it.
#include <cstdio>

#include "platform/registry.h"
#include "reg_file.h"
#include "unicode_text.h"

namespace tavrin::exchange {

namespace {

// Hex lists are broken before a byte that would take a line past this
// width, with ",\" ending the line and two spaces starting the next.
constexpr std::size_t kLineWidth = 80;

bool IsTextType(std::uint32_t type) {
  return type == platform::kRegSz || type == platform::kRegExpandSz ||
         type == platform::kRegMultiSz;
}

class Renderer {
 public:
  explicit Renderer(RegFormat format) : format_(format) {}

  std::u32string Render(const RegFile& file);

 private:
  void Key(const RegFileKey& key);
  void Value(const RegFileValue& value);
  void Quoted(const std::string& ansi);
  void Hex(std::uint32_t type, const std::string& data, std::size_t column);
  void Ascii(const char* text) {
    for (; *text != '\0'; ++text)
      out_.push_back(static_cast<unsigned char>(*text));
  }
  void EndLine() { out_ += U"\r\n"; }

  RegFormat format_;
  std::u32string out_;
};

std::u32string Renderer::Render(const RegFile& file) {
  out_ = format_ == RegFormat::Version5
             ? U"Windows Registry Editor Version 5.00"
             : U"REGEDIT4";
  EndLine();
  EndLine();
  for (const RegFileKey& key : file.keys) Key(key);
  return std::move(out_);
}

void Renderer::Key(const RegFileKey& key) {
  out_ += key.remove ? U"[-" : U"[";
  out_ += SingleBytePage::Ansi().Decode(key.path);
  out_ += U"]";
  EndLine();
  for (const RegFileValue& value : key.values) Value(value);
  EndLine();
}

void Renderer::Quoted(const std::string& ansi) {
  out_ += U'"';
  for (char32_t c : SingleBytePage::Ansi().Decode(ansi)) {
    switch (c) {
      case U'\\':
        out_ += U"\\\\";
        break;
      case U'"':
        out_ += U"\\\"";
        break;
      case U'\n':
        out_ += U"\\n";
        break;
      case U'\r':
        out_ += U"\\r";
        break;
      case U'\0':
        out_ += U"\\0";
        break;
      default:
        out_ += c;
    }
  }
  out_ += U'"';
}

void Renderer::Value(const RegFileValue& value) {
  const std::size_t start = out_.size();
  if (value.name.empty()) {
    out_ += U'@';
  } else {
    Quoted(value.name);
  }
  out_ += U'=';
  const std::string& data = value.data;
  if (value.remove) {
    out_ += U'-';
  } else if (value.type == platform::kRegSz && !data.empty() &&
             data.find('\0') == data.size() - 1 &&
             data.find_first_of("\r\n") == std::string::npos) {
    // A plain text: one NUL, at its end, and no line breaks, which only a
    // hex list carries unchanged through every editor.
    Quoted(data.substr(0, data.size() - 1));
  } else if (value.type == platform::kRegDword && data.size() == 4) {
    std::uint32_t number = 0;
    for (int i = 3; i >= 0; --i)
      number = number << 8 | static_cast<unsigned char>(data[i]);
    char digits[16];
    std::snprintf(digits, sizeof digits, "dword:%08x", number);
    Ascii(digits);
  } else {
    Hex(value.type, data, out_.size() - start);
  }
  EndLine();
}

void Renderer::Hex(std::uint32_t type, const std::string& data,
                   std::size_t column) {
  char text[16];
  if (type == platform::kRegBinary) {
    std::snprintf(text, sizeof text, "hex:");
  } else {
    std::snprintf(text, sizeof text, "hex(%x):", static_cast<unsigned>(type));
  }
  Ascii(text);
  column += std::char_traits<char>::length(text);
  const std::string bytes =
      IsTextType(type) && format_ == RegFormat::Version5
          ? EncodeUtf16(SingleBytePage::Ansi().Decode(data))
          : data;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const bool last = i + 1 == bytes.size();
    // "xx," takes three columns; the line keeps room for the "\".
    if (column + 3 > kLineWidth - 1) {
      out_ += U"\\";
      EndLine();
      out_ += U"  ";
      column = 2;
    }
    std::snprintf(text, sizeof text, last ? "%02x" : "%02x,",
                  static_cast<unsigned char>(bytes[i]));
    Ascii(text);
    column += last ? 2 : 3;
  }
}

}  // namespace

std::string RenderRegFile(const RegFile& file) {
  const std::u32string text = Renderer(file.format).Render(file);
  if (file.format == RegFormat::Version5) return "\xFF\xFE" + EncodeUtf16(text);
  // Everything written came from ANSI bytes, so every character has its byte.
  return SingleBytePage::Ansi().Encode(text).value_or(std::string());
}

}  // namespace tavrin::exchange
