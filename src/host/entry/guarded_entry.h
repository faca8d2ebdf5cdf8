// The catch-all around the entry points: whatever escapes the body (a
// registry key that could not be created, an exhausted heap) stops there and
// the host receives a neutral answer instead. Nothing is shown.
#pragma once

#include <utility>

namespace tavrin::host {

// Runs body and returns its result, or neutral when anything escapes it.
template <typename Result, typename Body>
Result GuardedEntry(Result neutral, Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    return neutral;
  }
}

// Runs body, whose result is nothing; anything escaping it ends the call.
template <typename Body>
void GuardedEntry(Body&& body) noexcept {
  try {
    std::forward<Body>(body)();
  } catch (...) {
  }
}

}  // namespace tavrin::host
