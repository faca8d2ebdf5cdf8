// Text in the forms the exchange files use: the process's single-byte pages
// (ANSI for the registry's "A" calls, OEM for the names the plugin stores),
// each read into and written from Unicode, beside the platform's UTF-8 and
// UTF-16 (platform/unicode_text.h).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "platform/unicode_text.h"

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

using platform::DecodeUtf16;
using platform::DecodeUtf8;
using platform::EncodeUtf16;
using platform::EncodeUtf8;

}  // namespace tavrin::exchange
