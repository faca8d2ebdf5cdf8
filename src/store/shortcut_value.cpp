#include "store/shortcut_value.h"

#include <boost/regex.hpp>

namespace tavrin::store {

namespace {

ShortcutTarget PresentTarget(std::string text) {
  ShortcutTarget target;
  target.present = true;
  target.kind = ClassifyTarget(text);
  target.path = std::move(text);
  return target;
}

}  // namespace

std::string ComposeShortcutValue(const std::string& active,
                                 const std::string& passive) {
  return passive.empty() ? active : active + "|" + passive;
}

ShortcutTargets SplitTargets(const std::string& value) {
  std::size_t separator = value.find('|');
  if (separator == std::string::npos) separator = value.find('\n');
  ShortcutTargets targets;
  if (separator == std::string::npos) {
    targets.active = PresentTarget(value);
    return targets;
  }
  targets.active = PresentTarget(value.substr(0, separator));
  targets.passive = PresentTarget(value.substr(separator + 1));
  return targets;
}

TargetKind ClassifyTarget(const std::string& text) {
  if (text.empty()) return TargetKind::Local;
  if (text.size() > 2) {
    if (text[0] == '$') return TargetKind::Registry;
    if (text[0] == '%') return TargetKind::Environment;
    if (text[0] == '\\' && text[1] == '\\') return TargetKind::Network;
  }
  // A path from the root ("/home/me/a:b" of a POSIX system) holds no
  // plugin's prefix, whatever colons its names have.
  if (text[0] == '/') return TargetKind::Local;
  std::size_t colon = text.find(':');
  if (colon == std::string::npos || colon < 2) return TargetKind::Local;
  return text[0] == '[' ? TargetKind::Local : TargetKind::PluginPath;
}

bool IsMask(const std::string& text) {
  // A doubled backslash after some character, "*", "?", or a "[" and a "]"
  // with at least one other character and no "]" between them. The search
  // tries every position, so each alternative must stop within a few
  // characters or at the next bracket: ".+" before the backslashes, or
  // "[^]]+" after a "[", would rescan the rest of the text from every
  // position, and the engine gives up on a long text. A set is therefore
  // found from its last "[" that still leaves a character before the "]".
  //
  // Each alternative holds a "*", a "?", a "[" or a doubled backslash after
  // the first character, so a text with none of them (every plain path) is
  // no mask without running the expression.
  if (text.find_first_of("*?[") == std::string::npos &&
      text.find("\\\\", 1) == std::string::npos) {
    return false;
  }
  // Compiled on first use and never destroyed, so unloading the module runs
  // no static destructor.
  static const boost::regex* const kMask = new boost::regex(
      R"((?:.\\\\)|(?:\*)|(?:\?)|(?:\[[^]\[]*[^]]\]))", boost::regex::perl);
  return boost::regex_search(text, *kMask);
}

}  // namespace tavrin::store
