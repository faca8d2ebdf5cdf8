// Prompts built from a language-file message that holds a place for one
// text, in the manner of wsprintf: the message is the format, the text its
// only argument. The text is never read as a format, so a "%" in it shows
// as typed, and the result is a string of its own length, never a fixed
// buffer.
#pragma once

#include "platform/page_text.h"

namespace tavrin::dialogs {

// The format with every "%s" replaced by text and every "%%" by "%"; any
// other "%" is kept as written. Both are in the host's page, as the prompt.
platform::OemText FormatPrompt(const platform::OemText& format,
                               const platform::OemText& text);

}  // namespace tavrin::dialogs
