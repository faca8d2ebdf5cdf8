// The stored text of a shortcut: the directory for the active panel,
// optionally followed by "|" and the directory for the passive one (no
// escaping), and the targets read from it with their kinds.
#pragma once

#include <cstdint>
#include <string>

namespace tavrin::store {

// Kinds of target; the numbers are fixed.
enum class TargetKind : std::int32_t {
  Local = 0,        // drive paths, relative paths, drive masks
  Network = 1,      // \\server...
  PluginPath = 2,   // a host plugin prefix such as ftp:
  Environment = 3,  // %NAME%...
  Literal = 4,      // a finished path; never produced by ClassifyTarget
  Registry = 5,     // $HKEY_...
};

// One directory of a shortcut's value. A target that is not present is
// skipped by every operation.
struct ShortcutTarget {
  bool present = false;
  TargetKind kind = TargetKind::Local;
  std::string path;
};

// The two targets of a value: the active one is always present.
struct ShortcutTargets {
  ShortcutTarget active;
  ShortcutTarget passive;
};

// active alone when passive is empty, else active + "|" + passive.
std::string ComposeShortcutValue(const std::string& active,
                                 const std::string& passive);

// Splits at the first "|", or at the first line feed when there is no "|".
// Without a separator the passive target is not present; otherwise both are
// present (an empty part too) and each is classified on its own text.
ShortcutTargets SplitTargets(const std::string& value);

// The kind of a target text (see TargetKind).
TargetKind ClassifyTarget(const std::string& text);

// Whether the text is a search mask: "*", "?", a bracketed set of at least
// one character, or a doubled backslash after the first character (the
// recursive-search marker; a network path's leading pair alone is not one).
// Answers for a text of any length.
bool IsMask(const std::string& text);

}  // namespace tavrin::store
