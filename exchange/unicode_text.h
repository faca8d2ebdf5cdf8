// Text in the forms the exchange files use: UTF-8, UTF-16LE, and the
// process's single-byte pages (ANSI for the registry's "A" calls, OEM for
// the names the plugin stores), each read into and written from Unicode.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>

namespace tavrin::exchange {

// A single-byte code page: every byte's character, and the way back.
class SingleBytePage {
 public:
  // The process's ANSI or OEM page (platform::AnsiCodePage, OemCodePage).
  static const SingleBytePage& Ansi();
  static const SingleBytePage& Oem();

  explicit SingleBytePage(const std::array<char32_t, 256>& chars);

  std::u32string Decode(const std::string& bytes) const;
  // Nothing when a character has no byte in this page.
  std::optional<std::string> Encode(const std::u32string& text) const;

 private:
  std::array<char32_t, 256> chars_;
  // Every character with its byte, sorted by character, for Encode.
  std::array<std::pair<char32_t, unsigned char>, 256> bytes_;
};

// Nothing when the bytes are not well-formed UTF-8.
std::optional<std::u32string> DecodeUtf8(const std::string& bytes);
std::string EncodeUtf8(const std::u32string& text);

// UTF-16LE without a byte-order mark; an odd byte count or a lone surrogate
// gives nothing.
std::optional<std::u32string> DecodeUtf16(const std::string& bytes);
std::string EncodeUtf16(const std::u32string& text);

}  // namespace tavrin::exchange
