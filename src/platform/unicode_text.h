// UTF-8 and UTF-16LE texts read into Unicode characters and written from
// them. The same on every platform: these are encodings, not the system's
// code pages (see code_page.h for those).
#pragma once

#include <optional>
#include <string>

namespace tavrin::platform {

// Nothing when the bytes are not well-formed UTF-8 (overlong forms,
// surrogates and characters beyond U+10FFFF included).
std::optional<std::u32string> DecodeUtf8(const std::string& bytes);
// The same, with U+FFFD for each byte that starts no well-formed sequence.
std::u32string DecodeUtf8Replacing(const std::string& bytes);
// A surrogate or a number beyond U+10FFFF is written as U+FFFD.
std::string EncodeUtf8(const std::u32string& text);

// UTF-16LE without a byte-order mark; an odd byte count or a lone surrogate
// gives nothing.
std::optional<std::u32string> DecodeUtf16(const std::string& bytes);
std::string EncodeUtf16(const std::u32string& text);

}  // namespace tavrin::platform
